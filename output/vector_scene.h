// The chart as a vector drawing: the sheet's line characters become
// strokes that meet at the character centres, the dotted connectors a
// dotted stroke, every other character real text on the same grid; above
// it a title block and a legend. The drawing is one plain record (a scene
// in points) that the PDF and PNG painter (cairo) and the SVG writer both
// render, so every form shows the same chart. The scene and the SVG writer
// need neither cairo nor fontconfig (ChartFont is only read here; text
// widths come through a TextMeasure).
//
// The sheet's long row of box columns is folded into bands stacked top to
// bottom, each a run of neighbouring box columns with all generations; a
// line cut by a fold ends at its band's edge in a labelled marker, and the
// band where it goes on starts with a marker of the same label.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "data/written_names.h"
#include "output/chart_font.h"
#include "output/chart_sheet.h"
#include "output/page_tiling.h"

struct Segment {
  double x1, y1, x2, y2;
};

enum class TextKind { Plain, Name, Date, Marriage, Spouse, Label, Marker, Title };

struct TextRun {
  double x, y;          // left end of the baseline
  std::string text;     // UTF-8
  double width = 0;     // the extent the text is set to: its rendered width, or less (condensed)
  double size = 0;      // font size
  TextKind kind = TextKind::Plain;
  int record = 0;       // the box's person for the rows of a box
  // A name as written, outside code page 437: set at its rendered width
  // (made smaller rather than condensed, so a browser can shape it with no
  // forced length) and drawn centred on x + width / 2.
  bool shaped = false;
  // The faces of a text outside code page 437 (written_faces.h), "" the
  // chart's font alone.
  std::string faces{};
};

// A filled rectangle (the tints of the boxes and of the legend's samples).
struct Fill {
  double x, y, w, h;
  uint32_t rgb;
};

// Where a box lies, for the web page (search, highlight, tool tip).
struct SceneBox {
  double x, y, w, h;    // from the centre of the top-left corner to that of the bottom-right one
  int record = 0;
  int family = 0;       // 1..4, 0 none
  bool couple = false;
  int band = 1;
  std::string name;   // as stored, UTF-8
  std::string dates;  // "b. ... d. ..." as stored, UTF-8
  std::string shown;  // the name as the box shows it, UTF-8
  std::string written, roman;  // the name as the family writes it and the file's romanised form; "" none
};

// A labelled end of a line cut by a fold: `out` where the line leaves its
// band (at the right edge), otherwise where it comes in (at the left edge).
struct SceneMarker {
  double x, y, w, h;
  std::string label;
  bool out = true;
  int band = 1;
  bool dotted = false;
};

// A band: its rectangle (markers included) and the box columns it holds.
struct SceneBand {
  double x, y, w, h;
  int firstSlot = 1, lastSlot = 0;
  double gridX = 0, gridY = 0;  // the top-left corner of its first box column's first row
};

struct VectorScene {
  double width = 0, height = 0;  // points
  double lineWidth = 0.8;
  double heavyWidth = 2.0;       // the couple's box borders
  double dotWidth = 1.12;        // the dotted strokes (thicker than a line, so the dots read as dots)
  double dotPitch = 2.7;         // centre to centre of the dots
  double cellWidth = 0, cellHeight = 0;
  double boxColumnWidth = 0;     // one slot's box column
  std::vector<Fill> fills;       // painted first
  std::vector<Segment> lines;    // solid strokes
  std::vector<Segment> heavy;    // heavy solid strokes
  std::vector<Segment> dots;     // dotted strokes
  std::vector<TextRun> texts;    // chart texts, then title and legend texts
  std::vector<SceneBox> boxes;
  std::vector<SceneMarker> markers;
  std::vector<SceneBand> bands;
  std::string title;             // one line, UTF-8 (document title)
  std::string fontFamily;
};

// The width of a text as the font renders it.
struct TextMeasure {
  virtual ~TextMeasure() = default;
  // In points, for a UTF-8 text at a font size.
  virtual double Width(const std::string& utf8, double size) const = 0;
  // The faces the text is set and measured in (WrittenFaces), "" the
  // chart's font alone.
  virtual std::string Faces(const std::string&) const { return ""; }
};
// Where no shaping is at hand: every code point one cell of a monospaced
// font of `advance` ems.
struct CellMeasure final : TextMeasure {
  explicit CellMeasure(double advance) : advance(advance) {}
  double Width(const std::string& utf8, double size) const override;
  double advance;
};

// Which form of a name the boxes and the title block show: as written
// (GEDNAMES.TXT), the person record's code page 437 form, or both, the code
// page 437 form in small letters under a written one in another script.
enum class NameMode { Written, Latin, Both };

struct SceneStyle {
  double scale = 1.0;
  bool titleBlock = true;
  std::string date;  // the date drawn, as shown in the title block
  int bands = 0;     // 0: the count that gives the poster a wall poster's shape
  bool plain = false;  // black on white: no tints
  const WrittenNames* written = nullptr;  // nullptr or not found: every name as stored
  NameMode names = NameMode::Both;
};

// The scene of a sheet. font.advance gives the cell width of the text grid;
// `measure` the rendered widths of the texts.
VectorScene BuildScene(const ChartSheet& sheet, const ChartFont& font, const SceneStyle& style,
                       const TextMeasure& measure);

// For a measure handed its widths ahead of any chart (the family-tree
// page's engine has no Pango): these ask `measure` for every text that
// BuildScene in this font and style can measure for names as written.
// MeasureBoxNames: person `record` in a box of each of the chart box widths
// (the couple's box and any other), in the row of the box's person and in
// a spouse's row. MeasureCoupleTitle: the title block and legend of the
// chart of a couple (names as stored, as the sheet holds them).
void MeasureBoxNames(int record, const std::vector<int>& boxWidths, const ChartFont& font, const SceneStyle& style,
                     const TextMeasure& measure);
void MeasureCoupleTitle(int husband, const std::string& husbandName, int wife, const std::string& wifeName,
                        const ChartFont& font, const SceneStyle& style, const TextMeasure& measure);

// The band count BuildScene chooses when style.bands is 0.
constexpr double kWallShape = 1.5;  // width to height of a wall poster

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

// The smallest and largest condensing of a text set into a box: below the
// lower bound the text is cut and ends with a mark.
constexpr double kMinCondense = 0.7;
constexpr const char* kCutMark = "\u2026";
