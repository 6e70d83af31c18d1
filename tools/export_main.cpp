// vovoz4-export: writes a DT4 data set as a GEDCOM file.
//
//   vovoz4-export [-o FILE.ged] [--gedcom 5.5.1|7] DIR
//
// Exit status 0 done, 1 no data set or a failed write, 2 usage.
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "import/export_command.h"
#include "platform/cp437.h"
#include "platform/output_rule.h"

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  std::ostringstream out, err;
  int status = RunExport(args, std::cout, out, err);
  std::cout << Utf8ForTerminal(out.str()) << std::flush;
  std::cerr << Utf8ForTerminal(err.str());
  return EndCommand("vovoz4-export", status);
}
