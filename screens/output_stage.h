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

// After section 1 is drawn: the graphic-lines question for a report file,
// the viewer for "D" (until the user ends the chart), or the print-mode
// question and its set-up when the mode is not settled yet; then the whole
// chart on the output channel (WriteChartToChannel). Throws ChartEnded
// when the user ends the chart (Esc, Q).
void RunOutputStage(ScreenSide& scr, const Settings& cfg, OutputTarget& tgt, const DataFiles& files, Chart& chart,
                    OutputState& out, ChartProgress& progress);
// The chart through the plan's one writer on the output channel (WriteChart):
// section 1 in chart.img, section 2 drawn ("IN SECONDHALF") and written when
// the chart has one, the end of the chart; the screen lines of the form
// before each section ("-Printing-" first for the second section, and for
// the first when the print mode was settled from the start). Esc while
// writing runs ReportInterruption.
void WriteChartToChannel(Console& con, const Settings& cfg, OutputTarget& tgt, const DataFiles& files, Chart& chart,
                         const OutputState& out, ChartProgress& progress, bool settledFromStart = false);
