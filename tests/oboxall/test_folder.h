// Test helpers for the options and the field editor: a fresh temporary
// current folder (FOPTIONS.DT4 and ALTKEYS.DT4 live in the current folder)
// and a program on a scripted console.
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "bboxall/program.h"
#include "console/scripted_backend.h"

namespace fs = std::filesystem;

// Runs each test in its own empty folder and goes back afterwards.
class TempFolderTest : public ::testing::Test {
 protected:
  fs::path dir, oldCwd;
  void SetUp() override {
    oldCwd = fs::current_path();
    char tmpl[] = "/tmp/vovoz4-options-XXXXXX";
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    dir = tmpl;
    fs::current_path(dir);
  }
  void TearDown() override {
    fs::current_path(oldCwd);
    fs::remove_all(dir);
  }
  static std::string ReadAll(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
  }
  static void WriteAll(const fs::path& p, const std::string& bytes) {
    std::ofstream(p, std::ios::binary) << bytes;
  }
};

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
