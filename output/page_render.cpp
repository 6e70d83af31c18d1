/*
 * Draws printed pages with cairo, in inches, and writes them as pages of a PDF or as grey PNG
 * images. DrawPage lays down the printer dots first, then the text: letters are shown at once,
 * while line characters are gathered in StrokeRuns and stroked when the whole page has been read.
 * A PDF needs PdfOpen, then PdfAddPage for each page, then PdfClose, all sharing the surface and
 * output held in PdfPrintout. WritePagePng does a page on its own, drawing into an alpha image
 * that WriteRows turns into black on white.
 */
#include "output/page_render.h"

#include <cairo-pdf.h>
#include <cairo.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <vector>

#ifdef VOVOZ4_HAVE_PNG
#include <png.h>
#include <csetjmp>
#endif

#include "chart/box_chars.h"
#include "output/cairo_file.h"
#include "output/chart_font.h"
#include "platform/cp437.h"

namespace {

constexpr double kLineWidth = 0.0085;  // box-line strokes, inches (0.6 point)

// ----- the font -----

struct Fonts {
  cairo_font_face_t* regular = nullptr;
  cairo_font_face_t* bold = nullptr;
  double advance = 0.6;  // per em
  std::string error;
};

// The font is looked for on the first call only. A failure is kept as well: regular stays null and
// error holds the reason for later callers.
const Fonts& PrinterFonts() {
  static Fonts fonts = [] {
    Fonts f;
    ChartFont font;
    if (!FindChartFont(kChartFontFamily, &font, &f.error)) return f;
    f.regular = ChartFontFace(font.file);
    f.bold = font.boldFile.empty() ? nullptr : ChartFontFace(font.boldFile);
    // Without a bold face both pointers name the regular one, so bold text is still shown.
    if (!f.bold) f.bold = f.regular;
    f.advance = font.advance;
    return f;
  }();
  return fonts;
}

// ----- line characters -----

bool IsStroke(unsigned char c) { return (c >= 176 && c <= 223) || c == 249 || c == 250; }

// The straight strokes of a page's line characters, joined where they
// meet and stroked as one path at the end: a box edge becomes one line
// rather than two arms in every cell it crosses.
struct StrokeRuns {
  struct Run {
    double at, from, to;  // y of a horizontal run (x of a vertical one), and its extent
  };
  std::vector<Run> across, down;
  struct Dot {
    double y, x, r;
  };
  std::vector<Dot> dots;
  // The arms of a character run from its centre outwards, so the ends can come in falling order;
  // the joining in Stroke needs from <= to.
  void Horizontal(double y, double a, double b) { across.push_back({y, std::min(a, b), std::max(a, b)}); }
  void Vertical(double x, double a, double b) { down.push_back({x, std::min(a, b), std::max(a, b)}); }
  void Stroke(cairo_t* cr) {
    // Cells of one row or column meet at the same place to a millionth of
    // an inch: runs on one such line, in order, join where they touch.
    constexpr double kEps = 1e-6;
    // Rounding to a whole number makes positions that differ only by floating-point noise equal,
    // for the sorting and the joining alike.
    auto line = [](const Run& r) { return std::llround(r.at / kEps); };
    for (std::vector<Run>* runs : {&across, &down}) {
      std::sort(runs->begin(), runs->end(), [&](const Run& p, const Run& q) {
        return line(p) != line(q) ? line(p) < line(q) : p.from < q.from;
      });
      const bool horizontal = runs == &across;
      for (size_t i = 0; i < runs->size();) {
        Run r = (*runs)[i++];
        // Runs 0 to 0.1 and 0.1 to 0.2 on one line become 0 to 0.2. The max keeps the longer end
        // when the next run lies inside this one.
        while (i < runs->size() && line((*runs)[i]) == line(r) && (*runs)[i].from <= r.to + kEps)
          r.to = std::max(r.to, (*runs)[i++].to);
        if (horizontal) {
          cairo_move_to(cr, r.from, r.at);
          cairo_line_to(cr, r.to, r.at);
        } else {
          cairo_move_to(cr, r.at, r.from);
          cairo_line_to(cr, r.at, r.to);
        }
      }
    }
    // This uses the line width and butt caps set by DrawPage, so it comes before StrokeDots, which
    // sets its own inside a save and restore.
    cairo_stroke(cr);
    across.clear();
    down.clear();
    StrokeDots(cr);
  }
  // The dot characters: a row's run of evenly spaced dots of one size is
  // one dotted stroke (round dots one pitch apart), a lone dot a stroke of
  // no length; both draw the discs the characters show.
  void StrokeDots(cairo_t* cr) {
    constexpr double kEps = 1e-6;
    auto row = [](const Dot& d) { return std::llround(d.y / kEps); };
    // Sorting by row, then size, then x makes the dots that can share one dotted stroke
    // neighbours.
    std::sort(dots.begin(), dots.end(), [&](const Dot& p, const Dot& q) {
      return row(p) != row(q) ? row(p) < row(q) : p.r != q.r ? p.r < q.r : p.x < q.x;
    });
    cairo_save(cr);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    for (size_t i = 0; i < dots.size();) {
      const Dot first = dots[i++];
      size_t n = 1;
      double pitch = 0;
      auto sameRow = [&](const Dot& d) { return row(d) == row(first) && d.r == first.r; };
      // The first two dots set the pitch and the others must keep to it: of dots at 0.1, 0.2, 0.3
      // and 0.5 the first three form one stroke and the last is drawn alone. Two dots at the same
      // place give pitch 0, and each is drawn alone.
      if (i < dots.size() && sameRow(dots[i])) pitch = dots[i].x - first.x;
      while (pitch > kEps && i < dots.size() && sameRow(dots[i]) &&
             std::abs(dots[i].x - (first.x + pitch * static_cast<double>(n))) < kEps)
        ++i, ++n;
      cairo_set_line_width(cr, 2 * first.r);
      if (n > 1) {
        const double dash[] = {0, pitch};
        cairo_set_dash(cr, dash, 2, 0);
      } else {
        cairo_set_dash(cr, nullptr, 0, 0);
      }
      cairo_move_to(cr, first.x, first.y);
      // Past the last dot by half a pitch: that dot is drawn, no other.
      cairo_line_to(cr, n > 1 ? first.x + pitch * (static_cast<double>(n) - 0.5) : first.x, first.y);
      cairo_stroke(cr);
    }
    cairo_restore(cr);
    dots.clear();
  }
};

// One line character in the cell (x, y, w, h); its straight strokes go to
// `runs`.
void DrawStrokeChar(cairo_t* cr, unsigned char c, double x, double y, double w, double h, StrokeRuns& runs) {
  const double cx = x + w / 2, cy = y + h / 2;
  if (c == 249 || c == 250) {
    runs.dots.push_back({cy, cx, std::min(w, h) * (c == 249 ? 0.12 : 0.08)});
    return;
  }
  if (c >= 176 && c <= 178) {  // shades
    cairo_save(cr);
    // Characters 176, 177 and 178 give 25, 50 and 75 percent black. The restore brings back the
    // opaque black that everything else is drawn with.
    cairo_set_source_rgba(cr, 0, 0, 0, 0.25 * (c - 175));
    cairo_rectangle(cr, x, y, w, h);
    cairo_fill(cr);
    cairo_restore(cr);
    return;
  }
  // 219 keeps the whole cell. 249 and 250 would pass this test too, so the dots must have been
  // dealt with above.
  if (c >= 219) {  // full, lower, left, right and upper blocks
    double bx = x, by = y, bw = w, bh = h;
    if (c == 220) by = cy, bh = h / 2;
    if (c == 221) bw = w / 2;
    if (c == 222) bx = cx, bw = w / 2;
    if (c == 223) bh = h / 2;
    cairo_rectangle(cr, bx, by, bw, bh);
    cairo_fill(cr);
    return;
  }
  const BoxArms a = ArmsOf(c);
  const double d = std::min(w, h) * 0.16;  // half the gap of a double line
  const double half = kLineWidth / 2;
  // The kind is the number of parallel lines: 0 for no arm, 1 on the centre, 2 at d to either
  // side. An arm starts beyond the centre by half a line width, and by d more when double. So
  // corners close although the caps are butt, and opposite arms of the same kind overlap and join
  // into one run in Stroke.
  auto vertical = [&](int kind, double toY) {
    if (!kind) return;
    for (int k = 0; k < kind; ++k) {
      double lx = kind == 1 ? cx : cx + (k ? d : -d);
      runs.Vertical(lx, cy + (toY < cy ? half : -half) + (kind == 2 ? (toY < cy ? d : -d) : 0), toY);
    }
  };
  auto horizontal = [&](int kind, double toX) {
    if (!kind) return;
    for (int k = 0; k < kind; ++k) {
      double ly = kind == 1 ? cy : cy + (k ? d : -d);
      runs.Horizontal(ly, cx + (toX < cx ? half : -half) + (kind == 2 ? (toX < cx ? d : -d) : 0), toX);
    }
  };
  vertical(a.up, y);
  vertical(a.down, y + h);
  horizontal(a.left, x);
  horizontal(a.right, x + w);
}

// ----- text -----

void ShowLetters(cairo_t* cr, const PrintedText& t, size_t from, size_t to, double advance) {
  std::string utf8;
  for (size_t k = from; k < to; ++k) utf8 += Utf8(Cp437ToUnicode(static_cast<uint8_t>(t.text[k])));
  // The width of the em is chosen so that the font's advance fills one cell: a cell of 0.09 with
  // an advance of 0.6 per em gives 0.15. The height follows t.size alone, so narrow pitches give
  // narrow letters of full height.
  const double emX = t.advance / advance, emY = t.size;
  cairo_matrix_t m;
  cairo_matrix_init_scale(&m, emX, emY);
  cairo_set_font_matrix(cr, &m);
  // The letters' middle (half the cap height) on the cell's middle.
  const double baseline = t.y + t.height / 2 + emY * 0.73 / 2;
  // Counted from the start of the text, so blanks skipped before the first letter still take up
  // their cells.
  const double x0 = t.x + t.advance * from;
  cairo_scaled_font_t* sf = cairo_get_scaled_font(cr);
  cairo_glyph_t* glyphs = nullptr;
  cairo_text_cluster_t* clusters = nullptr;
  int nGlyphs = 0, nClusters = 0;
  cairo_text_cluster_flags_t flags;
  if (cairo_scaled_font_text_to_glyphs(sf, x0, baseline, utf8.data(), static_cast<int>(utf8.size()), &glyphs,
                                       &nGlyphs, &clusters, &nClusters, &flags) != CAIRO_STATUS_SUCCESS)
    return;
  // Every letter exactly in its cell, whatever the font's own advance.
  if (nGlyphs == static_cast<int>(to - from))
    for (int g = 0; g < nGlyphs; ++g) glyphs[g].x = x0 + t.advance * g;
  // Handing over the UTF-8 text and clusters with the glyphs lets a PDF keep the letters as text
  // that can be searched and copied. If the glyph count differed from the letter count, the
  // positions are still cairo's own.
  cairo_show_text_glyphs(cr, utf8.data(), static_cast<int>(utf8.size()), glyphs, nGlyphs, clusters, nClusters, flags);
  cairo_glyph_free(glyphs);
  cairo_text_cluster_free(clusters);
}

// Splits the text into line characters, drawn cell by cell, and the stretches between them, shown
// as letters without their outer blanks. For a line character, blank, A, B, blank, line character,
// ShowLetters gets cells 2 up to 4. Blanks between words stay, so a phrase remains one piece of
// text.
void DrawText(cairo_t* cr, const PrintedText& t, const Fonts& fonts, StrokeRuns& runs) {
  const size_t n = t.text.size();
  bool faceSet = false;
  for (size_t k = 0; k < n;) {
    unsigned char c = static_cast<unsigned char>(t.text[k]);
    if (IsStroke(c)) {
      DrawStrokeChar(cr, c, t.x + t.advance * k, t.y, t.advance, t.height, runs);
      ++k;
      continue;
    }
    size_t end = k;
    while (end < n && !IsStroke(static_cast<unsigned char>(t.text[end]))) ++end;
    size_t first = k;
    while (first < end && t.text[first] == ' ') ++first;
    size_t last = end;
    while (last > first && t.text[last - 1] == ' ') --last;
    // Without a font the letters are left out here, which is why PdfAddPage and WritePagePng first
    // ask NeedsFont and PrinterFontAvailable.
    if (first < last && fonts.regular) {
      if (!faceSet) cairo_set_font_face(cr, t.bold ? fonts.bold : fonts.regular), faceSet = true;
      ShowLetters(cr, t, first, last, fonts.advance);
    }
    k = end;
  }
}

// ----- dots -----

// The dot grid as a 1-bit mask at 216 pixels per inch.
cairo_surface_t* DotMask(const PrintedPage& page) {
  // The division rounds up and three pixels are added, because a dot covers three pixels from its
  // left edge on.
  const int w = (page.dotCols * kPngPixelsPerInch + kDotsPerInchX - 1) / kDotsPerInchX + 3;
  const int h = page.dotRows * kPngPixelsPerInch / kDotsPerInchY + 3;
  cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_A1, w, h);
  if (cairo_surface_status(s) != CAIRO_STATUS_SUCCESS) return s;
  // Cairo wants a flush before its pixels are touched directly and mark_dirty afterwards, or it
  // may work from an outdated copy.
  cairo_surface_flush(s);
  unsigned char* data = cairo_image_surface_get_data(s);
  const int stride = cairo_image_surface_get_stride(s);
  // A1 pixels fill 32-bit words from the least significant bit on
  // little-endian machines, from the most significant on big-endian ones.
  auto bit = [](int px) {
#if __BYTE_ORDER__ == __ORDER_BIG_ENDIAN__
    return 0x80000000u >> (px & 31);
#else
    return 1u << (px & 31);
#endif
  };
  // Each dot row once into a row of words (a dot is three pixels wide),
  // then that row into the three pixel rows the dots cover.
  const size_t words = static_cast<size_t>(stride) / 4;
  std::vector<uint32_t> line(words);
  for (int gy = 0; gy < page.dotRows; ++gy) {
    const auto first = page.dots.begin() + static_cast<std::ptrdiff_t>(static_cast<size_t>(gy) * page.dotStride);
    auto dot = std::find(first, first + page.dotCols, true);
    if (dot == first + page.dotCols) continue;
    std::fill(line.begin(), line.end(), 0u);
    for (; dot != first + page.dotCols; ++dot) {
      if (!*dot) continue;
      const int px = static_cast<int>(dot - first) * kPngPixelsPerInch / kDotsPerInchX;
      // The word is px / 32 and the bit the remainder: pixel 70 is bit 6 of word 2.
      for (int x = px; x < px + 3 && x < w; ++x) line[static_cast<size_t>(x) >> 5] |= bit(x);
    }
    const int py = gy * kPngPixelsPerInch / kDotsPerInchY;
    for (int y = py; y < py + 3 && y < h; ++y) {
      uint32_t* row = reinterpret_cast<uint32_t*>(data + static_cast<size_t>(y) * stride);
      // Combined with OR, so that a row of dots does not wipe out pixels of the row above where
      // the two overlap.
      for (size_t i = 0; i < words; ++i) row[i] |= line[i];
    }
  }
  cairo_surface_mark_dirty(s);
  return s;
}

