// How the chart engine reports progress and asks about Esc. It never touches
// the terminal: the interactive program implements this on the console
// (screens/console_progress.h), a batch command or a test silently.
#pragma once

#include <string>

struct ChartProgress {
  virtual ~ChartProgress() = default;
  // A progress line such as "-Centering names-" on its own line (row 18
  // for the loading line).
  virtual void Line(const std::string& text) = 0;
  // A name flickering in place while loading (column 1 of the current row).
  virtual void Name(const std::string& name40) = 0;
  // A row or column number shown while drawing.
  virtual void Number(int n) = 0;
  // Takes one waiting key without waiting; true when it was Esc.
  virtual bool EscPressed() = 0;
  // "- INTERRUPTED -" after the second Esc check of the loading walk.
  virtual void Interrupted() = 0;
  // "You have more people than what will fit on the chart" and the number
  // of persons left out, with its wait.
  virtual void TooManyPeople(int leftOut) = 0;
  // Blanks the loading rows 18 and 19 / clears the screen before output.
  virtual void BlankLoadingRows() = 0;
  virtual void ClearScreen() = 0;
};

// "12 persons are left out of the chart" ("1 person is ...").
std::string LeftOutText(int leftOut);

// A progress sink that shows nothing and never sees Esc.
struct SilentProgress : ChartProgress {
  void Line(const std::string&) override {}
  void Name(const std::string&) override {}
  void Number(int) override {}
  bool EscPressed() override { return false; }
  void Interrupted() override {}
  void TooManyPeople(int) override { ++tooMany; }
  void BlankLoadingRows() override {}
  void ClearScreen() override {}
  int tooMany = 0;
};
