// The console model: cells, cursor movement, scrolling and input queues.
//
// Printing follows the PC BASIC rules the program was written against:
// rows 1 to 24 form the scrolling area and row 25 is only written by
// positioning. Writing into column 80 leaves the cursor "pending" there; the
// next character (not a line end) first wraps to the next row, so 80
// characters followed by a line end advance exactly one row.
#include "platform/console.h"

#include <algorithm>

// Resets the pages, cursor position, colours and typed-ahead keys. Cursor visibility and shape,
// the view and the beforeWait hook keep their values. The backend is held as a plain pointer, so
// it must outlive its use here.
void ConInit(Console& con, ConsoleBackend* backend) {
  con.backend = backend;
  for (auto& p : con.pages) p.assign(kRows * kCols, Cell{});
  con.activePage = con.visualPage = 0;
  con.row = con.col = 1;
  con.pendingWrap = false;
  con.fg = 7;
  con.bg = 0;
  con.typeAhead.clear();
}

// Pages count from 0, rows and columns from 1: row 2, column 1 is index kCols. Nothing is
// range-checked, so callers pass positions already clamped.
Cell& ConCell(Console& con, int page, int row, int col) {
  return con.pages[page][(row - 1) * kCols + (col - 1)];
}

const Cell& ConCell(const Console& con, int page, int row, int col) {
  return con.pages[page][(row - 1) * kCols + (col - 1)];
}

// Foreground 20 on background 1 gives 4 + 16 + 128 = 148. The background keeps only three bits
// because the top bit of the byte carries the blinking.
uint8_t ConAttr(int fg, int bg) {
  // Foreground 16-31 is the blinking form of 0-15.
  return static_cast<uint8_t>((fg & 15) | ((bg & 7) << 4) | ((fg & 16) ? 128 : 0));
}

void ConColor(Console& con, int fg, int bg) {
  con.fg = fg;
  con.bg = bg;
}

void ConLocate(Console& con, int row, int col) {
  con.row = std::clamp(row, 1, kRows);
  con.col = std::clamp(col, 1, kCols);
  con.pendingWrap = false;
}

void ConCursor(Console& con, bool visible) { con.cursorVisible = visible; }

void ConCursorShape(Console& con, int start, int end) {
  con.cursorStart = start;
  con.cursorEnd = end;
}

void ConSetPages(Console& con, int active, int visual) {
  con.activePage = std::clamp(active, 0, kPages - 1);
  con.visualPage = std::clamp(visual, 0, kPages - 1);
}

// Scrolls rows 1-24 of the active page up by one; row 24 becomes blank in
// the current colours.
static void ScrollUp(Console& con) {
  Page& p = con.pages[con.activePage];
  // Source and target overlap; moving from the front is right because the target starts before the
  // source. Row 25 begins at 24 * kCols and is left alone.
  std::move(p.begin() + kCols, p.begin() + 24 * kCols, p.begin());
  Cell blank{' ', ConAttr(con.fg, con.bg)};
  std::fill(p.begin() + 23 * kCols, p.begin() + 24 * kCols, blank);
}

void ConNewLine(Console& con) {
  con.pendingWrap = false;
  con.col = 1;
  // Row 25 takes this branch too: a line end there scrolls the area above and puts the cursor in
  // row 24.
  if (con.row >= 24) {
    ScrollUp(con);
    con.row = 24;
  } else {
    con.row++;
  }
}

static void PutChar(Console& con, uint8_t ch) {
  // The wrap must come before the cell is written, because row and column still point at the last
  // column, which is already filled.
  if (con.pendingWrap) ConNewLine(con);
  ConCell(con, con.activePage, con.row, con.col) = Cell{ch, ConAttr(con.fg, con.bg)};
  if (con.col >= kCols) {
    con.pendingWrap = true;
  } else {
    con.col++;
  }
}

void ConPrint(Console& con, const std::string& text) {
  for (char c : text) {
    if (c == '\n') {
      ConNewLine(con);
    } else {
      PutChar(con, static_cast<uint8_t>(c));
    }
  }
}

void ConSay(Console& con, const std::string& text) { ConPrint(con, text + "\n"); }

void ConPrintAt(Console& con, int row, int col, const std::string& text) {
  ConLocate(con, row, col);
  ConPrint(con, text);
}

std::string IntText(int value) {
  std::string s = value < 0 ? "-" : " ";
  long v = value < 0 ? -static_cast<long>(value) : value;
  s += std::to_string(v);
  s += ' ';
  return s;
}

void ConPrintInt(Console& con, int value) { ConPrint(con, IntText(value)); }

void ConNextZone(Console& con) {
  // Print zones are 14 wide and start at columns 1, 15, 29, 43, 57 and 71. From column 14 the next
  // is 15, from 15 it is 29; from 71 the sum gives 85, past the last zone, so a new line starts
  // instead.
  int c = con.pendingWrap ? kCols + 1 : con.col;
  int next = ((c - 1) / 14 + 1) * 14 + 1;
  if (next > 71 || con.pendingWrap) {
    ConNewLine(con);
  } else {
    while (con.col < next) PutChar(con, ' ');
  }
}

void ConCls(Console& con) {
  Cell blank{' ', ConAttr(con.fg, con.bg)};
  // Clears the whole active page, row 25 included, which scrolling never touches.
  std::fill(con.pages[con.activePage].begin(), con.pages[con.activePage].end(), blank);
  ConLocate(con, 1, 1);
}

void ConPresent(Console& con) {
  if (con.backend) con.backend->Present(con);
}

