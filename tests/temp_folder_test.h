// A test fixture that runs each test in its own empty temporary folder as
// the current folder (the program opens FOPTIONS.DT4, ALTKEYS.DT4 and
// relative report and printer files there) and goes back afterwards.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "tools/test_fixture.h"

class TempFolderTest : public ::testing::Test {
 protected:
  std::filesystem::path dir, oldCwd;
  void SetUp() override {
    oldCwd = std::filesystem::current_path();
    dir = MakeTempDir();
    std::filesystem::current_path(dir);
  }
  void TearDown() override {
    std::filesystem::current_path(oldCwd);
    std::filesystem::remove_all(dir);
  }
  static std::string ReadAll(const std::filesystem::path& p) { return ReadFileBytes(p); }
  static void WriteAll(const std::filesystem::path& p, const std::string& bytes) { WriteFileBytes(p, bytes); }
};
