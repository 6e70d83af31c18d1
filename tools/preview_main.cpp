// vovoz4-preview FILE [-o page.png] [--auto-lf] [--paper-length INCHES]
// Renders a printer stream (the regular, HP landscape and sideways prints)
// to one PNG per page. Exit status 0 done, 1 a file that cannot be read or
// written, 2 bad usage.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "data/protected_files.h"
#include "platform/command_line.h"
#include "platform/cp437.h"
#include "tools/page_render.h"
#include "tools/printer_stream.h"

namespace {

const CommandText kPreview = {
    "vovoz4-preview",
    "usage: vovoz4-preview FILE [-o page.png] [--auto-lf] [--paper-length INCHES]\n",
    "Renders what a printer prints from FILE: Epson FX / IBM text and bit images\n"
    "(the regular and sideways prints) and HP PCL text (the landscape print).\n"
    "One PNG per page at 216 pixels per inch: page.png for a single page,\n"
    "page-1.png, page-2.png ... for several. A page ends at a form feed or at\n"
    "the paper's length: 11 inches of continuous paper for Epson streams\n"
    "(ESC \"C\" in the stream sets up to 22), the selected paper for PCL\n"
    "(letter, 8.5 inches long in landscape). Pages without a mark are left out.\n"
    "\n"
    "  -o, --output FILE      the PNG to write (default preview.png)\n"
    "  --auto-lf              a carriage return also feeds the paper (printer switch)\n"
    "  --paper-length INCHES  continuous paper of another length (1 to 100)\n"
    "  --help                 show this help and exit\n"
    "  --version              show the version and exit\n"};

}  // namespace

int main(int argc, char** argv) {
  CommandLine cl;
  int status = 0;
  if (!StartCommand(kPreview, argc, argv,
                    {{"-o", "FILE"}, {"--output", "FILE"}, {"--auto-lf"}, {"--paper-length", "INCHES"}}, &cl,
                    &status))
    return status;
  if (cl.operands.empty()) return ReportUsageError(kPreview, "FILE is needed");
  if (cl.operands.size() > 1) return ReportUsageError(kPreview, "unexpected argument " + cl.operands[1]);
  const std::string& input = cl.operands[0];
  std::string output = "preview.png";
  for (const auto& [name, value] : cl.options)
    if (name == "-o" || name == "--output") output = value;
  if (output.empty()) return ReportUsageError(kPreview, "-o needs a file name");
  PrinterSettings settings;
  settings.autoLineFeed = cl.Has("--auto-lf");
  if (cl.Has("--paper-length")) {
    const std::string length = cl.Value("--paper-length");
    char* end = nullptr;
    settings.paperLength = std::strtod(length.c_str(), &end);
    if (end == length.c_str() || *end || !(settings.paperLength >= 1 && settings.paperLength <= 100))
      return ReportUsageError(kPreview, "the paper length is 1 to 100 inches");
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
