// The screen side of a run: the console, the screen kit, the Alt-key macros
// and the field editor's copy of the background colour.
#pragma once

#include "platform/console.h"
#include "platform/screen_kit.h"
#include "screens/alt_keys.h"

struct ScreenSide {
  Console* con = nullptr;
  ScreenKit kit;
  AltKeys keys;
  int editorBg = 0;
};
