// The PNG form drawn in strips by several threads, and the text widths
// stored at build time, each against what cairo and Pango do directly.
#include <cairo.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "output/cairo_chart.h"
#include "output/chart_font.h"
#include "output/stored_font_metrics.h"
#include "output/vector_scene.h"
#include "platform/cp437.h"
#include "tools/test_fixture.h"

namespace {

struct Rgb {
  int w = 0, h = 0;
  bool grey = false;
  std::vector<uint32_t> px;
  uint32_t At(int x, int y) const { return px[static_cast<size_t>(y) * w + x] & 0xFFFFFF; }
};

Rgb FromSurface(cairo_surface_t* s) {
  Rgb r;
  cairo_surface_flush(s);
  r.w = cairo_image_surface_get_width(s);
  r.h = cairo_image_surface_get_height(s);
  const int stride = cairo_image_surface_get_stride(s);
  const unsigned char* data = cairo_image_surface_get_data(s);
  for (int y = 0; y < r.h; ++y)
    for (int x = 0; x < r.w; ++x) r.px.push_back(*reinterpret_cast<const uint32_t*>(data + y * stride + 4 * x));
  return r;
}

Rgb ReadPng(const std::string& path) {
  cairo_surface_t* s = cairo_image_surface_create_from_png(path.c_str());
  Rgb r;
  if (cairo_surface_status(s) == CAIRO_STATUS_SUCCESS) r = FromSurface(s);
  cairo_surface_destroy(s);
  const std::string bytes = ReadFileBytes(path);
  r.grey = bytes.size() > 25 && bytes[25] == 0;  // IHDR colour type
  return r;
}

int Distance(uint32_t a, uint32_t b) {
  int d = 0;
  for (int shift : {0, 8, 16}) d = std::max(d, std::abs(static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF)));
  return d;
}

// A scene of rectangles in three tints, solid lines crossing many strips
// (also exactly at strip edges) and a long dotted line, 96 points a strip
// of 64 pixels being 48 points.
VectorScene Shapes(bool tints) {
  VectorScene sc;
  sc.width = 300;
  sc.height = 1000;
  sc.fontFamily = kChartFontFamily;
  if (tints) {
    sc.fills = {{10, 10, 100, 400, 0xE3EEF9}, {150, 40, 120, 500, 0xFCE1BC}, {20, 600, 250, 300, 0xFFF08A}};
  }
  for (double y : {48.0, 96.0, 100.5, 500.0, 960.0}) sc.lines.push_back({5, y, 295, y});
  for (double x : {10.0, 110.0, 150.0}) sc.lines.push_back({x, 5, x, 995});
  sc.heavy.push_back({200, 30, 200, 900});
  sc.dots.push_back({250, 3, 250, 997});
  return sc;
}

// The same scene drawn whole by cairo, fills laid under black strokes.
Rgb Reference(const VectorScene& sc, double k) {
  const int w = static_cast<int>(std::ceil(sc.width * k)), h = static_cast<int>(std::ceil(sc.height * k));
  cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_RGB24, w, h);
  cairo_t* cr = cairo_create(s);
  cairo_set_source_rgb(cr, 1, 1, 1);
  cairo_paint(cr);
  cairo_scale(cr, k, k);
  for (const Fill& f : sc.fills) {
    cairo_set_source_rgb(cr, ((f.rgb >> 16) & 0xFF) / 255.0, ((f.rgb >> 8) & 0xFF) / 255.0, (f.rgb & 0xFF) / 255.0);
    cairo_rectangle(cr, f.x, f.y, f.w, f.h);
    cairo_fill(cr);
  }
  cairo_set_source_rgb(cr, 0, 0, 0);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_SQUARE);
  auto stroke = [&](const std::vector<Segment>& segs, double width) {
    cairo_set_line_width(cr, width);
    for (const Segment& g : segs) {
      cairo_move_to(cr, g.x1, g.y1);
      cairo_line_to(cr, g.x2, g.y2);
    }
    cairo_stroke(cr);
  };
  stroke(sc.lines, sc.lineWidth);
  stroke(sc.heavy, sc.heavyWidth);
  const double dash[] = {0, sc.dotPitch};
  cairo_set_dash(cr, dash, 2, 0);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  stroke(sc.dots, sc.dotWidth);
  cairo_destroy(cr);
  Rgb r = FromSurface(s);
  cairo_surface_destroy(s);
  return r;
}

