/*
 * Parses five characters from offset 10(g-1) of a slot; generation 3 reads offsets 20-24.
 */
#include "chart/chart_model.h"

#include <string_view>

#include "data/records.h"

int SlotRecord(const PrintArray& pa, int slot, int g) {
  return LeadingNumber(std::string_view(pa.row[static_cast<size_t>(slot)]).substr(static_cast<size_t>(10 * (g - 1)), 5));
}
