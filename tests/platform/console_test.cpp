#include "platform/console.h"

#include <gtest/gtest.h>

#include "platform/scripted_backend.h"

TEST(ConsolePrint, EightyCharactersAndLineEndAdvanceOneRow) {
  TestConsole t;
  ConLocate(t.con, 24, 1);
  ConPrint(t.con, std::string(80, 'x') + "\n");
  EXPECT_EQ(ConRowText(t.con, 0, 23), std::string(80, 'x'));
  EXPECT_EQ(ConRowText(t.con, 0, 24), std::string(80, ' '));
  EXPECT_EQ(t.con.row, 24);
}

namespace {

// Fills every row with its own letter (row 1 'A' ... row 25 'Y').
void FillRows(Console& con) {
  for (int r = 1; r <= kRows; ++r)
    for (int c = 1; c <= kCols; ++c) ConCell(con, 0, r, c).ch = static_cast<uint8_t>('A' + r - 1);
}

std::string Row(const Console& con, int r) { return ConRowText(con, 0, r); }

}  // namespace

TEST(ConsolePrint, PrintAtLeavesCursorAfterTextInCurrentColours) {
  TestConsole t;
  ConColor(t.con, 14, 1);
  ConPrintAt(t.con, 5, 10, "abc");
  EXPECT_EQ(Row(t.con, 5).substr(9, 3), "abc");
  EXPECT_EQ(ScreenAttrs(t.con, 5).substr(18, 6), "1E1E1E");
  EXPECT_EQ(ScreenAttrs(t.con, 5).substr(24, 2), "07");  // untouched cell
  EXPECT_EQ(t.con.row, 5);
  EXPECT_EQ(t.con.col, 13);
  ConPrint(t.con, "\nx");  // a line end goes to column 1 of the next row
  EXPECT_EQ(Row(t.con, 6)[0], 'x');
  EXPECT_EQ(t.con.col, 2);
  ConColor(t.con, 14 + 16, 1);  // blinking foreground sets bit 7
  ConPrint(t.con, "y");
  EXPECT_EQ(ConCell(t.con, 0, 6, 2).attr, 0x9E);
}

TEST(ConsolePrint, TextPastColumn80WrapsToTheNextRow) {
  TestConsole t;
  ConPrintAt(t.con, 3, 78, "abcde");
  EXPECT_EQ(Row(t.con, 3).substr(77), "abc");
  EXPECT_EQ(Row(t.con, 4).substr(0, 3), "de ");
  EXPECT_EQ(t.con.row, 4);
  EXPECT_EQ(t.con.col, 3);
  // Exactly filling column 80 leaves the cursor there until the next character.
  ConPrintAt(t.con, 7, 79, "xy");
  EXPECT_EQ(t.con.row, 7);
  EXPECT_EQ(t.con.col, 80);
  ConPrint(t.con, "z");
  EXPECT_EQ(Row(t.con, 8)[0], 'z');
}

TEST(ConsolePrint, LineEndOnRow24ScrollsRows1To24AndRow25Stays) {
  TestConsole t;
  FillRows(t.con);
  ConColor(t.con, 7, 1);
  ConLocate(t.con, 24, 1);
  ConPrint(t.con, "\n");
  EXPECT_EQ(Row(t.con, 1), std::string(80, 'B'));
  EXPECT_EQ(Row(t.con, 23), std::string(80, 'X'));
  EXPECT_EQ(Row(t.con, 24), std::string(80, ' '));
  EXPECT_EQ(ScreenAttrs(t.con, 24).substr(0, 2), "17");  // blank row in current colours
  EXPECT_EQ(Row(t.con, 25), std::string(80, 'Y'));
  EXPECT_EQ(t.con.row, 24);
  EXPECT_EQ(t.con.col, 1);
  // A line end below row 23 never moves row 25, however often.
  for (int i = 0; i < 30; ++i) ConPrint(t.con, "line\n");
  EXPECT_EQ(Row(t.con, 25), std::string(80, 'Y'));
  EXPECT_EQ(Row(t.con, 23).substr(0, 5), "line ");
}

