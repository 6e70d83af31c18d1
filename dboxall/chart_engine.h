// The chart engine: loading the print array, laying it out and drawing a
// section into the chart page image. It never touches the terminal: it
// reports progress and asks about Esc through ChartProgress, which the
// interactive program implements on the console and a batch command or a
// test implements silently.
#pragma once

#include <string>

#include "bboxall/data_files.h"
#include "dboxall/chart_model.h"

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
  // "You have more people than what will fit on the chart", with its wait.
  virtual void TooManyPeople() = 0;
  // Blanks the loading rows 18 and 19 / clears the screen before output.
  virtual void BlankLoadingRows() = 0;
  virtual void ClearScreen() = 0;
};

// A progress sink that shows nothing and never sees Esc.
struct SilentProgress : ChartProgress {
  void Line(const std::string&) override {}
  void Name(const std::string&) override {}
  void Number(int) override {}
  bool EscPressed() override { return false; }
  void Interrupted() override {}
  void TooManyPeople() override { ++tooMany; }
  void BlankLoadingRows() override {}
  void ClearScreen() override {}
  int tooMany = 0;
};

// Generation-1 list from grandparents 1, 3, 5, 7 (called once the
// grandparents are known).
void PrepareGrandfathers(Chart& chart);
// The depth-first walk. Returns false when Esc cancelled it.
bool LoadPrintArray(const DataFiles& files, Chart& chart, ChartProgress& progress);
// Centering, corners, shifting, junctions and grandparent couples; sets
// chart.usedSlots.
void LayOutPrintArray(Chart& chart, ChartProgress& progress);
// Draws section 1 or 2 into chart.img (boxes, contents, brackets,
// connectors); sets lastUsedRow, sectionWidth, boxes.
void DrawSection(const DataFiles& files, Chart& chart, int section, ChartProgress& progress);
// The three box strings for a box width (each exactly w characters).
std::string BoxTop(int w);
std::string BoxSide(int w);
std::string BoxBottom(int w);
