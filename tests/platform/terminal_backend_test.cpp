// The terminal backend on a pseudo-terminal: what it writes for a frame,
// for a changed cell and at the end, the raw mode and its restoring, keys
// and the too-small message.
#include "platform/terminal_backend.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "platform/console.h"
#include "platform/cp437.h"
#include "platform/utf8.h"

namespace {

struct Pty {
  int master = -1, slave = -1;
  Pty() {
    master = posix_openpt(O_RDWR | O_NOCTTY);
    if (master < 0 || grantpt(master) != 0 || unlockpt(master) != 0) return;
    slave = open(ptsname(master), O_RDWR | O_NOCTTY);
    Resize(80, 25);
  }
  ~Pty() {
    if (slave >= 0) close(slave);
    if (master >= 0) close(master);
  }
  void Resize(int cols, int rows) {
    winsize ws{};
    ws.ws_col = static_cast<unsigned short>(cols);
    ws.ws_row = static_cast<unsigned short>(rows);
    ioctl(master, TIOCSWINSZ, &ws);
  }
  // Everything written so far: reads until the line has been quiet a while.
  std::string Drain() {
    std::string out;
    for (;;) {
      pollfd p{master, POLLIN, 0};
      if (poll(&p, 1, 50) <= 0) return out;
      char buf[4096];
      ssize_t n = read(master, buf, sizeof buf);
      if (n <= 0) return out;
      out.append(buf, static_cast<size_t>(n));
    }
  }
  void Send(const std::string& bytes) {
    ssize_t n = write(master, bytes.data(), bytes.size());
    ASSERT_EQ(n, static_cast<ssize_t>(bytes.size()));
  }
};

bool Contains(const std::string& s, const std::string& part) { return s.find(part) != std::string::npos; }

// A small 80 x 25 terminal that replays what the backend wrote: CUP, CUF,
// SGR, ED (filling with the colours in force, as terminals with back colour
// erase do) and UTF-8 glyphs; the other sequences are skipped.
struct ScreenReplay {
  struct Shown {
    std::string glyph = " ", sgr = "0";
  };
  std::vector<Shown> cells = std::vector<Shown>(kRows * kCols);
  int row = 1, col = 1;
  std::string sgr = "0";
  void Feed(const std::string& bytes) {
    for (size_t i = 0; i < bytes.size();) {
      if (bytes[i] == '\x1b' && i + 1 < bytes.size() && bytes[i + 1] == '[') {
        size_t end = i + 2;
        while (end < bytes.size() && !(bytes[end] >= 0x40 && bytes[end] <= 0x7e)) ++end;
        const std::string args = bytes.substr(i + 2, end - i - 2);
        const char op = bytes[end];
        if (op == 'H') {
          row = col = 1;
          if (!args.empty()) std::sscanf(args.c_str(), "%d;%d", &row, &col);
        } else if (op == 'C') {
          col += args.empty() ? 1 : std::atoi(args.c_str());
        } else if (op == 'm') {
          sgr = args.empty() ? "0" : args;
        } else if (op == 'J' && args == "2") {
          for (Shown& c : cells) c = Shown{" ", sgr};
        }
        i = end + 1;
        continue;
      }
      size_t len = 1;
      const unsigned char lead = static_cast<unsigned char>(bytes[i]);
      if (lead >= 0xF0) len = 4; else if (lead >= 0xE0) len = 3; else if (lead >= 0xC0) len = 2;
      if (row >= 1 && row <= kRows && col >= 1 && col <= kCols)
        cells[static_cast<size_t>((row - 1) * kCols + col - 1)] = Shown{bytes.substr(i, len), sgr};
      if (col < kCols) ++col;
      i += len;
    }
  }
  // Every cell shows the model's character, and the colours are one SGR
  // per attribute: same attribute, same colours; another one, others.
  void ExpectShows(const Console& con) const {
    std::map<int, std::string> sgrOf;
    std::map<std::string, int> attrOf;
    const Page& page = con.pages[con.visualPage];
    for (size_t i = 0; i < page.size(); ++i) {
      const int r = static_cast<int>(i) / kCols + 1, c = static_cast<int>(i) % kCols + 1;
      ASSERT_EQ(cells[i].glyph, Utf8(Cp437ToUnicode(page[i].ch))) << "row " << r << " col " << c;
      auto [s, newAttr] = sgrOf.emplace(page[i].attr, cells[i].sgr);
      EXPECT_EQ(s->second, cells[i].sgr) << "row " << r << " col " << c;
      auto [a, newSgr] = attrOf.emplace(cells[i].sgr, page[i].attr);
      EXPECT_EQ(a->second, page[i].attr) << "row " << r << " col " << c;
    }
  }
};

struct TerminalFixture : ::testing::Test {
  Pty pty;
  TerminalBackend term{pty.slave, pty.slave};
  Console con;
  std::string savedTerm;
  bool hadTerm = false;
  void SetUp() override {
    ASSERT_GE(pty.slave, 0);
    hadTerm = getenv("TERM") != nullptr;
    if (hadTerm) savedTerm = getenv("TERM");
    unsetenv("NO_COLOR");
    setenv("TERM", "xterm-256color", 1);
    std::string error;
    ASSERT_TRUE(term.Start(&error)) << error;
    ConInit(con, &term);
  }
  void TearDown() override {
    term.Stop();
    if (hadTerm) setenv("TERM", savedTerm.c_str(), 1); else unsetenv("TERM");
  }
};

TEST_F(TerminalFixture, FirstFrameDrawsAllThenOnlyChangesAreSent) {
  ConColor(con, 14, 1);
  ConPrintAt(con, 3, 5, "\xC9\xCD\xBB");
  ConPresent(con);
  std::string first = pty.Drain();
  EXPECT_EQ(first.rfind("\x1b[0m\x1b[0;37;40m\x1b[H\x1b[2J", 0), 0u) << "clears first, in the blank's colours";
  EXPECT_TRUE(Contains(first, "\x1b[0;93;44m\xE2\x95\x94\xE2\x95\x90\xE2\x95\x97"));  // ╔═╗ yellow on blue
  EXPECT_FALSE(Contains(first, "\x1b[?1049h"));  // no alternate screen
  ScreenReplay screen;
  screen.Feed(first);
  screen.ExpectShows(con);
  EXPECT_LT(first.size(), 200u) << "the blanks the clear left are not written again";

  ConColor(con, 15, 0);
  ConPrintAt(con, 10, 20, "x");
  ConPresent(con);
  std::string second = pty.Drain();
  EXPECT_TRUE(Contains(second, "\x1b[10;20H\x1b[0;97;40mx")) << second;
  EXPECT_LT(second.size(), 40u);

  ConPresent(con);  // nothing changed: nothing written
  EXPECT_EQ(pty.Drain(), "");
}

// A frame that changes most of the screen (a new screen after a clear)
// starts from a clear too, in its own blank colours; one that changes a
// little stays a difference. The terminal shows the model either way.
TEST_F(TerminalFixture, AMostlyNewScreenIsDrawnFromAClear) {
  ScreenReplay screen;
  ConColor(con, 0, 7);
  for (int r = 1; r <= kRows; ++r) ConPrintAt(con, r, 1, std::string(kCols - (r == kRows), static_cast<char>('a' + r % 26)));
  ConPresent(con);
  screen.Feed(pty.Drain());
  screen.ExpectShows(con);

  ConColor(con, 15, 1);
  ConCls(con);
  ConPrintAt(con, 12, 30, "Main menu");
  ConColor(con, 0, 7);
  ConPrintAt(con, 13, 30, "\xDB\xDB x");
  ConPresent(con);
  std::string next = pty.Drain();
  EXPECT_TRUE(Contains(next, "\x1b[0;97;44m\x1b[H\x1b[2J")) << next;
  EXPECT_LT(next.size(), 200u);
  screen.Feed(next);
  screen.ExpectShows(con);

  ConColor(con, 14, 1);
  ConPrintAt(con, 12, 30, "Main MENU");
  ConPresent(con);
  next = pty.Drain();
  EXPECT_FALSE(Contains(next, "\x1b[2J")) << next;
  screen.Feed(next);
  screen.ExpectShows(con);
}

// The keyboard poll of long work draws at most one frame per display
// refresh; the latest state is drawn before the program waits. The clock
// is the test's own, so nothing depends on how fast the test runs.
TEST_F(TerminalFixture, BusyPollsDrawAtMostOneFramePerRefresh) {
  long now = 1000;
  term.SetClock([&] { return now; });
  ConPrintAt(con, 5, 1, "start");
  ConPresent(con);
  pty.Drain();
  for (int i = 1; i <= 50; ++i) {
    ConPrintAt(con, 5, 1, "step " + std::to_string(i) + " ");
    if (i == 30) now += TerminalBackend::kFrameMs;
    EXPECT_EQ(ConInkey(con), kNoKey);
  }
  // One frame, at the first poll a refresh after the last frame.
  std::string busy = pty.Drain();
  EXPECT_TRUE(Contains(busy, "30")) << busy;
  EXPECT_LT(busy.size(), 40u) << busy;
  EXPECT_FALSE(Contains(busy, "50")) << busy;
  // A wait shows the latest state at once, whatever the clock says.
  ConWait(con, 0);
  EXPECT_TRUE(Contains(pty.Drain(), "\x1b[5;6H5"));  // "step 30" becomes "step 50"
  // So does a pause; a poll right after a frame draws nothing.
  ConPrintAt(con, 5, 1, "paused ");
  EXPECT_EQ(ConInkey(con), kNoKey);
  EXPECT_EQ(pty.Drain(), "");
  term.Pause(0);
  EXPECT_TRUE(Contains(pty.Drain(), "paused"));
}

// Distinct text on every row, so that any row that moves is seen to move.
void FillRows(Console& con, const std::string& tag) {
  for (int r = 1; r <= kRows; ++r)
    ConPrintAt(con, r, 1, tag + " row " + std::to_string(r) + std::string(60, static_cast<char>('a' + r)));
}

// A screen moved down by a row (the viewer's roll-in) is one reverse index
// at the top and the new first row; rows 1 to 24 moved up (printing past
// row 24) scroll inside a region that keeps row 25. A terminal not known to
// have scroll regions gets the moved rows cell by cell.
TEST_F(TerminalFixture, MovedRowsAreScrolledWhereTheTerminalScrolls) {
  FillRows(con, "old");
  ConPresent(con);
  pty.Drain();
  Page& page = con.pages[con.visualPage];
  std::move_backward(page.begin(), page.end() - kCols, page.end());
  ConPrintAt(con, 1, 1, "new top" + std::string(73, ' '));
  ConPresent(con);
  std::string down = pty.Drain();
  EXPECT_EQ(down.find("\x1b[H\x1bM"), 0u) << down;
  EXPECT_TRUE(Contains(down, "new top"));
  EXPECT_LT(down.size(), 120u) << down;

  ConLocate(con, 24, 1);
  ConPrint(con, "\nbottom line");
  ConPresent(con);
  std::string up = pty.Drain();
  EXPECT_EQ(up.find("\x1b[1;24r\x1b[24;1H\n\x1b[r"), 0u) << up;
  EXPECT_TRUE(Contains(up, "bottom line"));
  EXPECT_LT(up.size(), 120u) << up;

  term.Stop();
  setenv("TERM", "unknown-terminal", 1);
  std::string error;
  ASSERT_TRUE(term.Start(&error)) << error;
  FillRows(con, "old");
  ConPresent(con);
  pty.Drain();
  std::move_backward(page.begin(), page.end() - kCols, page.end());
  ConPresent(con);
  std::string cells = pty.Drain();
  EXPECT_FALSE(Contains(cells, "\x1bM"));
  EXPECT_FALSE(Contains(cells, "\x1b[r"));
  EXPECT_GT(cells.size(), 1000u);
}

// Between two changed cells of a row, a few unchanged ones in the colours
// in force are written again, a longer gap is jumped with a cursor move.
TEST_F(TerminalFixture, ShortGapsAreRewrittenLongOnesJumped) {
  ConPrintAt(con, 3, 1, "abcdefghijklmnopqrstuvwxyz");
  ConPresent(con);
  pty.Drain();
  ConPrintAt(con, 3, 1, "A");
  ConPrintAt(con, 3, 4, "D");
  ConPrintAt(con, 3, 20, "T");
  ConPresent(con);
  std::string out = pty.Drain();
  EXPECT_TRUE(Contains(out, "\x1b[3;1HAbcD\x1b[15CT")) << out;
}

TEST_F(TerminalFixture, CursorShapeVisibilityAndBlink) {
  con.cursorVisible = true;
  ConCursorShape(con, 6, 7);
  ConColor(con, 4 + 16, 7);
  ConPrintAt(con, 1, 1, "b");
  ConPresent(con);
  std::string out = pty.Drain();
  EXPECT_TRUE(Contains(out, "\x1b[0;31;47;5mb"));  // DOS red is ANSI 1, blink is SGR 5
  EXPECT_TRUE(Contains(out, "\x1b[3 q"));          // overwrite shape: underline
  EXPECT_TRUE(Contains(out, "\x1b[?25h"));
  ConCursorShape(con, 0, 7);
  ConPresent(con);
  EXPECT_TRUE(Contains(pty.Drain(), "\x1b[1 q"));  // insert shape: block
  ConCursor(con, false);
  ConPresent(con);
  EXPECT_TRUE(Contains(pty.Drain(), "\x1b[?25l"));
}

TEST_F(TerminalFixture, MonochromeDrawsWithoutColours) {
  con.monochrome = true;
  ConColor(con, 0, 7);
  ConPrintAt(con, 1, 1, "r");
  ConColor(con, 15, 0);
  ConPrint(con, "w");
  ConPresent(con);
  std::string out = pty.Drain();
  EXPECT_TRUE(Contains(out, "\x1b[0;7mr"));  // dark on light: reverse
  EXPECT_TRUE(Contains(out, "\x1b[0;1mw"));  // bright: bold
  EXPECT_FALSE(Contains(out, ";37"));
  EXPECT_FALSE(Contains(out, ";40"));
}

TEST_F(TerminalFixture, StopRestoresModesAndLeavesTheScreen) {
  termios raw{};
  tcgetattr(pty.slave, &raw);
  EXPECT_EQ(raw.c_lflag & (ICANON | ECHO | ISIG), 0u);
  EXPECT_EQ(raw.c_iflag & (IXON | ICRNL), 0u);
  ConPrintAt(con, 5, 5, "keep");
  ConLocate(con, 24, 1);
  ConPresent(con);
  pty.Drain();
  term.Stop();
  std::string out = pty.Drain();
  EXPECT_TRUE(Contains(out, "\x1b[0m\x1b[24;1H\x1b[?25h\x1b[0 q")) << out;
  EXPECT_FALSE(Contains(out, "\x1b[2J"));
  termios after{};
  tcgetattr(pty.slave, &after);
  EXPECT_NE(after.c_lflag & ICANON, 0u);
  term.Stop();  // a second Stop writes nothing
  EXPECT_EQ(pty.Drain(), "");
}

TEST_F(TerminalFixture, KeysAreDecodedAndALoneEscActsAlone) {
  pty.Send("\x1b[1;5P");
  EXPECT_EQ(term.ReadKey(2000), Ext(scan::CtrlF1));
  pty.Send("\x1b");
  EXPECT_EQ(term.ReadKey(2000), 27);
  pty.Send("\x03\r\x7f\xC3\xA9");
  EXPECT_EQ(term.ReadKey(2000), 3);  // Ctrl-C is a key, not a signal
  EXPECT_EQ(term.ReadKey(2000), 13);
  EXPECT_EQ(term.ReadKey(2000), 8);
  EXPECT_EQ(term.ReadKey(2000), 130);
  EXPECT_EQ(term.ReadKey(0), kNoKey);
}

TEST_F(TerminalFixture, SmallTerminalShowsARequestAndKeepsTheModel) {
  ConPrintAt(con, 2, 2, "model");
  ConPresent(con);
  pty.Drain();
  pty.Resize(60, 20);
  raise(SIGWINCH);
  ConPresent(con);
  std::string small = pty.Drain();
  EXPECT_TRUE(Contains(small, "at least 80 x 25 (it is 60 x 20)")) << small;
  EXPECT_FALSE(Contains(small, "model"));
  // Keys wait while the screen cannot be seen.
  pty.Send("k");
  EXPECT_EQ(term.ReadKey(200), kNoKey);
  pty.Resize(100, 30);
  raise(SIGWINCH);
  EXPECT_EQ(term.ReadKey(2000), 'k');
  std::string again = pty.Drain();
  EXPECT_TRUE(Contains(again, "\x1b[2J"));
  EXPECT_TRUE(Contains(again, "model"));
}

TEST_F(TerminalFixture, LargeViewFillsTheTerminalAndAResizeEndsTheWait) {
  int rows = 0, cols = 0;
  term.Size(&rows, &cols);
  EXPECT_EQ(rows, 25);
  EXPECT_EQ(cols, 80);
  ConPrintAt(con, 1, 1, "page");
  ConPresent(con);
  pty.Drain();

  pty.Resize(120, 40);
  raise(SIGWINCH);
  EXPECT_EQ(term.ReadKeyOrResize(), kNoKey);  // the size changed: the wait ends
  term.Size(&rows, &cols);
  EXPECT_EQ(rows, 40);
  EXPECT_EQ(cols, 120);
  pty.Drain();
  ConOpenView(con, rows, cols);
  ConViewText(con, 40, 110, "corner");
  ConPresent(con);
  std::string large = pty.Drain();
  EXPECT_TRUE(Contains(large, "\x1b[2J"));
  EXPECT_TRUE(Contains(large, "\x1b[40;110Hcorner")) << large;  // the last row of the larger terminal
  EXPECT_TRUE(Contains(large, "corner"));
  EXPECT_FALSE(Contains(large, "page"));

  // The terminal shrinks under the open view: what does not fit is cut.
  pty.Resize(100, 30);
  raise(SIGWINCH);
  ConViewText(con, 2, 1, "inside");
  ConPresent(con);
  std::string cut = pty.Drain();
  EXPECT_TRUE(Contains(cut, "inside"));
  EXPECT_FALSE(Contains(cut, "corner"));
  EXPECT_FALSE(Contains(cut, "\x1b[40;"));

  // Closed, the 80 x 25 page comes back on a cleared terminal.
  ConCloseView(con);
  ConPresent(con);
  std::string page = pty.Drain();
  EXPECT_TRUE(Contains(page, "\x1b[2J"));
  EXPECT_TRUE(Contains(page, "page"));
}

TEST(TerminalIsMonochrome, FromTermAndNoColor) {
  const struct {
    const char* term;  // nullptr: unset
    const char* noColor;
    bool mono;
  } cases[] = {
      {"xterm-256color", nullptr, false}, {"tmux-256color", nullptr, false},
      {"linux", nullptr, false},          {"xterm-256color", "1", true},
      {"xterm-256color", "", false},      {nullptr, nullptr, true},
      {"", nullptr, true},                {"dumb", nullptr, true},
      {"vt100", nullptr, true},           {"vt220", nullptr, true},
      {"xterm-mono", nullptr, true},      {"linux-m", nullptr, true},
  };
  std::string savedTerm = getenv("TERM") ? getenv("TERM") : "";
  bool hadTerm = getenv("TERM") != nullptr;
  for (const auto& c : cases) {
    if (c.term) setenv("TERM", c.term, 1); else unsetenv("TERM");
    if (c.noColor) setenv("NO_COLOR", c.noColor, 1); else unsetenv("NO_COLOR");
    EXPECT_EQ(TerminalIsMonochrome(), c.mono) << (c.term ? c.term : "(unset)") << " NO_COLOR="
                                              << (c.noColor ? c.noColor : "(unset)");
  }
  unsetenv("NO_COLOR");
  if (hadTerm) setenv("TERM", savedTerm.c_str(), 1); else unsetenv("TERM");
}

TEST(TerminalBackend, StartRefusesWhatIsNotATerminal) {
  int fds[2];
  ASSERT_EQ(pipe(fds), 0);
  TerminalBackend term(fds[0], fds[1]);
  std::string error;
  EXPECT_FALSE(term.Start(&error));
  EXPECT_TRUE(Contains(error, "terminal"));
  close(fds[0]);
  close(fds[1]);
}

}  // namespace