// Draws the page in a context whose unit is the inch, on white.
void DrawPage(cairo_t* cr, const PrintedPage& page) {
  cairo_set_source_rgb(cr, 0, 0, 0);
  if (page.dotCount > 0) {
    CairoSurface mask(DotMask(page));
    cairo_save(cr);
    cairo_translate(cr, page.dotLeft, page.dotTop);
    // One mask pixel becomes 1/216 inch. The restore below returns to plain inches before the text
    // is drawn.
    cairo_scale(cr, 1.0 / kPngPixelsPerInch, 1.0 / kPngPixelsPerInch);
    CairoPattern pat(cairo_pattern_create_for_surface(mask.get()));
    // Nearest keeps the dots hard-edged instead of blurring them when the mask is scaled.
    cairo_pattern_set_filter(pat.get(), CAIRO_FILTER_NEAREST);
    cairo_mask(cr, pat.get());
    cairo_restore(cr);
  }
  cairo_set_line_width(cr, kLineWidth);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
  const Fonts& fonts = PrinterFonts();
  // One collection for the whole page, so that a box edge joins across text rows and not just
  // within one.
  StrokeRuns runs;
  for (const PrintedText& t : page.text) DrawText(cr, t, fonts, runs);
  runs.Stroke(cr);
}

// Blanks, line characters and dots are drawn without a font, so a page holding nothing else can be
// written even when no font is found.
bool NeedsFont(const PrintedPage& page) {
  for (const PrintedText& t : page.text)
    for (char c : t.text)
      if (c != ' ' && !IsStroke(static_cast<unsigned char>(c))) return true;
  return false;
}

}  // namespace

