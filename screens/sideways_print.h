// Sideways graphics printing: the chart page image turned a quarter turn
// clockwise and printed as Epson/IBM bit-image graphics from the built-in
// font, one print line per chart column (two chart columns per pair of
// passes in the compressed widths), chart column 1 at the top of the paper
// and the chart's top row at the right.
#pragma once

#include <cstdint>
#include <string>

#include "chart/chart_model.h"
#include "screens/output_stage.h"

struct Program;

// Asks the shadow, letter-width and (for charts of fewer than 4
// generations) letter-height questions and computes the margin string;
// the answers hold for the second section too.
void SetUpSideways(Program& p, Chart& chart, OutputState& out);
// Writes the section in chart.img to the output channel. Esc before a
// print line runs ReportInterruption, which ends the chart.
void PrintSideways(Program& p, Chart& chart, OutputState& out);
// Writes the shadow codes 243..250 around every box whose top-left corner
// stands in image column firstColumn (w is the box width).
void PrepareShadows(ChartImage& img, int firstColumn, int w);
// The glyph of an image character code (0..255) for density 'L' or 'K'.
int GlyphIndex(int code, char density);

// The blanks written before every graphics line: (62 - last used row) for
// short letters, (31 - last used row) for tall ones, none when that is not
// positive.
std::string SidewaysMargin(bool tall, int lastUsedRow);

// One row of a pass in letter-width modes 2 and 3: the 11 combined bytes of
// glyphs k1 (first column) and k2 (second column) and the padding byte that
// is written three times after them.
struct PassRow {
  uint8_t bytes[11];
  uint8_t padding;
};
PassRow CombineGlyphs(int k1, int k2, int mode, bool passB);
