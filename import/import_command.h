// The vovoz4-import command.
#pragma once

#include <iosfwd>
#include <string>
#include <vector>

#include "import/import_report.h"

struct ImportOptions {
  bool force = false;  // replace data files already in the folder
};

// Imports a GEDCOM file's bytes into the data set in dir (created when
// missing). On failure err says why: "LINE: what" for the file, or a
// message starting "vovoz4-import: " for the folder.
bool ImportGedcomIntoFolder(const std::string& bytes, const std::string& dir, const ImportOptions& options,
                            ImportReport* report, std::string* err);

// The command line: arguments without the program name. Returns the exit status: 0 done,
// 1 import error (unreadable or malformed file, refused or failed write),
// 2 usage.
int RunImport(const std::vector<std::string>& args, std::ostream& out, std::ostream& errOut);
