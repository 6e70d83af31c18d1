// The painter module's entry: the calls of the painter units, for a
// program that loads the module (or links them in).
#include "output/cairo_chart.h"
#include "output/chart_font.h"
#include "output/painter_module.h"

const PainterModule* vovoz4_painter_module(unsigned version, unsigned size) {
  static const PainterModule painter = {kPainterVersion, sizeof(PainterModule), FindChartFont, MakeFontMeasure,
                                        WriteChartPdf, WriteChartPng};
  return version == kPainterVersion && size == sizeof(PainterModule) ? &painter : nullptr;
}
