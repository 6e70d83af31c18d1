// Building the vector scene from the sheet, and its PDF, PNG and SVG forms.
//
// The sheet is a grid of cells; a line character has arms from its centre
// to the middle of some of its four edges (north, east, south, west). A
// horizontal stroke covers every half cell whose arm is there, merged into
// one stroke per run, so that strokes end exactly at the centre of a corner
// or junction, where the crossing stroke also ends or passes. The SVG is
// written by hand rather than by cairo's SVG surface, which draws text as
// glyph outlines: here every text stays a text element that a browser can
// search and a script can read.
#include "output/vector_chart.h"

#include <cairo-pdf.h>
#include <cairo.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>

#include "chart/box_chars.h"
#include "chart/chart_model.h"
#include "platform/cp437.h"
#include "platform/text.h"

namespace {

// One bit per arm, so that a character's arms combine with | and a single one is tested with &.
constexpr int kNorth = 1, kEast = 2, kSouth = 4, kWest = 8;

// The arms of a cell's character as compass bits. The chart image draws with
// single lines only; a character with a double arm can only come from a name
// and stays text.
int Arms(unsigned char c) {
  const BoxArms a = ArmsOf(c);
  if (a.up > 1 || a.down > 1 || a.left > 1 || a.right > 1) return 0;
  return (a.up ? kNorth : 0) | (a.right ? kEast : 0) | (a.down ? kSouth : 0) | (a.left ? kWest : 0);
}

bool IsDot(unsigned char c) { return c == static_cast<unsigned char>(boxch::kDot); }
// A blank is not text by itself; AddGrid lets blanks inside a text through with a test of its own.
bool IsText(unsigned char c) { return c != ' ' && !IsDot(c) && Arms(c) == 0; }

// Row and column count from 0 here, and a cell outside the sheet or past the end of a short row
// reads as blank. The unsigned result lets codes above 127 match the cases in Arms.
unsigned char Cell(const ChartSheet& s, int r, int x) {
  if (r < 0 || r >= static_cast<int>(s.rows.size())) return ' ';
  const std::string& row = s.rows[static_cast<size_t>(r)];
  return x >= 0 && x < static_cast<int>(row.size()) ? static_cast<unsigned char>(row[static_cast<size_t>(x)]) : ' ';
}

// Runs of half cells along one line of the grid: has(h) tells whether
// half h (0 .. 2n-1) carries a stroke; each run is reported as (first
// half, one past the last).
template <typename Has, typename Emit>
void HalfRuns(int n, Has has, Emit emit) {
  // -1 means that no run is open. The loop goes one step past the last half so that a run reaching
  // the edge is closed too. Example: the cells 218 196 191 have strokes in halves 1 to 4, reported
  // as (1, 5), which AddGrid turns into a line from 0.5 to 2.5 cells, centre to centre of the
  // corners.
  int start = -1;
  for (int h = 0; h <= 2 * n; ++h) {
    const bool on = h < 2 * n && has(h);
    if (on && start < 0) start = h;
    if (!on && start >= 0) {
      emit(start, h);
      start = -1;
    }
  }
}

// Counts the bytes that are not UTF-8 continuation bytes (10xxxxxx), so a two-byte accented letter
// counts once.
int CodePoints(const std::string& utf8) {
  int n = 0;
  for (unsigned char c : utf8)
    if ((c & 0xC0) != 0x80) ++n;
  return n;
}

// Places text runs into the scene at a fixed advance per character.
struct TextPlacer {
  VectorScene& scene;
  double advance;  // ems
  double Width(const std::string& utf8, double size) const { return CodePoints(utf8) * advance * size; }
  // A text whose top is at `top`; returns its width.
  double Text(double x, double top, double size, const std::string& utf8) {
    // Scene texts are placed by their baseline, taken here as 0.8 of the size below the top.
    scene.texts.push_back({x, top + 0.8 * size, utf8, CodePoints(utf8), size});
    return Width(utf8, size);
  }
};

// Goes over the sheet by rows for horizontal strokes, dots and texts, then by columns for vertical
// strokes. The scene's cell size and chart origin must be set before.
void AddGrid(const ChartSheet& sheet, VectorScene& sc, double fontSize) {
  const int rows = static_cast<int>(sheet.rows.size());
  const int cols = sheet.width;
  const double cw = sc.cellWidth, ch = sc.cellHeight, x0 = sc.chartX, y0 = sc.chartY;
  for (int r = 0; r < rows; ++r) {
    const double y = y0 + (r + 0.5) * ch;
    // Half h lies in cell h / 2; even halves are the west side of the cell, odd ones the east
    // side.
    HalfRuns(cols, [&](int h) { return (Arms(Cell(sheet, r, h / 2)) & (h % 2 ? kEast : kWest)) != 0; },
             [&](int a, int b) { sc.lines.push_back({x0 + a * cw / 2, y, x0 + b * cw / 2, y}); });
    HalfRuns(cols, [&](int h) { return IsDot(Cell(sheet, r, h / 2)); }, [&](int a, int b) {
      // The segment runs from the middle of the first half cell to the middle of the last. With a
      // dot pitch of half a cell this gives one dot per half: two dotted cells have dots at 0.25,
      // 0.75, 1.25 and 1.75 cells.
      sc.dots.push_back({x0 + (a + 0.5) * cw / 2, y, x0 + (b - 0.5) * cw / 2, y});
    });
    // Texts: what lies between line characters, without its outer blanks.
    for (int x = 0; x < cols;) {
      if (!IsText(Cell(sheet, r, x))) {
        ++x;
        continue;
      }
      // Single and repeated blanks do not end a text, so words in one row stay together and keep
      // their spacing; only a line character, a dot or the row's end does.
      int end = x;
      while (end < cols && (IsText(Cell(sheet, r, end)) || Cell(sheet, r, end) == ' ')) ++end;
      const std::string raw = Trim(sheet.rows[static_cast<size_t>(r)].substr(static_cast<size_t>(x), static_cast<size_t>(end - x)));
      // The cell count is taken before the conversion, while one byte is still one cell; the UTF-8
      // form can be longer. The baseline sits 0.36 of the font size below the row's centre line,
      // so that letters look centred on it.
      sc.texts.push_back({x0 + x * cw, y + 0.36 * fontSize, Cp437ToUtf8(raw), static_cast<int>(raw.size()), fontSize});
      x = end;
    }
  }
  // The same run search turned by 90 degrees: even halves are the north side of a cell, odd ones
  // the south side.
  for (int x = 0; x < cols; ++x) {
    const double cx = x0 + (x + 0.5) * cw;
    HalfRuns(rows, [&](int h) { return (Arms(Cell(sheet, h / 2, x)) & (h % 2 ? kSouth : kNorth)) != 0; },
             [&](int a, int b) { sc.lines.push_back({cx, y0 + a * ch / 2, cx, y0 + b * ch / 2}); });
  }
}

void AddBoxes(const ChartSheet& sheet, VectorScene& sc) {
  for (const SheetBox& b : sheet.boxes) {
    SceneBox box;
    box.x = sc.chartX + (b.column - 0.5) * sc.cellWidth;
    box.y = sc.chartY + (b.row - 0.5) * sc.cellHeight;
    box.w = (b.width - 1) * sc.cellWidth;
    box.h = (kBoxRows - 1) * sc.cellHeight;
    box.record = b.record;
    box.name = Cp437ToUtf8(b.name);
    std::string dates;
    if (!b.birth.empty()) dates = "b. " + b.birth;
    if (!b.death.empty()) dates += (dates.empty() ? "d. " : "  d. ") + b.death;
    box.dates = Cp437ToUtf8(dates);
    if (b.row < static_cast<int>(sheet.rows.size()))
      box.shown = Cp437ToUtf8(Trim(sheet.rows[static_cast<size_t>(b.row)].substr(
          static_cast<size_t>(b.column), static_cast<size_t>(std::max(b.width - 2, 0)))));
    sc.boxes.push_back(box);
  }
}

// The chart's title: "Four Family Box Tree chart of" the couple.
std::string ChartTitle(const ChartSheet& sheet) {
  return "Four Family Box Tree chart of " + Cp437ToUtf8(sheet.husband) +
         (sheet.wife.empty() ? "" : " and " + Cp437ToUtf8(sheet.wife));
}

// Title block (sc.title) and legend at (x, y); returns the height they take.
double AddTitle(const ChartSheet& sheet, VectorScene& sc, TextPlacer& wr, double x, double y, double base,
                const std::string& date, double* width) {
  const double big = base * 2.0, mid = base * 1.2, gap = base * 0.6;
  double w = wr.Text(x, y, big, sc.title);
  double top = y + big * 1.3;
  int people = 0;
  for (const SheetBox& b : sheet.boxes)
    if (b.record > 0) ++people;
  w = std::max(w, wr.Text(x, top, mid, std::to_string(sheet.generations) + " generations, " + std::to_string(people) +
                                           " people, drawn " + date));
  top += mid * 1.3 + gap;
  // Legend: a sample of each mark, then what it means.
  const double sample = base * 6, tx = x + sample + base;
  auto line = [&](const std::string& text) {
    w = std::max(w, tx - x + wr.Text(tx, top, base, text));
    top += base * 1.35;
  };
  const double mid_y = top + base * 0.45;
  sc.dots.push_back({x + sc.dotPitch / 2, mid_y, x + sc.dotPitch / 2 + sc.dotPitch * std::floor((sample - sc.dotPitch) / sc.dotPitch), mid_y});
  line("dotted line: husband and wife (the couple, and the parents of each)");
  sc.lines.push_back({x, top + base * 0.45, x + sample, top + base * 0.45});
  sc.lines.push_back({x + sample / 2, top + base * 0.45, x + sample / 2, top + base * 1.1});
  line("solid lines: parents and their children; b. born, d. died, m. married");
  if (sheet.attribution) {
    wr.Text(x + sample / 2 - wr.Width("2", base) / 2, top, base, "2");
    line("2 in a box's top border at the left: a child of the parent's second marriage (3 the third...)");
  }
  if (sheet.codeNumbers) {
    wr.Text(x + sample / 2 - wr.Width("123", base) / 2, top, base, "123");
    line("123 in a box's top border at the right: the person's record number");
  }
  *width = w;
  return top - y;
}

// Writes at most two decimals, which keeps the SVG small: 12.50 becomes 12.5 and 3.00 becomes 3.
// The zeros of 100 survive because stripping stops at the decimal point, and -0.001, which rounds
// to -0.00, ends as 0.
std::string Num(double v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.2f", v);
  std::string s = buf;
  while (s.back() == '0') s.pop_back();
  if (s.back() == '.') s.pop_back();
  return s == "-0" ? "0" : s;
}


// Joins all segments into the data of a single path. Straight strokes use the short H and V
// commands: (2, 5) to (8, 5) becomes "M2 5H8". The exact comparison works because AddGrid stores
// the same value at both ends.
std::string PathData(const std::vector<Segment>& segs) {
  std::string d;
  d.reserve(segs.size() * 24);
  for (const Segment& s : segs) {
    d += "M" + Num(s.x1) + " " + Num(s.y1);
    if (s.y1 == s.y2)
      d += "H" + Num(s.x2);
    else if (s.x1 == s.x2)
      d += "V" + Num(s.y2);
    else
      d += "L" + Num(s.x2) + " " + Num(s.y2);
  }
  return d;
}

// cairo writes to a FILE so that a failing disk is reported with its reason.
cairo_status_t WriteToFile(void* closure, const unsigned char* data, unsigned int length) {
  // The closure is the FILE that the surface or PNG call was given. A short write is returned as
  // an error, which cairo then passes on in its status.
  FILE* f = static_cast<FILE*>(closure);
  return std::fwrite(data, 1, length, f) == length ? CAIRO_STATUS_SUCCESS : CAIRO_STATUS_WRITE_ERROR;
}

// Owns the open file. A successful path ends with Close, which reports errors; the destructor only
// releases the file on early returns. It must not be copied while open, or the file would be
// closed twice.
struct OutFile {
  FILE* f = nullptr;
  std::string path;
  bool Open(const std::string& p, std::string* err) {
    path = p;
    f = std::fopen(p.c_str(), "wb");
    if (!f) *err = "cannot write " + p + ": " + std::strerror(errno);
    return f != nullptr;
  }
  // Needs an open file. fclose writes out what is still buffered, so a full disk may show up only
  // here, and the result must be checked. errno is saved first because fclose can change it.
  bool Close(std::string* err) {
    const bool bad = std::ferror(f) != 0;
    const int saved = errno;
    const bool closed = std::fclose(f) == 0;
    // Keeps the destructor from closing the file a second time.
    f = nullptr;
    if (bad || !closed) {
      *err = "cannot write " + path + ": " + std::strerror(bad ? saved : errno);
      return false;
    }
    return true;
  }
  ~OutFile() {
    if (f) std::fclose(f);
  }
};

// With hinting off, glyph advances are not rounded to whole pixels, so long texts stay in step
// with the grid at every size. The font size is left to the caller.
void SetFont(cairo_t* cr, const VectorScene& sc) {
  cairo_select_font_face(cr, sc.fontFamily.c_str(), CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
  cairo_font_options_t* fo = cairo_font_options_create();
  cairo_font_options_set_hint_metrics(fo, CAIRO_HINT_METRICS_OFF);
  cairo_font_options_set_hint_style(fo, CAIRO_HINT_STYLE_NONE);
  cairo_set_font_options(cr, fo);
  cairo_font_options_destroy(fo);
}

// The part of the scene a page shows; everything else is left out of the
// page rather than drawn and clipped, so that a tiled PDF holds each line
// and text only on the pages it reaches.
struct Area {
  // The defaults take in everything, which is how a poster or a picture is painted.
  double x0 = -1e300, y0 = -1e300, x1 = 1e300, y1 = 1e300;
  // The two points may come in either order. The pad allows for ink beyond the bare coordinates,
  // such as half a stroke's width, and touching the edge counts as meeting.
  bool Meets(double ax, double ay, double bx, double by, double pad) const {
    return std::max(ax, bx) + pad >= x0 && std::min(ax, bx) - pad <= x1 && std::max(ay, by) + pad >= y0 &&
           std::min(ay, by) - pad <= y1;
  }
};

// All segments that meet the area go into one path and are stroked together with the caller's pen
// settings.
void Stroke(cairo_t* cr, const std::vector<Segment>& segs, const Area& area, double pad) {
  for (const Segment& s : segs) {
    if (!area.Meets(s.x1, s.y1, s.x2, s.y2, pad)) continue;
    cairo_move_to(cr, s.x1, s.y1);
    cairo_line_to(cr, s.x2, s.y2);
  }
  cairo_stroke(cr);
}

void Paint(cairo_t* cr, const VectorScene& sc, const Area& area = Area()) {
  cairo_set_source_rgb(cr, 0, 0, 0);
  cairo_set_line_width(cr, sc.lineWidth);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_SQUARE);
  Stroke(cr, sc.lines, area, sc.lineWidth);
  cairo_save(cr);
  // Dashes of length 0 with round caps come out as dots. The pattern starts afresh for each
  // segment, so every run begins with a dot. Save and restore keep the dash and the wider pen from
  // whatever is drawn next.
  const double dash[] = {0, sc.dotPitch};
  cairo_set_dash(cr, dash, 2, 0);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_set_line_width(cr, sc.lineWidth * 1.4);
  Stroke(cr, sc.dots, area, sc.lineWidth);
  cairo_restore(cr);
  SetFont(cr, sc);
  for (const TextRun& t : sc.texts) {
    // The text's extent is estimated as one size above the baseline, 0.3 below it, and its cells
    // times the advance across.
    if (!area.Meets(t.x, t.y - t.size, t.x + t.cells * sc.advance * t.size, t.y + t.size * 0.3, 1)) continue;
    cairo_set_font_size(cr, t.size);
    cairo_move_to(cr, t.x, t.y);
    cairo_show_text(cr, t.text.c_str());
  }
}

// Only adds to the current path; the caller strokes. The new sub-path prevents a line from the
// previous point to the start of the circle.
void Cross(cairo_t* cr, double x, double y, double r) {
  cairo_new_sub_path(cr);
  cairo_arc(cr, x, y, r * 0.6, 0, 2 * M_PI);
  cairo_move_to(cr, x - r, y);
  cairo_line_to(cr, x + r, y);
  cairo_move_to(cr, x, y - r);
  cairo_line_to(cr, x, y + r);
}

// One tiled page: the tile of the scene clipped to its rectangle, corner
// marks outside it, registration crosses in the middle of every overlap
// strip shared with a neighbour (the neighbour shows the same crosses at
// the same place of the chart), and the label under the tile.
void PaintTile(cairo_t* cr, const VectorScene& sc, const TilePlan& plan, const PageTile& tile) {
  const double m = plan.margin, tw = plan.tileWidth, th = plan.tileHeight, ov = plan.overlap;
  // The clip is set in page coordinates, before the shift that brings the tile's corner to the
  // margin: with margin 28 and tile.x 500, drawing position 500 lands at 28. Restoring drops both,
  // so that the marks can be drawn outside the tile.
  cairo_save(cr);
  cairo_rectangle(cr, m, m, tw, th);
  cairo_clip(cr);
  cairo_translate(cr, m - tile.x, m - tile.y);
  Paint(cr, sc, Area{tile.x, tile.y, tile.x + tw, tile.y + th});
  cairo_restore(cr);

  cairo_set_source_rgb(cr, 0, 0, 0);
  cairo_set_line_width(cr, 0.3);
  // With a margin of 28 the marks are 14 long and end 17 from the tile, still on the paper.
  const double len = std::min(m * 0.6, 14.0), off = 3;
  for (double x : {m, m + tw})
    for (double y : {m, m + th}) {
      // The sign points away from the tile. Comparing with == is exact here, as x and y are copies
      // of m or m plus the tile size.
      const double sx = x == m ? -1 : 1, sy = y == m ? -1 : 1;
      cairo_move_to(cr, x + sx * off, y);
      cairo_line_to(cr, x + sx * (off + len), y);
      cairo_move_to(cr, x, y + sy * off);
      cairo_line_to(cr, x, y + sy * (off + len));
    }
  cairo_stroke(cr);
  // Overlap strips: a thin dashed edge where the neighbour's tile begins,
  // and crosses on the strip's middle line.
  const double r = std::min(ov * 0.4, 6.0);
  cairo_save(cr);
  const double dash[] = {2, 2};
  cairo_set_dash(cr, dash, 2, 0);
  cairo_set_source_rgb(cr, 0.45, 0.45, 0.45);
  // Only sides with a neighbour have a strip; the outer edges of the whole drawing get none.
  if (tile.column < plan.columns) {
    cairo_move_to(cr, m + tw - ov, m);
    cairo_line_to(cr, m + tw - ov, m + th);
  }
  if (tile.column > 1) {
    cairo_move_to(cr, m + ov, m);
    cairo_line_to(cr, m + ov, m + th);
  }
  if (tile.row < plan.rows) {
    cairo_move_to(cr, m, m + th - ov);
    cairo_line_to(cr, m + tw, m + th - ov);
  }
  if (tile.row > 1) {
    cairo_move_to(cr, m, m + ov);
    cairo_line_to(cr, m + tw, m + ov);
  }
  cairo_stroke(cr);
  cairo_restore(cr);
  // Crosses on both pages mark the same drawing position. With tile width 500 and overlap 18, the
  // first page has its cross at 491; the next tile starts at 482 and has its own 9 further in,
  // also at 491.
  for (double f : {0.2, 0.8}) {
    if (tile.column < plan.columns) Cross(cr, m + tw - ov / 2, m + th * f, r);
    if (tile.column > 1) Cross(cr, m + ov / 2, m + th * f, r);
    if (tile.row < plan.rows) Cross(cr, m + tw * f, m + th - ov / 2, r);
    if (tile.row > 1) Cross(cr, m + tw * f, m + ov / 2, r);
  }
  cairo_stroke(cr);

  SetFont(cr, sc);
  cairo_set_font_size(cr, 8);
  // The label, then the chart's title when it fits on the line.
  std::string label = TileLabel(plan, tile) + "  (dashed lines and crosses mark the strips shared with the next pages)";
  // Measured after the font and size are set, since the extents depend on both.
  cairo_text_extents_t e;
  cairo_text_extents(cr, (label + "   " + sc.title).c_str(), &e);
  if (e.x_advance <= tw) label += "   " + sc.title;
  cairo_move_to(cr, m, m + th + plan.labelHeight * 0.75);
  cairo_show_text(cr, label.c_str());
}

}  // namespace

