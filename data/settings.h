// The settings of a run: the option set and what follows from it or from
// the display (the line end of the output channel, a monochrome display,
// the cursor shapes of the field editor).
#pragma once

#include <string>

#include "data/options.h"

struct Settings {
  Options opt;
  std::string lineEnd = "\r\n";  // from CR&LF
  bool monochrome = false;
  int overStart = 6, overEnd = 7, insStart = 1, insEnd = 7;  // cursor shapes
};
