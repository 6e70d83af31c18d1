// Laying out the loaded print array. The loading leaves every parent in the
// slot of its first child and marks sibling groups with raw vertical bars
// (179) in the bracket column b = 10g - 13 of generation g (7, 17, 27, 37,
// 47). Seven passes, in order, turn that listing into the final layout:
//   1 centre every parent over its children,
//   2 turn the bottoms of sibling runs into corners,
//   3 keep the grandfathers of neighbouring families at least three slots
//     apart,
//   4 remove bars left above parents that moved away,
//   5 turn a crossing at the top of a column into a down junction,
//   6 repair the remaining junctions,
//   7 split each grandparent couple into grandfather and grandmother.
// Everything works on the print array's characters; nothing is read from
// the data files. "Above" and "below" are the same character of the
// previous and next slot; slot 0 is always blank.
#include "chart/box_chars.h"
#include "chart/layout.h"

#include <algorithm>
#include <string>
#include <string_view>

#include "chart/chart_progress.h"
#include "data/records.h"

namespace {

using namespace boxch;

// Character i of slot r, blank outside the array.
char Get(const PrintArray& pa, int r, int i) {
  if (r < 1 || r > pa.LastRow() || i < 1 || i > kSlotWidth) return ' ';
  return pa.At(r, i);
}

// Deepest loaded generation's first bracket column, clamped to 2..6.
int FirstBracket(int deepest) {
  int d = deepest < 2 ? 2 : (deepest > 6 ? 6 : deepest);
  return 10 * d - 13;
}

int LastBracketForRequest(int generations) {
  int g = generations < 2 ? 2 : (generations > 6 ? 6 : generations);
  return 10 * g - 3;  // bracket columns 7, 17, ... up to 10G - 3
}

void MoveCouple(Chart& chart, int from, int to) {
  if (chart.slotCouple.size() != chart.pa.row.size()) return;
  if (chart.slotCouple[from] != 0) {
    chart.slotCouple[to] = chart.slotCouple[from];
    chart.slotCouple[from] = 0;
  }
}

// Pass 1 for one bracket column.
void CenterColumn(Chart& chart, int b, int s) {
  PrintArray& pa = chart.pa;
  // The parent zone: the parent's own connector, number and the two line
  // characters after it; the grandfathers (b = 7) have no connector.
  const int zoneFirst = b > 9 ? b - 9 : 1;
  int r = s - 1;
  while (r >= 2) {
    if (Get(pa, r, b) != kVert) {
      --r;
      continue;
    }
    const int bottom = r;
    int top = r;
    int q = r - 1;
    while (q >= 1) {
      if (Get(pa, q, b + 1) == kHorz) top = q;
      if (Get(pa, q, b) != kVert) break;
      --q;
    }
    const int p = q;  // the parent's slot (0 when the climb ran off the top)
    const int m = top + (bottom - top) / 2;
    if (p >= 1 && m != p) {
      for (int i = zoneFirst; i <= b; ++i) pa.At(m, i) = pa.At(p, i);
      const bool firstChildStays = Get(pa, p, b + 1) == kHorz;
      for (int i = zoneFirst; i <= b; ++i) pa.At(p, i) = ' ';
      if (firstChildStays) pa.At(p, b) = kTopLeft;
      if (Get(pa, m - 1, b) != ' ' && Get(pa, m + 1, b) != ' ')
        pa.At(m, b) = Get(pa, m, b + 1) != ' ' ? kCross : kLeftT;
      if (b > 9)
        for (int x = p + 1; x <= m; ++x) pa.At(x, b - 10) = kVert;
      if (b == 7) MoveCouple(chart, p, m);
    }
    r = p - 1;
  }
}

void PassCentering(Chart& chart, int s) {
  for (int b = FirstBracket(chart.deepest); b > 9; b -= 10) CenterColumn(chart, b, s);
  CenterColumn(chart, 7, s);
}

void PassCorners(PrintArray& pa, int s, int lastBracket) {
  for (int b = 7; b <= lastBracket; b += 10) {
    int r = s - 1;
    while (r >= 1) {
      if (Get(pa, r, b) != kVert) {
        --r;
        continue;
      }
      if (Get(pa, r, b + 1) != ' ') pa.At(r, b) = kBotLeft;
      int q = r - 1;
      for (;;) {
        if (q < 1) {
          r = 0;
          break;
        }
        char c = Get(pa, q, b);
        if (c == kTopLeft) {
          r = q - 1;
          break;
        }
        if (c == ' ' || c == kHorz) {
          r = q;
          break;
        }
        --q;
      }
    }
  }
}

// Pass 3: returns the new current slot.
int PassShifting(Chart& chart, int s, ChartProgress& progress) {
  PrintArray& pa = chart.pa;
  const bool couples = chart.slotCouple.size() == pa.row.size();
  const int limit = s - 2;
  auto grandfatherCell = [&](int r) {
    for (int i = 1; i <= 4; ++i)
      if (Get(pa, r, i) != ' ') return true;
    return false;
  };
  for (int r = 1; r <= limit; ++r) {
    if (!grandfatherCell(r) || !grandfatherCell(r + 2)) continue;
    if (s + 1 > pa.LastRow()) break;  // no room left for another insertion
    progress.Line("shifting array");
    for (int x = s; x >= r + 2; --x) {
      pa.row[x + 1] = pa.row[x];
      if (couples) chart.slotCouple[x + 1] = chart.slotCouple[x];
    }
    pa.row[r + 2].assign(kSlotWidth, ' ');
    if (couples) chart.slotCouple[r + 2] = 0;
    ++s;
  }
  return s;
}

void PassIsolatedBars(PrintArray& pa, int s, int firstBracket) {
  for (int b = firstBracket; b >= 7; b -= 10) {
    int r = 1;
    for (;;) {
      while (r < s && Get(pa, r, b) == ' ') ++r;
      if (r >= s) break;
      while (r < s && Get(pa, r, b - 1) == ' ' && Get(pa, r, b) == kVert && Get(pa, r, b + 1) == ' ') {
        pa.At(r, b - 1) = pa.At(r, b) = pa.At(r, b + 1) = ' ';
        ++r;
      }
      bool ended = false;
      while (r < s && Get(pa, r, b) != ' ') {
        if (r >= s - 1) {
          ended = true;
          break;
        }
        ++r;
      }
      if (ended || r >= s) break;
    }
  }
}

void PassTopCrossing(PrintArray& pa, int s, int firstBracket) {
  for (int b = firstBracket; b >= 7; b -= 10) {
    for (int r = 1; r < s; ++r) {
      if (Get(pa, r, b) == ' ') continue;
      if (Get(pa, r, b) == kCross) pa.At(r, b) = kDownT;
      break;
    }
  }
}

void PassJunctions(PrintArray& pa, int s, int lastBracket) {
  for (int r = 1; r <= s - 1; ++r) {
    for (int b = 7; b <= lastBracket; b += 10) {
      const char c = Get(pa, r, b);
      if (c == ' ') continue;
      const char above = Get(pa, r - 1, b), below = Get(pa, r + 1, b), right = Get(pa, r, b + 1);
      char n = c;
      if (c == kHorz && right == kHorz && (below == kVert || below == kBotLeft))
        n = kDownT;
      else if (c == kVert && right == kHorz && below == ' ' && r > 1)
        n = kBotLeft;
      else if (c == kVert && right == kHorz && above != ' ' && r > 1)
        n = kRightT;
      else if (c == kVert && right == kHorz && below != ' ')
        n = kTopLeft;
      else if (c == kHorz && below == kVert && above != ' ' && r > 1)
        n = kLeftT;
      else if (c == kHorz && below == kVert)
        n = kTopRight;
      pa.At(r, b) = n;
    }
  }
}

// Writes a grandmother's number at characters 1-5 of slot r, the rest of
// the cell as line and 217 at character 6.
void PlaceGrandmother(PrintArray& pa, int r, int number) {
  std::string text = std::to_string(number < 0 ? 0 : number);
  for (int i = 1; i <= 5; ++i) {
    char c = i <= static_cast<int>(text.size()) ? text[i - 1] : ' ';
    pa.At(r, i) = (c == ' ' && i >= 2) ? kHorz : c;
  }
  pa.At(r, 6) = kBotRight;
}

void PassCouples(Chart& chart, int s) {
  PrintArray& pa = chart.pa;
  const ChartRequest& req = chart.req;
  const bool couples = chart.slotCouple.size() == pa.row.size();
  const int limit = s < pa.LastRow() ? s : pa.LastRow() - 1;
  for (int r = 1; r <= limit; ++r) {
    if (pa.At(r, 1) == ' ') continue;
    const int n = LeadingNumber(pa.row[r].substr(0, 5));
    // Which couple this generation-1 entry stands for: remembered by the
    // loading (so that a man who is grandfather of two couples keeps both
    // his families apart), or else the first couple whose grandfather he is.
    int couple = 0;
    if (couples) {
      couple = chart.slotCouple[r];
    } else if (n == 0) {
      couple = -1;
    } else {
      for (int k = 1; k <= 4 && couple == 0; ++k)
        if (req.Grandparent(2 * k - 1) == n) couple = k;
    }
    if (couple == 0) continue;  // a grandmother placed just before, or no grandparent
    const int grandmother = (couple > 0 && n != 0) ? req.Grandparent(2 * couple) : 0;
    if (r > 1) {
      for (int i = 1; i <= 5; ++i) pa.At(r - 1, i) = pa.At(r, i);
      pa.At(r - 1, 6) = kTopRight;
      for (int i = 1; i <= 5; ++i) pa.At(r, i) = ' ';
      pa.At(r, 6) = kRightT;
      PlaceGrandmother(pa, r + 1, grandmother);
      if (couples) {
        chart.slotCouple[r - 1] = couple;
        chart.slotCouple[r] = 0;
      }
    } else {
      pa.At(1, 6) = kDownT;
      PlaceGrandmother(pa, 2, grandmother);
    }
    ++r;  // the grandmother's slot is never moved again
  }
}

// Persons left in slots beyond the used ones (the last slot of a loading
// that ran out of slots) are left out too; a slot belongs to the couple of
// the nearest grandparent at or above it.
void CountSlotsBeyond(Chart& chart) {
  if (chart.slotCouple.size() != chart.pa.row.size()) return;
  // (most of them blank: a chart with room for everyone has thousands)
  const std::string blank(kSlotWidth, ' ');
  for (int r = std::max(chart.usedSlots + 1, 1); r <= chart.pa.LastRow(); ++r) {
    if (chart.pa.row[static_cast<size_t>(r)] == blank) continue;
    for (int g = 1; 10 * (g - 1) + 5 <= kSlotWidth; ++g) {
      if (SlotRecord(chart.pa, r, g) < 1) continue;
      ++chart.leftOut;
      int k = r;
      while (k > 0 && chart.slotCouple[static_cast<size_t>(k)] == 0) --k;
      if (k > 0) chart.incompleteCouple[static_cast<size_t>(chart.slotCouple[static_cast<size_t>(k)])] = true;
    }
  }
}

}  // namespace