// Makes text fit for element content and double-quoted attributes. Working character by character,
// it never escapes an & it has just written, and the bytes of UTF-8 letters pass unchanged.
std::string Xml(const std::string& s) {
  std::string out;
  out.reserve(s.size());
  for (char c : s) {
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '"': out += "&quot;"; break;
      default: out += c;
    }
  }
  return out;
}

VectorScene BuildScene(const ChartSheet& sheet, const ChartFont& font, const SceneStyle& style) {
  VectorScene sc;
  const double s = style.scale > 0 ? style.scale : 1.0;
  const double advance = font.advance > 0 ? font.advance : 0.6;
  sc.fontFamily = font.family;
  sc.advance = advance;
  sc.cellWidth = 5.4 * s;
  sc.cellHeight = 10.8 * s;
  sc.lineWidth = 0.8 * s;
  sc.dotPitch = sc.cellWidth / 2;
  const double fontSize = sc.cellWidth / advance;
  const double margin = 18 * s;
  TextPlacer wr{sc, advance};
  double titleWidth = 0, titleHeight = 0;
  sc.title = ChartTitle(sheet);
  if (style.titleBlock) titleHeight = AddTitle(sheet, sc, wr, margin, margin, fontSize, style.date, &titleWidth) + fontSize;
  sc.chartX = margin;
  sc.chartY = margin + titleHeight;
  AddGrid(sheet, sc, fontSize);
  AddBoxes(sheet, sc);
  sc.width = 2 * margin + std::max(sheet.width * sc.cellWidth, titleWidth);
  sc.height = sc.chartY + static_cast<double>(sheet.rows.size()) * sc.cellHeight + margin;
  return sc;
}

