// The output stage that follows every drawn section: the graphic-lines
// question, the print-mode question and its set-up questions, which settle
// the output plan; the viewer; the section through the plan's writer; the
// second section and the interruption report.
#pragma once

#include <string>

#include "chart/chart_model.h"
#include "data/data_files.h"
#include "data/settings.h"
#include "output/output_plan.h"
#include "output/output_target.h"
#include "platform/console.h"

struct ChartProgress;

struct OutputState {
  bool chosen = false;          // the print mode is settled (it holds for the second section)
  std::string graphicAnswer;    // "" until asked; "Y" when answered empty
  OutputPlan plan;              // form, page width, printer codes, landscape and sideways set-up
};

// Per request: the print mode is settled from the start for "D" (the
// viewer) and "B" (long lines, or pages when the Pause option is on); the
// page width is preset to the normal strip.
OutputState NewOutputState(const OutputTarget& tgt, const Settings& cfg, const Chart& chart);
// The plan as the writers take it: the state's choices with the line end of
// the destination, the graphic-lines answer and the printer pause.
OutputPlan PlanFor(const OutputTarget& tgt, const Settings& cfg, const OutputState& out);

// Outputs the section in chart.img to tgt (the files: for the viewer's
// second section). Throws ChartEnded when the user ends the chart (Esc, Q).
void RunOutputStage(Console& con, const Settings& cfg, OutputTarget& tgt, const DataFiles& files, Chart& chart,
                    OutputState& out, ChartProgress& progress);
// After the first section: draws and outputs the second one when there is
// one; then the end of the chart (the form feed of a sideways printout).
void RunSecondSection(Console& con, const Settings& cfg, OutputTarget& tgt, const DataFiles& files, Chart& chart,
                      OutputState& out, ChartProgress& progress);
void ShowLineSample(Console& con, int boxWidth);
// The line sample, then the question at (row, col); stores the answer ("Y"
// when empty) and blanks the sample rows 8 to 18 again.
void AskGraphicLines(Console& con, int boxWidth, OutputState& out, const std::string& prompt, int row, int col);
// The screen lines of text output, then the section through the page
// writer (pages, landscape pages) or the long-line writer.
void WritePages(Console& con, const Settings& cfg, OutputTarget& tgt, const Chart& chart, const OutputState& out);
void WriteLongLines(Console& con, const Settings& cfg, OutputTarget& tgt, const Chart& chart, const OutputState& out);
// The section through the plan's writer on the output channel, with the
// console's progress; Esc runs ReportInterruption.
void WriteThroughPlan(Console& con, const Settings& cfg, OutputTarget& tgt, const Chart& chart,
                      const OutputPlan& plan);
// Esc during output: the report for the destination; throws ChartEnded.
[[noreturn]] void ReportInterruption(Console& con, const Settings& cfg, OutputTarget& tgt);
