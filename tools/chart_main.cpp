// vovoz4-chart: draws one four-family chart from the command line (see
// tools/chart_cli.h for the options and the exit status).
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "tools/chart_cli.h"

namespace {

bool WriteAllTo(int fd, const std::string& bytes) {
  const char* p = bytes.data();
  size_t n = bytes.size();
  while (n > 0) {
    ssize_t w = ::write(fd, p, n);
    if (w < 0 && errno == EINTR) continue;
    if (w <= 0) return false;
    p += w;
    n -= static_cast<size_t>(w);
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  std::string out, err;
  int status = RunChartCommand(args, &out, &err);
  if (!WriteAllTo(STDOUT_FILENO, out)) {
    std::fprintf(stderr, "vovoz4-chart: standard output: %s\n", std::strerror(errno));
    if (status == 0) status = 1;
  }
  WriteAllTo(STDERR_FILENO, err);
  return status;
}
