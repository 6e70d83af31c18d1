/*
 * Turns a printer byte stream into page bitmaps in one forward pass, and writes such a bitmap as a
 * grey PNG. RenderPrinterStream tracks the head position and line spacing; bit-image bytes set
 * dots in a growing PageBuilder, which Finish copies into a fixed-size PreviewPage at a form feed
 * or the end of the stream, if it holds dots. Input that is not drawn is tallied by kind for
 * SkippedSummary. WritePreviewPng prepares the file, libpng and a row buffer, then WriteRows
 * stretches columns by 1.8 and keeps rows one to one.
 */
#include "tools/preview.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>

#ifdef VOVOZ4_HAVE_PNG
#include <png.h>
#include <csetjmp>
#endif

namespace {

constexpr int kPinStep = 3;          // pins are 1/72 inch = 3 grid rows apart
constexpr int kCharAdvance = 12;     // 1/10 inch in grid columns
constexpr int kSixthInch = 36;       // ESC "2" in 1/216 inch

// A page being printed: rows grow as dots arrive.
struct PageBuilder {
  // Rows differ in length: each reaches just to its rightmost dot, and rows without dots stay
  // empty.
  std::vector<std::vector<bool>> rows;
  // Counts distinct grid positions, so overprinting adds nothing; zero at the end of a page means
  // the page is not kept.
  long dots = 0;
  int maxX = -1;
  int headY = 0;  // the furthest the paper moved on this page

  // x and y must not be negative. The interpreter ensures this, as it moves the head right, down
  // or back to 0.
  void Set(int x, int y) {
    if (y >= static_cast<int>(rows.size())) rows.resize(y + 1);
    std::vector<bool>& row = rows[y];
    if (x >= static_cast<int>(row.size())) row.resize(x + 1, false);
    if (!row[x]) ++dots;
    row[x] = true;
    maxX = std::max(maxX, x);
  }
};

PreviewPage Finish(const PageBuilder& b, const PreviewOptions& o) {
  PreviewPage page;
  page.width = std::max(b.maxX + 1, o.minWidthInches * kPreviewDpiX);
  // Paper fed past the last dot still counts as height: an image at row 0 whose lowest pin is row
  // 21 needs 22 rows, but a following feed of 24 makes the page 25 rows high.
  page.height = std::max(static_cast<int>(b.rows.size()), b.headY + 1);
  page.dots.assign(static_cast<size_t>(page.width) * page.height, false);
  for (size_t y = 0; y < b.rows.size(); ++y)
    for (size_t x = 0; x < b.rows[y].size(); ++x)
      if (b.rows[y][x]) page.dots[y * page.width + x] = true;
  return page;
}

std::string EscName(unsigned char c) {
  if (c > 32 && c < 127) return std::string("ESC \"") + static_cast<char>(c) + "\"";
  return "ESC " + std::to_string(c);
}

// ESC commands this preview does not draw but whose one parameter byte it
// must step over.
bool HasOneParameter(unsigned char c) { return std::strchr("!-ACJNQRSUWlxtkprsa", c) != nullptr && c != 0; }

}  // namespace

