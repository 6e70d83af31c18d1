// Regular printing: the graphic-lines question for the printer, the choice
// of character size (and thereby the page width) and the matching printer
// codes, settled in the output plan. The pages are written by WritePages.
#pragma once

#include "chart/chart_model.h"
#include "screens/output_state.h"


// Settles the regular print mode: leaves the plan's form (pages), page
// width and code group, and out.graphicAnswer, set.
void SetUpRegularPrint(Console& con, const Chart& chart, OutputState& out);