// SOURCE_DATE_EPOCH, when set, replaces the clock so that repeated runs give the same output. The
// date is in UTC and so does not depend on the machine's time zone.
std::string DateDrawn() {
  std::time_t t = std::time(nullptr);
  if (const char* e = std::getenv("SOURCE_DATE_EPOCH"); e && *e) t = static_cast<std::time_t>(std::strtoll(e, nullptr, 10));
  std::tm tm{};
  gmtime_r(&t, &tm);
  static const char* const kMonths[] = {"January", "February", "March",     "April",   "May",      "June",
                                        "July",    "August",   "September", "October", "November", "December"};
  return std::to_string(tm.tm_mday) + " " + kMonths[tm.tm_mon] + " " + std::to_string(tm.tm_year + 1900);
}

bool PaperSize(const std::string& name, double* w, double* h) {
  struct Paper {
    const char* name;
    double w, h;
  };
  static const Paper kPapers[] = {{"A4", 595.28, 841.89}, {"A3", 841.89, 1190.55},
                                  {"letter", 612, 792},   {"legal", 612, 1008}};
  for (const Paper& p : kPapers)
    if (SameIgnoringAsciiCase(p.name, name)) {
      *w = p.w;
      *h = p.h;
      return true;
    }
  return false;
}

// An unknown paper name leaves the page at the scene's own size. On upright A4 the margins of 28
// and the label band of 14 leave tiles of 539.28 x 771.89 points, which overlap by 18.
TilePlan PlanPaperTiles(const VectorScene& scene, const PaperChoice& paper) {
  double pw = scene.width, ph = scene.height;
  if (PaperSize(paper.name, &pw, &ph) && paper.landscape) std::swap(pw, ph);
  return PlanTiles(scene.width, scene.height, pw, ph, 28, 18, 14);
}

