/*
 * Turns the box width into chart capacity, or lifts that limit.
 */
#include "chart/chart_request.h"

#include <algorithm>

void DeriveFromBoxWidth(ChartRequest& r) {
  int w = r.boxWidth;
  r.dateSep = w >= 19 ? "   d. " : " d. ";
  // Width 60 gives 32 columns, hence 65 slots.
  r.sectionCapacity = std::min(1950 / w, 100);
  r.slotLimit = std::min(2 * r.sectionCapacity + 1, 201);
}

// Call after DeriveFromBoxWidth, which overwrites both fields.
void HoldEveryone(ChartRequest& r) {
  r.sectionCapacity = kEveryoneSlots;
  r.slotLimit = kEveryoneSlots;
}
