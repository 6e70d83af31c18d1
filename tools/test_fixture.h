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

// The four grandparent couples of Harry First (13) and Winnie Third (14):
// Adam and Anna First (1, 2), Bert and Beth Second (3, 4), Carl and Cora
// Third (5, 6), Dirk and Dora Fourth (7, 8), with one child each: Hank First
// (9), Hilda Second (10), Walt Third (11) and Wilma Fourth (12), the
// parents of the couple. kFourFamilies is the whole set; a test that needs
// more persons or marriages writes its own lines between and after the
// persons and the grandparents' marriages (M 1 to M 4).
inline constexpr const char* kFourFamilyPersons =
    "P 1 M Adam First\nP 2 F Anna First\nP 3 M Bert Second\nP 4 F Beth Second\n"
    "P 5 M Carl Third\nP 6 F Cora Third\nP 7 M Dirk Fourth\nP 8 F Dora Fourth\n"
    "P 9 M Hank First\nP 10 F Hilda Second\nP 11 M Walt Third\nP 12 F Wilma Fourth\n"
    "P 13 M Harry First\nP 14 F Winnie Third\n";
inline constexpr const char* kGrandparentMarriages =
    "M 1 = 1 + 2 : 9\nM 2 = 3 + 4 : 10\nM 3 = 5 + 6 : 11\nM 4 = 7 + 8 : 12\n";
// The parents' marriages 5 (9 + 10) and 6 (11 + 12), the couple's 7.
inline const std::string kFourFamilies = std::string(kFourFamilyPersons) + kGrandparentMarriages +
                                         "M 5 = 9 + 10 : 13\nM 6 = 11 + 12 : 14\nM 7 = 13 + 14\n";

// Creates a new empty folder under TempFolder() ($TMPDIR or /tmp) and
// returns its path (no trailing "/"). Throws std::runtime_error when it
// cannot.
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