bool PrinterFontAvailable(std::string* err) {
  const Fonts& f = PrinterFonts();
  if (f.regular) return true;
  if (err) *err = f.error;
  return false;
}

// With fd 0 or more the output goes to that open descriptor, and path merely supplies a name for
// it; otherwise path is opened.
bool PdfOpen(PdfPrintout& pdf, const std::string& path, int fd, const std::string& title, std::string* err) {
  pdf.pages = 0;
  // An earlier surface goes first, because cairo may still write through pdf.out while destroying
  // it.
  pdf.surface.reset();
  if (fd >= 0) {
    pdf.out.OpenInPlace(fd, path.empty() || path == "-" ? "standard output" : path);
  } else if (!pdf.out.Open(path, err)) {
    return false;
  }
  // Cairo keeps the address of pdf.out for its callback, so the PdfPrintout must not move or go
  // away while the surface lives. The size is only a start; PdfAddPage sets that of each page.
  pdf.surface.reset(cairo_pdf_surface_create_for_stream(CairoFile::Sink, &pdf.out, 612, 792));
  cairo_surface_t* s = pdf.surface.get();
  if (cairo_surface_status(s) != CAIRO_STATUS_SUCCESS) {
    if (err) *err = std::string("cairo could not start a PDF: ") + cairo_status_to_string(cairo_surface_status(s));
    return false;
  }
  cairo_pdf_surface_set_metadata(s, CAIRO_PDF_METADATA_TITLE, title.c_str());
  cairo_pdf_surface_set_metadata(s, CAIRO_PDF_METADATA_CREATOR, "vovoz4-print");
  return true;
}

