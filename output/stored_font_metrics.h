// The advance widths of the chart's default font for the characters of
// code page 437, read from the font when the program is built, so that the
// texts of the SVG and web forms are measured without fontconfig or Pango.
// Texts with other characters are measured by Pango.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct StoredFontMetrics {
  const char* family;
  int unitsPerEm;
  uint16_t advance[256];  // font units, by code page 437 byte; 0: not stored
};

extern const StoredFontMetrics kStoredChartFont;  // generated at build time

// Whether a font family (any letter case) is the one whose widths are stored.
bool IsStoredChartFamily(const std::string& family);

// The width in points of a UTF-8 text at a font size, as Pango sets it
// (unhinted, each glyph's advance rounded to a whole point); false when a
// character is not stored.
// `each`, when given, gets the advance of every character in turn.
bool StoredTextWidth(const StoredFontMetrics& font, const std::string& utf8, double size, double* width,
                     std::vector<double>* each = nullptr);
// The advance of one character in ems (the font is monospaced).
double StoredAdvance(const StoredFontMetrics& font);
