// The printer-stream interpreter shared by vovoz4-preview and vovoz4-print:
// the bytes the program sends to a printer port become pages of paper,
// each handed to a sink as soon as it leaves the printer, so memory stays
// that of one page whatever the stream's length.
//
// Two printer languages are understood, told apart by their commands:
//
// * Epson FX / IBM ProPrinter (the regular print and the sideways bit
//   images): text in code page 437 at 10, 12, 15 or 17.1 characters per
//   inch (ESC "P", ESC "M", ESC "g", SI / DC2, ESC "!"), double width
//   (ESC "W", SO / DC4), bold (ESC "E"/"F", ESC "G"/"H"); line spacing
//   ESC "0", "1", "2", "3" n, "A" n and the immediate feed ESC "J" n; CR,
//   LF (which also returns the carriage, as Epson printers do), FF, VT, HT,
//   BS; the page length ESC "C"; the left margin ESC "l"; bit images ESC
//   "K", "L", "Y", "Z" and ESC "*" (8-pin densities), bit 7 on the top pin,
//   pins 1/72 inch apart.
// * HP PCL (the landscape print): orientation, page size, lines per inch,
//   VMI, HMI, pitch, stroke weight, top margin, text length, cursor
//   positioning and reset; text at the selected pitch and line spacing.
//
// Everything else is skipped and counted by kind, never fatal: unknown ESC
// sequences (their parameter bytes, and the data of the bit-image and
// download commands, are stepped over whole), stray control bytes, text
// that runs past the right edge of the paper.
//
// Paper: Epson pages are continuous forms 11 inches long (ESC "C" sets
// 1 to 22 inches, PrinterSettings::paperLength another default) and
// 8.5 inches wide, or 14.875 inches (a wide carriage, print line 13.6
// inches) when anything is printed past the 8-inch print line. PCL pages
// are the selected paper (letter unless ESC &l#A says otherwise) in the
// selected orientation. A page ends at a form feed or when the paper has
// moved past its length, as a printer's would.
#pragma once

#include <cstdint>
#include <cstdio>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

// The grid bit-image dots are placed on: 240 columns per inch (ESC "Z"
// density; ESC "L" falls on every second column, ESC "K" on every fourth)
// and 216 rows per inch (the finest line feed; pins are 3 rows apart).
constexpr int kDotsPerInchX = 240;
constexpr int kDotsPerInchY = 216;

// Characters printed one after another on a line with the same look.
struct PrintedText {
  double x = 0, y = 0;     // inches from the paper's left and top edges to the first cell's top-left
  double advance = 0.1;    // inches per character
  double height = 1 / 6.0; // the line spacing when printed: the cell's height in inches
  double size = 1 / 6.0;   // the letters' nominal height in inches (the 10-pitch cell)
  bool bold = false;
  std::string text;        // code page 437
};

struct PrintedPage {
  int number = 0;                     // 1-based, counting blank pages too
  double width = 8.5, length = 11;    // the paper, in inches
  double dotLeft = 0.25, dotTop = 0;  // where dot column 0 and row 0 lie on the paper, inches
  int dotCols = 0, dotRows = 0;       // size of the dot grid; 0 x 0 when no dot was printed
  int dotStride = 0;                  // dots from one row's start to the next (at least dotCols)
  std::vector<bool> dots;             // row-major, dotStride x dotRows; a dot covers 1/72 inch from its corner
  long dotCount = 0;
  std::vector<PrintedText> text;

  bool Dot(int x, int y) const {
    return x >= 0 && y >= 0 && x < dotCols && y < dotRows && dots[static_cast<size_t>(y) * dotStride + x];
  }
  bool Blank() const { return dotCount == 0 && text.empty(); }
};

struct PrinterSettings {
  bool autoLineFeed = false;  // CR also feeds the paper (the printer's auto-LF switch)
  double paperLength = 11;    // inches, for Epson continuous forms (1 to 100)
};

// A paper length as typed ("60", "8.5"): false unless it is a number of
// inches from 1 to 100.
bool ReadPaperLength(const std::string& text, double* inches);

struct StreamSummary {
  long long bytes = 0;  // bytes read
  int pages = 0;       // pages handed to the sink
  int blankPages = 0;  // pages that left the printer without a mark, not handed on
  long characters = 0;       // text characters printed
  long bitImageColumns = 0;  // bit-image columns printed
  long skippedBytes = 0;     // bytes of the stream not understood or not printable
  std::map<std::string, long> skipped;  // occurrences by kind ("ESC \"@\"", "control byte 1" ...)
  bool pcl = false;          // the stream spoke PCL
  bool stopped = false;      // the sink asked to stop
};

// Receives each page with a mark on it; returning false stops the stream.
using PageSink = std::function<bool(const PrintedPage&)>;

// Where the bytes come from: reads up to n bytes into buf and returns how
// many, 0 at the end. The stream is read as it is interpreted, a block at
// a time, and interpreted once.
using StreamSource = std::function<size_t(char* buf, size_t n)>;

// Bytes in memory as a source, at most step bytes a read.
StreamSource MemorySource(std::string_view bytes, size_t step = SIZE_MAX);

StreamSummary InterpretPrinterStream(const StreamSource& source, const PrinterSettings& settings,
                                     const PageSink& sink);
StreamSummary InterpretPrinterStream(std::string_view bytes, const PrinterSettings& settings, const PageSink& sink);

// All pages of a (small) stream at once.
std::vector<PrintedPage> PrintedPages(std::string_view bytes, const PrinterSettings& settings = {},
                                      StreamSummary* summary = nullptr);

// "12 bytes skipped: 2 ESC \"@\", 10 control byte 1" or "nothing skipped".
std::string SkippedSummary(const StreamSummary& s);

// A stream file as a source: the file at path, or standard input when path
// is empty or "-".
struct PrinterStreamFile {
  FILE* f = nullptr;
  std::string name;  // for messages
  int error = 0;     // errno of a failed read (the stream then ends)

  PrinterStreamFile() = default;
  ~PrinterStreamFile();
  PrinterStreamFile(const PrinterStreamFile&) = delete;
  PrinterStreamFile& operator=(const PrinterStreamFile&) = delete;
  // False with "cannot read PATH: WHY".
  bool Open(const std::string& path, std::string* err);
  size_t Read(char* buf, size_t n);
  std::string ReadError() const;
};
