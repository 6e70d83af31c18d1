// The PDF and PNG forms of the vector scene, painted by cairo; the texts
// shaped by Pango (HarfBuzz, with fontconfig's fallback fonts for the
// characters the chart's font lacks).
#include "output/cairo_chart.h"

#include <cairo-pdf.h>
#include <cairo.h>
#include <pango/pangocairo.h>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>
#include <mutex>
#include <thread>
#include <unordered_map>

#include "output/cairo_file.h"
#include "output/png_strips.h"
#include "output/stored_font_metrics.h"
#include "output/written_faces.h"

namespace {

// Small owners of the cairo, Pango and GLib objects, so that nothing leaks
// when a step between create and destroy throws.
struct Release : CairoDestroy {
  using CairoDestroy::operator();
  void operator()(PangoFontDescription* p) const { pango_font_description_free(p); }
  void operator()(PangoContext* p) const { g_object_unref(p); }
  void operator()(PangoLayout* p) const { g_object_unref(p); }
};
template <typename T>
using Owned = std::unique_ptr<T, Release>;

// Unhinted metrics, so that a text is as wide at every scale and on every
// surface as it was measured.
void SetUnhinted(PangoContext* ctx) {
  Owned<cairo_font_options_t> fo(cairo_font_options_create());
  cairo_font_options_set_hint_metrics(fo.get(), CAIRO_HINT_METRICS_OFF);
  cairo_font_options_set_hint_style(fo.get(), CAIRO_HINT_STYLE_NONE);
  pango_cairo_context_set_font_options(ctx, fo.get());
}

// The faces of a text (WrittenFaces) from the scripts Pango's itemization
// finds in it: characters common to every script (blanks, marks, digits)
// belong to the script around them.
std::string TextFaces(const std::string& utf8, const std::string& family) {
  std::vector<std::string> scripts;
  PangoScriptIter* it = pango_script_iter_new(utf8.data(), static_cast<int>(utf8.size()));
  do {
    const char* start = nullptr;
    const char* end = nullptr;
    PangoScript script = PANGO_SCRIPT_COMMON;
    pango_script_iter_get_range(it, &start, &end, &script);
    const guint32 code = g_unicode_script_to_iso15924(static_cast<GUnicodeScript>(script));
    const std::string name{static_cast<char>(code >> 24), static_cast<char>(code >> 16), static_cast<char>(code >> 8),
                           static_cast<char>(code)};
    if (std::find(scripts.begin(), scripts.end(), name) == scripts.end()) scripts.push_back(name);
  } while (pango_script_iter_next(it));
  pango_script_iter_free(it);
  return WrittenFaces(scripts, family);
}

// One layout, reused for every text: the family and the size change, the
// text is set anew.
struct TextSetter {
  Owned<PangoContext> ctx;
  Owned<PangoLayout> layout;
  Owned<PangoFontDescription> font;
  double size = -1;
  std::string family, faces;  // the chart's family; the faces set now
  explicit TextSetter(PangoContext* c, const std::string& family)
      : ctx(c), font(pango_font_description_new()), family(family), faces(family) {
    SetUnhinted(ctx.get());
    pango_font_description_set_family(font.get(), family.c_str());
    layout.reset(pango_layout_new(ctx.get()));
  }
  // The text in its faces ("": the chart's family).
  void Set(const std::string& utf8, double sz, const std::string& textFaces = "") {
    const std::string& want = textFaces.empty() ? family : textFaces;
    if (sz != size || want != faces) {
      size = sz;
      faces = want;
      pango_font_description_set_family(font.get(), faces.c_str());
      pango_font_description_set_absolute_size(font.get(), sz * PANGO_SCALE);
      pango_layout_set_font_description(layout.get(), font.get());
    }
    pango_layout_set_text(layout.get(), utf8.data(), static_cast<int>(utf8.size()));
  }
  double Width() const {
    PangoRectangle logical;
    pango_layout_get_extents(layout.get(), nullptr, &logical);
    return static_cast<double>(logical.width) / PANGO_SCALE;
  }
  double Baseline() const { return static_cast<double>(pango_layout_get_baseline(layout.get())) / PANGO_SCALE; }
};

struct PangoMeasure final : TextMeasure {
  explicit PangoMeasure(const std::string& family)
      : setter(pango_font_map_create_context(pango_cairo_font_map_get_default()), family) {}
  double Width(const std::string& utf8, double size) const override {
    std::string key(reinterpret_cast<const char*>(&size), sizeof size);
    key += utf8;
    auto it = cache.find(key);
    if (it != cache.end()) return it->second;
    setter.Set(utf8, size, Faces(utf8));
    const double w = setter.Width();
    cache.emplace(std::move(key), w);
    return w;
  }
  std::string Faces(const std::string& utf8) const override { return TextFaces(utf8, setter.family); }
  mutable TextSetter setter;
  mutable std::unordered_map<std::string, double> cache;
};

// Texts of code page 437 in the font whose widths are stored are measured
// from them; every other text by Pango, started only for the first such
// text (starting it loads fontconfig's configuration and fallback list).
struct FontMeasure final : TextMeasure {
  explicit FontMeasure(const std::string& family)
      : family(family), stored(IsStoredChartFamily(family)) {}
  double Width(const std::string& utf8, double size) const override {
    double w = 0;
    if (stored && StoredTextWidth(kStoredChartFont, utf8, size, &w)) return w;
    if (!pango) pango = std::make_unique<PangoMeasure>(family);
    return pango->Width(utf8, size);
  }
  std::string Faces(const std::string& utf8) const override { return TextFaces(utf8, family); }
  std::string family;
  bool stored;
  mutable std::unique_ptr<PangoMeasure> pango;
};

// The part of the scene a page shows; everything else is left out of the
// page rather than drawn and clipped, so that a tiled PDF holds each line
// and text only on the pages it reaches.
struct Area {
  double x0 = -1e300, y0 = -1e300, x1 = 1e300, y1 = 1e300;
  bool Meets(double ax, double ay, double bx, double by, double pad) const {
    return std::max(ax, bx) + pad >= x0 && std::min(ax, bx) - pad <= x1 && std::max(ay, by) + pad >= y0 &&
           std::min(ay, by) - pad <= y1;
  }
};

void Stroke(cairo_t* cr, const std::vector<Segment>& segs, const Area& area, double pad) {
  for (const Segment& s : segs) {
    if (!area.Meets(s.x1, s.y1, s.x2, s.y2, pad)) continue;
    cairo_move_to(cr, s.x1, s.y1);
    cairo_line_to(cr, s.x2, s.y2);
  }
  cairo_stroke(cr);
}

// The dotted strokes: of a segment, only the stretch that reaches the area,
// cut at dots so that the dots it shows stay where the whole segment puts
// them (a dot every `pitch` from its start). cairo otherwise turns every
// dot of every dotted line into a polygon on each page or strip.
void StrokeDots(cairo_t* cr, const std::vector<Segment>& segs, const Area& area, double pad, double pitch) {
  for (const Segment& s : segs) {
    if (!area.Meets(s.x1, s.y1, s.x2, s.y2, pad)) continue;
    const double dx = s.x2 - s.x1, dy = s.y2 - s.y1, len = std::hypot(dx, dy);
    double t0 = 0, t1 = 1;
    // The parameter range inside the padded area (Liang-Barsky).
    const double p[4] = {-dx, dx, -dy, dy};
    const double q[4] = {s.x1 - (area.x0 - pad), area.x1 + pad - s.x1, s.y1 - (area.y0 - pad), area.y1 + pad - s.y1};
    bool inside = true;
    for (int i = 0; i < 4 && inside; ++i) {
      if (p[i] == 0) {
        inside = q[i] >= 0;
      } else if (p[i] < 0) {
        t0 = std::max(t0, q[i] / p[i]);
      } else {
        t1 = std::min(t1, q[i] / p[i]);
      }
    }
    if (!inside || t0 > t1) continue;
    double a = 0, b = len;
    if (len > 0 && pitch > 0) {
      a = std::floor(t0 * len / pitch) * pitch;
      b = std::min(len, std::ceil(t1 * len / pitch) * pitch + pitch / 2);
    }
    const double ux = len > 0 ? dx / len : 0, uy = len > 0 ? dy / len : 0;
    cairo_move_to(cr, s.x1 + ux * a, s.y1 + uy * a);
    cairo_line_to(cr, s.x1 + ux * b, s.y1 + uy * b);
  }
  cairo_stroke(cr);
}

void Rgb(cairo_t* cr, uint32_t rgb) {
  cairo_set_source_rgb(cr, ((rgb >> 16) & 0xFF) / 255.0, ((rgb >> 8) & 0xFF) / 255.0, (rgb & 0xFF) / 255.0);
}

// Texts of code page 437 in the font whose widths are stored are drawn by
// cairo as glyphs at those widths, as Pango places them, so that Pango (and
// fontconfig's list of fallback fonts) is started only for other texts.
struct GlyphSetter {
  Owned<cairo_font_face_t> face;
  Owned<cairo_font_options_t> options;
  bool stored;
  bool add;  // glyphs added to the coverage of an 8-bit surface rather than laid over it
  std::vector<double> advances;
  GlyphSetter(const std::string& family, bool add)
      : face(cairo_toy_font_face_create(family.c_str(), CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL)),
        options(cairo_font_options_create()),
        stored(IsStoredChartFamily(family)),
        add(add) {
    cairo_font_options_set_hint_metrics(options.get(), CAIRO_HINT_METRICS_OFF);
    cairo_font_options_set_hint_style(options.get(), CAIRO_HINT_STYLE_NONE);
  }
  // False when the text is not of stored characters (nothing drawn).
  bool Show(cairo_t* cr, const TextRun& t) {
    double natural = 0;
    if (!stored || !StoredTextWidth(kStoredChartFont, t.text, t.size, &natural, &advances)) return false;
    cairo_save(cr);
    cairo_translate(cr, t.x, t.y);
    if (natural > 0 && t.width < natural - 1e-6) cairo_scale(cr, t.width / natural, 1);
    cairo_set_font_face(cr, face.get());
    cairo_set_font_size(cr, t.size);
    cairo_set_font_options(cr, options.get());
    if (add) cairo_set_operator(cr, CAIRO_OPERATOR_ADD);
    cairo_glyph_t* glyphs = nullptr;
    int count = 0;
    if (cairo_scaled_font_text_to_glyphs(cairo_get_scaled_font(cr), 0, 0, t.text.data(), static_cast<int>(t.text.size()),
                                         &glyphs, &count, nullptr, nullptr, nullptr) == CAIRO_STATUS_SUCCESS) {
      double x = 0;
      for (int i = 0; i < count && static_cast<size_t>(i) < advances.size(); ++i) {
        glyphs[i].x = x;
        glyphs[i].y = 0;
        x += advances[static_cast<size_t>(i)];
      }
      cairo_show_glyphs(cr, glyphs, std::min(count, static_cast<int>(advances.size())));
      cairo_glyph_free(glyphs);
    }
    cairo_restore(cr);
    return true;
  }
};

// A text at its scene width: a text set narrower than the font draws it is
// condensed (scaled across) to that width.
void ShowText(cairo_t* cr, TextSetter& setter, const TextRun& t) {
  setter.Set(t.text, t.size, t.faces);
  const double natural = setter.Width();
  cairo_save(cr);
  cairo_translate(cr, t.x, t.y);
  if (natural > 0 && t.width < natural - 1e-6) cairo_scale(cr, t.width / natural, 1);
  cairo_move_to(cr, 0, -setter.Baseline());
  pango_cairo_show_layout(cr, setter.layout.get());
  cairo_restore(cr);
}

void PaintFills(cairo_t* cr, const VectorScene& sc, const Area& area) {
  for (const Fill& f : sc.fills) {
    if (!area.Meets(f.x, f.y, f.x + f.w, f.y + f.h, 0)) continue;
    Rgb(cr, f.rgb);
    cairo_rectangle(cr, f.x, f.y, f.w, f.h);
    cairo_fill(cr);
  }
}

// Everything drawn in black over the fills: lines, dots and texts. One
// glyph setter serves every page or strip (its font face stays loaded).
void PaintInk(cairo_t* cr, const VectorScene& sc, const Area& area, GlyphSetter& glyphs) {
  cairo_set_source_rgb(cr, 0, 0, 0);
  cairo_set_line_width(cr, sc.lineWidth);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_SQUARE);
  Stroke(cr, sc.lines, area, sc.lineWidth);
  cairo_set_line_width(cr, sc.heavyWidth);
  Stroke(cr, sc.heavy, area, sc.heavyWidth);
  cairo_save(cr);
  const double dash[] = {0, sc.dotPitch};
  cairo_set_dash(cr, dash, 2, 0);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_set_line_width(cr, sc.dotWidth);
  StrokeDots(cr, sc.dots, area, sc.lineWidth, sc.dotPitch);
  cairo_restore(cr);
  std::unique_ptr<TextSetter> setter;
  for (const TextRun& t : sc.texts) {
    if (!area.Meets(t.x, t.y - t.size, t.x + t.width, t.y + t.size * 0.3, 1)) continue;
    if (glyphs.Show(cr, t)) continue;
    if (!setter) setter = std::make_unique<TextSetter>(pango_cairo_create_context(cr), sc.fontFamily);
    ShowText(cr, *setter, t);
  }
}

