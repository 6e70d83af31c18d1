// vovoz4-preview FILE [-o page.png] [--auto-lf] [--paper-length INCHES]
// Renders a printer stream (the regular, HP landscape and sideways prints)
// to one PNG per page. Exit status 0 done, 1 a file that cannot be read or
// written, 2 bad usage.
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "platform/command_line.h"
#include "platform/cp437.h"
#include "platform/output_rule.h"
#include "output/page_render.h"
#include "output/print_options.h"
#include "output/printer_stream.h"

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
    "At most 1000 pages are written; a longer stream stops there with a message.\n"
    "\n"
    "  -o, --output FILE      the PNG to write (default preview.png)\n"
    "  --auto-lf              a carriage return also feeds the paper (printer switch)\n"
    "  --paper-length INCHES  continuous paper of another length (1 to 100)\n"
    "  --help                 show this help and exit\n"
    "  --version              show the version and exit\n"};

constexpr int kMaxPreviewPages = 1000;

}  // namespace

int main(int argc, char** argv) {
  CommandLine cl;
  int status = 0;
  std::vector<OptionSpec> specs = {{"-o", "FILE"}, {"--output", "FILE"}};
  specs.insert(specs.end(), kPrinterSettingsOptions.begin(), kPrinterSettingsOptions.end());
  if (!StartCommand(kPreview, argc, argv, specs, &cl, &status)) return EndCommand("vovoz4-preview", status);
  if (cl.operands.empty()) return ReportUsageError(kPreview, "FILE is needed");
  if (cl.operands.size() > 1) return ReportUsageError(kPreview, "unexpected argument " + cl.operands[1]);
  const std::string& inputName = cl.operands[0];
  std::string output = "preview.png";
  for (const auto& [name, value] : cl.options)
    if (name == "-o" || name == "--output") output = value;
  if (output.empty()) return ReportUsageError(kPreview, "-o needs a file name");
  PrinterSettings settings;
  std::string err;
  if (!ReadPrinterSettings(cl, &settings, &err)) return ReportUsageError(kPreview, err);
  auto fail = [](const std::string& why) {
    std::fprintf(stderr, "vovoz4-preview: %s\n", Utf8ForTerminal(why).c_str());
    return EndCommand("vovoz4-preview", 1);
  };
  // The output is judged before any work (each page's own name again when
  // it is written).
  if (std::string why = OutputRefusal(output, OutputWay::Replace); !why.empty())
    return fail(output + " cannot be used: " + why);
  PrinterStreamFile input;
  if (!input.Open(inputName, &err)) return fail(err);

  // One pass, one page in memory: the first page waits in its temporary
  // file until the stream shows whether it is the only one (then it gets
  // the name as given) or the first of several (the name with "-1").
  OutputFile first;
  std::string firstReport;
  int n = 0;
  bool tooMany = false;
  auto commitFirst = [&](const std::string& name) {
    if ((name != output && !first.Rename(name, &err)) || !first.Commit(&err)) return false;
    std::printf("%s%s", Utf8ForTerminal(name).c_str(), firstReport.c_str());
    return true;
  };
  StreamSummary r = InterpretPrinterStream([&](char* buf, size_t k) { return input.Read(buf, k); }, settings,
                                           [&](const PrintedPage& page) {
    if (n == kMaxPreviewPages) {
      tooMany = true;
      return false;
    }
    char report[160];
    std::snprintf(report, sizeof report, ": %.2f x %.2f inches, %zu text runs, %ld dots\n", page.width, page.length,
                  page.text.size(), page.dotCount);
    if (++n == 1) {
      firstReport = report;
      return first.Open(output, &err) && WritePagePng(page, first, &err);
    }
    // Pages sent to the null device all go there, never to names beside it.
    const bool toNull = IsNullDevicePath(output);
    if (n == 2 && !commitFirst(toNull ? output : PageFileName(output, 0, 2))) return false;
    const std::string name = toNull ? output : PageFileName(output, n - 1, n);
    OutputFile file;
    if (!file.Open(name, &err) || !WritePagePng(page, file, &err) || !file.Commit(&err)) return false;
    std::printf("%s%s", Utf8ForTerminal(name).c_str(), report);
    return true;
  });
  if (tooMany) {
    err = "the stream holds more than " + std::to_string(kMaxPreviewPages) + " pages; the first " +
          std::to_string(kMaxPreviewPages) + " are written, the rest is not read";
  }
  if (!r.stopped && input.error) {
    r.stopped = true;
    err = input.ReadError();
  }
  if ((!r.stopped || tooMany) && n == 1 && !commitFirst(output)) r.stopped = true;
  std::printf("%lld bytes read, %ld characters and %ld bit-image columns printed\n", r.bytes, r.characters,
              r.bitImageColumns);
  std::printf("%s\n", SkippedSummary(r).c_str());
  if (r.stopped) return fail(err);
  if (r.blankPages > 0) std::printf("%d page(s) without a mark not written\n", r.blankPages);
  if (r.pages == 0) std::printf("no page carries a mark; nothing written\n");
  return EndCommand("vovoz4-preview", 0);
}
