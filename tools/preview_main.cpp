// vovoz4-preview FILE [-o page.png] [--auto-lf] [--paper-length INCHES]
// Renders a printer stream (the regular, HP landscape and sideways prints)
// to one PNG per page.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "data/protected_files.h"
#include "platform/cp437.h"
#include "tools/page_render.h"
#include "tools/printer_stream.h"

namespace {

void Usage(FILE* to) {
  std::fprintf(to,
               "usage: vovoz4-preview FILE [-o page.png] [--auto-lf] [--paper-length INCHES]\n"
               "  Renders what a printer prints from FILE: Epson FX / IBM text and bit images\n"
               "  (the regular and sideways prints) and HP PCL text (the landscape print).\n"
               "  One PNG per page at 216 pixels per inch: page.png for a single page,\n"
               "  page-1.png, page-2.png ... for several. A page ends at a form feed or at\n"
               "  the paper's length: 11 inches of continuous paper for Epson streams\n"
               "  (ESC \"C\" in the stream sets up to 22), the selected paper for PCL\n"
               "  (letter, 8.5 inches long in landscape). Pages without a mark are left out.\n"
               "  --auto-lf              a carriage return also feeds the paper (printer switch)\n"
               "  --paper-length INCHES  continuous paper of another length (1 to 100)\n");
}

}  // namespace

int main(int argc, char** argv) {
  std::string input, output = "preview.png";
  PrinterSettings settings;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    if (a == "-o" && i + 1 < argc) {
      output = argv[++i];
    } else if (a == "--auto-lf") {
      settings.autoLineFeed = true;
    } else if (a == "--paper-length" && i + 1 < argc) {
      char* end = nullptr;
      settings.paperLength = std::strtod(argv[++i], &end);
      if (!end || *end || !(settings.paperLength >= 1 && settings.paperLength <= 100)) {
        std::fprintf(stderr, "vovoz4-preview: the paper length is 1 to 100 inches\n");
        return 2;
      }
    } else if (a == "-h" || a == "--help") {
      Usage(stdout);
      return 0;
    } else if (!a.empty() && a[0] != '-' && input.empty()) {
      input = a;
    } else {
      Usage(stderr);
      return 2;
    }
  }
  if (input.empty()) {
    Usage(stderr);
    return 2;
  }
  std::string bytes, err;
  if (!ReadPrinterStream(input, &bytes, &err)) {
    std::fprintf(stderr, "vovoz4-preview: %s\n", Utf8ForTerminal(err).c_str());
    return 1;
  }
  // A first pass counts the pages, so that a single page keeps the name as
  // given; the second draws each page as it leaves the printer.
  const int n = InterpretPrinterStream(bytes, settings, [](const PrintedPage&) { return true; }).pages;
  int i = 0;
  StreamSummary r = InterpretPrinterStream(bytes, settings, [&](const PrintedPage& page) {
    std::string name = PageFileName(output, i++, n);
    // Never over a data file of the current folder or a settings file.
    std::string why = ProtectedFileReason(Utf8ToCp437(name), "");
    if (!why.empty()) {
      err = name + " cannot be used: " + why;
      return false;
    }
    if (!WritePagePng(page, name, &err)) return false;
    std::printf("%s: %.2f x %.2f inches, %zu text runs, %ld dots\n", Utf8ForTerminal(name).c_str(), page.width, page.length,
                page.text.size(), page.dotCount);
    return true;
  });
  std::printf("%zu bytes read, %ld characters and %ld bit-image columns printed\n", bytes.size(), r.characters,
              r.bitImageColumns);
  std::printf("%s\n", SkippedSummary(r).c_str());
  if (r.stopped) {
    std::fprintf(stderr, "vovoz4-preview: %s\n", Utf8ForTerminal(err).c_str());
    return 1;
  }
  if (r.blankPages > 0) std::printf("%d page(s) without a mark not written\n", r.blankPages);
  if (r.pages == 0) std::printf("no page carries a mark; nothing written\n");
  return 0;
}