namespace {

// Takes the next typed-ahead key, if there is one.
bool PopTypeAhead(Console& con, int* k) {
  if (con.typeAhead.empty()) return false;
  *k = con.typeAhead.front();
  con.typeAhead.pop_front();
  return true;
}

// Shows the screen and lets the owner act before a wait for a key.
void BeforeWaiting(Console& con) {
  ConPresent(con);
  if (con.beforeWait) con.beforeWait();
}

}  // namespace

int ConInkey(Console& con) {
  // A typed-ahead key is returned at once, without presenting the screen or asking the backend.
  if (int k; PopTypeAhead(con, &k)) return k;
  if (!con.backend) return kNoKey;
  con.backend->PresentWhileBusy(con);
  return con.backend->ReadKey(0);
}

// Once no typed-ahead key is left, this needs a backend. The loop asks again whenever the backend
// comes back with kNoKey, so callers always get a real key.
int ConGetKey(Console& con) {
  if (int k; PopTypeAhead(con, &k)) return k;
  BeforeWaiting(con);
  for (;;) {
    int k = con.backend->ReadKey(-1);
    if (k != kNoKey) return k;
  }
}

void ConWait(Console& con, int seconds) {
  if (int k; PopTypeAhead(con, &k)) return;  // a typed-ahead key ends the wait
  BeforeWaiting(con);
  // The result of ReadKey is dropped, so a key read here does not reach a later ConGetKey.
  if (con.backend) con.backend->ReadKey(seconds * 1000);
}

void ConPause(Console& con, int ms) {
  ConPresent(con);
  if (con.backend) con.backend->Pause(ms);
}

void ConBell(Console& con) {
  if (con.backend) con.backend->Bell();
}

std::string ConLineInput(Console& con, const std::string& prompt) {
  ConPrint(con, prompt);
  std::string text;
  // The cursor is shown while typing and its earlier state is put back after Enter.
  bool was = con.cursorVisible;
  con.cursorVisible = true;
  for (;;) {
    int k = ConGetKey(con);
    if (k == key::Enter) break;
    if (k == key::Backspace) {
      if (!text.empty()) {
        text.pop_back();
        // With a wrap pending, the last character lies under the cursor in the last column, so
        // clearing the flag is enough; stepping left would blank the wrong cell.
        if (con.pendingWrap) {
          con.pendingWrap = false;
        } else if (con.col > 1) {
          con.col--;
        } else if (con.row > 1) {  // the character wrapped from the row above
          con.row--;
          con.col = kCols;
        }
        // Written straight into the cell, since PutChar would move the cursor on again.
        ConCell(con, con.activePage, con.row, con.col) = Cell{' ', ConAttr(con.fg, con.bg)};
      }
      continue;
    }
    // Dropping extended keys and control codes keeps one byte of text to one cell on screen, which
    // the backspace steps above rely on.
    if (IsExtended(k) || k < 32) continue;
    text += static_cast<char>(k);
    PutChar(con, static_cast<uint8_t>(k));
  }
  con.cursorVisible = was;
  ConNewLine(con);
  return text;
}

std::string ConRowText(const Console& con, int page, int row) {
  std::string s(kCols, ' ');
  for (int c = 1; c <= kCols; ++c) s[c - 1] = static_cast<char>(ConCell(con, page, row, c).ch);
  return s;
}

void ConDisplaySize(Console& con, int* rows, int* cols) {
  *rows = kRows;
  *cols = kCols;
  // The fixed page size set above stands when there is no backend.
  if (con.backend) con.backend->Size(rows, cols);
}

int ConGetKeyOrResize(Console& con) {
  if (int k; PopTypeAhead(con, &k)) return k;
  BeforeWaiting(con);
  // Unlike ConGetKey this does not loop: whatever the backend reports is handed on, so that a
  // resize can reach the caller.
  return con.backend->ReadKeyOrResize();
}

// The view is a cell grid of its own beside the pages, at least 1 by 1. Opening it again discards
// what it held.
void ConOpenView(Console& con, int rows, int cols) {
  con.viewRows = std::max(rows, 1);
  con.viewCols = std::max(cols, 1);
  con.view.assign(static_cast<size_t>(con.viewRows) * con.viewCols, Cell{' ', ConAttr(con.fg, con.bg)});
}

void ConCloseView(Console& con) {
  con.view.clear();
  // With zero rows, the range checks in ConViewText and ConViewRowText turn away every row, so
  // neither reaches into the emptied grid.
  con.viewRows = con.viewCols = 0;
}

void ConViewText(Console& con, int row, int col, std::string_view text) {
  // A start outside the view draws nothing, while text running past the right edge is cut: five
  // characters from column 78 of an 80-column view leave three. There is no wrapping and the page
  // cursor stays put.
  if (row < 1 || row > con.viewRows || col < 1) return;
  const uint8_t attr = ConAttr(con.fg, con.bg);
  for (size_t i = 0; i < text.size() && col + static_cast<int>(i) <= con.viewCols; ++i)
    con.view[static_cast<size_t>(row - 1) * con.viewCols + col - 1 + i] = Cell{static_cast<uint8_t>(text[i]), attr};
}

std::string ConViewRowText(const Console& con, int row) {
  std::string s;
  if (row < 1 || row > con.viewRows) return s;
  for (int c = 0; c < con.viewCols; ++c) s += static_cast<char>(con.view[static_cast<size_t>(row - 1) * con.viewCols + c].ch);
  return s;
}