// The file object is declared before the surface and outlives it, because cairo still writes to it
// while finishing.
bool WriteChartPdf(const VectorScene& scene, const PaperChoice& paper, const std::string& path, std::string* err) {
  OutFile out;
  if (!out.Open(path, err)) return false;
  // A poster is one page of the chart's size; paper is tiled.
  double pw = scene.width, ph = scene.height;
  const bool tiled = PaperSize(paper.name, &pw, &ph);
  const TilePlan plan = tiled ? PlanPaperTiles(scene, paper) : TilePlan{};
  // The tiled size is taken from the plan and not from pw and ph, which do not know about
  // landscape.
  cairo_surface_t* surface = cairo_pdf_surface_create_for_stream(WriteToFile, out.f, tiled ? plan.pageWidth : pw,
                                                                 tiled ? plan.pageHeight : ph);
  cairo_pdf_surface_set_metadata(surface, CAIRO_PDF_METADATA_TITLE, scene.title.c_str());
  cairo_pdf_surface_set_metadata(surface, CAIRO_PDF_METADATA_CREATOR, "vovoz4-chart");
  cairo_t* cr = cairo_create(surface);
  if (!tiled) {
    Paint(cr, scene);
  } else {
    for (const PageTile& tile : plan.tiles) {
      PaintTile(cr, scene, plan, tile);
      // Emits the page and begins the next one. The poster needs no such call, as finishing the
      // surface writes its only page.
      cairo_show_page(cr);
    }
  }
  cairo_destroy(cr);
  // Finishing writes the rest of the PDF, so the status is complete only afterwards, and it has to
  // be read before the surface is destroyed.
  cairo_surface_finish(surface);
  const cairo_status_t status = cairo_surface_status(surface);
  cairo_surface_destroy(surface);
  if (status != CAIRO_STATUS_SUCCESS) {
    *err = "cannot write " + path + ": " + (status == CAIRO_STATUS_WRITE_ERROR ? std::strerror(errno) : cairo_status_to_string(status));
    return false;
  }
  return out.Close(err);
}

