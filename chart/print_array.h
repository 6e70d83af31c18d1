// Loading the print array: the depth-first walk of the four grandparent
// families.
#pragma once

#include "chart/chart_model.h"
#include "chart/chart_progress.h"
#include "data/data_files.h"

// Generation-1 list from grandparents 1, 3, 5, 7 (called once the
// grandparents are known).
void PrepareGrandfathers(Chart& chart);

// How a cancelled loading walk ended.
enum class LoadCancel {
  None,        // not cancelled
  Report,      // Esc before a person was placed: the caller shows the interruption report
  Shown,       // Esc after a person was placed: "- INTERRUPTED -" was already shown
};
// The depth-first walk. Returns false when Esc cancelled it; *cancel (when
// given) tells which of the two Esc checks saw it.
bool LoadPrintArray(const DataFiles& files, Chart& chart, ChartProgress& progress,
                    LoadCancel* cancel = nullptr);
