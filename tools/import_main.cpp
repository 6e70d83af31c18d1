// vovoz4-import: writes a DT4 data set from a GEDCOM file.
//
//   vovoz4-import [--force] TREE.ged DIR
//
// DIR is created when missing; data files already there are left alone
// unless --force is given. Prints a summary of what was imported and what
// had to be cut. Exit status 0 done, 1 import error, 2 usage, 3 persons past the record limit left out.
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "import/import_command.h"
#include "platform/cp437.h"

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  // The summary and the warnings quote the GEDCOM file: no control byte of
  // it reaches the terminal.
  std::ostringstream out, err;
  int status = RunImport(args, out, err);
  std::cout << Utf8ForTerminal(out.str()) << std::flush;
  std::cerr << Utf8ForTerminal(err.str());
  return status;
}
