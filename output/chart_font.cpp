// Fontconfig always answers a match, falling back to some other font, so
// the match is checked by family name and by its character set.
#include "output/chart_font.h"

#include <cairo-ft.h>
#include <cairo.h>
#include <fontconfig/fontconfig.h>

#include "output/cairo_file.h"
#include "platform/cp437.h"
#include "platform/text.h"

namespace {

// Advance width in ems of a monospaced font, measured by cairo.
double MeasureAdvance(const std::string& family) {
  CairoSurface s(cairo_image_surface_create(CAIRO_FORMAT_A8, 1, 1));
  CairoContext cr(cairo_create(s.get()));
  cairo_select_font_face(cr.get(), family.c_str(), CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
  cairo_font_options_t* fo = cairo_font_options_create();
  cairo_font_options_set_hint_metrics(fo, CAIRO_HINT_METRICS_OFF);
  cairo_set_font_options(cr.get(), fo);
  cairo_font_options_destroy(fo);
  cairo_set_font_size(cr.get(), 100);
  cairo_text_extents_t e;
  cairo_text_extents(cr.get(), "MMMMMMMMMM", &e);
  return e.x_advance > 0 ? e.x_advance / 1000.0 : 0.6;
}

// The characters of code page 437 the font lacks: their count, the first
// eight in *missing (UTF-8).
int MissingCharacters(FcPattern* font, std::string* missing) {
  FcCharSet* chars = nullptr;
  if (FcPatternGetCharSet(font, FC_CHARSET, 0, &chars) != FcResultMatch) {
    *missing = "(no character set)";
    return 1;
  }
  int count = 0;
  for (int c = 32; c <= 254; ++c) {
    if (c == 127) continue;
    char32_t u = Cp437ToUnicode(static_cast<uint8_t>(c));
    if (!FcCharSetHasChar(chars, u) && ++count <= 8) *missing += Utf8(u);
  }
  return count;
}

// The font fontconfig matches for the name (weight -1: any); null when it
// is not of the family, or (*unreadable set) when the name is no font name.
FcPattern* MatchFamily(const std::string& family, int weight, bool* unreadable = nullptr) {
  FcPattern* pat = FcNameParse(reinterpret_cast<const FcChar8*>(family.c_str()));
  if (unreadable) *unreadable = !pat;
  if (!pat) return nullptr;
  if (weight >= 0) FcPatternAddInteger(pat, FC_WEIGHT, weight);
  FcConfigSubstitute(nullptr, pat, FcMatchPattern);
  FcDefaultSubstitute(pat);
  FcResult result;
  FcPattern* match = FcFontMatch(nullptr, pat, &result);
  FcPatternDestroy(pat);
  FcChar8* got = nullptr;
  if (match && (FcPatternGetString(match, FC_FAMILY, 0, &got) != FcResultMatch ||
                !SameIgnoringAsciiCase(reinterpret_cast<const char*>(got), family))) {
    FcPatternDestroy(match);
    return nullptr;
  }
  return match;
}

// The bold face of the family with every character, "" when there is none.
std::string BoldFile(const std::string& family) {
  FcPattern* bold = MatchFamily(family, FC_WEIGHT_BOLD);
  std::string file, missing;
  FcChar8* name = nullptr;
  int weight = 0;
  if (bold && FcPatternGetInteger(bold, FC_WEIGHT, 0, &weight) == FcResultMatch && weight >= FC_WEIGHT_BOLD &&
      MissingCharacters(bold, &missing) == 0 && FcPatternGetString(bold, FC_FILE, 0, &name) == FcResultMatch)
    file = reinterpret_cast<const char*>(name);
  if (bold) FcPatternDestroy(bold);
  return file;
}

}  // namespace

bool FindChartFont(const std::string& family, ChartFont* font, std::string* err) {
  if (!FcInit()) {
    *err = "fontconfig cannot be started: no font can be found";
    return false;
  }
  bool unreadable = false;
  FcPattern* match = MatchFamily(family, -1, &unreadable);
  if (unreadable) {
    *err = "the font name \"" + family + "\" cannot be read";
    return false;
  }
  if (!match) {
    *err = "the font \"" + family + "\" is not installed (Debian: apt-get install fonts-dejavu-core fontconfig)";
    return false;
  }
  FcChar8* file = nullptr;
  FcPatternGetString(match, FC_FILE, 0, &file);
  std::string missing;
  const int missingCount = MissingCharacters(match, &missing);
  font->family = family;
  font->file = file ? reinterpret_cast<const char*>(file) : "";
  FcPatternDestroy(match);
  if (missingCount > 0) {
    *err = "the font \"" + family + "\" lacks " + std::to_string(missingCount) +
           " characters of code page 437 (" + missing + ")";
    return false;
  }
  font->boldFile = BoldFile(family);
  font->advance = MeasureAdvance(family);
  return true;
}

cairo_font_face_t* ChartFontFace(const std::string& file) {
  FcPattern* want = FcPatternCreate();
  FcPatternAddString(want, FC_FILE, reinterpret_cast<const FcChar8*>(file.c_str()));
  FcConfigSubstitute(nullptr, want, FcMatchPattern);
  FcDefaultSubstitute(want);
  FcResult result;
  FcPattern* font = FcFontMatch(nullptr, want, &result);
  FcPatternDestroy(want);
  if (!font) return nullptr;
  cairo_font_face_t* face = cairo_ft_font_face_create_for_pattern(font);
  FcPatternDestroy(font);
  return face;
}

