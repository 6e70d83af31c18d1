// vovoz4-preview FILE [-o page.png] [--auto-lf]
// Renders a printer stream (an Epson FX-compatible 9-pin printer's bit
// images and line spacing) to one PNG per page.
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>

#include "data/protected_files.h"
#include "platform/cp437.h"
#include "tools/preview.h"

namespace {

void Usage() {
  std::fprintf(stderr,
               "usage: vovoz4-preview FILE [-o page.png] [--auto-lf]\n"
               "  Renders what an Epson FX-compatible 9-pin printer prints from FILE.\n"
               "  One PNG per page at 216 pixels per inch: page.png for a single page,\n"
               "  page-1.png, page-2.png ... when the stream holds several form feeds.\n"
               "  --auto-lf  a carriage return also feeds the paper (printer switch)\n");
}

}  // namespace

int main(int argc, char** argv) {
  std::string input, output = "preview.png";
  PreviewOptions options;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    if (a == "-o" && i + 1 < argc) {
      output = argv[++i];
    } else if (a == "--auto-lf") {
      options.autoLineFeed = true;
    } else if (a == "-h" || a == "--help") {
      Usage();
      return 0;
    } else if (!a.empty() && a[0] != '-' && input.empty()) {
      input = a;
    } else {
      Usage();
      return 1;
    }
  }
  if (input.empty()) {
    Usage();
    return 1;
  }
  std::ifstream in(input, std::ios::binary);
  if (!in) {
    std::fprintf(stderr, "vovoz4-preview: cannot read %s\n", Utf8ForTerminal(input).c_str());
    return 1;
  }
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  PreviewResult r = RenderPrinterStream(bytes, options);

  std::printf("%zu bytes read, %ld bit-image columns drawn\n", bytes.size(), r.bitImageColumns);
  std::printf("skipped: %s\n", SkippedSummary(r).c_str());
  if (r.emptyPages > 0) std::printf("%d page(s) without dots not written\n", r.emptyPages);
  if (r.pages.empty()) {
    std::printf("no page carries a dot; nothing written\n");
    return 0;
  }
  int n = static_cast<int>(r.pages.size());
  for (int i = 0; i < n; ++i) {
    std::string name = PreviewPageName(output, i, n);
    // Never over a data file of the current folder or a settings file.
    std::string err = ProtectedFileReason(Utf8ToCp437(name), "");
    if (!err.empty()) {
      std::fprintf(stderr, "vovoz4-preview: %s cannot be used: %s\n", Utf8ForTerminal(name).c_str(),
                   err.c_str());
      return 2;
    }
    if (!WritePreviewPng(r.pages[i], name, &err)) {
      std::fprintf(stderr, "vovoz4-preview: %s\n", Utf8ForTerminal(err).c_str());
      return 2;
    }
    std::printf("%s: %.2f x %.2f inches\n", Utf8ForTerminal(name).c_str(), r.pages[i].width / double(kPreviewDpiX),
                r.pages[i].height / double(kPreviewDpiY));
  }
  return 0;
}