bool PdfAddPage(PdfPrintout& pdf, const PrintedPage& page, std::string* err) {
  cairo_surface_t* s = pdf.surface.get();
  if (NeedsFont(page) && !PrinterFontAvailable(err)) return false;
  // The size is in points and must be set before anything is drawn on the page: 8.5 by 11 inches
  // gives 612 by 792.
  cairo_pdf_surface_set_size(s, page.width * 72, page.length * 72);
  cairo_status_t st;
  {
    CairoContext cr(cairo_create(s));
    cairo_scale(cr.get(), 72, 72);
    DrawPage(cr.get(), page);
    cairo_show_page(cr.get());
    // A cairo context keeps its first error, so one look at the end covers all the drawing.
    st = cairo_status(cr.get());
  }
  // Counted before the checks, so PdfClose adds no blank page after a failed one.
  ++pdf.pages;
  // The file's error is looked at first, as it names the cause more closely than cairo's status
  // would.
  if (pdf.out.file.error) {
    if (err) *err = pdf.out.file.WriteError();
    return false;
  }
  if (st != CAIRO_STATUS_SUCCESS) {
    if (err) *err = std::string("cairo could not draw page ") + std::to_string(page.number) + ": " +
                    cairo_status_to_string(st);
    return false;
  }
  return true;
}

