// The program-wide state of one run: the data set, the settings, the screen
// side and the output target. Only the shell holds all four; every function
// below it takes the records it needs, and a Program passes for any of them.
// A test of the shell builds a fresh program on a scripted console.
#pragma once

#include <string>

#include "data/data_set.h"
#include "data/settings.h"
#include "screens/output_target.h"
#include "screens/screen_side.h"

struct Program : DataSet, Settings, ScreenSide, OutputTarget {
  // A data folder given on the command line: the data path of the run until
  // the option screens save another PATH ("" when none). The PATH field
  // shows it when it fits; runFolderField is the field as last shown.
  std::string runFolder, runFolderField;
};

// Sets up a program on a console: its screen side (InitScreenSide) and the
// output channel flushed before the program waits for the user.
void InitProgram(Program& p, Console& con);
