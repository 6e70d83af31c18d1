// Build step: writes the advance widths of a font family's characters of
// code page 437 (printable bytes 32-126 and 128-254) as a C++ table.
//   stored_font_metrics_gen FAMILY OUT.cpp
#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include <strings.h>

#include <cstdio>
#include <string>

#include "platform/cp437.h"

int main(int argc, char** argv) {
  if (argc != 3) return std::fprintf(stderr, "usage: stored_font_metrics_gen FAMILY OUT.cpp\n"), 2;
  const std::string family = argv[1];
  FcInit();
  FcPattern* pat = FcNameParse(reinterpret_cast<const FcChar8*>(family.c_str()));
  FcConfigSubstitute(nullptr, pat, FcMatchPattern);
  FcDefaultSubstitute(pat);
  FcResult result;
  FcPattern* match = FcFontMatch(nullptr, pat, &result);
  FcChar8 *file = nullptr, *got = nullptr;
  if (!match || FcPatternGetString(match, FC_FAMILY, 0, &got) != FcResultMatch ||
      strcasecmp(reinterpret_cast<const char*>(got), family.c_str()) != 0 ||
      FcPatternGetString(match, FC_FILE, 0, &file) != FcResultMatch)
    return std::fprintf(stderr, "the font \"%s\" is not installed (Debian: fonts-dejavu-core)\n", family.c_str()), 1;
  FT_Library ft;
  FT_Face face;
  if (FT_Init_FreeType(&ft) || FT_New_Face(ft, reinterpret_cast<const char*>(file), 0, &face))
    return std::fprintf(stderr, "cannot read %s\n", reinterpret_cast<const char*>(file)), 1;
  std::string out = "// Generated at build time from the installed font: do not edit.\n"
                    "#include \"output/stored_font_metrics.h\"\n\n"
                    "const StoredFontMetrics kStoredChartFont = {\"" + family + "\", " +
                    std::to_string(face->units_per_EM) + ", {";
  for (int c = 0; c < 256; ++c) {
    long advance = 0;
    const FT_UInt glyph = (c >= 32 && c != 127 && c != 255) ? FT_Get_Char_Index(face, Cp437ToUnicode(static_cast<uint8_t>(c))) : 0;
    if (glyph && !FT_Load_Glyph(face, glyph, FT_LOAD_NO_SCALE)) advance = face->glyph->metrics.horiAdvance;
    out += (c % 16 == 0 ? "\n  " : " ") + std::to_string(advance) + ",";
  }
  out += "\n}};\n";
  FT_Done_Face(face);
  FT_Done_FreeType(ft);
  FcPatternDestroy(match);
  FcPatternDestroy(pat);
  FILE* f = std::fopen(argv[2], "wb");
  if (!f || std::fwrite(out.data(), 1, out.size(), f) != out.size() || std::fclose(f) != 0)
    return std::fprintf(stderr, "cannot write %s\n", argv[2]), 1;
  return 0;
}
