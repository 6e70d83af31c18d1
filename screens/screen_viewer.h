// The screen viewer: a window of 80 columns and 23 rows of the chart page
// image, moved with the cursor keys (and the plain letters that share
// their codes), with a status line on row 25. In a larger terminal the
// window grows to the terminal's size.
#pragma once

#include "chart/chart_model.h"

#include "data/settings.h"
#include "platform/console.h"
#include "screens/screen_side.h"

// How the user left the viewer. The viewer itself never draws a section:
// the output stage does that and enters the viewer afresh, so that pressing
// S or F any number of times never nests calls.
enum class ViewerExit {
  End,            // Esc: the chart request ends
  SecondSection,  // S: "LOADING SECOND SECTION " is on the screen
  FirstSection,   // F: "LOADING FIRST SECTION" is on the screen
};

// Shows chart.img on a screen that was just cleared and reacts to keys
// until Esc, S or F.
ViewerExit ViewChart(const ScreenSide& scr, const Settings& cfg, const Chart& chart);
