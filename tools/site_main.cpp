// vovoz4-site: the whole family tree as one offline web page (see
// tools/site_command.h for the options and the exit status).
#include <string>
#include <vector>

#include "platform/command_line.h"
#include "tools/site_command.h"

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  std::string out, err;
  const int status = RunSiteCommand(args, &out, &err);
  return FinishCommand("vovoz4-site", status, out, err);
}