bool WriteChartPng(const VectorScene& scene, double dpi, const std::string& path, std::string* err) {
  // Scene units are points, 72 to the inch. Sizes are rounded up so that the last partial pixel is
  // kept: 595.28 points at 150 dpi make 1241 pixels.
  const double k = dpi / 72.0;
  const int w = static_cast<int>(std::ceil(scene.width * k)), h = static_cast<int>(std::ceil(scene.height * k));
  // Checked before the file is opened, so that a refused size leaves an existing picture as it
  // was.
  if (w > 32767 || h > 32767) {
    *err = "the picture would be " + std::to_string(w) + " x " + std::to_string(h) +
           " pixels (at most 32767 each way): choose a smaller --scale";
    return false;
  }
  OutFile out;
  if (!out.Open(path, err)) return false;
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, w, h);
  cairo_t* cr = cairo_create(surface);
  // A new image surface starts out black, so the paper is painted white before the scene.
  cairo_set_source_rgb(cr, 1, 1, 1);
  cairo_paint(cr);
  // From here on drawing is in points, and Paint works as it does for the PDF.
  cairo_scale(cr, k, k);
  Paint(cr, scene);
  cairo_destroy(cr);
  // An image that could not be created also reports its error here.
  cairo_status_t status = cairo_surface_write_to_png_stream(surface, WriteToFile, out.f);
  cairo_surface_destroy(surface);
  if (status != CAIRO_STATUS_SUCCESS) {
    *err = "cannot write " + path + ": " + cairo_status_to_string(status);
    return false;
  }
  return out.Close(err);
}

