// The screen viewer.
//
// Window: image rows t to b, leaving out t + 9 and t + 19 (the rows just
// above a generation's box tops), at most 23 rows, from image column c on.
// With boxes at rows 1, 11, 21, ... the screen holds three generations
// with their connecting lines. Row 24 stays blank, row 25 is the status
// line.
//
// The down arrow scrolls: it writes the new window's rows at the bottom of
// the screen, each line end scrolling rows 1 to 24 up by one. The up arrow
// draws the new window on display page 2 and rolls it in (a monochrome
// display clears and redraws instead). The other moves clear and redraw.
//
// In a terminal larger than 80 x 25 the window fills the terminal (the
// console's large view): rows 1 to R - 2 show the image rows from t on,
// leaving out every row just above a generation's box tops, row R - 1 is
// blank and row R the status line. The arrows, Home and End keep their
// steps; PgDn and PgUp move by the generations the window shows, Ctrl-Right
// and Ctrl-Left by the boxes it shows. Every move redraws the whole view.
// When the terminal's size changes the viewer lays the window out anew,
// returning to the 80 x 25 screen when the terminal is that size again.
#include "screens/screen_viewer.h"

#include <algorithm>
#include <string>
#include <vector>

#include "data/options.h"
#include "platform/console.h"
#include "platform/screen_kit.h"
#include "platform/text.h"
#include "data/settings.h"

namespace {

// The window column may go one screen past the end of the image rows (the
// window then shows blank rows) but no further, so that holding the right
// arrow cannot grow it without limit.
constexpr int kMaxColumn = kImageWidth + kCols;

const char kMoveHelp[] = "Use ARROW keys to move.  Also  HOME  END,  ESC to quit";

// Closes the large view whichever way the viewer ends.
struct ViewCloser {
  Console& con;
  ~ViewCloser() { ConCloseView(con); }
};

struct Viewer {
  Console& con;
  const Settings& cfg;
  const bool monochrome;  // the display: the window is drawn in place, not rolled in
  const ChartImage& img;
  int w;
  int n;                // boxes in the section
  bool twoSections;
  bool firstShown;
  int c = 1, t = 1, b = 27;
  bool hint = false;
  int rows = kRows, cols = kCols;  // the terminal

  Viewer(const ScreenSide& scr, const Settings& settings, const Chart& ch)
      : con(*scr.con),
        cfg(settings),
        monochrome(scr.monochrome),
        img(ch.img),
        w(ch.req.boxWidth),
        n(ch.img.boxes),
        twoSections(HasSecondSection(ch)),
        firstShown(ch.img.section != 2) {}

  // The width characters (80 unless given) of image row r from column c
  // on (fewer, or none, near or beyond the end of the row).
  std::string Slice(int r, int width = kCols) const {
    const std::string& row = img.row[static_cast<size_t>(r)];
    if (c < 1 || c > static_cast<int>(row.size())) return std::string();
    return row.substr(static_cast<size_t>(c - 1), static_cast<size_t>(width));
  }

  bool Large() const { return rows > kRows || cols > kCols; }

  bool LeftOut(int r) const { return r == t + 9 || r == t + 19; }

  void DrawWindow() {
    b = std::min(b, img.lastUsedRow);
    int y = 1;
    for (int r = t; r <= b && y <= 23; ++r) {
      if (LeftOut(r)) continue;
      ConLocate(con, y, 1);
      ConPrint(con, Slice(r));
      ++y;
    }
  }

  // The section note of the status line at (row, col) and, once after
  // the move that asked for it, the hint at (hintRow, hintCol) and the row
  // below, written by `put` (the screen or the large view).
  template <typename Put>
  void SectionNotes(int row, int col, int hintRow, int hintCol, Put put) {
    if (!twoSections) return;
    put(row, col, firstShown ? "  S=Second section" : "  F=First section ");
    if (hint) {
      put(hintRow, hintCol, "Press S to load");
      put(hintRow + 1, hintCol, "SECOND SECTION");
      hint = false;
    }
  }

  void StatusLine() {
    ConPrintAt(con, 25, 2, Pad(kMoveHelp, 76));
    SectionNotes(25, 59, 14, 61, [&](int r, int k, const std::string& text) { ConPrintAt(con, r, k, text); });
  }

  // The column moves of both windows: a box at a time with the arrows,
  // the boxes the large window shows with Ctrl and the arrows, Home and
  // End. True when the key is one of them; a move to the right past the
  // section's last boxes asks for the hint of the second section.
  bool MoveColumn(int code) {
    const bool large = Large();
    if (!large && (code == scan::CtrlRight || code == scan::CtrlLeft)) return false;
    const int maxColumn = large ? kImageWidth + cols : kMaxColumn;
    bool moved = true;
    if (c == 1) c = 0;
    switch (code) {
      case scan::Right:
        if (c + w <= maxColumn) c += w;
        break;
      case scan::CtrlRight:
        c = std::min(c + PageColumns(), maxColumn);
        break;
      case scan::Left:
      case scan::CtrlLeft:
        c -= code == scan::Left ? w : PageColumns();
        if (c < 5) c = 1;
        break;
      case scan::Home:
        c = 1;
        break;
      case scan::End:
        c = w * (n - 2) + (w > 40 ? w : 0);
        if (c < 5) c = 1;
        break;
      default:
        moved = false;
        break;
    }
    if (c == 0) c = 1;
    if ((code == scan::Right || code == scan::CtrlRight) && w * (n - 2) < c && twoSections && firstShown) hint = true;
    return moved;
  }

