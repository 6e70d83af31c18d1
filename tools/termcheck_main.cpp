// vovoz4-termcheck: a small screen on the real terminal backend, for
// checking a terminal by eye and for the end-to-end tests. It shows
// box-drawing characters, the 16 colours, a blinking cell and a row-25 line,
// and names every key it decodes on row 12. Keys: q quits (cursor left at
// row 24, column 1), b rings the bell, i and o switch between the insert
// (block) and overwrite (underline) cursor shapes.
#include <cstdio>
#include <string>

#include "platform/command_line.h"
#include "platform/console.h"
#include "platform/key_names.h"
#include "platform/output_rule.h"
#include "platform/terminal_backend.h"

namespace {

const CommandText kTermcheck = {
    "vovoz4-termcheck",
    "usage: vovoz4-termcheck [--help | --version]\n",
    "Shows a test screen with box characters and colours and names every key it\n"
    "decodes, to check a terminal by eye. Keys: q quits, b rings the bell, i and o\n"
    "switch the cursor between block and underline.\n"
    "\n"
    "  --help     show this help and exit\n"
    "  --version  show the version and exit\n"};

std::string Name(int key) {
  std::string n = KeyName(key);
  if (!IsExtended(key) && key < 32 && n.size() == 1) n = "Ctrl-" + std::string(1, static_cast<char>('@' + key));
  return n;
}

void DrawScreen(Console& con) {
  ConColor(con, 7, 0);
  ConCls(con);
  ConColor(con, 14, 1);
  ConPrintAt(con, 1, 1, " VOVOZ4 terminal check " + std::string(57, ' '));
  ConColor(con, 7, 0);
  // A single and a double box (code page 437 bytes).
  ConPrintAt(con, 3, 3, "\xDA\xC4\xC4\xC4\xC4\xC2\xC4\xC4\xC4\xC4\xBF  \xC9\xCD\xCD\xCD\xCD\xCB\xCD\xCD\xCD\xCD\xBB");
  ConPrintAt(con, 4, 3, "\xB3 ab \xB3 cd \xB3  \xBA ef \xBA gh \xBA");
  ConPrintAt(con, 5, 3, "\xC0\xC4\xC4\xC4\xC4\xC1\xC4\xC4\xC4\xC4\xD9  \xC8\xCD\xCD\xCD\xCD\xCA\xCD\xCD\xCD\xCD\xBC");
  ConPrintAt(con, 6, 3, "Shades \xB0\xB1\xB2\xDB  Glyphs \x01\x03\x0E\x10\x1E\x7F \x82\x9C\xE1\xF9");
  // The 16 foreground colours on black, then the 8 backgrounds.
  ConLocate(con, 8, 3);
  for (int fg = 0; fg < 16; ++fg) {
    ConColor(con, fg, fg == 0 ? 7 : 0);
    ConPrint(con, "C" + std::to_string(fg % 10));
  }
  ConLocate(con, 9, 3);
  for (int bg = 0; bg < 8; ++bg) {
    ConColor(con, bg == 7 ? 0 : 15, bg);
    ConPrint(con, " B" + std::to_string(bg) + " ");
  }
  ConColor(con, 14 + 16, 4);
  ConPrintAt(con, 10, 3, "BLINK");
  ConColor(con, 0, 7);
  ConPrintAt(con, 10, 10, "REVERSE");
  ConColor(con, 7, 0);
  ConPrintAt(con, 12, 1, "Last key: (none)");
  ConColor(con, 0, 7);
  ConPrintAt(con, 25, 1, " Row 25: keys are named on row 12; q quits, b bell, i/o cursor shape " +
                             std::string(10, ' '));
  ConColor(con, 7, 0);
  ConLocate(con, 14, 1);
}

}  // namespace

int main(int argc, char** argv) {
  CommandLine args;
  int status = 0;
  if (!StartCommand(kTermcheck, argc, argv, {}, &args, &status)) return status;
  if (!args.operands.empty()) return ReportUsageError(kTermcheck, "unexpected argument " + args.operands[0]);
  TerminalBackend term;
  std::string error;
  if (!term.Start(&error)) {
    std::fprintf(stderr, "vovoz4-termcheck: %s\n", error.c_str());
    return 1;
  }
  Console con;
  ConInit(con, &term);
  con.monochrome = TerminalIsMonochrome();
  con.cursorVisible = true;
  ConCursorShape(con, 6, 7);
  DrawScreen(con);
  ConPrintAt(con, 13, 1, "Date: " + term.Date());
  ConLocate(con, 14, 1);
  for (;;) {
    int k = ConGetKey(con);
    if (k == 'q') break;
    if (k == 'b') ConBell(con);
    if (k == 'i') ConCursorShape(con, 0, 7);
    if (k == 'o') ConCursorShape(con, 6, 7);
    ConPrintAt(con, 12, 1, "Last key: " + Name(k) + std::string(20, ' '));
    ConLocate(con, 14, 1);
  }
  ConLocate(con, 24, 1);
  ConPresent(con);
  return EndCommand("vovoz4-termcheck", 0);
}
