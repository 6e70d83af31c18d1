// The output stage that follows every drawn section: the graphic-lines
// question, the print-mode question, the viewer, the writers for pages and
// long lines, the second section and the interruption report.
#pragma once

#include <string>

#include "chart/chart_model.h"

struct Program;
struct ChartProgress;

struct SidewaysSettings {
  bool shadows = true;
  int mode = 1;         // letter width: 1 regular, 2 compressed, 3 very compressed
  bool tall = false;    // tall letters ("K", 60 dpi) instead of short ("L", 120 dpi)
  std::string margin;   // blanks before every graphics line
  bool ready = false;   // set-up done for this request
};

struct OutputState {
  int printMode = 0;            // 0 not chosen, 1 text, 2 sideways
  std::string graphicAnswer;    // "" until asked; "Y" when answered empty
  int pageWidth = 72;
  SidewaysSettings sideways;
};

// Per request: print mode 1 for "D" and "B", 0 otherwise; empty answer;
// page width preset to the normal strip.
OutputState NewOutputState(const Program& p, const Chart& chart);

// Outputs the section in chart.img. Throws ChartEnded when the user ends
// the chart (Esc, Q).
void RunOutputStage(Program& p, Chart& chart, OutputState& out, ChartProgress& progress);
// After the first section: draws and outputs the second one when there is
// one; the final form feed in print mode 2.
void RunSecondSection(Program& p, Chart& chart, OutputState& out, ChartProgress& progress);
void ShowLineSample(Program& p, int boxWidth);
// The line sample, then the question at (row, col); stores the answer ("Y"
// when empty) and blanks the sample rows 8 to 18 again.
void AskGraphicLines(Program& p, int boxWidth, OutputState& out, const std::string& prompt, int row, int col);
void WritePages(Program& p, Chart& chart, OutputState& out);
void WriteLongLines(Program& p, Chart& chart, OutputState& out);
void SubstituteLineCharacters(std::string& row);
// Esc during output: the report for the destination; throws ChartEnded.
[[noreturn]] void ReportInterruption(Program& p);
