// First-run setup: creates FOPTIONS.DT4 from the first-run values.
#pragma once

#include "data/settings.h"
#include "screens/screen_side.h"

// Asks for colour or monochrome (not on a monochrome display), sets the
// first-run values, explains where the files live, asks for the data path
// and writes the options file.
void FirstRunSetup(ScreenSide& scr, Settings& cfg);
