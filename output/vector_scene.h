// The chart as a vector drawing: the sheet's line characters become
// strokes that meet at the character centres, the dotted connectors a
// dotted stroke, every other character real text on the same grid; above
// it a title block and a legend. The drawing is one plain record (a scene
// in points) that the PDF and PNG painter (cairo) and the SVG writer both
// render, so every form shows the same chart. The scene and the SVG writer
// need neither cairo nor fontconfig (ChartFont is only read here).
#pragma once

#include <string>
#include <vector>

#include "output/chart_font.h"
#include "output/chart_sheet.h"
#include "output/page_tiling.h"

struct Segment {
  double x1, y1, x2, y2;
};

struct TextRun {
  double x, y;          // left end of the baseline
  std::string text;     // UTF-8
  int cells = 0;        // characters (the run is cells * cell width long)
  double size = 0;      // font size
};

// Where a box lies, for the web page (search, highlight, tool tip).
struct SceneBox {
  double x, y, w, h;
  int record = 0;
  std::string name;   // as stored, UTF-8
  std::string dates;  // "b. ... d. ..." as stored, UTF-8
  std::string shown;  // the name as the box shows it, UTF-8
};

struct VectorScene {
  double width = 0, height = 0;  // points
  double lineWidth = 0.8;
  double dotPitch = 2.7;         // centre to centre of the dots
  double cellWidth = 0, cellHeight = 0;
  double advance = 0.6;          // of the font, in ems
  double chartX = 0, chartY = 0; // top-left of the chart grid
  std::vector<Segment> lines;    // solid strokes
  std::vector<Segment> dots;     // dotted strokes
  std::vector<TextRun> texts;    // chart texts, then title and legend texts
  std::vector<SceneBox> boxes;
  std::string title;             // one line, UTF-8 (document title)
  std::string fontFamily;
};

struct SceneStyle {
  double scale = 1.0;
  bool titleBlock = true;
  std::string date;  // the date drawn, as shown in the title block
};

// The scene of a sheet. font.advance gives the cell width of the text grid.
VectorScene BuildScene(const ChartSheet& sheet, const ChartFont& font, const SceneStyle& style);

// The date drawn: SOURCE_DATE_EPOCH when set (reproducible files), else
// today; "24 December 2026".
std::string DateDrawn();

// Paper for the PDF form.
struct PaperChoice {
  std::string name = "poster";  // poster, A4, A3, letter, legal
  bool landscape = false;
};
// Paper size in points; false for a name that is none of the above.
bool PaperSize(const std::string& name, double* w, double* h);

// The pages of a PDF on paper (not poster): the paper's margins, the
// overlap strip and the label band under each tile.
TilePlan PlanPaperTiles(const VectorScene& scene, const PaperChoice& paper);
