// Helpers for tests that need files: fresh temporary folders and DT4 data
// sets written from the readable family text (see dt4_writer.cpp).
//
//   FixtureDir dir("P 1 M John Adams\nP 2 F Mary Smith\nM 1 = 1 + 2\n");
//   p.dataPath = dir.DataPath();   // the folder with "/" appended
#pragma once

#include <string>

// The whole content of a file as bytes ("" when it cannot be read).
std::string ReadFileBytes(const std::string& path);
// Writes bytes as the whole content of a file.
void WriteFileBytes(const std::string& path, const std::string& bytes);

// Creates a new empty folder under $TMPDIR (or /tmp) and returns its path
// (no trailing "/"). Throws std::runtime_error when it cannot.
std::string MakeTempDir();

// Writes the data set of a family text into a new temporary folder and
// returns the folder. Throws std::runtime_error with the parser's message
// (line number included) when the text is wrong. The caller removes the
// folder; FixtureDir does that itself.
std::string WriteFixture(const std::string& familyText);

// A temporary folder that is removed with everything in it at the end of
// its scope.
struct FixtureDir {
  std::string path;  // no trailing "/"

  FixtureDir();                                    // empty folder
  explicit FixtureDir(const std::string& familyText);  // with a data set
  ~FixtureDir();
  FixtureDir(const FixtureDir&) = delete;
  FixtureDir& operator=(const FixtureDir&) = delete;

  // The folder as a data path ("/" appended), ready to put file names after.
  std::string DataPath() const { return path + "/"; }
  // The path of a file in the folder.
  std::string File(const std::string& name) const { return path + "/" + name; }
};

// Changes the current folder for its scope (the program opens FOPTIONS.DT4
// and ALTKEYS.DT4 in the current folder) and changes back at the end.
struct ScopedChdir {
  std::string previous;
  explicit ScopedChdir(const std::string& dir);
  ~ScopedChdir();
  ScopedChdir(const ScopedChdir&) = delete;
  ScopedChdir& operator=(const ScopedChdir&) = delete;
};
