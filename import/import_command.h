// The vovoz4-import command.
#pragma once

#include <iosfwd>
#include <string>
#include <string_view>
#include <vector>

#include "import/import_report.h"
#include "platform/command_line.h"

// The texts of the command (--help, usage errors).
extern const CommandText kImportCommand;

struct ImportOptions {
  bool force = false;   // replace data files already in the folder
  bool strict = false;  // refuse the file at its first fault
};

// Imports a GEDCOM file's bytes (or a GEDZIP archive's) into the data set
// in dir (created when missing), with its GEDIDS.TXT. On failure err says why: "LINE: what" for the file, or a
// message starting "vovoz4-import: " for the folder.
bool ImportGedcomIntoFolder(std::string_view bytes, const std::string& dir, const ImportOptions& options,
                            ImportReport* report, std::string* err);

// The command line: arguments without the program name. Returns the exit status: 0 done,
// 1 import error (unreadable or malformed file, refused or failed write),
// 2 usage.
int RunImport(const std::vector<std::string>& args, std::ostream& out, std::ostream& errOut);
