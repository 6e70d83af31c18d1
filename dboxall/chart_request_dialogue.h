// The chart request dialogue: the married person, the spouse, husband and
// wife, parents and grandparents, and the layout questions.
#pragma once

#include <string>

struct Program;
struct Chart;

// A number typed in the chart dialogue: leading blanks, an optional sign,
// digits, an optional fraction; the first other character (a blank inside
// the digits included) ends it. Rounded halves to even; no digits give 0;
// kept within the 16-bit range.
int ParseDialogueNumber(const std::string& text);

enum class RequestResult {
  Ready,    // chart.req is complete and the first generation prepared
  Menu,     // refused or left: back to the main menu
  Restart,  // the name search found nobody: open the output channel again
};

// Runs the dialogue on a cleared screen and fills chart.req.
RequestResult RequestChart(Program& p, Chart& chart);
