// Chart and output progress shown on the console for the interactive
// program.
#pragma once

#include <string>

#include "chart/chart_progress.h"
#include "output/output_progress.h"

struct Console;

// The console implementation: the loading line on row 18, names flickering
// at column 1 of the current row, numbers in the program's integer format,
// Esc taken from the keyboard without waiting.
struct ConsoleProgress : ChartProgress {
  explicit ConsoleProgress(Console& c) : con(c) {}
  void Line(const std::string& text) override;
  void Name(const std::string& name40) override;
  void Number(int n) override;
  bool EscPressed() override;
  void Interrupted() override;
  void TooManyPeople(int leftOut) override;
  void BlankLoadingRows() override;
  void ClearScreen() override;
  Console& con;
};

// The output side: Esc taken from the keyboard without waiting (any other
// waiting key is dropped), the sideways column count at column 1 of the
// current row, the printer pause prompt between pages.
struct ConsoleOutputProgress : OutputProgress {
  explicit ConsoleOutputProgress(Console& c) : con(c) {}
  bool EscPressed() override;
  void Column(int x, int width) override;
  void NextPage() override;
  Console& con;
};