void Paint(cairo_t* cr, const VectorScene& sc, GlyphSetter& glyphs, const Area& area = Area()) {
  PaintFills(cr, sc, area);
  PaintInk(cr, sc, area, glyphs);
}

// The tolerance of a tiled page's strokes. cairo works out the exact
// extent of every stroke on a page again for every page (the lines, the
// round dots, the marks), flattening curves and caps to this tolerance,
// while the PDF holds the strokes themselves (lines, dash patterns and
// round caps), whatever the tolerance. Coarser than cairo's 0.1, that
// work is much less; below the dots' pitch, cairo keeps the dash pattern
// as it is (it approximates a pattern whose period is under the tolerance).
// Arcs are made into curves by the tolerance at hand, so they are set
// before it is raised.
double StrokeTolerance(const VectorScene& sc) {
  return std::clamp(sc.dotPitch / 4, 0.1, 1.0);
}

void Cross(cairo_t* cr, double x, double y, double r) {
  cairo_new_sub_path(cr);
  cairo_arc(cr, x, y, r * 0.6, 0, 2 * M_PI);
  cairo_move_to(cr, x - r, y);
  cairo_line_to(cr, x + r, y);
  cairo_move_to(cr, x, y - r);
  cairo_line_to(cr, x, y + r);
}

