// Chart progress on the console: the loading line on row 18 with the names
// flickering below it, the layout and drawing messages and numbers printed
// at the cursor, and the Esc checks, which take one waiting key without
// waiting for one.
#include "screens/console_progress.h"

#include "platform/console.h"

namespace {
const char kLoadingLine[] = "Loading print array  (Push Esc to cancel) ";
}  // namespace

void ConsoleProgress::Line(const std::string& text) {
  if (text == kLoadingLine) ConLocate(con, 18, 1);
  ConPrint(con, text);
  ConNewLine(con);
}

void ConsoleProgress::Name(const std::string& name40) {
  ConLocate(con, con.row, 1);
  ConPrint(con, name40);
}

void ConsoleProgress::Number(int n) { ConPrint(con, IntText(n)); }

bool ConsoleProgress::EscPressed() { return ConInkey(con) == key::Esc; }

void ConsoleProgress::Interrupted() {
  ConNewLine(con);
  ConPrint(con, "- INTERRUPTED -");
  ConNewLine(con);
  ConWait(con, 2);
}

void ConsoleProgress::TooManyPeople(int leftOut) {
  ConNewLine(con);
  ConPrint(con, "You have more people than what will fit on the chart");
  ConNewLine(con);
  if (leftOut > 0) {
    ConPrint(con, LeftOutText(leftOut));
    ConNewLine(con);
  }
  ConWait(con, 6);
}

void ConsoleProgress::BlankLoadingRows() {
  ConLocate(con, 18, 1);
  ConPrint(con, std::string(78, ' '));
  ConNewLine(con);
  ConPrint(con, std::string(78, ' '));
  ConNewLine(con);
}

void ConsoleProgress::ClearScreen() { ConCls(con); }

bool ConsoleOutputProgress::EscPressed() { return ConInkey(con) == key::Esc; }

void ConsoleOutputProgress::Column(int x, int width) {
  ConLocate(con, con.row, 1);
  ConPrint(con, IntText(x) + "of" + IntText(width));
}

void ConsoleOutputProgress::NextPage() { ConLineInput(con, "Load next page and push <enter> "); }
