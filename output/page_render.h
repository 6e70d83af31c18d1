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

#include <string>

#include "output/cairo_file.h"
#include "output/printer_stream.h"

// Pixels per inch of the PNG pages.
constexpr int kPngPixelsPerInch = 216;

// A PDF file being written, one page per printed page, through the output
// rule (the file appears complete under its name at PdfClose, or not at all).
struct PdfPrintout {
  CairoFile out;
  CairoSurface surface;
  int pages = 0;
};

// Creates the file; with fd >= 0 writes to that descriptor in place
// (standard output, lp's temporary file), path naming it in messages.
bool PdfOpen(PdfPrintout& pdf, const std::string& path, int fd, const std::string& title, std::string* err);
bool PdfAddPage(PdfPrintout& pdf, const PrintedPage& page, std::string* err);
// Writes the rest of the file and closes it; a file without pages gets one
// blank page. subject goes into the document's information (the summary).
bool PdfClose(PdfPrintout& pdf, const std::string& subject, std::string* err);

// Writes a page as an 8-bit grey PNG at kPngPixelsPerInch, paper-sized,
// into an output file (not committed), or as the whole file path.
bool WritePagePng(const PrintedPage& page, OutputFile& file, std::string* err);
bool WritePagePng(const PrintedPage& page, const std::string& path, std::string* err);

// The file name of page i (0-based) of n: the name itself when n is 1,
// otherwise "-1", "-2", ... before the extension (page.png -> page-1.png).
std::string PageFileName(const std::string& name, int i, int n);

// Checks that the text font is there; false with a message naming the
// package to install.
bool PrinterFontAvailable(std::string* err);
