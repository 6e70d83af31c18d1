// Drawing one section of the chart into the chart page image. The final
// print array is turned by a quarter: every slot becomes a box column of
// box-width characters across the page, every generation g a band of ten
// rows starting at row t = 10(g-1) + 1:
//   t        box top border           t+6  box bottom border
//   t+1..t+5 box inside (FillBox)     t+7  stem down to the children
//   t+8      bracket joining the children of the next generation
//   t+9      stem up to the next generation's boxes
// Every write is clipped to the rows of the image (1950 characters, or a
// section as wide as a larger capacity needs).
#include "chart/box_chars.h"
#include "chart/chart_drawing.h"

#include <algorithm>
#include <string>

#include "chart/box_contents.h"
#include "chart/chart_records.h"
#include "chart/chart_progress.h"
#include "data/records.h"

namespace {

using namespace boxch;

void PutChar(ChartImage& img, int row, int x, char c) {
  if (row < 1 || row >= kImageRows || x < 1 || x > static_cast<int>(img.row[row].size())) return;
  img.row[row][x - 1] = c;
}

char GetChar(const ChartImage& img, int row, int x) {
  if (row < 1 || row >= kImageRows || x < 1 || x > static_cast<int>(img.row[row].size())) return ' ';
  return img.row[row][x - 1];
}

// A line piece: the first character, then n times c.
std::string Run(char first, int n, char c = kHorz) {
  std::string s(static_cast<size_t>(std::max(n, 0)) + 1, c);
  s[0] = first;
  return s;
}

struct Section {
  int first = 1, offset = 0, last = 0;
};

Section SectionRange(const Chart& chart, int section) {
  const int cap = chart.req.sectionCapacity;
  const int used = chart.usedSlots;
  Section sec;
  if (section == 2) {
    sec.first = cap + 1;
    sec.offset = cap;
    sec.last = used > 2 * cap ? used - 1 : used;
  } else {
    sec.last = std::min(used, cap);
  }
  sec.last = std::min(sec.last, chart.pa.LastRow());
  return sec;
}

// Finds the slot from `from` on whose generation-g number equals target;
// used + 1 when the search runs past the used slots.
int FindSlot(const Chart& chart, int gen, int target, int from, bool& ranPast) {
  const int used = std::min(chart.usedSlots, chart.pa.LastRow());
  if (target < 1) return used + 1;  // an unknown partner is never found (nor looked for)
  for (int r = std::max(from, 1); r <= used; ++r)
    if (SlotRecord(chart.pa, r, gen) == target) return r;
  ranPast = true;
  return used + 1;
}

// One dotted connector between a left partner (father, husband) and a right
// partner (mother, wife), on `row`, with the right partner's bottom border
// (and, for `leftMarkRow`, the left one's) on the row above.
void DrawDotted(ChartImage& img, const Section& sec, int w, int width, int leftSlot, int rightSlot,
                bool rightFound, int row, char leftEnd, bool leftBorderJunction) {
  if (leftSlot > sec.last) return;
  if (rightFound && rightSlot < sec.first) return;
  auto centre = [&](int slot) { return w * (slot - sec.offset) - w / 2; };
  const bool leftEdge = leftSlot < sec.first;
  const bool rightEdge = !rightFound || rightSlot > sec.last;
  const int x1 = leftEdge ? 1 : centre(leftSlot);
  const int x2 = rightEdge ? width : centre(rightSlot);
  for (int x = x1 + 1; x < x2; ++x)
    if (GetChar(img, row, x) == ' ') PutChar(img, row, x, kDot);
  if (leftEdge) {
    PutChar(img, row, x1, kDot);
  } else {
    PutChar(img, row, x1, leftEnd);
    if (leftBorderJunction) PutChar(img, row - 1, x1, kDownT);
  }
  if (rightEdge) {
    PutChar(img, row, x2, kDot);
  } else {
    PutChar(img, row, x2, kBotRight);
    PutChar(img, row - 1, x2, kDownT);
  }
}

}  // namespace

// Box strings are built in place: w characters, the last one a blank.
std::string BoxTop(int w) {
  std::string s(static_cast<size_t>(std::max(w, 4)), kHorz);
  s[0] = kTopLeft;
  s[s.size() / 2 - 1] = kUpT;  // the box centre
  s[s.size() - 2] = kTopRight;
  s[s.size() - 1] = ' ';
  return s;
}

std::string BoxSide(int w) {
  std::string s(static_cast<size_t>(std::max(w, 4)), ' ');
  s[0] = kVert;
  s[s.size() - 2] = kVert;
  return s;
}

std::string BoxBottom(int w) {
  std::string s(static_cast<size_t>(std::max(w, 4)), kHorz);
  s[0] = kBotLeft;
  s[s.size() - 2] = kBotRight;
  s[s.size() - 1] = ' ';
  return s;
}

