// vovoz4-chart: draws one four-family chart from the command line (see
// tools/chart_cli.h for the options and the exit status).
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "platform/dos_file.h"
#include "platform/output_rule.h"
#include "tools/chart_cli.h"

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  std::string out, err;
  int status = RunChartCommand(args, &out, &err);
  int why = 0;
  if (!WriteAll(STDOUT_FILENO, out, &why)) {
    std::fprintf(stderr, "vovoz4-chart: standard output: %s\n", std::strerror(why));
    if (status == 0) status = 1;
  }
  if (!WriteAll(STDERR_FILENO, err, &why) && status == 0) status = 1;
  return EndCommand("vovoz4-chart", status);
}
