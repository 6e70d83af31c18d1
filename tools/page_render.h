// The back ends of the printer-stream interpreter: printed pages drawn with
// cairo, as the pages of a PDF file (vovoz4-print) or as PNG images
// (vovoz4-preview). Both draw a page the same way:
//
// * text in a monospaced font that has every code page 437 character
//   (the chart font, output/chart_font.h, and its bold face), each letter
//   in its cell at the printed pitch, as real text (Unicode) in the PDF;
// * the line characters (single and double box lines) as strokes from the
//   cell's centre to its edges, so neighbouring cells join exactly; the
//   block and shade characters as filled cells, the couple dots (code 249,
//   250) as small filled dots;
// * bit-image dots as one 1-bit image of the page's dot grid at 216 pixels
//   per inch, each dot a square of 1/72 inch (the pin), drawn without
//   smoothing.
#pragma once

#include <cstdio>
#include <string>

#include "tools/printer_stream.h"

// Pixels per inch of the PNG pages.
constexpr int kPngPixelsPerInch = 216;

// A PDF file being written, one page per printed page.
struct PdfPrintout {
  FILE* file = nullptr;
  void* surface = nullptr;  // cairo_surface_t
  std::string path;
  int error = 0;            // errno of the first failed write
  int pages = 0;
};

// Creates the file (path "-" or empty: the already open file f).
bool PdfOpen(PdfPrintout& pdf, const std::string& path, FILE* f, const std::string& title, std::string* err);
bool PdfAddPage(PdfPrintout& pdf, const PrintedPage& page, std::string* err);
// Writes the rest of the file and closes it; a file without pages gets one
// blank page. subject goes into the document's information (the summary).
bool PdfClose(PdfPrintout& pdf, const std::string& subject, std::string* err);

// Writes a page as an 8-bit grey PNG at kPngPixelsPerInch, paper-sized.
bool WritePagePng(const PrintedPage& page, const std::string& path, std::string* err);

// The file name of page i (0-based) of n: the name itself when n is 1,
// otherwise "-1", "-2", ... before the extension (page.png -> page-1.png).
std::string PageFileName(const std::string& name, int i, int n);

// Checks that the text font is there; false with a message naming the
// package to install.
bool PrinterFontAvailable(std::string* err);
