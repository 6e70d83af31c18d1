// The vovoz4-export command: a DT4 data set written as one GEDCOM file.
#pragma once

#include <iosfwd>
#include <string>
#include <vector>

#include "platform/command_line.h"

// The texts of the command (--help, usage errors).
extern const CommandText kExportCommand;

// The command line: arguments without the program name. Writes the GEDCOM
// text to gedcomOut when no -o is given; the summary and the warnings go
// to errOut (the summary to out with -o). Returns the exit status: 0 done
// (warnings included), 1 an unreadable data set or a refused or failed
// write, 2 usage.
int RunExport(const std::vector<std::string>& args, std::ostream& gedcomOut, std::ostream& out,
              std::ostream& errOut);