  void Redraw() {
    ConCls(con);
    DrawWindow();
    StatusLine();
  }

  // Writes the next window at the bottom of the screen: exactly 23 lines,
  // so that rows 1 to 23 show it and row 24 is blank again.
  void ScrollDown() {
    t += 20;
    b = std::min({t + 24, kImageRows - 1, img.lastUsedRow});
    ConLocate(con, 24, 1);
    int k = 0;
    for (int r = t; r <= b; ++r) {
      if (LeftOut(r)) {
        ++k;
        continue;
      }
      ConPrint(con, Slice(r));
      ConNewLine(con);
    }
    for (int i = 0; i < k + t + 22 - b; ++i) {
      ConPrint(con, std::string(78, ' '));
      ConNewLine(con);
    }
  }

  void RedrawAbove() {
    if (monochrome) {
      Redraw();
      return;
    }
    // Draw the window on page 2 while page 0 stays visible, then roll it in.
    const int fg = cfg.opt.num[opt::DataF], bg = cfg.opt.num[opt::FormB];
    ConSetPages(con, 2, 0);
    ConColor(con, fg, bg);
    ConCls(con);
    DrawWindow();
    ConSetPages(con, 0, 0);
    ConColor(con, fg, bg);
    RollPageIn(con, con.pages[2], MachineSpeed());
    StatusLine();
  }

  // ----- the window in a larger terminal -----

  // Image rows the large window shows from t on.
  std::vector<int> LargeRows() const {
    std::vector<int> shown;
    const int last = std::min(img.lastUsedRow, kImageRows - 1);
    for (int r = t; r <= last && static_cast<int>(shown.size()) < rows - 2; ++r)
      if ((r - t) % 10 != 9) shown.push_back(r);
    return shown;
  }

  void DrawLarge() {
    ConOpenView(con, rows, cols);
    int y = 1;
    for (int r : LargeRows()) ConViewText(con, y++, 1, Slice(r, cols));
    ConViewText(con, rows, 2,
                cols >= 104 ? "Use ARROW keys to move.  Also  HOME  END  PgUp  PgDn  Ctrl-arrows,  ESC to quit"
                            : kMoveHelp);
    SectionNotes(rows, cols - 19, rows / 2, cols - 19,
                 [&](int r, int k, const std::string& text) { ConViewText(con, r, k, text); });
  }

  // Generations and box columns one window holds.
  int PageRows() const { return std::max(10, (rows - 2) / 9 * 10); }
  int PageColumns() const { return std::max(w, cols / std::max(w, 1) * w); }

  // The row moves of the large window.
  void MoveRowsLarge(int code) {
    const int maxTop = 1 + 10 * ((std::max(img.lastUsedRow, 1) - 1) / 10);
    switch (code) {
      case scan::Up:
        if (t > 20) t -= 20;
        break;
      case scan::Down:
        if (t + 20 < img.lastUsedRow) t += 20;
        break;
      case scan::PgDn:
        t = std::max(t, std::min(t + PageRows(), maxTop));
        break;
      case scan::PgUp:
        t = std::max(1, t - PageRows());
        break;
      default:
        break;
    }
  }

  // Takes the terminal's size; true when it changed.
  bool TakeSize() {
    int r, k;
    ConDisplaySize(con, &r, &k);
    if (r == rows && k == cols) return false;
    rows = r, cols = k;
    return true;
  }

  // After a size change: the window laid out for the new size.
  void Relayout() {
    if (Large()) {
      DrawLarge();
      return;
    }
    ConCloseView(con);
    b = t + 26;
    Redraw();
  }

  ViewerExit Run() {
    // An image whose top three generations are blank on the first screen
    // opens at row 21.
    bool blank = true;
    for (int r = 1; r <= 23 && blank; ++r)
      blank = img.row[static_cast<size_t>(r)].find_first_not_of(' ') >= static_cast<size_t>(kCols);
    if (blank) {
      t = 21;
      b = 47;
    }
    TakeSize();
    if (Large()) {
      DrawLarge();
    } else {
      DrawWindow();
      StatusLine();
    }
    for (;;) {
      int key = ConGetKeyOrResize(con);
      if (key == kNoKey) {
        if (TakeSize()) Relayout();
        continue;
      }
      if (key == key::Esc) return ViewerExit::End;
      if (key == 'S' || key == 's' || key == 'F' || key == 'f') {
        ConCloseView(con);
        ConCls(con);
        bool second = key == 'S' || key == 's';
        ConPrint(con, second ? "LOADING SECOND SECTION \n" : "LOADING FIRST SECTION\n");
        return second ? ViewerExit::SecondSection : ViewerExit::FirstSection;
      }
      // An extended key counts by its scan code; a plain character with the
      // same code ("M", "K", "G", "O", "H", "P") acts the same way.
      const int code = IsExtended(key) ? ScanOf(key) : key;
      if (Large()) {
        if (!MoveColumn(code)) MoveRowsLarge(code);
        DrawLarge();
        continue;
      }
      if (MoveColumn(code)) {
        Redraw();
        continue;
      }
      switch (code) {
        case scan::Up:
          if (t > 20) {
            t -= 20;
            b = t + 26;
            RedrawAbove();
          }
          break;
        case scan::Down:
          if (t + 20 < img.lastUsedRow) ScrollDown();
          break;
        default:
          break;
      }
    }
  }
};

}  // namespace

ViewerExit ViewChart(const ScreenSide& scr, const Settings& cfg, const Chart& chart) {
  ViewCloser closer{*scr.con};
  Viewer v(scr, cfg, chart);
  return v.Run();
}
