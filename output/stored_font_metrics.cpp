/*
 * Measures texts from a stored table of advances, and supplies the matching ChartFont, without
 * calling Pango.
 */
#include "output/stored_font_metrics.h"

#include <strings.h>

#include <cmath>

#include "output/chart_font.h"
#include "platform/cp437.h"

bool StoredTextWidth(const StoredFontMetrics& font, const std::string& utf8, double size, double* width,
                     std::vector<double>* each) {
  // Pango holds the size in 1/1024 points and positions glyphs in those
  // units, each advance rounded to a whole point.
  const long units = static_cast<long>(size * 1024);
  // Summed in 1/1024 points, as whole numbers, and turned into points only at the end.
  long total = 0;
  if (each) each->clear();
  for (size_t i = 0; i < utf8.size();) {
    const Utf8Char ch = DecodeUtf8(std::string_view(utf8).substr(i));
    if (ch.kind != Utf8Char::Char) return false;
    const int c = UnicodeToCp437(ch.cp);
    // One uncovered character fails the whole text; *width is then untouched, but each may already
    // hold earlier advances.
    if (c < 0 || font.advance[c] == 0) return false;
    const long a = std::lround(static_cast<double>(font.advance[c]) * static_cast<double>(units) / font.unitsPerEm);
    // Adding half a point and clearing the low ten bits rounds to whole points: 7000 becomes 7168,
    // which is 7 points.
    const long rounded = (a + 512) & ~1023L;
    total += rounded;
    if (each) each->push_back(static_cast<double>(rounded) / 1024);
    i += ch.used;
  }
  *width = static_cast<double>(total) / 1024;
  return true;
}

double StoredAdvance(const StoredFontMetrics& font) {
  return static_cast<double>(font.advance[static_cast<unsigned char>('M')]) / font.unitsPerEm;
}

ChartFont StoredChartFont() {
  ChartFont font;
  font.family = kStoredChartFont.family;
  font.advance = StoredAdvance(kStoredChartFont);
  return font;
}

bool IsStoredChartFamily(const std::string& family) {
  return strcasecmp(family.c_str(), kStoredChartFont.family) == 0;
}
