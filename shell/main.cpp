// VOVOZ4: the four-family box tree chart on the user's terminal.
//
// The terminal backend owns the terminal modes: it restores them on every
// way out (return, exit, the signals it handles). An operating-system error
// the program has no handling for ends it with a message naming the error.
#include <cstdio>
#include <exception>
#include <string>

#include "platform/console.h"
#include "platform/dos_file.h"
#include "platform/terminal_backend.h"
#include "shell/program.h"
#include "shell/start_up.h"

int main() {
  TerminalBackend terminal;
  std::string error;
  if (!terminal.Start(&error)) {
    std::fprintf(stderr, "VOVOZ4: %s\n", error.c_str());
    return 1;
  }
  Console con;
  ConInit(con, &terminal);
  con.monochrome = TerminalIsMonochrome();
  Program p;
  InitProgram(p, con);
  try {
    RunShell(p);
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
