// Fontconfig always answers a match, falling back to some other font, so
// the match is checked by family name and by its character set.
#include "output/chart_font.h"

#include <cairo.h>
#include <fontconfig/fontconfig.h>
#include <strings.h>

#include "platform/cp437.h"

namespace {

// Advance width in ems of a monospaced font, measured by cairo.
double MeasureAdvance(const std::string& family) {
  cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_A8, 1, 1);
  cairo_t* cr = cairo_create(s);
  cairo_select_font_face(cr, family.c_str(), CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
  cairo_font_options_t* fo = cairo_font_options_create();
  cairo_font_options_set_hint_metrics(fo, CAIRO_HINT_METRICS_OFF);
  cairo_set_font_options(cr, fo);
  cairo_set_font_size(cr, 100);
  cairo_text_extents_t e;
  cairo_text_extents(cr, "MMMMMMMMMM", &e);
  cairo_font_options_destroy(fo);
  cairo_destroy(cr);
  cairo_surface_destroy(s);
  return e.x_advance > 0 ? e.x_advance / 1000.0 : 0.6;
}

}  // namespace

bool FindChartFont(const std::string& family, ChartFont* font, std::string* err) {
  if (!FcInit()) {
    *err = "fontconfig cannot be started: no font can be found";
    return false;
  }
  FcPattern* pat = FcNameParse(reinterpret_cast<const FcChar8*>(family.c_str()));
  if (!pat) {
    *err = "the font name \"" + family + "\" cannot be read";
    return false;
  }
  FcConfigSubstitute(nullptr, pat, FcMatchPattern);
  FcDefaultSubstitute(pat);
  FcResult result;
  FcPattern* match = FcFontMatch(nullptr, pat, &result);
  FcPatternDestroy(pat);
  FcChar8* got = nullptr;
  FcChar8* file = nullptr;
  FcCharSet* chars = nullptr;
  bool ok = match && FcPatternGetString(match, FC_FAMILY, 0, &got) == FcResultMatch &&
            strcasecmp(reinterpret_cast<const char*>(got), family.c_str()) == 0;
  if (!ok) {
    *err = "the font \"" + family + "\" is not installed (Debian: apt-get install fonts-dejavu-core fontconfig)";
    if (match) FcPatternDestroy(match);
    return false;
  }
  FcPatternGetString(match, FC_FILE, 0, &file);
  std::string missing;
  int missingCount = 0;
  if (FcPatternGetCharSet(match, FC_CHARSET, 0, &chars) == FcResultMatch) {
    for (int c = 32; c <= 254; ++c) {
      if (c == 127) continue;
      char32_t u = Cp437ToUnicode(static_cast<uint8_t>(c));
      if (!FcCharSetHasChar(chars, u)) {
        if (++missingCount <= 8) missing += Utf8(u);
      }
    }
  } else {
    missingCount = 1;
    missing = "(no character set)";
  }
  font->family = family;
  font->file = file ? reinterpret_cast<const char*>(file) : "";
  FcPatternDestroy(match);
  if (missingCount > 0) {
    *err = "the font \"" + family + "\" lacks " + std::to_string(missingCount) +
           " characters of code page 437 (" + missing + ")";
    return false;
  }
  font->advance = MeasureAdvance(family);
  return true;
}
