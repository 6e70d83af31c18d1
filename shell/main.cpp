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
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <exception>
#include <string>

#include "platform/command_line.h"
#include "platform/console.h"
#include "platform/dos_file.h"
#include "platform/terminal_backend.h"
#include "shell/data_folder.h"
#include "shell/start_up.h"

namespace {

const CommandText kProgram = {
    "vovoz4",
    "usage: vovoz4 [DATA-FOLDER | --demo]\n"
    "       vovoz4 --help | --version\n",
    "Draws the Four Family Box Tree chart from DT4 genealogy data files, on the\n"
    "terminal (80 x 25 or larger, UTF-8). Start it in the folder where it keeps\n"
    "FOPTIONS.DT4 and ALTKEYS.DT4; the first run asks for the screen type and the\n"
    "data path; an empty one is the current folder, where missing data files are\n"
    "created empty (--demo shows the demo family instead).\n"
    "\n"
    "  DATA-FOLDER  the data files of this run (the options keep their data path\n"
    "               unless the option screens save this one)\n"
    "  --demo       start on a copy of the demo family, made once in\n"
    "               $XDG_DATA_HOME/vovoz4/demo (~/.local/share/vovoz4/demo)\n"
    "  --help       show this help and exit\n"
    "  --version    show the version and exit\n"
    "\n"
    "Environment: VOVOZ4_DRIVE_X (folder of DOS drive X:), VOVOZ4_LPT1 and\n"
    "VOVOZ4_LPT2 (printer ports), NO_COLOR, TERM. See vovoz4(1).\n"};

}  // namespace

int main(int argc, char** argv) {
  CommandLine args;
  int status = 0;
  if (!StartCommand(kProgram, argc, argv, {{"--demo"}}, &args, &status)) return status;
  if (args.operands.size() > 1) return ReportUsageError(kProgram, "unexpected argument " + args.operands[1]);
  const bool demo = args.Has("--demo");
  if (demo && !args.operands.empty()) return ReportUsageError(kProgram, "--demo takes no data folder");
  std::string dataFolder;
  if (demo) {
    // The demo copy is the folder the program starts in: its options file
    // (data path empty) keeps the settings of the demo apart.
    std::string error;
    const std::string folder = UserDemoFolder();
    if (!PrepareDemoFolder(InstalledDemoFolder(), folder, !TerminalIsMonochrome(), &error) ||
        ::chdir(folder.c_str()) != 0) {
      if (error.empty()) error = folder + ": " + std::strerror(errno);
      std::fprintf(stderr, "vovoz4: %s\n", error.c_str());
      return 1;
    }
  } else if (!args.operands.empty()) {
    dataFolder = args.operands[0];
    const std::string refusal = DataFolderRefusal(dataFolder);
    if (!refusal.empty()) {
      std::fprintf(stderr, "vovoz4: %s\n", refusal.c_str());
      return 1;
    }
  }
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
    RunProgram(con, dataFolder);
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
