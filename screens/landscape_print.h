// HP LaserJet / DeskJet landscape printing: the paper and pitch choice,
// the line spacing, the PCL commands and the page width. The pages are
// written by WritePages.
#pragma once

#include "chart/chart_model.h"
#include "screens/output_stage.h"

struct Program;

// Sets the print mode to 1 and out.pageWidth; sends the PCL commands.
void SetUpLandscape(Program& p, Chart& chart, OutputState& out);
