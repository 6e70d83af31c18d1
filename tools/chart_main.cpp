// vovoz4-chart: draws one four-family chart from the command line (see
// tools/chart_cli.h for the options and the exit status).
#include <string>
#include <vector>

#include "platform/command_line.h"
#include "tools/chart_cli.h"

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  std::string out, err;
  const int status = RunChartCommand(args, &out, &err);
  return FinishCommand("vovoz4-chart", status, out, err);
}
