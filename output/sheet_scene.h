// The scene of a chart's whole sheet, as every form of it is drawn: the
// sheet of a laid-out chart (every section, side by side) in the chart
// font, with the title block and the date drawn, folded into bands. The
// files of the command and the program (sheet_forms.h) and the web page's
// engine all come from here.
#pragma once

#include <string>

#include "output/vector_scene.h"

struct Chart;
struct ChartProgress;
struct DataFiles;

struct SheetLook {
  double scale = 1.0;
  bool titleBlock = true;
  std::string font;  // "" = kChartFontFamily
  int bands = 0;     // 0 = a wall poster's shape
  double roll = 0;   // a roll printer's width in points (sets the scale), 0 = none
  bool plain = false;  // black on white
  // Only SVG or the web page is written: they name the font and only
  // measure its texts, so the default font's stored widths serve without
  // asking fontconfig for it (texts the stored widths do not cover are
  // still measured by Pango).
  bool measureOnly = false;
  NameMode names = NameMode::Both;
  const WrittenNames* written = nullptr;  // the data folder's names as written; nullptr: as stored
};

// The scene style of a look, today's date drawn (a roll's scale aside).
SceneStyle SceneStyleOf(const SheetLook& look);

// Draws the sheet of a laid-out chart (loaded after HoldEveryone, so that
// everyone is on it) and builds its scene in font (look.font is not looked
// at here), the texts measured by measure.
VectorScene DrawSheetScene(const DataFiles& files, Chart& chart, const SheetLook& look, const ChartFont& font,
                           const TextMeasure& measure, ChartProgress& progress);
