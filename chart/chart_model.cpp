/*
 * Reads record numbers from print-array slots and writes text, clipped to the row, into the page
 * image.
 */
#include "chart/chart_model.h"

#include <algorithm>
#include <string_view>

#include "data/records.h"

int SlotRecord(const PrintArray& pa, int slot, int g) {
  // Generation 3 starts at character 21, so offset 20; slot is not range-checked.
  return LeadingNumber(std::string_view(pa.row[static_cast<size_t>(slot)]).substr(static_cast<size_t>(GenerationTopRow(g) - 1), 5));
}

void PutText(ChartImage& img, int row, int x, std::string_view text) {
  if (row < 1 || row >= kImageRows) return;
  // Characters from..to (1-based) of the row receive the visible part.
  const long first = x, from = std::max(first, 1L);
  const long to = std::min(first + static_cast<long>(text.size()) - 1, static_cast<long>(img.row[row].size()));
  // Also catches empty text, and keeps the substr offset below from passing the text's end, which
  // would throw.
  if (from > to) return;
  // "ABCDE" at x = -2 gives from 1, to 2: three characters are skipped and "DE" lands in columns
  // 1-2.
  text.substr(static_cast<size_t>(from - first), static_cast<size_t>(to - from + 1))
      .copy(img.row[row].data() + (from - 1), static_cast<size_t>(to - from + 1));
}
