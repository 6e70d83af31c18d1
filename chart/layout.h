// Laying out the loaded print array.
#pragma once

#include "chart/chart_model.h"
#include "chart/chart_progress.h"

// Centering, corners, shifting, junctions and grandparent couples; sets
// chart.usedSlots.
void LayOutPrintArray(Chart& chart, ChartProgress& progress);
// The seven layout passes one by one, for tests on hand-made print arrays
// (s: one past the last used slot; first bracket column from the deepest
// generation, last one from the requested generations).
namespace layout {
void Centering(Chart& chart, int s);
void Corners(PrintArray& pa, int s, int lastBracket);
int Shifting(Chart& chart, int s, ChartProgress& progress);  // returns the new s
void IsolatedBars(PrintArray& pa, int s, int firstBracket);
void TopCrossing(PrintArray& pa, int s, int firstBracket);
void Junctions(PrintArray& pa, int s, int lastBracket);
void Couples(Chart& chart, int lastSlot);
}  // namespace layout
