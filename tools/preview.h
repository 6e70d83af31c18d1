// A preview of what an Epson FX-compatible 9-pin printer prints from a
// byte stream, such as the sideways graphics printout: the bit images are
// laid out on a dot grid, one bitmap per page, which can be written as PNG.
//
// Understood: ESC "K" n1 n2 data (60 dots per inch) and ESC "L" n1 n2 data
// (120 dots per inch) bit images, bit 7 on the top pin, pins 1/72 inch
// apart; ESC "3" n (line spacing n/216 inch); ESC "2" (1/6 inch); CR (back
// to the left edge); LF (paper feed by the line spacing, and back to the left
// edge as Epson printers do); FF (a new page); blanks (1/10 inch each).
// Everything else is skipped and counted: text characters (which still move
// the head by 1/10 inch, as they would on paper), other control bytes and
// other ESC sequences (with the data of the bit-image commands ESC "*",
// "Y", "Z" and "^" skipped whole).
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

// Dot grid of the preview: 120 columns and 216 rows per inch, so that a
// 60-dpi dot falls on every second column, a 120-dpi dot on every column
// and the pins (3/216 inch apart) and every line spacing on whole rows.
constexpr int kPreviewDpiX = 120;
constexpr int kPreviewDpiY = 216;

struct PreviewPage {
  int width = 0, height = 0;  // in grid columns and rows
  std::vector<bool> dots;     // row-major, width x height; true where a dot's centre lies
  bool At(int x, int y) const {
    return x >= 0 && y >= 0 && x < width && y < height && dots[static_cast<size_t>(y) * width + x];
  }
};

struct PreviewOptions {
  bool autoLineFeed = false;  // CR also feeds the paper (the printer's auto-LF switch)
  int minWidthInches = 8;     // page images are at least this wide
};

struct PreviewResult {
  std::vector<PreviewPage> pages;     // pages that carry at least one dot
  int emptyPages = 0;                 // pages between form feeds without a dot, not kept
  std::map<std::string, long> skipped;  // what was skipped, by kind ("text characters", "ESC \"@\"" ...)
  long bitImageColumns = 0;           // columns of ESC "K" / ESC "L" data drawn
};

// Lays out a printer stream on pages of dots.
PreviewResult RenderPrinterStream(std::string_view bytes, const PreviewOptions& options = {});

// The file name of page i (0-based) of n: the name itself when n is 1,
// otherwise "-1", "-2", ... before the extension (page.png -> page-1.png).
std::string PreviewPageName(const std::string& name, int i, int n);

// Writes a page as an 8-bit grey PNG with square pixels at 216 per inch,
// each dot a filled square of 3 x 3 pixels (1/72 inch, the pin's size).
// False with a reason in *err when it cannot (or when built without libpng).
bool WritePreviewPng(const PreviewPage& page, const std::string& path, std::string* err);

// "12 text characters, 1 ESC \"@\"" or "nothing".
std::string SkippedSummary(const PreviewResult& r);