PreviewResult RenderPrinterStream(std::string_view s, const PreviewOptions& o) {
  PreviewResult result;
  PageBuilder page;
  int x = 0, y = 0, spacing = kSixthInch;
  const size_t n = s.size();
  // The cast keeps bytes from 128 up positive where char is signed; counts and pin masks depend on
  // it.
  auto byte = [&](size_t i) { return static_cast<unsigned char>(s[i]); };
  auto feed = [&](int units) {
    y += units;
    page.headY = std::max(page.headY, y);
  };
  // Resets the head and the page but not the spacing, which carries over to the next page.
  auto endPage = [&]() {
    if (page.dots > 0) result.pages.push_back(Finish(page, o));
    else ++result.emptyPages;
    page = PageBuilder{};
    x = 0, y = 0;
  };

  size_t i = 0;
  while (i < n) {
    unsigned char c = byte(i++);
    if (c == 27) {
      if (i >= n) {
        ++result.skipped["incomplete ESC sequence"];
        break;
      }
      unsigned char cmd = byte(i++);
      if (cmd == 'K' || cmd == 'L') {
        if (i + 2 > n) {
          ++result.skipped["incomplete ESC sequence"];
          break;
        }
        // The count comes low byte first: 44, 1 means 44 + 256 = 300 columns, which ESC "K"
        // spreads over 600 grid columns, or 5 inches.
        size_t count = byte(i) + 256u * byte(i + 1);
        i += 2;
        int step = cmd == 'K' ? 2 : 1;
        // A stream cut off inside the data still gets its remaining columns drawn. The check above
        // keeps i <= n, so n - i cannot wrap.
        size_t avail = std::min(count, n - i);
        // x advances for blank columns too and keeps its value afterwards, so the next image on
        // the line continues to the right.
        for (size_t k = 0; k < avail; ++k, x += step) {
          unsigned char v = byte(i + k);
          // Bit 7 lands on row y and bit 0 on row y + 21, so 0x81 sets just those two rows.
          for (int pin = 0; pin < 8; ++pin)
            if (v & (0x80 >> pin)) page.Set(x, y + kPinStep * pin);
        }
        result.bitImageColumns += static_cast<long>(avail);
        i += avail;
        if (avail < count) ++result.skipped["truncated bit image"];
      } else if (cmd == '3') {
        if (i >= n) {
          ++result.skipped["incomplete ESC sequence"];
          break;
        }
        // With 24, the next line feed moves 8 pins x 3 rows, so image bands join without a gap; 0
        // makes a feed stay on the same row.
        spacing = byte(i++);
      } else if (cmd == '2') {
        spacing = kSixthInch;
      } else if (cmd == '*' || cmd == '^' || cmd == 'Y' || cmd == 'Z') {
        // Bit images this program never sends: their data is stepped over.
        size_t head = (cmd == '*' || cmd == '^') ? 3 : 2;
        if (i + head > n) {
          ++result.skipped["incomplete ESC sequence"];
          break;
        }
        // The count is the last two bytes of the head; the three-byte form has a mode byte before
        // it.
        size_t count = byte(i + head - 2) + 256u * byte(i + head - 1);
        // ESC "^" sends two bytes per column for its nine pins, so a count of 10 covers 20 bytes.
        if (cmd == '^') count *= 2;
        i = std::min(n, i + head + count);
        ++result.skipped[EscName(cmd)];
      } else {
        // Left in the stream, the parameter would be read as text or as a control code, and a
        // value of 12 would end the page.
        if (HasOneParameter(cmd) && i < n) ++i;
        ++result.skipped[EscName(cmd)];
      }
    } else if (c == 13) {
      x = 0;
      // With this option on, a CR LF pair feeds twice.
      if (o.autoLineFeed) feed(spacing);
    } else if (c == 10) {
      x = 0;
      feed(spacing);
    } else if (c == 12) {
      endPage();
    } else if (c == 32) {
      x += kCharAdvance;
    } else if (c < 32 || c == 127) {
      ++result.skipped["control byte " + std::to_string(c)];
    } else {
      x += kCharAdvance;
      ++result.skipped["text characters"];
    }
  }
  // Keeps a last page that has no form feed. An empty remainder is not counted in emptyPages, so a
  // closing form feed adds no extra page.
  if (page.dots > 0) result.pages.push_back(Finish(page, o));
  return result;
}

std::string PreviewPageName(const std::string& name, int i, int n) {
  if (n <= 1) return name;
  size_t slash = name.find_last_of('/');
  size_t dot = name.find_last_of('.');
  // A dot before the last slash belongs to a folder, so "out.d/page" becomes "out.d/page-1".
  if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) dot = name.size();
  return name.substr(0, dot) + "-" + std::to_string(i + 1) + name.substr(dot);
}

