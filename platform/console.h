// The text console: an 80 x 25 screen of code page 437 cells with display
// pages, a cursor, print-at-cursor output that scrolls the way the PC's BASIC
// runtime did, keyboard polling with a type-ahead queue, waits and the bell.
//
// Everything the program shows goes through a Console record. The record is
// a pure model; a ConsoleBackend shows it (a real terminal, or a scripted
// one in tests) and supplies keys, time and the date. Nothing here knows
// about the genealogy program.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

constexpr int kRows = 25;
constexpr int kCols = 80;
constexpr int kPages = 4;

// A key as the PC keyboard delivers it: a plain character 1..255, or an
// extended key (a zero byte followed by a scan code) as kExtended + scan.
constexpr int kNoKey = 0;
constexpr int kExtended = 256;
constexpr int Ext(int scan) { return kExtended + scan; }
constexpr bool IsExtended(int key) { return key >= kExtended; }
constexpr int ScanOf(int key) { return key - kExtended; }

// The plain control keys the program reacts to, by their character codes.
namespace key {
constexpr int CtrlA = 1, CtrlB = 2, Backspace = 8, Tab = 9, Enter = 13, Esc = 27;
}  // namespace key

// PC scan codes of the extended keys the program reacts to.
namespace scan {
constexpr int ShiftTab = 15, F1 = 59, F2 = 60, F5 = 63, F6 = 64, F7 = 65, F8 = 66, F9 = 67,
              F10 = 68, Home = 71, Up = 72, PgUp = 73, Left = 75, Right = 77, End = 79,
              Down = 80, PgDn = 81, Ins = 82, Del = 83, CtrlF1 = 94, AltF2 = 105,
              AltF10 = 113, CtrlLeft = 115, CtrlRight = 116, AltEquals = 131;
}  // namespace scan

struct Cell {
  uint8_t ch = ' ';
  uint8_t attr = 7;  // background x 16 + foreground, bit 7 blink
  bool operator==(const Cell&) const = default;
};

using Page = std::vector<Cell>;  // kRows * kCols cells, row-major

struct Console;

// What a console needs from the world outside. The real terminal and the
// scripted test backend are the two implementations.
struct ConsoleBackend {
  virtual ~ConsoleBackend() = default;
  // Brings the visible page, cursor and cursor shape of the model onto the
  // display. Called before every wait for input and every pause.
  virtual void Present(const Console& con) = 0;
  // The same from the keyboard poll of long work (ConInkey): a backend may
  // leave out frames that come faster than the display shows them, as long
  // as the latest is shown at the next Present, wait or pause.
  virtual void PresentWhileBusy(const Console& con) { Present(con); }
  // Returns a key if one arrives within timeoutMs (negative: wait forever),
  // else kNoKey. Backends may throw (the scripted one does when its script is
  // used up and the program blocks).
  virtual int ReadKey(int timeoutMs) = 0;
  virtual void Bell() = 0;
  // Pause without reading keys (paced screen effects).
  virtual void Pause(int ms) = 0;
  // The system date as "mm-dd-yyyy".
  virtual std::string Date() = 0;
  // The size of the display in rows and columns (80 x 25 unless the
  // display is larger).
  virtual void Size(int* rows, int* cols) {
    *rows = kRows;
    *cols = kCols;
  }
  // A blocking read that also returns kNoKey when the display's size
  // changes.
  virtual int ReadKeyOrResize() { return ReadKey(-1); }
};

struct Console {
  ConsoleBackend* backend = nullptr;
  Page pages[kPages];
  int activePage = 0;   // the page drawn on
  int visualPage = 0;   // the page shown
  int row = 1, col = 1;  // cursor, 1-based, on the active page
  bool pendingWrap = false;  // the last write filled column 80
  int fg = 7, bg = 0;    // current colours; fg 16-31 blinks
  bool cursorVisible = false;
  int cursorStart = 6, cursorEnd = 7;  // scan lines of the cursor shape
  bool monochrome = false;             // shown without colour
  std::deque<int> typeAhead;           // keys read but not yet taken
  // A view larger than the screen, shown instead of the visible page while
  // it is open: the screen viewer's window in a terminal larger than 80 x 25.
  std::vector<Cell> view;              // viewRows x viewCols, row-major
  int viewRows = 0, viewCols = 0;      // 0 x 0: closed
  // Runs after the screen is shown and before every wait for a key
  // (ConGetKey, ConWait; not the ConInkey poll): the program hands its
  // buffered output over there, so nothing is held back while the user
  // is asked something.
  std::function<void()> beforeWait;
};

// Sets up an empty console on a backend: every page blank in light grey.
void ConInit(Console& con, ConsoleBackend* backend);

// Cell access on any page (0-based page, 1-based row and column).
Cell& ConCell(Console& con, int page, int row, int col);
const Cell& ConCell(const Console& con, int page, int row, int col);

uint8_t ConAttr(int fg, int bg);
void ConColor(Console& con, int fg, int bg);
void ConLocate(Console& con, int row, int col);
void ConCursor(Console& con, bool visible);
void ConCursorShape(Console& con, int start, int end);
void ConSetPages(Console& con, int active, int visual);

// Print at the cursor in the current colours. "\n" in text is a line end.
void ConPrint(Console& con, const std::string& text);
void ConPrintAt(Console& con, int row, int col, const std::string& text);
void ConNewLine(Console& con);
// The text and a line end at the cursor.
void ConSay(Console& con, const std::string& text);
// The program's integer format: sign blank or "-", digits, one blank.
std::string IntText(int value);
void ConPrintInt(Console& con, int value);
// Advances to the next print zone of 14 columns (a comma in a PRINT list).
void ConNextZone(Console& con);
// Fills the active page with blanks in the current colours, cursor home.
void ConCls(Console& con);

// Keyboard. ConInkey polls (kNoKey when nothing waits); ConGetKey blocks.
int ConInkey(Console& con);
int ConGetKey(Console& con);
// Waits up to seconds or until a key is pressed; the key is consumed.
void ConWait(Console& con, int seconds);
// Paced screen effects: a pause that reads no keys.
void ConPause(Console& con, int ms);
void ConBell(Console& con);
// Shows the model now (also done by every wait).
void ConPresent(Console& con);

// The console's ordinary line input: prints the prompt as given, echoes
// typed characters, Backspace deletes, Enter ends and moves to the next line.
std::string ConLineInput(Console& con, const std::string& prompt);

// The whole text of a page row (80 characters, code page 437).
std::string ConRowText(const Console& con, int page, int row);

// The display's size (at least 80 x 25 when the backend knows no other).
void ConDisplaySize(Console& con, int* rows, int* cols);
// Blocks for a key like ConGetKey, but returns kNoKey when the display's
// size changes meanwhile.
int ConGetKeyOrResize(Console& con);
// Opens (or resizes) the large view, blank in the current colours.
void ConOpenView(Console& con, int rows, int cols);
void ConCloseView(Console& con);
// Writes text into the view at (row, col), 1-based, in the current colours;
// what runs past the right edge is cut.
void ConViewText(Console& con, int row, int col, std::string_view text);
// A view row's text (viewCols characters, code page 437).
std::string ConViewRowText(const Console& con, int row);
