// Test helpers for the options and the field editor: a fresh temporary
// current folder (FOPTIONS.DT4 and ALTKEYS.DT4 live in the current folder)
// and the settings and screen side of a run on a scripted console.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/scripted_backend.h"
#include "data/settings.h"
#include "platform/out_stream.h"
#include "screens/screen_side.h"
#include "temp_folder_test.h"

namespace fs = std::filesystem;

// The settings and the screen side on a scripted console.
struct Rig {
  TestConsole t;
  struct Records : Settings, ScreenSide {
    OutStream out;  // the channel the printer test opens
  } p;
  Rig() { InitScreenSide(p, p, t.con); }
  // Runs f until it returns or the key script is used up.
  template <class F>
  bool RunUntilScriptEnds(F f) {
    try {
      f();
    } catch (const ScriptEnded&) {
      return true;
    }
    return false;
  }
};
