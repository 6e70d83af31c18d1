// The output stage that follows every drawn section: the graphic-lines
// question, the print-mode question and its set-up questions, which settle
// the output plan; the viewer; the section through the plan's writer; the
// second section and the interruption report.
#pragma once

#include "chart/chart_model.h"
#include "data/data_files.h"
#include "data/settings.h"
#include "screens/output_target.h"
#include "platform/console.h"
#include "screens/screen_side.h"
#include "screens/output_state.h"

struct ChartProgress;

// Outputs the section in chart.img to tgt (the files: for the viewer's
// second section). Throws ChartEnded when the user ends the chart (Esc, Q).
void RunOutputStage(ScreenSide& scr, const Settings& cfg, OutputTarget& tgt, const DataFiles& files, Chart& chart,
                    OutputState& out, ChartProgress& progress);
// After the first section: draws and outputs the second one when there is
// one; then the end of the chart (the form feed of a sideways printout).
void RunSecondSection(ScreenSide& scr, const Settings& cfg, OutputTarget& tgt, const DataFiles& files, Chart& chart,
                      OutputState& out, ChartProgress& progress);
// The screen lines of text output, then the section through the page
// writer (pages, landscape pages) or the long-line writer.
void WritePages(Console& con, const Settings& cfg, OutputTarget& tgt, const Chart& chart, const OutputState& out);
void WriteLongLines(Console& con, const Settings& cfg, OutputTarget& tgt, const Chart& chart, const OutputState& out);
