// The whole chart as one sheet: the drawn sections of the chart page image
// placed side by side, so that a writer that is not bound to the image's
// 1950-character rows (the vector and web forms) sees one continuous chart.
// Also lists every box with the person it shows, and what a title block
// and a legend say about the chart.
#pragma once

#include <string>
#include <vector>

#include "chart/chart_model.h"
#include "output/chart_writer.h"

struct DataFiles;
struct ChartProgress;

// One box of the sheet: its top-left corner cell and the person it shows.
struct SheetBox {
  int row = 0;     // the top border row (1-based sheet row)
  int column = 0;  // the top-left corner character (1-based sheet column)
  int width = 0;   // characters from corner to corner
  int record = 0;  // person record number
  std::string name;         // the name as stored (code page 437, trimmed)
  std::string birth, death; // dates as stored (trimmed)
};

struct ChartSheet {
  std::vector<std::string> rows;  // rows[0] is sheet row 1; code page 437
  int width = 0;                  // characters in every row
  int boxWidth = 18;
  std::vector<SheetBox> boxes;
  // Title block and legend.
  std::string husband, wife;  // names as stored (trimmed)
  int generations = 0;        // generations asked for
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
// the boxes and fills in what the title block says.
ChartSheet DrawSheet(const DataFiles& files, Chart& chart, ChartProgress& progress);

