// The output state of one chart request and the steps every print mode
// shares: the plan the writer takes, the graphic-lines question and the
// interruption report.
#pragma once

#include <string>

#include "chart/chart_model.h"
#include "data/settings.h"
#include "output/output_plan.h"
#include "screens/output_target.h"
#include "platform/console.h"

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
void ShowLineSample(Console& con, int boxWidth);
// The line sample, then the question at (row, col); stores the answer ("Y"
// when empty) and blanks the sample rows 8 to 18 again.
void AskGraphicLines(Console& con, int boxWidth, OutputState& out, const std::string& prompt, int row, int col);
// Esc during output: the report for the destination; throws ChartEnded.
[[noreturn]] void ReportInterruption(Console& con, const Settings& cfg, OutputTarget& tgt);
