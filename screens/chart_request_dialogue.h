// The chart request dialogue: the married person, the spouse, husband and
// wife, parents and grandparents, and the layout questions.
#pragma once

#include <string>

#include "data/data_set.h"
#include "data/settings.h"
#include "screens/screen_side.h"

struct Chart;

enum class RequestResult {
  Ready,    // chart.req is complete and the first generation prepared
  Menu,     // refused or left: back to the main menu
  Restart,  // the name search found nobody: open the output channel again
};

// Runs the dialogue on a cleared screen and fills chart.req; destWord
// stands in the title.
RequestResult RequestChart(ScreenSide& scr, const Settings& cfg, const DataSet& ds, const std::string& destWord,
                           Chart& chart);