// Returns false without a message when no surface is open, as on a second call.
bool PdfClose(PdfPrintout& pdf, const std::string& subject, std::string* err) {
  cairo_surface_t* s = pdf.surface.get();
  if (!s) return false;
  // A printout without pages gets one blank page.
  if (pdf.pages == 0 && cairo_surface_status(s) == CAIRO_STATUS_SUCCESS) {
    CairoContext cr(cairo_create(s));
    cairo_show_page(cr.get());
  }
  // The subject has to be set before Finish, since a finished surface takes no more changes.
  if (!subject.empty()) cairo_pdf_surface_set_metadata(s, CAIRO_PDF_METADATA_SUBJECT, subject.c_str());
  std::string why;
  const bool ok = pdf.out.Finish(s, &why);
  pdf.surface.reset();
  if (!ok && err) *err = why;
  return ok;
}

// The index i counts from 0 and the name from 1: "a/chart.png" with i = 1 of 3 gives
// "a/chart-2.png". A dot in a directory name is no extension, so "out.d/chart" with i = 0 gives
// "out.d/chart-1". A single page keeps the name as it is.
std::string PageFileName(const std::string& name, int i, int n) {
  if (n <= 1) return name;
  size_t slash = name.find_last_of('/');
  size_t dot = name.find_last_of('.');
  if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) dot = name.size();
  return name.substr(0, dot) + "-" + std::to_string(i + 1) + name.substr(dot);
}