// One tiled page: the tile of the scene clipped to its rectangle, corner
// marks outside it, registration crosses in the middle of every overlap
// strip shared with a neighbour (the neighbour shows the same crosses at
// the same place of the chart), and the label under the tile.
// The marks of the overlap strips a page shares with the neighbour on one
// side (0 right, 1 left, 2 below, 3 above), drawn once for all pages.
struct StripMarks {
  Owned<cairo_surface_t> side[4];
  // The label's text after the page's place (with or without the title),
  // its baseline's left end at the origin.
  std::string restText[2];
  Owned<cairo_surface_t> rest[2];
  cairo_surface_t* Rest(const TilePlan& plan, GlyphSetter& glyphs, const std::string& text, double width) {
    for (int i = 0; i < 2; ++i)
      if (rest[i] && restText[i] == text) return rest[i].get();
    const int i = rest[0] ? 1 : 0;
    const cairo_rectangle_t box{0, -plan.labelHeight, plan.pageWidth, 2 * plan.labelHeight};
    rest[i].reset(cairo_recording_surface_create(CAIRO_CONTENT_COLOR_ALPHA, &box));
    restText[i] = text;
    Owned<cairo_t> cr(cairo_create(rest[i].get()));
    cairo_set_source_rgb(cr.get(), 0, 0, 0);
    glyphs.Show(cr.get(), TextRun{0, 0, text, width, 8, TextKind::Plain, 0});
    return rest[i].get();
  }
  double tolerance = 0.1;
  cairo_surface_t* Side(const TilePlan& plan, int k) {
    if (side[k]) return side[k].get();
    const double m = plan.margin, tw = plan.tileWidth, th = plan.tileHeight, ov = plan.overlap;
    const cairo_rectangle_t page{0, 0, plan.pageWidth, plan.pageHeight};
    side[k].reset(cairo_recording_surface_create(CAIRO_CONTENT_COLOR_ALPHA, &page));
    Owned<cairo_t> owned(cairo_create(side[k].get()));
    cairo_t* cr = owned.get();
    const double arcs = cairo_get_tolerance(cr);
    cairo_set_tolerance(cr, tolerance);
    cairo_set_line_width(cr, 0.3);
    const double r = std::min(ov * 0.4, 6.0);
    cairo_save(cr);
    const double dash[] = {2, 2};
    cairo_set_dash(cr, dash, 2, 0);
    cairo_set_source_rgb(cr, 0.45, 0.45, 0.45);
    // The dashed edge, then the crosses (in black) at 0.2 and 0.8 of the side.
    const double ex[4][4] = {{m + tw - ov, m, m + tw - ov, m + th}, {m + ov, m, m + ov, m + th},
                             {m, m + th - ov, m + tw, m + th - ov}, {m, m + ov, m + tw, m + ov}};
    cairo_move_to(cr, ex[k][0], ex[k][1]);
    cairo_line_to(cr, ex[k][2], ex[k][3]);
    cairo_stroke(cr);
    cairo_restore(cr);
    cairo_set_source_rgb(cr, 0, 0, 0);
    cairo_set_tolerance(cr, arcs);
    for (double f : {0.2, 0.8}) {
      if (k == 0) Cross(cr, m + tw - ov / 2, m + th * f, r);
      if (k == 1) Cross(cr, m + ov / 2, m + th * f, r);
      if (k == 2) Cross(cr, m + tw * f, m + th - ov / 2, r);
      if (k == 3) Cross(cr, m + tw * f, m + ov / 2, r);
    }
    cairo_set_tolerance(cr, tolerance);
    cairo_stroke(cr);
    return side[k].get();
  }
};

