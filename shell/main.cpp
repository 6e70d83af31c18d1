// VOVOZ4: the four-family box tree chart on the user's terminal.
//
// The terminal backend owns the terminal modes: it restores them on every
// way out (return, exit, the signals it handles).
//
// Operating-system errors are met where they arise: a data file that cannot
// be opened or read at start-up sends the user to the option screens to
// correct the data path; one that fails during a chart request, like a
// printer or report file that fails, ends the request with a message and
// the menu comes back; the macro file and the option screens' saving go on
// without. What still arrives here is an options file FOPTIONS.DT4 that
// cannot be read or written when the options are loaded (a folder in its
// place, a current folder that cannot be written): it holds the data path
// and everything else the loading reads first, so the program ends with
// the terminal restored and a message naming the file and the error.
#include <cstdio>
#include <exception>
#include <string>

#include "platform/command_line.h"
#include "platform/console.h"
#include "platform/dos_file.h"
#include "platform/terminal_backend.h"
#include "shell/start_up.h"

namespace {

const CommandText kProgram = {
    "vovoz4",
    "usage: vovoz4 [--help | --version]\n",
    "Draws the Four Family Box Tree chart from DT4 genealogy data files, on the\n"
    "terminal (80 x 25 or larger, UTF-8). Start it in the folder where it keeps\n"
    "FOPTIONS.DT4 and ALTKEYS.DT4; the first run asks for the screen type and the\n"
    "data path.\n"
    "\n"
    "  --help     show this help and exit\n"
    "  --version  show the version and exit\n"
    "\n"
    "Environment: VOVOZ4_DRIVE_X (folder of DOS drive X:), VOVOZ4_LPT1 and\n"
    "VOVOZ4_LPT2 (printer ports), NO_COLOR, TERM. See vovoz4(1).\n"};

}  // namespace

int main(int argc, char** argv) {
  CommandLine args;
  int status = 0;
  if (!StartCommand(kProgram, argc, argv, {}, &args, &status)) return status;
  if (!args.operands.empty()) return ReportUsageError(kProgram, "unexpected argument " + args.operands[0]);
  TerminalBackend terminal;
  std::string error;
  if (!terminal.Start(&error)) {
    std::fprintf(stderr, "VOVOZ4: %s\n", error.c_str());
    return 1;
  }
  Console con;
  ConInit(con, &terminal);
  con.monochrome = TerminalIsMonochrome();
  try {
    RunProgram(con);
  } catch (const OsError& e) {
    terminal.Stop();
    std::fprintf(stderr, "VOVOZ4: %s\n", e.what());
    return 1;
  } catch (const std::exception& e) {
    terminal.Stop();
    std::fprintf(stderr, "VOVOZ4: internal error: %s\n", e.what());
    return 2;
  }
  ConPresent(con);
  terminal.Stop();
  return 0;
}
