// vovoz4-preview FILE [-o page.png] [--auto-lf]
// Renders a printer stream (an Epson FX-compatible 9-pin printer's bit
// images and line spacing) to one PNG per page. Exit status 0 done, 1 a
// file that cannot be read or written, 2 bad usage.
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>

#include "data/protected_files.h"
#include "platform/command_line.h"
#include "platform/cp437.h"
#include "tools/preview.h"

namespace {

const CommandText kPreview = {
    "vovoz4-preview",
    "usage: vovoz4-preview FILE [-o page.png] [--auto-lf]\n",
    "Renders what an Epson FX-compatible 9-pin printer prints from FILE: one PNG\n"
    "per page at 216 pixels per inch, page.png for a single page, page-1.png,\n"
    "page-2.png ... when the stream holds several pages.\n"
    "\n"
    "  -o, --output FILE  the PNG to write (default preview.png)\n"
    "  --auto-lf          a carriage return also feeds the paper (printer switch)\n"
    "  --help             show this help and exit\n"
    "  --version          show the version and exit\n"};

}  // namespace

int main(int argc, char** argv) {
  CommandLine cl;
  int status = 0;
  if (!StartCommand(kPreview, argc, argv, {{"-o", "FILE"}, {"--output", "FILE"}, {"--auto-lf"}}, &cl, &status))
    return status;
  if (cl.operands.empty()) return ReportUsageError(kPreview, "FILE is needed");
  if (cl.operands.size() > 1) return ReportUsageError(kPreview, "unexpected argument " + cl.operands[1]);
  const std::string& input = cl.operands[0];
  std::string output = "preview.png";
  for (const auto& [name, value] : cl.options)
    if (name == "-o" || name == "--output") output = value;
  if (output.empty()) return ReportUsageError(kPreview, "-o needs a file name");
  PreviewOptions options;
  options.autoLineFeed = cl.Has("--auto-lf");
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
      return 1;
    }
    std::printf("%s: %.2f x %.2f inches\n", Utf8ForTerminal(name).c_str(), r.pages[i].width / double(kPreviewDpiX),
                r.pages[i].height / double(kPreviewDpiY));
  }
  return 0;
}
