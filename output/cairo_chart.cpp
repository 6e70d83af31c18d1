// The PDF and PNG forms of the vector scene, painted by cairo.
#include "output/cairo_chart.h"

#include <cairo-pdf.h>
#include <cairo.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "output/out_file.h"

namespace {

// cairo writes to a FILE so that a failing disk is reported with its reason.
cairo_status_t WriteToFile(void* closure, const unsigned char* data, unsigned int length) {
  FILE* f = static_cast<FILE*>(closure);
  return std::fwrite(data, 1, length, f) == length ? CAIRO_STATUS_SUCCESS : CAIRO_STATUS_WRITE_ERROR;
}

void SetFont(cairo_t* cr, const VectorScene& sc) {
  cairo_select_font_face(cr, sc.fontFamily.c_str(), CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
  cairo_font_options_t* fo = cairo_font_options_create();
  cairo_font_options_set_hint_metrics(fo, CAIRO_HINT_METRICS_OFF);
  cairo_font_options_set_hint_style(fo, CAIRO_HINT_STYLE_NONE);
  cairo_set_font_options(cr, fo);
  cairo_font_options_destroy(fo);
}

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

void Paint(cairo_t* cr, const VectorScene& sc, const Area& area = Area()) {
  cairo_set_source_rgb(cr, 0, 0, 0);
  cairo_set_line_width(cr, sc.lineWidth);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_SQUARE);
  Stroke(cr, sc.lines, area, sc.lineWidth);
  cairo_save(cr);
  const double dash[] = {0, sc.dotPitch};
  cairo_set_dash(cr, dash, 2, 0);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_set_line_width(cr, sc.lineWidth * 1.4);
  Stroke(cr, sc.dots, area, sc.lineWidth);
  cairo_restore(cr);
  SetFont(cr, sc);
  for (const TextRun& t : sc.texts) {
    if (!area.Meets(t.x, t.y - t.size, t.x + t.cells * sc.advance * t.size, t.y + t.size * 0.3, 1)) continue;
    cairo_set_font_size(cr, t.size);
    cairo_move_to(cr, t.x, t.y);
    cairo_show_text(cr, t.text.c_str());
  }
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
void PaintTile(cairo_t* cr, const VectorScene& sc, const TilePlan& plan, const PageTile& tile) {
  const double m = plan.margin, tw = plan.tileWidth, th = plan.tileHeight, ov = plan.overlap;
  cairo_save(cr);
  cairo_rectangle(cr, m, m, tw, th);
  cairo_clip(cr);
  cairo_translate(cr, m - tile.x, m - tile.y);
  Paint(cr, sc, Area{tile.x, tile.y, tile.x + tw, tile.y + th});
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
  // and crosses on the strip's middle line.
  const double r = std::min(ov * 0.4, 6.0);
  cairo_save(cr);
  const double dash[] = {2, 2};
  cairo_set_dash(cr, dash, 2, 0);
  cairo_set_source_rgb(cr, 0.45, 0.45, 0.45);
  if (tile.column < plan.columns) {
    cairo_move_to(cr, m + tw - ov, m);
    cairo_line_to(cr, m + tw - ov, m + th);
  }
  if (tile.column > 1) {
    cairo_move_to(cr, m + ov, m);
    cairo_line_to(cr, m + ov, m + th);
  }
  if (tile.row < plan.rows) {
    cairo_move_to(cr, m, m + th - ov);
    cairo_line_to(cr, m + tw, m + th - ov);
  }
  if (tile.row > 1) {
    cairo_move_to(cr, m, m + ov);
    cairo_line_to(cr, m + tw, m + ov);
  }
  cairo_stroke(cr);
  cairo_restore(cr);
  for (double f : {0.2, 0.8}) {
    if (tile.column < plan.columns) Cross(cr, m + tw - ov / 2, m + th * f, r);
    if (tile.column > 1) Cross(cr, m + ov / 2, m + th * f, r);
    if (tile.row < plan.rows) Cross(cr, m + tw * f, m + th - ov / 2, r);
    if (tile.row > 1) Cross(cr, m + tw * f, m + ov / 2, r);
  }
  cairo_stroke(cr);

  SetFont(cr, sc);
  cairo_set_font_size(cr, 8);
  // The label, then the chart's title when it fits on the line.
  std::string label = TileLabel(plan, tile) + "  (dashed lines and crosses mark the strips shared with the next pages)";
  cairo_text_extents_t e;
  cairo_text_extents(cr, (label + "   " + sc.title).c_str(), &e);
  if (e.x_advance <= tw) label += "   " + sc.title;
  cairo_move_to(cr, m, m + th + plan.labelHeight * 0.75);
  cairo_show_text(cr, label.c_str());
}

}  // namespace

bool WriteChartPdf(const VectorScene& scene, const PaperChoice& paper, const std::string& path, std::string* err) {
  OutFile out;
  if (!out.Open(path, err)) return false;
  // A poster is one page of the chart's size; paper is tiled.
  double pw = scene.width, ph = scene.height;
  const bool tiled = PaperSize(paper.name, &pw, &ph);
  const TilePlan plan = tiled ? PlanPaperTiles(scene, paper) : TilePlan{};
  cairo_surface_t* surface = cairo_pdf_surface_create_for_stream(WriteToFile, out.f, tiled ? plan.pageWidth : pw,
                                                                 tiled ? plan.pageHeight : ph);
  cairo_pdf_surface_set_metadata(surface, CAIRO_PDF_METADATA_TITLE, scene.title.c_str());
  cairo_pdf_surface_set_metadata(surface, CAIRO_PDF_METADATA_CREATOR, "vovoz4-chart");
  cairo_t* cr = cairo_create(surface);
  if (!tiled) {
    Paint(cr, scene);
  } else {
    for (const PageTile& tile : plan.tiles) {
      PaintTile(cr, scene, plan, tile);
      cairo_show_page(cr);
    }
  }
  cairo_destroy(cr);
  cairo_surface_finish(surface);
  const cairo_status_t status = cairo_surface_status(surface);
  cairo_surface_destroy(surface);
  if (status != CAIRO_STATUS_SUCCESS) {
    *err = "cannot write " + path + ": " + (status == CAIRO_STATUS_WRITE_ERROR ? std::strerror(errno) : cairo_status_to_string(status));
    return false;
  }
  return out.Close(err);
}

bool WriteChartPng(const VectorScene& scene, double dpi, const std::string& path, std::string* err) {
  const double k = dpi / 72.0;
  const int w = static_cast<int>(std::ceil(scene.width * k)), h = static_cast<int>(std::ceil(scene.height * k));
  if (w > 32767 || h > 32767) {
    *err = "the picture would be " + std::to_string(w) + " x " + std::to_string(h) +
           " pixels (at most 32767 each way): choose a smaller --scale";
    return false;
  }
  OutFile out;
  if (!out.Open(path, err)) return false;
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, w, h);
  cairo_t* cr = cairo_create(surface);
  cairo_set_source_rgb(cr, 1, 1, 1);
  cairo_paint(cr);
  cairo_scale(cr, k, k);
  Paint(cr, scene);
  cairo_destroy(cr);
  cairo_status_t status = cairo_surface_write_to_png_stream(surface, WriteToFile, out.f);
  cairo_surface_destroy(surface);
  if (status != CAIRO_STATUS_SUCCESS) {
    *err = "cannot write " + path + ": " + cairo_status_to_string(status);
    return false;
  }
  return out.Close(err);
}