#ifdef VOVOZ4_HAVE_PNG
namespace {

struct PngWriter {
  png_structp png = nullptr;
  png_infop info = nullptr;
  ~PngWriter() {
    if (png) png_destroy_write_struct(&png, info ? &info : nullptr);
  }
};

// The callback has no result to return; WritePagePng looks at file.error once WriteRows is done.
void PngWrite(png_structp png, png_bytep data, png_size_t length) {
  static_cast<OutputFile*>(png_get_io_ptr(png))->Write(data, length);
}

// Empty but needed: given a null flush function, libpng would use its own, which takes the io
// pointer for a FILE.
void PngFlush(png_structp) {}

// libpng reports errors by longjmp; nothing with a destructor is created
// between setjmp and the end of this function. Ink (alpha) becomes black
// on white.
bool WriteRows(PngWriter& out, OutputFile& file, int w, int h, const unsigned char* data, int stride, png_byte* row) {
  // An error in a libpng call below jumps back to here with a non-zero value and ends as false.
  if (setjmp(png_jmpbuf(out.png))) return false;
  png_set_write_fn(out.png, &file, PngWrite, PngFlush);
  png_set_IHDR(out.png, out.info, w, h, 8, PNG_COLOR_TYPE_GRAY, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
               PNG_FILTER_TYPE_DEFAULT);
  // 216 / 0.0254 is 8503.9 pixels per metre, rounded to 8504.
  png_set_pHYs(out.png, out.info, 8504, 8504, PNG_RESOLUTION_METER);  // 216 per inch
  // Pages are mostly white: fast compression loses little here.
  png_set_compression_level(out.png, 2);
  // The up filter turns a row equal to the one above into zeros, which pack well.
  png_set_filter(out.png, 0, PNG_FILTER_NONE | PNG_FILTER_UP);
  png_write_info(out.png, out.info);
  for (int y = 0; y < h; ++y) {
    const unsigned char* src = data + static_cast<size_t>(y) * stride;
    // Alpha 0 becomes 255, white; 255 becomes 0, black; a soft edge of 64 becomes 191. The stride,
    // not w, leads to the next row, as cairo may pad rows.
    for (int x = 0; x < w; ++x) row[x] = static_cast<png_byte>(255 - src[x]);
    png_write_row(out.png, row);
  }
  png_write_end(out.png, nullptr);
  return true;
}

}  // namespace

bool WritePagePng(const PrintedPage& page, OutputFile& file, std::string* err) {
  if (NeedsFont(page) && !PrinterFontAvailable(err)) return false;
  // A page of 8.5 by 11 inches becomes 1836 by 2376 pixels.
  const int w = static_cast<int>(std::lround(page.width * kPngPixelsPerInch));
  const int h = static_cast<int>(std::lround(page.length * kPngPixelsPerInch));
  // The ink is black throughout, so one byte of coverage per pixel holds the whole picture.
  CairoSurface s(cairo_image_surface_create(CAIRO_FORMAT_A8, w, h));
  if (cairo_surface_status(s.get()) != CAIRO_STATUS_SUCCESS) {
    if (err) *err = "no memory for a page image of " + std::to_string(w) + " x " + std::to_string(h);
    return false;
  }
  {
    CairoContext cr(cairo_create(s.get()));
    cairo_scale(cr.get(), kPngPixelsPerInch, kPngPixelsPerInch);
    DrawPage(cr.get(), page);
  }
  cairo_surface_flush(s.get());
  PngWriter out;
  out.png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  if (out.png) out.info = png_create_info_struct(out.png);
  // The row buffer and the PngWriter live here and not in WriteRows, so a longjmp skips no
  // destructor and both are released on every return.
  std::vector<png_byte> row(static_cast<size_t>(w));
  if (!out.png || !out.info) {
    if (err) *err = "libpng could not start";
    return false;
  }
  if (!WriteRows(out, file, w, h, cairo_image_surface_get_data(s.get()), cairo_image_surface_get_stride(s.get()),
                 row.data()) ||
      file.error) {
    if (err) *err = file.error ? file.WriteError() : "libpng could not write " + file.path;
    return false;
  }
  return true;
}

bool WritePagePng(const PrintedPage& page, const std::string& path, std::string* err) {
  OutputFile file;
  // Commit is reached only when the page was written in full.
  return file.Open(path, err) && WritePagePng(page, file, err) && file.Commit(err);
}
#else
bool WritePagePng(const PrintedPage&, OutputFile& file, std::string* err) {
  if (err) *err = "this build has no PNG support (libpng was not found); cannot write " + file.path;
  return false;
}

// Opens no file; the path is set just for the message.
bool WritePagePng(const PrintedPage& page, const std::string& path, std::string* err) {
  OutputFile file;
  file.path = path;
  return WritePagePng(page, file, err);
}
#endif
