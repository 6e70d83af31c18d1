// The chart engine: loading the print array, laying it out and drawing a
// section into the chart page image. It never touches the terminal: it
// reports progress and asks about Esc through ChartProgress, which the
// interactive program implements on the console and a batch command or a
// test implements silently.
#pragma once

#include <string>

#include "chart/chart_model.h"
#include "data/data_files.h"

// Code page 437 line characters used in the print array and the image.
namespace boxch {
constexpr char kVert = '\xB3';       // 179 vertical
constexpr char kHorz = '\xC4';       // 196 horizontal
constexpr char kTopLeft = '\xDA';    // 218
constexpr char kTopRight = '\xBF';   // 191
constexpr char kBotLeft = '\xC0';    // 192
constexpr char kBotRight = '\xD9';   // 217
constexpr char kRightT = '\xC3';     // 195 vertical and right
constexpr char kLeftT = '\xB4';      // 180 vertical and left
constexpr char kDownT = '\xC2';      // 194 horizontal and down
constexpr char kUpT = '\xC1';        // 193 horizontal and up
constexpr char kCross = '\xC5';      // 197
constexpr char kDot = '\xF9';        // 249 dotted connector
}  // namespace boxch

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

// Generation-1 list from grandparents 1, 3, 5, 7 (called once the
// grandparents are known).
void PrepareGrandfathers(Chart& chart);

// Record n of the person or marriage file, read through the chart's
// records (ReadPerson / ReadMarriage rules for numbers outside the file).
const std::string& ChartPerson(const DataFiles& files, Chart& chart, int n);
const std::string& ChartMarriage(const DataFiles& files, Chart& chart, int n);

// How a cancelled loading walk ended.
enum class LoadCancel {
  None,        // not cancelled
  Report,      // Esc before a person was placed: the caller shows the interruption report
  Shown,       // Esc after a person was placed: "- INTERRUPTED -" was already shown
};
// The depth-first walk. Returns false when Esc cancelled it; *cancel (when
// given) tells which of the two Esc checks saw it.
bool LoadPrintArray(const DataFiles& files, Chart& chart, ChartProgress& progress,
                    LoadCancel* cancel = nullptr);
// Centering, corners, shifting, junctions and grandparent couples; sets
// chart.usedSlots.
void LayOutPrintArray(Chart& chart, ChartProgress& progress);
// The seven layout passes one by one, for tests on hand-made print arrays
// (s: one past the last used slot; first bracket column from the deepest
// generation, last one from the requested generations).
namespace layout {
void Centering(Chart& chart, int s);
void Corners(PrintArray& pa, int s, int lastBracket);
int Shifting(Chart& chart, int s, ChartProgress& progress);  // returns the new s
void IsolatedBars(PrintArray& pa, int s, int firstBracket);
void TopCrossing(PrintArray& pa, int s, int firstBracket);
void Junctions(PrintArray& pa, int s, int lastBracket);
void Couples(Chart& chart, int lastSlot);
}  // namespace layout

// Draws section 1 or 2 into chart.img (boxes, contents, brackets,
// connectors); sets lastUsedRow, sectionWidth, boxes.
void DrawSection(const DataFiles& files, Chart& chart, int section, ChartProgress& progress);
// Writes the contents of one box (record and marriage numbers in the top
// border, name, dates, marriages) into chart.img; the box's border strings
// are already in place. Reads the person and spouse records it needs.
void FillBox(const DataFiles& files, Chart& chart, int slot, int generation, int boxColumn);
// A spouse name re-cased so that it stands out from upper-case
// descendants (left alone when it already has lower-case letters).
std::string RecaseSpouseName(const std::string& name);
// The date row of a box: birth and death dates for the box width.
std::string DateRow(const std::string& birth15, const std::string& death15, const ChartRequest& req);

// Writes text into image row `row` from character x (1-based), dropping
// whatever falls outside the row (rows 1-59, characters 1-1950).
void PutText(ChartImage& img, int row, int x, const std::string& text);
// The three box strings for a box width (each exactly w characters).
std::string BoxTop(int w);
std::string BoxSide(int w);
std::string BoxBottom(int w);
