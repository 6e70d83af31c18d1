// The vovoz4-import command.
#pragma once

#include <iosfwd>
#include <string>
#include <vector>

#include "platform/command_line.h"

// The texts of the command (--help, usage errors).
extern const CommandText kImportCommand;

// Arguments without the program name. Returns the exit status: 0 done,
// 1 import error (unreadable or malformed file, refused or failed write),
// 2 usage.
int RunImport(const std::vector<std::string>& args, std::ostream& out, std::ostream& errOut);