void DrawSection(const DataFiles& files, Chart& chart, int section, ChartProgress& progress) {
  const ChartRequest& req = chart.req;
  const PrintArray& pa = chart.pa;
  ChartImage& img = chart.img;
  const int w = req.boxWidth;
  const int deepest = std::clamp(chart.deepest, 1, 6);
  const Section sec = SectionRange(chart, section);

  img.boxes = std::max(sec.last - sec.first + 1, 0);
  // Wider than 1950 characters only for a capacity of more box columns than
  // fit there; a section of the original capacity is cut at 1950.
  const int imageWidth = std::max(kImageWidth, std::min(img.boxes, req.sectionCapacity) * w);
  for (int r = 1; r < kImageRows; ++r) img.row[r].assign(static_cast<size_t>(imageWidth), ' ');
  img.section = section;
  img.sectionWidth = std::min(img.boxes * w, imageWidth);
  // A chart whose deepest generation is the couple's (3 generations asked,
  // or nobody below the couple) ends with the couple connector on row 28.
  const bool endsAtCouple = req.generations == 3 || deepest == 3;
  img.lastUsedRow = std::min(endsAtCouple ? 10 * deepest - 1 : 10 * deepest - 3, kImageRows - 1);
  const int width = img.sectionWidth;
  auto centre = [&](int c) { return w * c - w / 2; };

  const std::string top = BoxTop(w), side = BoxSide(w), bottom = BoxBottom(w);

  // Boxes, generation by generation.
  for (int g = 1; g <= deepest; ++g) {
    const int t = GenerationTopRow(g);
    progress.Number(t);
    for (int slot = sec.last; slot >= sec.first; --slot) {
      if (pa.At(slot, t) == ' ') continue;
      const int c = slot - sec.offset;
      const int x0 = w * (c - 1) + 1;
      const int x = centre(c);
      PutText(img, t, x0, top);
      const int b = t + kBoxRows - 1;  // the bottom border
      for (int i = t + 1; i < b; ++i) PutText(img, i, x0, side);
      PutText(img, b, x0, bottom);
      FillBox(files, chart, slot, g, c);

      if (g == 1) {
        // Nothing hangs above a grandparent (a code number written over
        // the centre keeps its digit).
        if (GetChar(img, t, x) == kUpT) PutChar(img, t, x, kHorz);
      } else {
        PutChar(img, t - 1, x, kVert);
      }
      const char right = pa.At(slot, t + 5);
      if (right != ' ') {
        PutChar(img, b, x, kDownT);
        if (right == kBotRight) {
          PutChar(img, t + 7, x, kBotRight);
          if (section == 2 && c == 1 && g == 1) PutText(img, 8, 1, std::string(w / 2 - 1, kHorz) + kBotRight);
          // Her grandfather was the first section's last box: the join
          // comes in from the left edge through the middle slot's junction.
          if (section == 2 && c == 2 && g == 1 && slot - 2 >= 1 && pa.At(slot - 2, 6) == kTopRight)
            PutText(img, 8, 1, std::string(w / 2 - 1, kHorz) + Run(kDownT, w - 1) + kBotRight);
        } else {
          PutChar(img, t + 7, x, kVert);
        }
      }
      if (g == 1) {
        if (right == kTopRight)
          PutText(img, 8, x, Run(kBotLeft, w - 1) + Run(kDownT, w - 1) + kBotRight);
        else if (pa.At(slot, 6) == kDownT)
          PutText(img, 8, x, Run(kRightT, w - 1) + kBotRight);
      }
    }
  }

  // Brackets: the print array's vertical runs become horizontal lines, its
  // "down" becomes "right" and its "right" becomes "down".
  for (int b = 7; b <= 10 * deepest - 3; b += 10) {
    progress.Number(b);
    for (int slot = sec.last; slot >= sec.first; --slot) {
      const char ch = pa.At(slot, b);
      if (ch == ' ') continue;
      const int c = slot - sec.offset;
      const int x = centre(c);
      std::string piece;
      switch (ch) {
        case kVert: piece = std::string(w, kHorz); break;
        case kRightT: piece = Run(kDownT, w - 1); break;
        case kCross: piece = Run(kCross, w - 1); break;
        case kBotLeft: piece = std::string(1, kTopRight); break;
        case kTopLeft: piece = Run(kTopLeft, w - 1); break;
        case kLeftT: piece = Run(kUpT, w - 1); break;
        case kHorz: piece = std::string(1, kVert); break;
        case kDownT: piece = Run(kRightT, w - 1); break;
        default: break;
      }
      // A bracket that comes in from a slot of the first section.
      if (section == 2 && c == 1 &&
          (ch == kCross || ch == kBotLeft || ch == kVert || ch == kRightT || ch == kLeftT))
        PutText(img, b + 2, 1, std::string(w / 2 - 1, kHorz));
      PutText(img, b + 2, x, piece);
    }
  }

  // Dotted connectors: the husband's parents, the wife's parents, then the
  // couple itself.
  bool ranPast = false;
  bool warned = false;
  auto warnOnce = [&] {
    if (ranPast && !warned) {
      progress.TooManyPeople(chart.leftOut);
      warned = true;
    }
  };
  int fromFather = 1;
  for (int k : {1, 3}) {
    const int father = FindSlot(chart, 2, req.Parent(k), fromFather, ranPast);
    warnOnce();
    const bool fatherFound = father <= chart.usedSlots;
    bool motherPast = false;
    const int mother = FindSlot(chart, 2, req.Parent(k + 1), father, motherPast);
    ranPast = ranPast || motherPast;
    warnOnce();
    if (fatherFound)
      DrawDotted(img, sec, w, width, father, mother, !motherPast, 18, kRightT, false);
    fromFather = father;
  }
  if (endsAtCouple) {
    PutText(img, 28, 1, std::string(static_cast<size_t>(imageWidth), ' '));
    PutText(img, 29, 1, std::string(static_cast<size_t>(imageWidth), ' '));
  }
  const int husband = FindSlot(chart, 3, req.husband, 1, ranPast);
  warnOnce();
  bool wifePast = false;
  const int wife = FindSlot(chart, 3, req.wife, husband, wifePast);
  ranPast = ranPast || wifePast;
  warnOnce();
  if (husband <= chart.usedSlots)
    DrawDotted(img, sec, w, width, husband, wife, !wifePast, 28,
               endsAtCouple ? kBotLeft : kRightT, true);

  CheckChartRecords(files, chart);
  progress.ClearScreen();
}