std::string SkippedSummary(const PreviewResult& r) {
  std::string s;
  for (const auto& [kind, count] : r.skipped) {
    if (!s.empty()) s += ", ";
    s += std::to_string(count) + " " + kind;
  }
  return s.empty() ? "nothing" : s;
}

#ifdef VOVOZ4_HAVE_PNG
namespace {

// Grid column x to the pixel column of a 216-per-inch image (x * 1.8).
int PixelX(int x) { return (x * 9 + 2) / 5; }

// Owned by the caller of WriteRows, so a longjmp out of libpng does not pass over its destructor,
// and early returns clean up too.
struct PngFile {
  FILE* f = nullptr;
  png_structp png = nullptr;
  png_infop info = nullptr;
  ~PngFile() {
    if (png) png_destroy_write_struct(&png, info ? &info : nullptr);
    if (f) std::fclose(f);
  }
};

// libpng reports errors by longjmp; nothing with a destructor is created
// between setjmp and the end of this function.
bool WriteRows(PngFile& out, int w, int h, const PreviewPage& page, std::vector<png_byte>& row) {
  if (setjmp(png_jmpbuf(out.png))) return false;
  png_init_io(out.png, out.f);
  png_set_IHDR(out.png, out.info, w, h, 8, PNG_COLOR_TYPE_GRAY, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  // 216 / 0.0254 m is 8503.9, rounded to 8504 pixels per metre.
  png_set_pHYs(out.png, out.info, 8504, 8504, PNG_RESOLUTION_METER);  // 216 per inch
  png_write_info(out.png, out.info);
  for (int py = 0; py < h; ++py) {
    // The buffer is reused, so the previous row's black must be cleared to white first.
    std::fill(row.begin(), row.end(), 255);
    // A dot at grid row y covers pixel rows y..y+2 and pixel columns
    // PixelX(x)..PixelX(x)+2.
    for (int gy = py - 2; gy <= py; ++gy) {
      if (gy < 0 || gy >= page.height) continue;
      const size_t base = static_cast<size_t>(gy) * page.width;
      for (int gx = 0; gx < page.width; ++gx) {
        if (!page.dots[base + gx]) continue;
        int px = PixelX(gx);
        for (int k = 0; k < 3 && px + k < w; ++k) row[px + k] = 0;
      }
    }
    png_write_row(out.png, row.data());
  }
  png_write_end(out.png, nullptr);
  return true;
}

}  // namespace

bool WritePreviewPng(const PreviewPage& page, const std::string& path, std::string* err) {
  PngFile out;
  out.f = std::fopen(path.c_str(), "wb");
  if (!out.f) {
    if (err) *err = "cannot create " + path + ": " + std::strerror(errno);
    return false;
  }
  out.png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  if (out.png) out.info = png_create_info_struct(out.png);
  if (!out.png || !out.info) {
    if (err) *err = "libpng could not start";
    return false;
  }
  // Leaves room for the 3-pixel square of the last column: 960 columns give PixelX(959) + 3 = 1726
  // + 3 = 1729 pixels. The lower bound of 1 keeps an empty page from giving a negative column.
  int w = PixelX(std::max(page.width, 1) - 1) + 3;
  int h = std::max(page.height, 1) + 2;
  std::vector<png_byte> row(w);
  if (!WriteRows(out, w, h, page, row)) {
    if (err) *err = "libpng could not write " + path;
    return false;
  }
  // Buffered bytes may reach the disk only now, so a full disk can first show up here.
  if (std::fflush(out.f) != 0) {
    if (err) *err = "cannot write " + path + ": " + std::strerror(errno);
    return false;
  }
  return true;
}
#else
bool WritePreviewPng(const PreviewPage&, const std::string& path, std::string* err) {
  if (err) *err = "this build has no PNG support (libpng was not found); cannot write " + path;
  return false;
}
#endif
