// Regular printing: the graphic-lines question for the printer, the choice
// of character size (and thereby the page width) and the matching printer
// codes. The pages are written by WritePages.
#pragma once

#include "chart/chart_model.h"
#include "screens/output_stage.h"

struct Program;

// Leaves out.pageWidth and out.graphicAnswer set; sends the regular or
// compressed printer codes for the size chosen.
void SetUpRegularPrint(Program& p, Chart& chart, OutputState& out);