TEST(ConsolePrint, TextRunningPastRow24Scrolls) {
  TestConsole t;
  FillRows(t.con);
  ConPrintAt(t.con, 24, 79, "abc");
  EXPECT_EQ(Row(t.con, 23).substr(78), "ab");  // row 24 moved up with its text
  EXPECT_EQ(Row(t.con, 24).substr(0, 2), "c ");
  EXPECT_EQ(Row(t.con, 1), std::string(80, 'B'));
  EXPECT_EQ(Row(t.con, 25), std::string(80, 'Y'));
}

TEST(ConsolePrint, Row25IsWrittenByPositioningAndNeverScrolls) {
  TestConsole t;
  FillRows(t.con);
  ConPrintAt(t.con, 25, 1, "status");
  EXPECT_EQ(Row(t.con, 25).substr(0, 7), "statusY");
  EXPECT_EQ(Row(t.con, 1), std::string(80, 'A'));  // no scroll without a line end
  // Running off the end of row 25 continues on row 24 after a scroll of 1-24.
  ConPrintAt(t.con, 25, 79, "xyz");
  EXPECT_EQ(Row(t.con, 25).substr(78), "xy");
  EXPECT_EQ(Row(t.con, 24)[0], 'z');
  EXPECT_EQ(Row(t.con, 1), std::string(80, 'B'));
}

TEST(ConsolePrint, ScrollingTouchesOnlyThePageDrawnOn) {
  TestConsole t;
  FillRows(t.con);
  ConSetPages(t.con, 1, 0);
  ConLocate(t.con, 24, 1);
  ConPrint(t.con, "hidden\n");
  EXPECT_EQ(Row(t.con, 1), std::string(80, 'A'));
  EXPECT_EQ(ConRowText(t.con, 1, 23).substr(0, 6), "hidden");
  EXPECT_EQ(ScreenRow(t.con, 1), std::string(80, 'A'));  // the shown page
}

TEST(ConsolePrint, IntegersAsTheProgramPrintsThem) {
  const struct {
    int value;
    const char* text;
  } cases[] = {{0, " 0 "}, {7, " 7 "}, {-7, "-7 "}, {1990, " 1990 "}, {32767, " 32767 "},
               {-32768, "-32768 "}};
  for (const auto& c : cases) EXPECT_EQ(IntText(c.value), c.text);
  TestConsole t;
  ConPrintAt(t.con, 2, 1, "n=");
  ConPrintInt(t.con, -3);
  ConPrint(t.con, "|");
  EXPECT_EQ(Row(t.con, 2).substr(0, 6), "n=-3 |");
}

TEST(ConsolePrint, PrintZonesOf14Columns) {
  TestConsole t;
  ConPrintAt(t.con, 1, 1, "ab");
  ConNextZone(t.con);
  EXPECT_EQ(t.con.col, 15);
  ConNextZone(t.con);  // already at a zone start: on to the next one
  EXPECT_EQ(t.con.col, 29);
  ConPrint(t.con, "x");
  EXPECT_EQ(Row(t.con, 1).substr(0, 29), "ab                          x");
  ConLocate(t.con, 3, 60);
  ConNextZone(t.con);
  EXPECT_EQ(t.con.col, 71);
  EXPECT_EQ(t.con.row, 3);
  ConNextZone(t.con);  // no zone after column 71: next line
  EXPECT_EQ(t.con.row, 4);
  EXPECT_EQ(t.con.col, 1);
}

