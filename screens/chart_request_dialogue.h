// The chart request dialogue: the married person, the spouse, husband and
// wife, parents and grandparents, and the layout questions.
#pragma once

#include <string>

struct Program;
struct Chart;

enum class RequestResult {
  Ready,    // chart.req is complete and the first generation prepared
  Menu,     // refused or left: back to the main menu
  Restart,  // the name search found nobody: open the output channel again
};

// Runs the dialogue on a cleared screen and fills chart.req.
RequestResult RequestChart(Program& p, Chart& chart);