void PaintTile(cairo_t* cr, const VectorScene& sc, const TilePlan& plan, const PageTile& tile, GlyphSetter& glyphs,
               StripMarks& strips) {
  const double m = plan.margin, tw = plan.tileWidth, th = plan.tileHeight;
  cairo_save(cr);
  cairo_rectangle(cr, m, m, tw, th);
  cairo_clip(cr);
  cairo_translate(cr, m - tile.x, m - tile.y);
  Paint(cr, sc, glyphs, Area{tile.x, tile.y, tile.x + tw, tile.y + th});
  cairo_restore(cr);

  cairo_set_source_rgb(cr, 0, 0, 0);
  cairo_set_line_width(cr, 0.3);
  const double len = std::min(m * 0.6, 14.0), off = 3;
  for (double x : {m, m + tw})
    for (double y : {m, m + th}) {
      const double sx = x == m ? -1 : 1, sy = y == m ? -1 : 1;
      cairo_move_to(cr, x + sx * off, y);
      cairo_line_to(cr, x + sx * (off + len), y);
      cairo_move_to(cr, x, y + sy * off);
      cairo_line_to(cr, x, y + sy * (off + len));
    }
  cairo_stroke(cr);
  // Overlap strips: a thin dashed edge where the neighbour's tile begins,
  // and crosses on the strip's middle line; the same on every page that
  // has that neighbour, so each side's is drawn once and painted from there
  // (the PDF holds it once, and cairo works out its dashes and arcs once).
  const int sides[4] = {tile.column < plan.columns, tile.column > 1, tile.row < plan.rows, tile.row > 1};
  for (int side = 0; side < 4; ++side) {
    if (!sides[side]) continue;
    cairo_set_source_surface(cr, strips.Side(plan, side), 0, 0);
    cairo_paint(cr);
  }
  cairo_set_source_rgb(cr, 0, 0, 0);

  // The label, then the chart's title when it fits on the line.
  std::unique_ptr<TextSetter> setter;
  auto pango = [&]() -> TextSetter& {
    if (!setter) setter = std::make_unique<TextSetter>(pango_cairo_create_context(cr), sc.fontFamily);
    return *setter;
  };
  auto width = [&](const std::string& text) {
    double w = 0;
    if (glyphs.stored && StoredTextWidth(kStoredChartFont, text, 8, &w)) return w;
    pango().Set(text, 8, TextFaces(text, sc.fontFamily));
    return pango().Width();
  };
  const std::string place = TileLabel(plan, tile);
  std::string rest = "  (dashed lines and crosses mark the strips shared with the next pages)";
  if (width(place + rest + "   " + sc.title) <= tw) rest += "   " + sc.title;
  const double y = m + th + plan.labelHeight * 0.75;
  // In the stored widths the place is drawn here and the rest painted from
  // one drawing (the same glyphs at the same places): the PDF holds its
  // hundred glyphs once rather than on every page.
  double placeWidth = 0, restWidth = 0;
  if (glyphs.stored && StoredTextWidth(kStoredChartFont, place, 8, &placeWidth) &&
      StoredTextWidth(kStoredChartFont, rest, 8, &restWidth)) {
    glyphs.Show(cr, TextRun{m, y, place, placeWidth, 8, TextKind::Plain, 0});
    cairo_set_source_surface(cr, strips.Rest(plan, glyphs, rest, restWidth), m + placeWidth, y);
    cairo_paint(cr);
    cairo_set_source_rgb(cr, 0, 0, 0);
    return;
  }
  const std::string label = place + rest;
  TextRun run{m, y, label, width(label), 8, TextKind::Plain, 0};
  run.faces = TextFaces(label, sc.fontFamily);
  if (!glyphs.Show(cr, run)) ShowText(cr, pango(), run);
}

}  // namespace