TEST(ConsolePrint, ClsFillsThePageInCurrentColoursAndHomes) {
  TestConsole t;
  FillRows(t.con);
  ConColor(t.con, 15, 4);
  ConLocate(t.con, 10, 10);
  ConCls(t.con);
  for (int r = 1; r <= kRows; ++r) {
    EXPECT_EQ(Row(t.con, r), std::string(80, ' '));
    EXPECT_EQ(ScreenAttrs(t.con, r), [] {
      std::string s;
      for (int i = 0; i < kCols; ++i) s += "4F";
      return s;
    }());
  }
  EXPECT_EQ(t.con.row, 1);
  EXPECT_EQ(t.con.col, 1);
}

TEST(ConsoleLineInput, EchoesEditsAndEndsOnEnter) {
  TestConsole t;
  t.backend.Type("ab{BSpace}c{F1}{Left}{Esc}d{Enter}");
  ConLocate(t.con, 5, 1);
  std::string got = ConLineInput(t.con, "Name? ");
  EXPECT_EQ(got, "acd");  // extended keys and Esc are ignored
  EXPECT_EQ(Row(t.con, 5).substr(0, 10), "Name? acd ");
  EXPECT_EQ(t.con.row, 6);
  EXPECT_EQ(t.con.col, 1);
}

TEST(ConsoleLineInput, BackspaceAtTheStartDeletesNothingOfThePrompt) {
  TestConsole t;
  t.backend.Type("{BSpace}{BSpace}x{Enter}");
  ConLocate(t.con, 2, 1);
  EXPECT_EQ(ConLineInput(t.con, "  Push enter "), "x");
  EXPECT_EQ(Row(t.con, 2).substr(0, 15), "  Push enter x ");
}

TEST(ConsoleLineInput, BackspaceGoesBackOverAWrap) {
  TestConsole t;
  t.backend.Type("abcd{BSpace}{BSpace}{BSpace}{Enter}");
  ConLocate(t.con, 5, 1);
  EXPECT_EQ(ConLineInput(t.con, std::string(77, '>')), "a");
  EXPECT_EQ(Row(t.con, 5).substr(76), ">a  ");
  EXPECT_EQ(Row(t.con, 6).substr(0, 2), "  ");
}

TEST(ConsoleLineInput, EnterOnRow24Scrolls) {
  TestConsole t;
  FillRows(t.con);
  t.backend.Type("42{Enter}");
  ConLocate(t.con, 24, 1);
  EXPECT_EQ(ConLineInput(t.con, " "), "42");
  EXPECT_EQ(Row(t.con, 23).substr(0, 4), " 42X");
  EXPECT_EQ(Row(t.con, 25), std::string(80, 'Y'));
}

TEST(ConsoleWait, AKeyEndsTheWaitAndIsConsumed) {
  TestConsole t;
  ConWait(t.con, 6);
  EXPECT_EQ(t.backend.waitsMs, std::vector<int>{6000});
  t.backend.Type("{x!}y");
  ConWait(t.con, 3);
  EXPECT_EQ(t.backend.waitsMs.size(), 1u);  // the x ended it at once
  EXPECT_EQ(ConGetKey(t.con), 'y');
  // Keys typed ahead end a wait in order, one each.
  t.con.typeAhead = {'a', 'b'};
  ConWait(t.con, 2);
  EXPECT_EQ(ConInkey(t.con), 'b');
  EXPECT_EQ(ConInkey(t.con), kNoKey);
}

TEST(ConsoleWait, TheWaitHookRunsBeforeEveryWaitButNotBeforeAPoll) {
  TestConsole t;
  std::vector<int> presentsAtHook;
  t.con.beforeWait = [&] { presentsAtHook.push_back(t.backend.presents); };
  ConInkey(t.con);
  EXPECT_TRUE(presentsAtHook.empty());
  ConWait(t.con, 1);
  t.backend.Type("ab{Enter}");
  ConGetKey(t.con);
  ConLineInput(t.con, "");
  // Each after the screen was shown for it: the poll, the wait, the key.
  EXPECT_EQ(presentsAtHook, (std::vector<int>{2, 3, 4, 5}));
}
