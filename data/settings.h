// The settings of a run: the option set read from FOPTIONS.DT4 (what
// follows from it for the output channel or the screen lives with them:
// OutputTarget, ScreenSide).
#pragma once

#include "data/options.h"

struct Settings {
  Options opt;
};
