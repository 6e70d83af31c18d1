// The screen side of a run: the console, the screen kit, the Alt-key macros,
// the field editor's copy of the background colour, the display kind and
// the field editor's cursor shapes for it.
#pragma once

#include "data/settings.h"
#include "platform/console.h"
#include "platform/screen_kit.h"
#include "screens/alt_keys.h"

struct ScreenSide {
  Console* con = nullptr;
  ScreenKit kit;
  AltKeys keys;
  int editorBg = 0;
  bool monochrome = false;                                    // the display has no colour
  int overStart = 6, overEnd = 7, insStart = 1, insEnd = 7;  // cursor shapes
};

// The screen side on a console: the display kind and its cursor shapes, and
// the colours used before the options are read (so that the title screen
// works).
void InitScreenSide(ScreenSide& scr, Settings& cfg, Console& con);
