// Building the vector scene from the sheet.
//
// The sheet is a grid of cells; a line character has arms from its centre
// to the middle of some of its four edges (north, east, south, west). A
// horizontal stroke covers every half cell whose arm is there, merged into
// one stroke per run, so that strokes end exactly at the centre of a corner
// or junction, where the crossing stroke also ends or passes. Each band
// shows the columns of its box columns only, so a run that goes on past a
// band's edge ends there, at a marker.
#include "output/vector_scene.h"


#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <ctime>

#include "chart/box_chars.h"
#include "chart/chart_model.h"
#include "platform/cp437.h"
#include "platform/text.h"
#include "platform/utf8.h"

namespace {

constexpr int kNorth = 1, kEast = 2, kSouth = 4, kWest = 8;

// The arms of a cell's character as compass bits. The chart image draws with
// single lines only; a character with a double arm can only come from a name
// and stays text.
// (A table: the scene asks for every cell of the sheet several times.)
constexpr std::array<uint8_t, 256> kArmBits = [] {
  std::array<uint8_t, 256> bits{};
  for (int c = 0; c < 256; ++c) {
    const BoxArms a = ArmsOf(static_cast<unsigned char>(c));
    if (a.up > 1 || a.down > 1 || a.left > 1 || a.right > 1) continue;
    bits[static_cast<size_t>(c)] =
        static_cast<uint8_t>((a.up ? kNorth : 0) | (a.right ? kEast : 0) | (a.down ? kSouth : 0) | (a.left ? kWest : 0));
  }
  return bits;
}();
int Arms(unsigned char c) { return kArmBits[c]; }

bool IsDot(unsigned char c) { return c == static_cast<unsigned char>(boxch::kDot); }
bool IsText(unsigned char c) { return c != ' ' && !IsDot(c) && Arms(c) == 0; }

unsigned char Cell(const ChartSheet& s, int r, int x) {
  if (r < 0 || r >= static_cast<int>(s.rows.size())) return ' ';
  const std::string& row = s.rows[static_cast<size_t>(r)];
  return x >= 0 && x < static_cast<int>(row.size()) ? static_cast<unsigned char>(row[static_cast<size_t>(x)]) : ' ';
}

// A line leaves cell x of row r eastwards into cell x + 1 (solid or dotted).
bool LineCrosses(const ChartSheet& s, int r, int x) {
  const unsigned char a = Cell(s, r, x), b = Cell(s, r, x + 1);
  return ((Arms(a) & kEast) || IsDot(a)) && ((Arms(b) & kWest) || IsDot(b));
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

// The first cell from x on (up to len) that is not blank: most of a sheet
// is blank, and blanks carry no stroke, dot or text.
int NextNonBlank(const char* p, int x, int len) {
  constexpr uint64_t kBlanks = 0x2020202020202020ULL;
  for (uint64_t word; x + 8 <= len; x += 8) {
    std::memcpy(&word, p + x, 8);
    if (word != kBlanks) break;
  }
  while (x < len && p[x] == ' ') ++x;
  return x;
}

// HalfRuns along the len cells of a row's part p (the cells after it
// blank): halves(c) gives the west half's (bit 0) and the east half's
// (bit 1) stroke of a cell's character, 0 for a blank.
template <typename Halves, typename Emit>
void RowHalfRuns(const char* p, int len, Halves halves, Emit emit) {
  int start = -1;
  for (int x = 0; x < len; ++x) {
    if (start < 0 && p[x] == ' ') {
      x = NextNonBlank(p, x, len) - 1;
      continue;
    }
    const int on = halves(static_cast<unsigned char>(p[x]));
    for (int half = 0; half < 2; ++half) {
      const int h = 2 * x + half;
      if (on & (1 << half)) {
        if (start < 0) start = h;
      } else if (start >= 0) {
        emit(start, h);
        start = -1;
      }
    }
  }
  if (start >= 0) emit(start, 2 * len);
}

// Marker labels: A..Z, then AA, AB...
std::string MarkerLabel(int n) {
  std::string s;
  for (++n; n > 0; n = (n - 1) / 26) s.insert(s.begin(), static_cast<char>('A' + (n - 1) % 26));
  return s;
}

// Tints that stay apart for the common forms of colour blindness and in
// greyscale (they step in lightness): blue, orange, bluish green, reddish
// purple, lightened; the couple's is a light yellow.
constexpr uint32_t kFamilyTint[5] = {0xFFFFFF, 0xE3EEF9, 0xFCE1BC, 0xC4E6D8, 0xE6BFD5};
constexpr uint32_t kCoupleTint = 0xFFF08A;

const char* const kFamilyOf[5] = {"", "the husband's father's parents", "the husband's mother's parents",
                                  "the wife's father's parents", "the wife's mother's parents"};

// How small a name as written may be set (of the row's font size) before
// it is cut: condensing is left to the texts in code page 437.
constexpr double kMinWrittenSize = 0.6;
// The size a name as written is measured at, its width then scaled.
constexpr double kWrittenMeasureSize = 100;

struct Builder {
  const ChartSheet& sheet;
  const TextMeasure& measure;
  VectorScene& sc;
  double fontSize = 0;
  const WrittenNames* written = nullptr;
  NameMode names = NameMode::Latin;

  // A person's name in the chosen mode, for the title block and the legend.
  std::string NameOf(int record, const std::string& stored) const {
    const std::string latin = Cp437ToUtf8(stored);
    const std::string w = names == NameMode::Latin ? "" : WrittenFullName(written, record);
    if (w.empty()) return latin;
    // Isolated, so that a right-to-left name keeps the text around it in place.
    const std::string isolated = "\u2068" + w + "\u2069";
    if (names == NameMode::Written || WrittenInLatin(w)) return isolated;
    return isolated + " (" + latin + ")";
  }

  // A name as written set into [left, right], centred: at the font size
  // when it fits, else smaller down to kMinWrittenSize of it, and below that
  // cut with a mark. Never condensed, so that every form shapes it freely.
  void WrittenFitted(double left, double right, double y, double size, std::string utf8, TextKind kind, int record) {
    const double room = std::max(right - left, 0.0);
    // Measured large and scaled: at a small size the font's advances are
    // whole points, which would not shrink with the size.
    auto width = [&](const std::string& text, double sz) {
      return Width(text, kWrittenMeasureSize) * sz / kWrittenMeasureSize;
    };
    double w = width(utf8, size);
    if (w > room) {
      size = std::max(size * room / w, size * kMinWrittenSize);
      w = width(utf8, size);
      while (w > room + 1e-9 && !utf8.empty()) {
        size_t cut = utf8.size() - 1;
        while (cut > 0 && (static_cast<unsigned char>(utf8[cut]) & 0xC0) == 0x80) --cut;
        utf8.resize(cut);
        const std::string shown = TrimRight(utf8) + kCutMark;
        w = width(shown, size);
        if (w <= room + 1e-9) {
          utf8 = shown;
          break;
        }
      }
    }
    TextRun t{left + (room - w) / 2, y, utf8, w, size, kind, record};
    t.shaped = !InCp437(utf8);
    sc.texts.push_back(std::move(t));
  }

  double Width(const std::string& utf8, double size) const { return measure.Width(utf8, size); }

  // A text whose top is at `top`, at its rendered width; returns the width.
  double Text(double x, double top, double size, const std::string& utf8, TextKind kind = TextKind::Title) {
    const double w = Width(utf8, size);
    sc.texts.push_back({x, top + 0.8 * size, utf8, w, size, kind, 0});
    return w;
  }

  // A text set into [left, right] on a baseline: where it is, when it fits
  // there; otherwise centred, condensed down to kMinCondense, and below that
  // cut with a mark.
  void Fitted(double x, double left, double right, double y, double size, std::string utf8, TextKind kind,
              int record) {
    const double room = std::max(right - left, 0.0);
    double w = Width(utf8, size);
    if (x >= left && x + w <= right) {
      sc.texts.push_back({x, y, utf8, w, size, kind, record});
      return;
    }
    if (w * kMinCondense > room) {
      // Cut whole code points from the end until the rest and the mark fit.
      while (!utf8.empty()) {
        size_t cut = utf8.size() - 1;
        while (cut > 0 && (static_cast<unsigned char>(utf8[cut]) & 0xC0) == 0x80) --cut;
        utf8.resize(cut);
        const std::string shown = TrimRight(utf8) + kCutMark;
        if (Width(shown, size) * kMinCondense <= room) {
          utf8 = shown;
          break;
        }
      }
      w = Width(utf8, size);
    }
    const double set = std::min(w, room);
    sc.texts.push_back({left + (room - set) / 2, y, utf8, set, size, kind, record});
  }
};

// The fold: band b shows the box columns bands[b].first..last.
struct Fold {
  int first, last;
};

// What a fold between box column k and k + 1 cuts, weighted so that folds
// fall between the four families first, then between the families of the
// grandparents' children, and inside a deeper sibling group last. The
// dotted couple lines cost little: they cross between families anyway.
std::vector<double> FoldCosts(const ChartSheet& sheet, int slots) {
  const int w = std::max(sheet.boxWidth, 1);
  std::vector<double> cost(static_cast<size_t>(slots + 1), 0);
  static const double kBracket[7] = {0, 10, 100, 400, 1000, 3000, 3000};
  for (int k = 1; k < slots; ++k) {
    double c = 0;
    const int x = k * w - 1;  // the last cell of box column k
    for (int r = 0; r < static_cast<int>(sheet.rows.size()); ++r) {
      if (!LineCrosses(sheet, r, x)) continue;
      const int g = r / 10 + 1, off = r % 10;  // row r + 1 of the sheet
      if (IsDot(Cell(sheet, r, x)) || IsDot(Cell(sheet, r, x + 1)))
        c += 1;
      else if (off == 8)
        c += kBracket[std::min(g, 6)];
      else
        c += 5000;  // a grandparent couple's own line, or a stem
    }
    cost[static_cast<size_t>(k)] = c;
  }
  return cost;
}

// n bands of about equal width, each fold at the cheapest place near its
// even share.
std::vector<Fold> ChooseFolds(const std::vector<double>& cost, int slots, int n) {
  std::vector<Fold> folds;
  int first = 1;
  for (int b = 1; b <= n && first <= slots; ++b) {
    if (b == n) {
      folds.push_back({first, slots});
      break;
    }
    const double ideal = first - 1 + static_cast<double>(slots - first + 1) / (n - b + 1);
    const double share = static_cast<double>(slots) / n;
    const int lo = std::max(first, static_cast<int>(std::ceil(ideal - 0.4 * share)));
    const int hi = std::min(slots - 1, static_cast<int>(std::floor(ideal + 0.4 * share)));
    int best = std::clamp(static_cast<int>(std::lround(ideal)), first, std::max(first, slots - 1));
    double bestScore = 1e300;
    for (int k = lo; k <= hi; ++k) {
      const double d = (k - ideal) / (0.25 * share);
      const double score = cost[static_cast<size_t>(k)] + 50 * d * d;
      if (score < bestScore) {
        bestScore = score;
        best = k;
      }
    }
    if (best >= slots) {
      folds.push_back({first, slots});
      break;
    }
    folds.push_back({first, best});
    first = best + 1;
  }
  if (folds.empty()) folds.push_back({1, std::max(slots, 1)});
  return folds;
}

struct Geometry {
  double margin, markW, headerH, gapH, bandH, titleH, titleW;
};

double PosterWidth(const Geometry& g, const std::vector<Fold>& folds, double columnW) {
  int widest = 0;
  for (const Fold& f : folds) widest = std::max(widest, f.last - f.first + 1);
  return 2 * g.margin + std::max(2 * g.markW + widest * columnW, g.titleW);
}

double PosterHeight(const Geometry& g, size_t bands) {
  return g.margin + g.titleH + static_cast<double>(bands) * (g.headerH + g.bandH) +
         static_cast<double>(bands - 1) * g.gapH + g.margin;
}

// One band of the grid at (bx, by): strokes, dots and the texts outside
// boxes of the cells of box columns fold.first..last, and the markers of the
// lines cut at its edges.
void AddBand(Builder& bd, const Fold& fold, int band, double bx, double by, int* nextLabel,
             std::vector<std::string>* pendingLabels) {
  const ChartSheet& sheet = bd.sheet;
  VectorScene& sc = bd.sc;
  const int w = std::max(sheet.boxWidth, 1);
  const int c0 = (fold.first - 1) * w, n = (fold.last - fold.first + 1) * w;
  const int rows = static_cast<int>(sheet.rows.size());
  const double cw = sc.cellWidth, ch = sc.cellHeight;
  auto cell = [&](int r, int x) { return Cell(sheet, r, c0 + x); };
  const double mh = ch * 0.9, size = bd.fontSize * 0.8;
  auto marker = [&](double x, double y, const std::string& label, bool out, bool dotted) {
    const double mw = cw * 3;
    sc.markers.push_back({x, y - mh / 2, mw, mh, label, out, band, dotted});
    sc.lines.push_back({x, y - mh / 2, x + mw, y - mh / 2});
    sc.lines.push_back({x + mw, y - mh / 2, x + mw, y + mh / 2});
    sc.lines.push_back({x + mw, y + mh / 2, x, y + mh / 2});
    sc.lines.push_back({x, y + mh / 2, x, y - mh / 2});
    const double tw = bd.Width(label, size);
    bd.Fitted(x + (mw - tw) / 2, x + sc.lineWidth, x + mw - sc.lineWidth, y + 0.36 * size, size, label,
              TextKind::Marker, 0);
  };
  std::vector<std::string> comingIn = *pendingLabels;
  pendingLabels->clear();
  size_t in = 0;
  // The columns with a vertical arm anywhere, for the vertical strokes below.
  std::vector<uint8_t> upright(static_cast<size_t>(std::max(n, 0)), 0);
  for (int r = 0; r < rows; ++r) {
    const double y = by + (r + 0.5) * ch;
    // This band's part of the row: its first len cells, blanks after them.
    const std::string& text = sheet.rows[static_cast<size_t>(r)];
    const int len = std::clamp(static_cast<int>(text.size()) - c0, 0, std::max(n, 0));
    const char* row = text.data() + std::min(static_cast<size_t>(c0), text.size());
    RowHalfRuns(row, len, [](unsigned char c) { return (Arms(c) & kWest ? 1 : 0) | (Arms(c) & kEast ? 2 : 0); },
                [&](int a, int b) { sc.lines.push_back({bx + a * cw / 2, y, bx + b * cw / 2, y}); });
    RowHalfRuns(row, len, [](unsigned char c) { return IsDot(c) ? 3 : 0; }, [&](int a, int b) {
      sc.dots.push_back({bx + (a + 0.5) * cw / 2, y, bx + (b - 0.5) * cw / 2, y});
    });
    for (int x = NextNonBlank(row, 0, len); x < len; x = NextNonBlank(row, x + 1, len))
      upright[static_cast<size_t>(x)] |= static_cast<uint8_t>(Arms(static_cast<unsigned char>(row[x])) & (kNorth | kSouth));
    // A line that comes in from the band before, and one that goes on into the next.
    if (c0 > 0 && LineCrosses(sheet, r, c0 - 1)) {
      const std::string label = in < comingIn.size() ? comingIn[in] : "?";
      ++in;
      const bool dotted = IsDot(cell(r, 0));
      if (dotted)
        sc.dots.push_back({bx - cw * 0.5 + cw / 4, y, bx + cw / 4, y});
      else
        sc.lines.push_back({bx - cw * 0.5, y, bx, y});
      marker(bx - cw * 3.5, y, label, false, dotted);
    }
    if (c0 + n < sheet.width && LineCrosses(sheet, r, c0 + n - 1)) {
      const std::string label = MarkerLabel((*nextLabel)++);
      pendingLabels->push_back(label);
      const double ex = bx + n * cw;
      const bool dotted = IsDot(cell(r, n - 1));
      if (dotted)
        sc.dots.push_back({ex - cw / 4, y, ex + cw * 0.5 - cw / 4, y});
      else
        sc.lines.push_back({ex, y, ex + cw * 0.5, y});
      marker(ex + cw * 0.5, y, label, true, dotted);
    }
    // Texts outside boxes: what lies between line characters, without its outer blanks.
    for (int x = NextNonBlank(row, 0, len); x < len;) {
      if (!IsText(cell(r, x))) {
        x = NextNonBlank(row, x + 1, len);
        continue;
      }
      int end = x;
      while (end < len && (IsText(cell(r, end)) || cell(r, end) == ' ')) ++end;
      if (end == len) end = n;  // the blanks after the row's part
      const std::string raw = Trim(sheet.rows[static_cast<size_t>(r)].substr(static_cast<size_t>(c0 + x), static_cast<size_t>(end - x)));
      const std::string utf8 = Cp437ToUtf8(raw);
      sc.texts.push_back({bx + x * cw, y + 0.36 * bd.fontSize, utf8, bd.Width(utf8, bd.fontSize), bd.fontSize, TextKind::Plain, 0});
      x = end;
    }
  }
  for (int x = 0; x < n; ++x) {
    if (!upright[static_cast<size_t>(x)]) continue;
    const double cx = bx + (x + 0.5) * cw;
    HalfRuns(rows, [&](int h) { return (Arms(cell(h / 2, x)) & (h % 2 ? kSouth : kNorth)) != 0; },
             [&](int a, int b) { sc.lines.push_back({cx, by + a * ch / 2, cx, by + b * ch / 2}); });
  }
}

// The boxes of one band: tints, the couple's heavy border, the texts inside
// set to fit, and where each box lies.
void AddBoxes(Builder& bd, const Fold& fold, int band, double bx, double by, bool plain) {
  const ChartSheet& sheet = bd.sheet;
  VectorScene& sc = bd.sc;
  const int w = std::max(sheet.boxWidth, 1);
  const int c0 = (fold.first - 1) * w;
  const double cw = sc.cellWidth, ch = sc.cellHeight;
  auto X = [&](int column) { return bx + (column - 1 - c0) * cw; };  // left edge of a 1-based sheet column
  for (const SheetBox& b : sheet.boxes) {
    if (b.slot < fold.first || b.slot > fold.last) continue;
    SceneBox box;
    box.x = X(b.column) + cw / 2;
    box.y = by + (b.row - 0.5) * ch;
    box.w = (b.width - 1) * cw;
    box.h = (kBoxRows - 1) * ch;
    box.record = b.record;
    box.family = b.family;
    box.couple = b.couple;
    box.band = band;
    box.name = Cp437ToUtf8(b.name);
    std::string dates;
    if (!b.birth.empty()) dates = "b. " + b.birth;
    if (!b.death.empty()) dates += (dates.empty() ? "d. " : "  d. ") + b.death;
    box.dates = Cp437ToUtf8(dates);
    const double inset = sc.lineWidth / 2 + (b.couple ? sc.heavyWidth / 2 : 0);
    if (!plain && (b.couple || b.family > 0))
      sc.fills.push_back({box.x + inset, box.y + inset, box.w - 2 * inset, box.h - 2 * inset,
                          b.couple ? kCoupleTint : kFamilyTint[b.family]});
    if (b.couple) {
      sc.heavy.push_back({box.x, box.y, box.x + box.w, box.y});
      sc.heavy.push_back({box.x + box.w, box.y, box.x + box.w, box.y + box.h});
      sc.heavy.push_back({box.x + box.w, box.y + box.h, box.x, box.y + box.h});
      sc.heavy.push_back({box.x, box.y + box.h, box.x, box.y});
    }
    const double pad = inset + sc.lineWidth + 0.1 * cw;
    box.written = WrittenFullName(bd.written, b.record);
    box.roman = RomanisedFullName(bd.written, b.record);
    for (const BoxRow& row : b.rows) {
      const std::string utf8 = Cp437ToUtf8(row.text);
      if (row.line == 1) box.shown = utf8;
      static const TextKind kKind[] = {TextKind::Name, TextKind::Date, TextKind::Marriage, TextKind::Spouse};
      const TextKind kind = kKind[static_cast<int>(row.kind)];
      const double y = by + (b.row + row.line - 0.5) * ch + 0.36 * bd.fontSize;
      const double left = box.x + pad, right = box.x + box.w - pad;
      const int who = row.kind == BoxRowKind::Name ? b.record : row.kind == BoxRowKind::Spouse ? row.spouse : 0;
      std::string w = bd.names == NameMode::Latin ? "" : WrittenFullName(bd.written, who);
      if (w.empty()) {
        bd.Fitted(X(row.start), left, right, y, bd.fontSize, utf8, kind, b.record);
        continue;
      }
      if (row.kind == BoxRowKind::Spouse && row.text.rfind("m. ", 0) == 0) w = "m. " + w;
      if (bd.names == NameMode::Written || WrittenInLatin(w)) {
        bd.WrittenFitted(left, right, y, bd.fontSize, w, kind, b.record);
        continue;
      }
      // Both: the written name in the upper part of the row, the stored
      // form in small letters under it, clear of the deeper descenders of
      // the written scripts (the tails of Arabic letters).
      const double top = by + (b.row + row.line - 1) * ch;
      bd.WrittenFitted(left, right, top + 0.58 * ch, 0.62 * ch, w, kind, b.record);
      const double small = 0.34 * ch;
      bd.Fitted((left + right - bd.Width(utf8, small)) / 2, left, right, top + 0.99 * ch, small, utf8, kind, b.record);
    }
    sc.boxes.push_back(std::move(box));
  }
}

// The label of each grandparent family over its grandparents, in the band
// that holds them, as wide as the family's box columns there.
void AddFamilyLabels(Builder& bd, const Fold& fold, double bx, double by) {
  const ChartSheet& sheet = bd.sheet;
  const int w = std::max(sheet.boxWidth, 1);
  const double columnW = w * bd.sc.cellWidth;
  for (int k = 1; k <= 4; ++k) {
    const SheetBox* grandfather = nullptr;
    for (const SheetBox& b : sheet.boxes)
      if (b.generation == 1 && b.family == k) {
        grandfather = &b;
        break;
      }
    if (!grandfather || grandfather->slot < fold.first || grandfather->slot > fold.last) continue;
    int last = grandfather->slot;
    while (last < fold.last && last + 1 < static_cast<int>(sheet.slotFamily.size()) &&
           (sheet.slotFamily[static_cast<size_t>(last + 1)] == k || sheet.slotFamily[static_cast<size_t>(last + 1)] == 0))
      ++last;
    const std::string& gf = sheet.grandparents[static_cast<size_t>(2 * k - 2)];
    const std::string& gm = sheet.grandparents[static_cast<size_t>(2 * k - 1)];
    std::string text = "The family of ";
    if (gf.empty() && gm.empty())
      text += std::string(kFamilyOf[k]) + " (not known)";
    else
      text += Cp437ToUtf8(gf.empty() ? "an unknown man" : gf) + " and " + Cp437ToUtf8(gm.empty() ? "an unknown woman" : gm) +
              ", " + kFamilyOf[k];
    const double left = bx + (grandfather->slot - fold.first) * columnW;
    const double right = bx + (last - fold.first + 1) * columnW - bd.sc.cellWidth;
    const double size = bd.fontSize * 0.95;
    bd.Fitted(left, left, right, by - 0.45 * bd.sc.cellHeight, size, text, TextKind::Label, 0);
  }
}

// The chart's title: "Four Family Box Tree chart of" the couple.
std::string ChartTitle(const Builder& bd) {
  return "Four Family Box Tree chart of " + bd.NameOf(bd.sheet.husbandRecord, bd.sheet.husband) +
         (bd.sheet.wife.empty() ? "" : " and " + bd.NameOf(bd.sheet.wifeRecord, bd.sheet.wife));
}

std::string Thousands(int n) {
  std::string s = std::to_string(n);
  for (int i = static_cast<int>(s.size()) - 3; i > 0; i -= 3) s.insert(static_cast<size_t>(i), ",");
  return s;
}

// Title block (sc.title) and legend at (x, y); returns the height they take.
double AddTitle(Builder& bd, double x, double y, double base, const SceneStyle& style, size_t bands, double* width) {
  const ChartSheet& sheet = bd.sheet;
  VectorScene& sc = bd.sc;
  const double big = base * 2.0, mid = base * 1.2, gap = base * 0.6;
  double w = bd.Text(x, y, big, sc.title);
  double top = y + big * 1.3;
  int people = 0;
  for (const SheetBox& b : sheet.boxes)
    if (b.record > 0) ++people;
  std::string state = sheet.leftOut == 0
                          ? "complete"
                          : "incomplete: " + Thousands(sheet.leftOut) + (sheet.leftOut == 1 ? " person" : " persons") +
                                " left out (a chart holds at most " + Thousands(kEveryoneSlots) + " box columns)";
  w = std::max(w, bd.Text(x, top, mid, std::to_string(sheet.generations) + " generations, " + std::to_string(people) +
                                           " people, " + state + ", drawn " + style.date +
                                           (bands > 1 ? ", in " + std::to_string(bands) + " bands" : "")));
  top += mid * 1.3 + gap;
  // Legend: a sample of each mark, then what it means.
  const double sample = base * 6, tx = x + sample + base;
  auto line = [&](const std::string& text) {
    w = std::max(w, tx - x + bd.Text(tx, top, base, text));
    top += base * 1.35;
  };
  auto swatch = [&](uint32_t rgb, bool heavy) {
    const double y0 = top + base * 0.05, h = base * 0.9;
    if (!style.plain) sc.fills.push_back({x, y0, sample, h, rgb});
    std::vector<Segment>& to = heavy ? sc.heavy : sc.lines;
    to.push_back({x, y0, x + sample, y0});
    to.push_back({x + sample, y0, x + sample, y0 + h});
    to.push_back({x + sample, y0 + h, x, y0 + h});
    to.push_back({x, y0 + h, x, y0});
  };
  const double mid_y = top + base * 0.45;
  sc.dots.push_back({x + sc.dotPitch / 2, mid_y, x + sc.dotPitch / 2 + sc.dotPitch * std::floor((sample - sc.dotPitch) / sc.dotPitch), mid_y});
  line("dotted line: husband and wife (the couple, and the parents of each)");
  sc.lines.push_back({x, top + base * 0.45, x + sample, top + base * 0.45});
  sc.lines.push_back({x + sample / 2, top + base * 0.45, x + sample / 2, top + base * 1.1});
  line("solid lines: parents and their children; b. born, d. died, m. married");
  swatch(kCoupleTint, true);
  line("heavy border" + std::string(style.plain ? "" : " and yellow") + ": the couple, " + bd.NameOf(sheet.husbandRecord, sheet.husband) +
       (sheet.wife.empty() ? "" : " and " + bd.NameOf(sheet.wifeRecord, sheet.wife)));
  if (!style.plain)
    for (int k = 1; k <= 4; ++k) {
      swatch(kFamilyTint[k], false);
      line(std::string("tint: the family of ") + kFamilyOf[k] + " (named over them)");
    }
  if (bands > 1) {
    const double mw = sc.cellWidth * 3, mh = sc.cellHeight * 0.9, y0 = top + base * 0.5 - mh / 2;
    sc.lines.push_back({x, y0, x + mw, y0});
    sc.lines.push_back({x + mw, y0, x + mw, y0 + mh});
    sc.lines.push_back({x + mw, y0 + mh, x, y0 + mh});
    sc.lines.push_back({x, y0 + mh, x, y0});
    sc.texts.push_back({x + (mw - bd.Width("A", base * 0.8)) / 2, y0 + mh / 2 + 0.36 * base * 0.8, "A",
                        bd.Width("A", base * 0.8), base * 0.8, TextKind::Marker, 0});
    line("A at a band's right edge: the line goes on at the A at the left edge of the next band");
  }
  if (sheet.attribution) {
    bd.Text(x + sample / 2 - bd.Width("2", base) / 2, top, base, "2");
    line("2 in a box's top border at the left: a child of the parent's second marriage (3 the third...)");
  }
  if (sheet.codeNumbers) {
    bd.Text(x + sample / 2 - bd.Width("123", base) / 2, top, base, "123");
    line("123 in a box's top border at the right: the person's record number");
  }
  *width = w;
  return top - y;
}

}  // namespace

double CellMeasure::Width(const std::string& utf8, double size) const {
  int n = 0;
  for (unsigned char c : utf8)
    if ((c & 0xC0) != 0x80) ++n;
  return n * advance * size;
}

namespace {

// The grid and the strokes of a scene at the style's scale; returns the
// font size of its texts.
double SetUpGrid(VectorScene& sc, const ChartFont& font, const SceneStyle& style, int boxWidth) {
  const double s = style.scale > 0 ? style.scale : 1.0;
  const double advance = font.advance > 0 ? font.advance : 0.6;
  sc.fontFamily = font.family;
  sc.cellWidth = 5.4 * s;
  sc.cellHeight = 10.8 * s;
  sc.lineWidth = 0.8 * s;
  sc.heavyWidth = 2.2 * s;
  sc.dotWidth = sc.lineWidth * 1.4;
  sc.dotPitch = sc.cellWidth / 2;
  sc.boxColumnWidth = std::max(boxWidth, 1) * sc.cellWidth;
  return sc.cellWidth / advance;
}

}  // namespace

VectorScene BuildScene(const ChartSheet& sheet, const ChartFont& font, const SceneStyle& style,
                       const TextMeasure& measure) {
  VectorScene sc;
  const double s = style.scale > 0 ? style.scale : 1.0;
  const int w = std::max(sheet.boxWidth, 1);
  Builder bd{sheet, measure, sc, SetUpGrid(sc, font, style, sheet.boxWidth), style.written, style.names};
  sc.title = ChartTitle(bd);

  // The geometry the band count depends on; the title block is measured
  // (on a scratch scene) before the count is chosen.
  Geometry g{};
  g.margin = 18 * s;
  g.markW = sc.cellWidth * 3.5;
  g.headerH = sc.cellHeight * 1.4;
  g.gapH = sc.cellHeight * 1.6;
  g.bandH = static_cast<double>(sheet.rows.size()) * sc.cellHeight;
  const int slots = std::max(sheet.width / w, 1);
  const std::vector<double> cost = FoldCosts(sheet, slots);
  std::vector<Fold> folds;
  auto titleSize = [&](size_t bands) {
    if (!style.titleBlock) return;
    VectorScene scratch = sc;
    Builder sb{sheet, measure, scratch, bd.fontSize, style.written, style.names};
    g.titleH = AddTitle(sb, g.margin, g.margin, bd.fontSize, style, bands, &g.titleW) + bd.fontSize;
  };
  if (style.bands > 0) {
    folds = ChooseFolds(cost, slots, std::min(style.bands, slots));
  } else {
    titleSize(2);
    double best = 1e300;
    for (int n = 1; n <= std::min(slots, 200); ++n) {
      std::vector<Fold> f = ChooseFolds(cost, slots, n);
      const double ratio = PosterWidth(g, f, sc.boxColumnWidth) / PosterHeight(g, f.size());
      const double off = std::fabs(std::log(ratio / kWallShape));
      if (off < best) {
        best = off;
        folds = std::move(f);
      }
      if (ratio < kWallShape) break;  // narrower and taller from here on
    }
  }
  titleSize(folds.size());
  if (style.titleBlock) {
    double titleW = 0;
    AddTitle(bd, g.margin, g.margin, bd.fontSize, style, folds.size(), &titleW);
  }

  int nextLabel = 0;
  std::vector<std::string> pending;
  double top = g.margin + g.titleH;
  for (size_t b = 0; b < folds.size(); ++b) {
    const double bx = g.margin + g.markW, by = top + g.headerH;
    const int band = static_cast<int>(b) + 1;
    const int cols = folds[b].last - folds[b].first + 1;
    sc.bands.push_back({g.margin, top, 2 * g.markW + cols * sc.boxColumnWidth, g.headerH + g.bandH, folds[b].first,
                        folds[b].last, bx, by});
    AddBoxes(bd, folds[b], band, bx, by, style.plain);
    AddBand(bd, folds[b], band, bx, by, &nextLabel, &pending);
    AddFamilyLabels(bd, folds[b], bx, by);
    top += g.headerH + g.bandH + g.gapH;
  }
  sc.width = PosterWidth(g, folds, sc.boxColumnWidth);
  sc.height = PosterHeight(g, folds.size());
  // The faces of every text outside code page 437, as it was measured.
  for (TextRun& t : sc.texts)
    if (!InCp437(t.text)) t.faces = measure.Faces(t.text);
  return sc;
}

void MeasureBoxNames(int record, const std::vector<int>& boxWidths, const ChartFont& font, const SceneStyle& style,
                     const TextMeasure& measure) {
  // A box of each width, the couple's and another, that names the person
  // in every row that can: as the box's person, as the spouse of several
  // ("m. " first) and as the one spouse.
  for (const int width : boxWidths)
    for (const bool couple : {false, true}) {
      ChartSheet sheet;
      sheet.boxWidth = width;
      SheetBox box;
      box.row = 1;
      box.column = 1;
      box.width = width - 1;
      box.record = record;
      box.slot = 1;
      box.couple = couple;
      box.rows = {{1, BoxRowKind::Name, 2, "", 0}, {2, BoxRowKind::Spouse, 2, "m. ", record},
                  {3, BoxRowKind::Spouse, 2, "", record}};
      sheet.boxes.push_back(std::move(box));
      VectorScene sc;
      Builder bd{sheet, measure, sc, SetUpGrid(sc, font, style, width), style.written, style.names};
      AddBoxes(bd, Fold{1, 1}, 1, 0, 0, style.plain);
    }
}

void MeasureCoupleTitle(int husband, const std::string& husbandName, int wife, const std::string& wifeName,
                        const ChartFont& font, const SceneStyle& style, const TextMeasure& measure) {
  ChartSheet sheet;
  sheet.husband = husbandName;
  sheet.husbandRecord = husband;
  sheet.wife = wifeName;
  sheet.wifeRecord = wife;
  VectorScene sc;
  Builder bd{sheet, measure, sc, SetUpGrid(sc, font, style, sheet.boxWidth), style.written, style.names};
  sc.title = ChartTitle(bd);
  double width = 0;
  AddTitle(bd, 0, 0, bd.fontSize, style, 1, &width);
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
    if (SameIgnoringAsciiCase(p.name, name)) {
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