std::unique_ptr<TextMeasure> MakeFontMeasure(const ChartFont& font) {
  return std::make_unique<FontMeasure>(font.family);
}

std::unique_ptr<TextMeasure> MakePangoMeasure(const ChartFont& font) {
  return std::make_unique<PangoMeasure>(font.family);
}

bool WriteChartPdf(const VectorScene& scene, const PaperChoice& paper, const std::string& path, std::string* err,
                   long long* written) {
  // A poster is one page of the chart's size; paper is tiled.
  double pw = scene.width, ph = scene.height;
  const bool tiled = PaperSize(paper.name, &pw, &ph);
  const TilePlan plan = tiled ? PlanPaperTiles(scene, paper) : TilePlan{};
  if (tiled) {
    pw = plan.pageWidth;
    ph = plan.pageHeight;
  }
  CairoFile out;
  if (!out.Open(path, err)) return false;
  Owned<cairo_surface_t> surface(cairo_pdf_surface_create_for_stream(CairoFile::Sink, &out, pw, ph));
  cairo_pdf_surface_set_metadata(surface.get(), CAIRO_PDF_METADATA_TITLE, scene.title.c_str());
  cairo_pdf_surface_set_metadata(surface.get(), CAIRO_PDF_METADATA_CREATOR, "vovoz4-chart");
  {
    Owned<cairo_t> cr(cairo_create(surface.get()));
    GlyphSetter glyphs(scene.fontFamily, false);
    StripMarks strips;
    if (!tiled) {
      Paint(cr.get(), scene, glyphs);
    } else {
      strips.tolerance = StrokeTolerance(scene);
      cairo_set_tolerance(cr.get(), strips.tolerance);
      for (const PageTile& tile : plan.tiles) {
        PaintTile(cr.get(), scene, plan, tile, glyphs, strips);
        cairo_show_page(cr.get());
      }
    }
  }
  if (!out.Finish(surface.get(), err)) return false;
  if (written) *written = out.file.written;
  return true;
}

