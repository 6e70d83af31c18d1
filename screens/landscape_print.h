// HP LaserJet / DeskJet landscape printing: the paper and pitch choice and
// the line spacing. The pages are written by WritePages.
#pragma once

#include "chart/chart_model.h"
#include "screens/output_state.h"


// Settles the print mode: the plan's form (landscape), landscape set-up
// and page width.
void SetUpLandscape(Console& con, const Chart& chart, OutputState& out);