// Writes from back to front: white paper, lines, dots, texts, and then the box rectangles.
// Standalone adds what a file of its own needs; otherwise the result is meant to stand inside a
// page.
std::string ChartSvg(const VectorScene& sc, bool standalone) {
  std::string s;
  s.reserve(sc.texts.size() * 120 + sc.lines.size() * 30 + 4096);
  if (standalone) s += "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
  s += "<svg";
  // An SVG file needs the namespace to be recognised, while an HTML parser supplies it for inline
  // SVG.
  if (standalone) s += " xmlns=\"http://www.w3.org/2000/svg\"";
  s += " id=\"chart\" width=\"" + Num(sc.width) + "pt\" height=\"" + Num(sc.height) + "pt\" viewBox=\"0 0 " +
       Num(sc.width) + " " + Num(sc.height) + "\" font-family=\"'" + Xml(sc.fontFamily) + "', " +
       (sc.fontFamily == kChartFontFamily ? "" : std::string("'") + kChartFontFamily + "', ") + "monospace\">\n";
  // Inline in a page the title would be every box's tool tip; the page has its own.
  if (standalone) s += "<title>" + Xml(sc.title) + "</title>\n";
  s += "<rect width=\"" + Num(sc.width) + "\" height=\"" + Num(sc.height) + "\" fill=\"#fff\"/>\n";
  s += "<path class=\"lines\" fill=\"none\" stroke=\"#000\" stroke-width=\"" + Num(sc.lineWidth) +
       "\" stroke-linecap=\"square\" d=\"" + PathData(sc.lines) + "\"/>\n";
  s += "<path class=\"dots\" fill=\"none\" stroke=\"#000\" stroke-width=\"" + Num(sc.lineWidth * 1.4) +
       "\" stroke-linecap=\"round\" stroke-dasharray=\"0 " + Num(sc.dotPitch) + "\" d=\"" + PathData(sc.dots) + "\"/>\n";
  // Both forms ask for blanks to be kept, the attribute for XML viewers and the style for
  // browsers; collapsed blanks would shift the words off their cells.
  s += "<g class=\"texts\" fill=\"#000\" xml:space=\"preserve\" style=\"white-space:pre\">\n";
  for (const TextRun& t : sc.texts) {
    // textLength holds each text to its cells even when another font is substituted: 10 cells at
    // size 9 and advance 0.6 are 54 points, as wide as 10 cells of 5.4.
    s += "<text x=\"" + Num(t.x) + "\" y=\"" + Num(t.y) + "\" font-size=\"" + Num(t.size) + "\" textLength=\"" +
         Num(t.cells * sc.advance * t.size) + "\" lengthAdjust=\"spacingAndGlyphs\">" + Xml(t.text) + "</text>\n";
  }
  // These rectangles paint nothing; they carry the record, name and dates of each box for a
  // script.
  s += "</g>\n<g class=\"boxes\" fill=\"none\" stroke=\"none\">\n";
  for (size_t i = 0; i < sc.boxes.size(); ++i) {
    const SceneBox& b = sc.boxes[i];
    if (b.record < 1) continue;
    // The id counts all boxes of the scene, including those skipped above, so numbers can have
    // gaps but always match the position in sc.boxes.
    s += "<rect class=\"box\" id=\"box-" + std::to_string(i + 1) + "\" x=\"" + Num(b.x) + "\" y=\"" + Num(b.y) +
         "\" width=\"" + Num(b.w) + "\" height=\"" + Num(b.h) + "\" data-record=\"" + std::to_string(b.record) +
         "\" data-name=\"" + Xml(b.name) + "\" data-dates=\"" + Xml(b.dates) + "\" data-shown=\"" + Xml(b.shown) +
         "\"/>\n";
  }
  s += "</g>\n</svg>\n";
  return s;
}

bool WriteTextFile(const std::string& path, const std::string& text, std::string* err) {
  OutFile out;
  if (!out.Open(path, err)) return false;
  // The result is not needed here, as a failed write sets the stream's error flag, which Close
  // checks.
  std::fwrite(text.data(), 1, text.size(), out.f);
  return out.Close(err);
}