namespace layout {
void Centering(Chart& chart, int s) { PassCentering(chart, s); }
void Corners(PrintArray& pa, int s, int lastBracket) { PassCorners(pa, s, lastBracket); }
int Shifting(Chart& chart, int s, ChartProgress& progress) { return PassShifting(chart, s, progress); }
void IsolatedBars(PrintArray& pa, int s, int firstBracket) { PassIsolatedBars(pa, s, firstBracket); }
void TopCrossing(PrintArray& pa, int s, int firstBracket) { PassTopCrossing(pa, s, firstBracket); }
void Junctions(PrintArray& pa, int s, int lastBracket) { PassJunctions(pa, s, lastBracket); }
void Couples(Chart& chart, int lastSlot) { PassCouples(chart, lastSlot); }
}  // namespace layout

void LayOutPrintArray(Chart& chart, ChartProgress& progress) {
  PrintArray& pa = chart.pa;
  int s = chart.currentSlot;
  if (s < 1) s = 1;
  if (s > pa.LastRow()) s = pa.LastRow();
  const int firstBracket = FirstBracket(chart.deepest);
  const int lastBracket = LastBracketForRequest(chart.req.generations);

  progress.Line("-Centering names-");
  PassCentering(chart, s);
  PassCorners(pa, s, lastBracket);
  s = PassShifting(chart, s, progress);
  PassIsolatedBars(pa, s, firstBracket);
  PassTopCrossing(pa, s, firstBracket);
  progress.Line("-Drawing lines-");
  PassJunctions(pa, s, lastBracket);
  --s;
  PassCouples(chart, s);

  progress.Line("-Drawing boxes and loading information-");
  if (s == chart.req.slotLimit) s = chart.req.slotLimit - 1;
  if (s < 0) s = 0;
  chart.usedSlots = s;
  CountSlotsBeyond(chart);
}
