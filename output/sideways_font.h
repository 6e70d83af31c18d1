// The built-in font of the sideways graphics printout: 159 glyphs of 11
// values each. Value 1 is the bottom row of a glyph and value 11 the top row
// (values 1 and 2 are the descender rows). Every value is one dot column of
// the printout, bit 7 on the top pin: the letters use bits 4 (their
// leftmost dot column) to 0, the line and shadow glyphs all eight bits, with
// vertical strokes on bit 3 and horizontal strokes in value 6 so that
// neighbouring line glyphs join.
#pragma once

#include <array>
#include <cstdint>

constexpr int kGlyphCount = 159;
constexpr int kGlyphValues = 11;
constexpr int kFirstLineGlyph = 137;  // glyphs 137..158 are line and shadow glyphs

using Glyph = std::array<uint8_t, kGlyphValues>;

// Glyphs 0..136 are the characters 32..168 (glyph = code - 32).
struct LetterGlyph {
  int code;
  Glyph values;
};
// Glyphs 137..158: the image code each one draws and, for the shadow glyphs
// that differ between the two densities, the density command ('L' short
// letters, 'K' tall letters); 0 when the glyph serves both.
struct LineGlyph {
  int index;
  int code;
  char density;
  Glyph values;
};

extern const std::array<LetterGlyph, kFirstLineGlyph> kLetterGlyphs;
extern const std::array<LineGlyph, kGlyphCount - kFirstLineGlyph> kLineGlyphs;

// The 11 values of glyph k (0..158); out-of-range indexes give the blank.
const Glyph& GlyphValues(int k);
