// The font of the vector chart: found through fontconfig, and refused when
// it is not installed or lacks a character of code page 437.
#pragma once

#include <string>

// cairo's face type, declared here as cairo declares it, so that the forms
// that never draw (SVG, the web page) do not need cairo's headers.
typedef struct _cairo_font_face cairo_font_face_t;

struct ChartFont {
  std::string family;    // as asked for
  std::string file;      // the font file fontconfig found
  std::string boldFile;  // its bold face, "" when the family has none with every character
  double advance = 0.6;  // advance width of one character, in ems (monospaced), measured by cairo
};

constexpr const char* kChartFontFamily = "DejaVu Sans Mono";

// False with a message in *err when no installed font has that family
// name, or the font lacks a character of code page 437 (its printable
// characters 32-126 and 128-254).
bool FindChartFont(const std::string& family, ChartFont* font, std::string* err);
// The default family as its widths were stored at build time, without
// asking fontconfig (no file names): for the forms that only measure texts.
ChartFont StoredChartFont();

// A cairo face for a font file (as FindChartFont gives it), with the
// rendering settings fontconfig gives that font; null when it cannot be
// loaded. The caller destroys it.
cairo_font_face_t* ChartFontFace(const std::string& file);
