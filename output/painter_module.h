// The painter: the part of the vector forms that draws with cairo, sets
// texts with Pango and finds fonts with fontconfig (PDF and PNG files, and
// the measure of texts the stored font widths do not cover). Those
// libraries come as some forty shared objects, so the painter is a module
// (vovoz4-painter.so) that a program loads only when it needs it: the text
// forms, SVG and the web page of the default font start without them.
//
// The module is found beside the program (the build tree) or in the
// package's private library folder relative to the program's folder
// (bin/../lib/vovoz4), never through the environment or the current folder.
// A program that links the painter in (the tests, the benchmarks) uses that
// one instead.
#pragma once

#include <memory>
#include <string>

#include "output/chart_font.h"
#include "output/vector_scene.h"

// The painter's calls, as output/chart_font.h and output/cairo_chart.h
// declare them.
struct PainterModule {
  unsigned version;  // kPainterVersion of the build that made the module
  unsigned size;     // sizeof(PainterModule) there
  bool (*findChartFont)(const std::string& family, ChartFont* font, std::string* err);
  std::unique_ptr<TextMeasure> (*makeFontMeasure)(const ChartFont& font);
  bool (*writeChartPdf)(const VectorScene& scene, const PaperChoice& paper, const std::string& path,
                        std::string* err, long long* written);
  bool (*writeChartPng)(const VectorScene& scene, double dpi, const std::string& path, std::string* err,
                        long long* written);
};

// Raised whenever a call is added or a record passed changes its layout.
constexpr unsigned kPainterVersion = 2;
constexpr const char* kPainterFileName = "vovoz4-painter.so";

// The module's one entry: its calls, or null when the caller was built
// for another version. Weak: a program that does not link the painter in
// sees it as null.
extern "C" __attribute__((weak, visibility("default"))) const PainterModule* vovoz4_painter_module(unsigned version,
                                                                                                   unsigned size);

// The painter linked in, or else the module, loaded once. Null with a
// message naming the module in *err when it is missing or cannot be loaded.
const PainterModule* Painter(std::string* err);
// The module at path, loaded (null with the message in *err).
const PainterModule* LoadPainterModule(const std::string& path, std::string* err);

// The widths of texts in a font for BuildScene: from the widths stored at
// build time where they cover the text (without the painter), else measured
// by the painter, loaded for the first such text. When it cannot be
// loaded, `failure` says why (the widths are then estimates). The faces
// of a text outside code page 437 are the painter's too.
struct PainterMeasure final : TextMeasure {
  explicit PainterMeasure(const ChartFont& font);
  double Width(const std::string& utf8, double size) const override;
  // The faces the painter sets a text outside code page 437 in ("" when it
  // cannot be loaded).
  std::string Faces(const std::string& utf8) const override;
  ChartFont font;
  bool stored;
  mutable std::unique_ptr<TextMeasure> painted;
  mutable std::string failure;

 private:
  // The painter's measure, loaded for the first text that needs it.
  const TextMeasure* Painted() const;
};
