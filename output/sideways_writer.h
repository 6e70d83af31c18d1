// The sideways writer: the chart page image turned a quarter turn clockwise
// and printed as Epson/IBM bit-image graphics from the built-in font, one
// print line per chart column (two chart columns per pair of passes in the
// compressed widths), chart column 1 at the top of the paper and the chart's
// top row at the right.
#pragma once

#include <cstdint>
#include <string>

#include "chart/chart_model.h"
#include "output/byte_sink.h"
#include "output/chart_writer.h"
#include "output/output_plan.h"
#include "output/output_progress.h"

class SidewaysWriter final : public ChartWriter {
 public:
  // lineSpacing: the Grfsp option, the paper feed after a print line.
  SidewaysWriter(ByteSink& sink, const SidewaysSettings& settings, int lineSpacing, std::string lineEnd,
                 OutputProgress& progress);
  void BeginSection(const SectionInfo& s) override;
  // Rows are kept (on the writer's own copy, which takes the shadows) until
  // the section ends: every print line needs a character of every row.
  void Row(int r, std::string_view text) override;
  // The form feed after the whole printout.
  void EndPage() override;
  // Prints the section. Throws OutputStopped when Esc comes before a print
  // line.
  void EndSection() override;

 private:
  ByteSink& sink_;
  SidewaysSettings settings_;
  int lineSpacing_;
  std::string lineEnd_;
  OutputProgress& progress_;
  SectionInfo info_;
  ChartImage copy_;
};

// Writes the shadow codes 243..250 around every box whose top-left corner
// stands in image column firstColumn (w is the box width).
void PrepareShadows(ChartImage& img, int firstColumn, int w);
// The glyph of an image character code (0..255) for density 'L' or 'K'.
int GlyphIndex(int code, char density);

// One row of a pass in letter-width modes 2 and 3: the 11 combined bytes of
// glyphs k1 (first column) and k2 (second column) and the padding byte that
// is written three times after them.
struct PassRow {
  uint8_t bytes[11];
  uint8_t padding;
};
PassRow CombineGlyphs(int k1, int k2, int mode, bool passB);