TEST(ChartPng, StripsJoinIntoThePictureCairoDrawsWhole) {
  FixtureDir dir;
  for (bool tints : {true, false}) {
    const VectorScene sc = Shapes(tints);
    const std::string path = dir.File(tints ? "tints.png" : "plain.png");
    std::string err;
    ASSERT_TRUE(WriteChartPng(sc, 96, path, &err)) << err;
    const Rgb got = ReadPng(path), want = Reference(sc, 96 / 72.0);
    ASSERT_EQ(got.w, want.w);
    ASSERT_EQ(got.h, want.h);
    EXPECT_EQ(got.grey, !tints) << "a picture without tints is grey";
    // The ink is quantized to the palette's steps and a tint's edge pixel
    // takes the tint or not: nothing else may differ.
    size_t far = 0;
    int worst = 0;
    for (int y = 0; y < got.h; ++y)
      for (int x = 0; x < got.w; ++x) {
        const int d = Distance(got.At(x, y), want.At(x, y));
        worst = std::max(worst, d);
        far += d > 12;
      }
    EXPECT_LE(worst, 64) << tints;
    EXPECT_LT(far, static_cast<size_t>(got.h * 8)) << tints;  // edge pixels of the fills only
    // Inside the fills, the exact tint; the line at a strip's edge (row 64) is there.
    if (tints) {
      EXPECT_EQ(got.At(40, 200), 0xE3EEF9u);
      EXPECT_EQ(got.At(300, 900), 0xFFF08Au);
    }
    EXPECT_LT(got.At(30, 64) & 0xFF, 128u) << "the line on the strip edge";
  }
}

TEST(ChartPng, DotsAreWhereTheWholeLinePutsThem) {
  // Every dot of a dotted line across the strips, none lost or moved at a
  // strip's edge: the column of the dotted line matches cairo's.
  FixtureDir dir;
  VectorScene sc = Shapes(false);
  sc.lines.clear();
  sc.heavy.clear();
  std::string err;
  ASSERT_TRUE(WriteChartPng(sc, 96, dir.File("dots.png"), &err)) << err;
  const Rgb got = ReadPng(dir.File("dots.png")), want = Reference(sc, 96 / 72.0);
  const int x = static_cast<int>(250 * 96 / 72.0);
  int worst = 0;
  for (int y = 0; y < got.h; ++y) worst = std::max(worst, Distance(got.At(x, y), want.At(x, y)));
  EXPECT_LE(worst, 4);
}

TEST(StoredFontMetrics, EveryCharacterIsAsWideAsPangoSetsIt) {
  ChartFont font;
  std::string err;
  ASSERT_TRUE(FindChartFont(kChartFontFamily, &font, &err)) << err;
  EXPECT_STREQ(kStoredChartFont.family, kChartFontFamily);
  EXPECT_NEAR(StoredAdvance(kStoredChartFont), font.advance, 1e-6);
  const auto pango = MakePangoMeasure(font);
  std::string all;
  for (int c = 32; c <= 254; ++c)
    if (c != 127) all += Utf8(Cp437ToUnicode(static_cast<uint8_t>(c)));
  for (double size : {4.3, 5.5, 7.2, 8.0, 9.6, 10.8, 13.37, 24.01}) {
    for (int c = 32; c <= 254; ++c) {
      if (c == 127) continue;
      const std::string one = Utf8(Cp437ToUnicode(static_cast<uint8_t>(c)));
      double w = 0;
      ASSERT_TRUE(StoredTextWidth(kStoredChartFont, one, size, &w)) << c;
      EXPECT_DOUBLE_EQ(w, pango->Width(one, size)) << "character " << c << " at " << size;
    }
    double w = 0;
    ASSERT_TRUE(StoredTextWidth(kStoredChartFont, all, size, &w));
    EXPECT_DOUBLE_EQ(w, pango->Width(all, size)) << size;
  }
  // Outside code page 437 the stored widths say nothing; the chart's
  // measure asks Pango.
  double w = 0;
  const std::string han = "MARTIN \u738b\u5c0f";
  EXPECT_FALSE(StoredTextWidth(kStoredChartFont, han, 8, &w));
  EXPECT_FALSE(StoredTextWidth(kStoredChartFont, "\xff", 8, &w)) << "broken UTF-8";
  EXPECT_DOUBLE_EQ(MakeFontMeasure(font)->Width(han, 8), pango->Width(han, 8));
  EXPECT_DOUBLE_EQ(MakeFontMeasure(font)->Width("MARTIN", 8), pango->Width("MARTIN", 8));
}

}  // namespace