namespace {

// The picture's colours: white and the fills' tints, each darkened toward
// black in even steps, so that the antialiased ink over any tint is one
// palette entry. A picture without tints is grey.
struct InkPalette {
  std::vector<uint32_t> bases{0xFFFFFF};
  int levels = 256;
  std::vector<uint32_t> colours;  // empty: grey
  // The base of a fill's colour (the nearest one past the palette's room).
  uint8_t Base(uint32_t rgb) const {
    auto channel = [](uint32_t c, int shift) { return static_cast<int>((c >> shift) & 0xFF); };
    size_t best = 0;
    long bestDistance = -1;
    for (size_t i = 0; i < bases.size(); ++i) {
      long d = 0;
      for (int shift : {0, 8, 16}) {
        const long e = channel(bases[i], shift) - channel(rgb, shift);
        d += e * e;
      }
      if (bestDistance < 0 || d < bestDistance) bestDistance = d, best = i;
    }
    return static_cast<uint8_t>(best);
  }
};

constexpr size_t kMostTints = 16;  // at least 16 steps of ink over each

InkPalette MakeInkPalette(const VectorScene& sc) {
  InkPalette p;
  for (const Fill& f : sc.fills)
    if (p.bases.size() < kMostTints && std::find(p.bases.begin(), p.bases.end(), f.rgb) == p.bases.end())
      p.bases.push_back(f.rgb);
  if (p.bases.size() == 1) return p;
  p.levels = 256 / static_cast<int>(p.bases.size());
  for (uint32_t base : p.bases)
    for (int l = 0; l < p.levels; ++l) {
      uint32_t c = 0;
      for (int shift : {16, 8, 0}) {
        const int v = static_cast<int>((base >> shift) & 0xFF);
        c |= static_cast<uint32_t>((v * (p.levels - 1 - l) + (p.levels - 1) / 2) / (p.levels - 1)) << shift;
      }
      p.colours.push_back(c);
    }
  return p;
}

constexpr int kStripRows = 64;
constexpr unsigned kMostThreads = 4;

// What every strip of the picture shares.
struct PngPicture {
  const VectorScene& scene;
  double k;  // pixels per point
  int w, h;
  InkPalette palette;
  std::vector<uint8_t> index;  // the palette index of base * 256 + ink coverage
};

// The texts that the glyph setter cannot draw go through Pango, which must
// stay on one thread.
bool NeedsPango(const VectorScene& sc) {
  if (!IsStoredChartFamily(sc.fontFamily)) return true;
  double width = 0;
  for (const TextRun& t : sc.texts)
    if (!StoredTextWidth(kStoredChartFont, t.text, t.size, &width)) return true;
  return false;
}

// Draws the strip of rows from `top` into pngRows, as PNG stores them: the ink
// (lines, dots, texts) as coverage in an 8-bit cairo surface, the fills as
// palette bases set pixel by pixel (the tints are rectangles).
bool DrawStrip(const PngPicture& pic, int top, int rows, cairo_surface_t* surface, GlyphSetter& glyphs,
               std::vector<uint8_t>& bases, std::vector<uint8_t>* pngRows) {
  const int w = pic.w;
  const double k = pic.k;
  const int stride = cairo_image_surface_get_stride(surface);
  cairo_surface_flush(surface);
  std::memset(cairo_image_surface_get_data(surface), 0, static_cast<size_t>(stride) * rows);
  cairo_surface_mark_dirty(surface);
  const Area area{-1e300, top / k, 1e300, (top + rows) / k};
  {
    Owned<cairo_t> cr(cairo_create(surface));
    cairo_translate(cr.get(), 0, -top);
    cairo_scale(cr.get(), k, k);
    PaintInk(cr.get(), pic.scene, area, glyphs);
    if (cairo_status(cr.get()) != CAIRO_STATUS_SUCCESS) return false;
  }
  cairo_surface_flush(surface);
  const bool grey = pic.palette.colours.empty();
  if (!grey) {
    // A pixel takes the tint of the fill that covers its centre.
    std::fill(bases.begin(), bases.end(), 0);
    for (const Fill& f : pic.scene.fills) {
      if (!area.Meets(f.x, f.y, f.x + f.w, f.y + f.h, 0)) continue;
      const int x0 = std::max(0, static_cast<int>(std::lround(f.x * k)));
      const int x1 = std::min(w, static_cast<int>(std::lround((f.x + f.w) * k)));
      const int y0 = std::max(top, static_cast<int>(std::lround(f.y * k)));
      const int y1 = std::min(top + rows, static_cast<int>(std::lround((f.y + f.h) * k)));
      if (x1 <= x0) continue;
      const uint8_t b = pic.palette.Base(f.rgb);
      for (int y = y0; y < y1; ++y) std::memset(&bases[static_cast<size_t>(y - top) * w + x0], b, static_cast<size_t>(x1 - x0));
    }
  }
  pngRows->resize(static_cast<size_t>(w + 1) * rows);
  const uint8_t* ink = cairo_image_surface_get_data(surface);
  const uint8_t* index = pic.index.data();
  for (int y = 0; y < rows; ++y) {
    const uint8_t* a = ink + static_cast<size_t>(y) * stride;
    uint8_t* row = &(*pngRows)[static_cast<size_t>(y) * (w + 1)];
    *row++ = 0;  // filter: none
    if (grey) {
      for (int x = 0; x < w; ++x) row[x] = static_cast<uint8_t>(255 - a[x]);
      continue;
    }
    const uint8_t* b = &bases[static_cast<size_t>(y) * w];
    // Most of the picture is white with no ink: eight pixels at a time
    // where both are zero, the table elsewhere.
    int x = 0;
    for (; x + 8 <= w; x += 8) {
      uint64_t ink8, base8;
      std::memcpy(&ink8, a + x, 8);
      std::memcpy(&base8, b + x, 8);
      if ((ink8 | base8) == 0) {
        std::memset(row + x, 0, 8);
        continue;
      }
      for (int i = x; i < x + 8; ++i) row[i] = index[static_cast<size_t>(b[i]) << 8 | a[i]];
    }
    for (; x < w; ++x) row[x] = index[static_cast<size_t>(b[x]) << 8 | a[x]];
  }
  return true;
}

}  // namespace

