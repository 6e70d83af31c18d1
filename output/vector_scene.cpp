// Building the vector scene from the sheet.
//
// The sheet is a grid of cells; a line character has arms from its centre
// to the middle of some of its four edges (north, east, south, west). A
// horizontal stroke covers every half cell whose arm is there, merged into
// one stroke per run, so that strokes end exactly at the centre of a corner
// or junction, where the crossing stroke also ends or passes.
#include "output/vector_scene.h"

#include <strings.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <ctime>

#include "chart/box_chars.h"
#include "platform/cp437.h"
#include "platform/text.h"

namespace {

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
bool IsText(unsigned char c) { return c != ' ' && !IsDot(c) && Arms(c) == 0; }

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

int CodePoints(const std::string& utf8) {
  int n = 0;
  for (unsigned char c : utf8)
    if ((c & 0xC0) != 0x80) ++n;
  return n;
}

struct Writer {
  VectorScene& scene;
  double advance;  // ems
  double Width(const std::string& utf8, double size) const { return CodePoints(utf8) * advance * size; }
  // A text whose top is at `top`; returns its width.
  double Text(double x, double top, double size, const std::string& utf8) {
    scene.texts.push_back({x, top + 0.8 * size, utf8, CodePoints(utf8), size});
    return Width(utf8, size);
  }
};

void AddGrid(const ChartSheet& sheet, VectorScene& sc, double fontSize) {
  const int rows = static_cast<int>(sheet.rows.size());
  const int cols = sheet.width;
  const double cw = sc.cellWidth, ch = sc.cellHeight, x0 = sc.chartX, y0 = sc.chartY;
  for (int r = 0; r < rows; ++r) {
    const double y = y0 + (r + 0.5) * ch;
    HalfRuns(cols, [&](int h) { return (Arms(Cell(sheet, r, h / 2)) & (h % 2 ? kEast : kWest)) != 0; },
             [&](int a, int b) { sc.lines.push_back({x0 + a * cw / 2, y, x0 + b * cw / 2, y}); });
    HalfRuns(cols, [&](int h) { return IsDot(Cell(sheet, r, h / 2)); }, [&](int a, int b) {
      sc.dots.push_back({x0 + (a + 0.5) * cw / 2, y, x0 + (b - 0.5) * cw / 2, y});
    });
    // Texts: what lies between line characters, without its outer blanks.
    for (int x = 0; x < cols;) {
      if (!IsText(Cell(sheet, r, x))) {
        ++x;
        continue;
      }
      int end = x;
      while (end < cols && (IsText(Cell(sheet, r, end)) || Cell(sheet, r, end) == ' ')) ++end;
      const std::string raw = Trim(sheet.rows[static_cast<size_t>(r)].substr(static_cast<size_t>(x), static_cast<size_t>(end - x)));
      sc.texts.push_back({x0 + x * cw, y + 0.36 * fontSize, Cp437ToUtf8(raw), static_cast<int>(raw.size()), fontSize});
      x = end;
    }
  }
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
    box.h = 6 * sc.cellHeight;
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
double AddTitle(const ChartSheet& sheet, VectorScene& sc, Writer& wr, double x, double y, double base,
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

}  // namespace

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
  Writer wr{sc, advance};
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
    if (strcasecmp(p.name, name.c_str()) == 0) {
      *w = p.w;
      *h = p.h;
      return true;
    }
  return false;
}

TilePlan PlanPaperTiles(const VectorScene& scene, const PaperChoice& paper) {
  double pw = scene.width, ph = scene.height;
  if (PaperSize(paper.name, &pw, &ph) && paper.landscape) std::swap(pw, ph);
  return PlanTiles(scene.width, scene.height, pw, ph, 28, 18, 14);
}
