// The whole chart as one sheet: the drawn sections of the chart page image
// placed side by side, so that a writer that is not bound to the image's
// 1950-character rows (the vector and web forms) sees one continuous chart.
// Also lists every box with the person it shows, and what a title block
// and a legend say about the chart.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "chart/chart_model.h"
#include "output/chart_writer.h"

struct DataFiles;
struct ChartProgress;

// What a row inside a box says, so that a form can set (or later replace)
// each one on its own.
enum class BoxRowKind { Name, Date, Marriage, Spouse };

// One row of text inside a box, taken out of the sheet's grid.
struct BoxRow {
  int line = 0;         // 1..5: the inside row under the top border
  BoxRowKind kind = BoxRowKind::Name;
  int start = 0;        // the first character (1-based sheet column)
  std::string text;     // code page 437, as the chart image shows it
  int spouse = 0;       // the spouse record a Spouse row names (after "m. " for one of several)
};

// One box of the sheet: its top-left corner cell and the person it shows.
struct SheetBox {
  int row = 0;     // the top border row (1-based sheet row)
  int column = 0;  // the top-left corner character (1-based sheet column)
  int width = 0;   // characters from corner to corner
  int record = 0;  // person record number
  int slot = 0, generation = 0;
  int family = 0;       // the grandparent couple (1..4) whose family the box belongs to; 0 none
  bool couple = false;  // the husband's or the wife's own box
  std::string name;         // the name as stored (code page 437, trimmed)
  std::string birth, death; // dates as stored (trimmed)
  std::vector<BoxRow> rows; // the texts inside, top to bottom
};

// The rows of the sheet hold the chart's lines and the texts outside boxes;
// the inside rows of every box are blank in them (their texts are in the
// box's rows), so that a border stays whole whatever a text's length.
struct ChartSheet {
  std::vector<std::string> rows;  // rows[0] is sheet row 1; code page 437
  int width = 0;                  // characters in every row
  int boxWidth = 18;
  std::vector<SheetBox> boxes;
  std::vector<int> slotFamily;    // per box column (index 0 unused): 1..4, 0 for none
  // Title block and legend.
  std::string husband, wife;  // names as stored (trimmed)
  int husbandRecord = 0, wifeRecord = 0;
  std::array<std::string, 8> grandparents;  // names as stored, "" unknown (as the request numbers them)
  int generations = 0;        // generations drawn
  int leftOut = 0;            // persons the chart has no room for
  bool attribution = false;   // marriage numbers of a second spouse's children
  bool codeNumbers = false;   // record numbers in the top borders
};

// The sheet as a chart writer: the rows of every page and section it is
// handed are put side by side.
struct SheetWriter final : ChartWriter {
  void BeginSection(const SectionInfo& s) override;
  void Row(int r, std::string_view text) override;
  void EndPage() override;
  void EndSection() override {}
  ChartSheet sheet;
};

// Draws every section of a laid-out chart and hands them to a SheetWriter
// through WriteChart (the image ends up holding the last one), then lists
// the boxes where the print array has them (with their texts, family and
// the couple) and fills in what the title block says.
ChartSheet DrawSheet(const DataFiles& files, Chart& chart, ChartProgress& progress);