// The picture is drawn and compressed in strips of rows by a few worker
// threads (one when a text needs Pango), and written in order by this one
// as the strips are done: the whole picture is never in memory at once.
bool WriteChartPng(const VectorScene& scene, double dpi, const std::string& path, std::string* err,
                   long long* written) {
  const double k = dpi / 72.0;
  const int w = static_cast<int>(std::ceil(scene.width * k)), h = static_cast<int>(std::ceil(scene.height * k));
  if (w > 32767 || h > 32767) {
    *err = "the picture would be " + std::to_string(w) + " x " + std::to_string(h) +
           " pixels (at most 32767 each way): choose a smaller --scale";
    return false;
  }
  PngPicture pic{scene, k, w, h, MakeInkPalette(scene), {}};
  pic.index.resize(pic.palette.bases.size() * 256);
  for (size_t b = 0; b < pic.palette.bases.size(); ++b)
    for (int a = 0; a < 256; ++a)
      pic.index[b << 8 | static_cast<size_t>(a)] =
          static_cast<uint8_t>(static_cast<int>(b) * pic.palette.levels + (a * (pic.palette.levels - 1) + 127) / 255);

  OutputFile out;
  if (!out.Open(path, err)) return false;
  PngStrips png;
  if (!png.Start(&out, w, h, pic.palette.colours, err)) return false;

  const int stripRows = std::min(kStripRows, h);
  const int strips = (h + stripRows - 1) / stripRows;
  std::vector<PngStrip> done(static_cast<size_t>(strips));
  std::vector<char> ready(static_cast<size_t>(strips), 0);  // 1 done, -1 failed
  std::mutex mutex;
  std::condition_variable changed;
  std::atomic<int> next{0};
  std::atomic<bool> stop{false};
  // Each worker draws and compresses the next strip nobody has taken.
  auto work = [&] {
    Owned<cairo_surface_t> surface(cairo_image_surface_create(CAIRO_FORMAT_A8, w, stripRows));
    // The strips' glyphs are added to the coverage (pixman has a fast path
    // for that; it differs from laying them over only where a text touches
    // a line).
    GlyphSetter glyphs(scene.fontFamily, true);
    std::vector<uint8_t> bases(pic.palette.colours.empty() ? 0 : static_cast<size_t>(w) * stripRows), rows, scratch;
    for (int i; !stop && (i = next++) < strips;) {
      const int top = i * stripRows;
      PngStrip strip;
      const bool ok = cairo_surface_status(surface.get()) == CAIRO_STATUS_SUCCESS &&
                      DrawStrip(pic, top, std::min(stripRows, h - top), surface.get(), glyphs, bases, &rows) &&
                      DeflateStrip(rows, i == strips - 1, &scratch, &strip);
      std::lock_guard<std::mutex> lock(mutex);
      done[static_cast<size_t>(i)] = std::move(strip);
      ready[static_cast<size_t>(i)] = ok ? 1 : -1;
      changed.notify_all();
    }
  };
  const unsigned threads =
      NeedsPango(scene) ? 1 : std::max(1u, std::min({kMostThreads, std::thread::hardware_concurrency(), static_cast<unsigned>(strips)}));
  std::vector<std::thread> workers;
  for (unsigned t = 0; t < threads; ++t) workers.emplace_back(work);
  bool ok = true;
  for (int i = 0; i < strips && ok; ++i) {
    std::unique_lock<std::mutex> lock(mutex);
    changed.wait(lock, [&] { return ready[static_cast<size_t>(i)] != 0; });
    PngStrip strip = std::move(done[static_cast<size_t>(i)]);
    lock.unlock();
    if (ready[static_cast<size_t>(i)] < 0) {
      *err = "no memory to draw " + path;
      ok = false;
    } else if (!png.Add(strip, i == strips - 1)) {
      *err = "libpng could not write " + path;
      ok = false;
    }
  }
  stop = true;
  for (std::thread& t : workers) t.join();
  if (ok && out.error) *err = out.WriteError();
  if (!ok || out.error || !out.Commit(err)) return false;
  if (written) *written = out.written;
  return true;
}
