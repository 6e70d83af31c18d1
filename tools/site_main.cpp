// vovoz4-site: the whole family tree as one offline web page (see
// tools/site_command.h for the options and the exit status).
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "platform/dos_file.h"
#include "tools/site_command.h"

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  std::string out, err;
  int status = RunSiteCommand(args, &out, &err);
  int why = 0;
  if (!WriteAll(STDOUT_FILENO, out, &why)) {
    std::fprintf(stderr, "vovoz4-site: standard output: %s\n", std::strerror(why));
    if (status == 0) status = 1;
  }
  WriteAll(STDERR_FILENO, err, &why);
  return status;
}
