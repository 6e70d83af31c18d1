// Runs vovoz4-chart in the test process and keeps what it wrote.
#pragma once

#include <string>
#include <vector>

#include "tools/chart_cli.h"

struct CliResult {
  int status;
  std::string out, err;
};

inline CliResult Cli(const std::vector<std::string>& args) {
  CliResult r;
  r.status = RunChartCommand(args, &r.out, &r.err);
  return r;
}
