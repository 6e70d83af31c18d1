// Test helpers for the options and the field editor: a fresh temporary
// current folder (FOPTIONS.DT4 and ALTKEYS.DT4 live in the current folder)
// and a program on a scripted console.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/scripted_backend.h"
#include "shell/program.h"
#include "temp_folder_test.h"

namespace fs = std::filesystem;

// A program on a scripted console.
struct Rig {
  TestConsole t;
  Program p;
  Rig() { InitProgram(p, t.con); }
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
