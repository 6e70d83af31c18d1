// vovoz4-preview FILE [-o page.png] [--auto-lf] [--paper-length INCHES]
// Renders a printer stream (the regular, HP landscape and sideways prints)
// to one PNG per page. Exit status 0 done, 1 a file that cannot be read or
// written, 2 bad usage.
#include <cstdio>
#include <cstring>
#include <string>

#include "data/protected_files.h"
#include "platform/command_line.h"
#include "platform/cp437.h"
#include "platform/temp_file.h"
#include "tools/page_render.h"
#include "tools/printer_stream.h"

namespace {

// The default name and the 1 to 100 range in this text are set elsewhere: the name by the first
// value of output in main, the range by ReadPaperLength. A change to one needs the other.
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
  // False means the run is over, and status holds the exit status to return.
  if (!StartCommand(kPreview, argc, argv,
                    {{"-o", "FILE"}, {"--output", "FILE"}, {"--auto-lf"}, {"--paper-length", "INCHES"}}, &cl,
                    &status))
    return status;
  if (cl.operands.empty()) return ReportUsageError(kPreview, "FILE is needed");
  if (cl.operands.size() > 1) return ReportUsageError(kPreview, "unexpected argument " + cl.operands[1]);
  const std::string& input = cl.operands[0];
  std::string output = "preview.png";
  // There is no break, so of several -o and --output entries the last one in cl.options wins.
  for (const auto& [name, value] : cl.options)
    if (name == "-o" || name == "--output") output = value;
  if (output.empty()) return ReportUsageError(kPreview, "-o needs a file name");
  PrinterSettings settings;
  settings.autoLineFeed = cl.Has("--auto-lf");
  // ReadPaperLength stores the number before it checks the range, so settings.paperLength may hold
  // a refused value. Returning here keeps it from being used.
  if (cl.Has("--paper-length") && !ReadPaperLength(cl.Value("--paper-length"), &settings.paperLength))
    return ReportUsageError(kPreview, "the paper length is 1 to 100 inches");
  std::string bytes, err;
  if (!ReadPrinterStream(input, &bytes, &err)) {
    std::fprintf(stderr, "vovoz4-preview: %s\n", Utf8ForTerminal(err).c_str());
    return 1;
  }
  // One pass: the first page waits in a temporary file beside the output
  // until the stream shows whether it is the only one (then it gets the
  // name as given) or the first of several (the name with "-1").
  TempFile first;
  std::string firstReport;
  // Counts the pages handed to the callback. Blank pages never reach it, so the file numbers have
  // no gaps where page.number would have.
  int n = 0;
  // Checks a final name just before it is used, because the numbered names are known only while
  // the pages arrive. On refusal it leaves the reason in err, which is printed once after the run.
  auto place = [&](const std::string& name) {
    // Never over a data file of the current folder or a settings file.
    std::string why = ProtectedFileReason(Utf8ToCp437(name), "");
    if (!why.empty()) {
      err = name + " cannot be used: " + why;
      return false;
    }
    return true;
  };
  // Gives the waiting first page its final name, then prints the report kept since it was drawn.
  // The report has to wait because it starts with that name.
  auto placeFirst = [&](const std::string& name) {
    int e = 0;
    if (!place(name)) return false;
    if (!first.MoveTo(name, &e)) {
      err = "cannot create " + name + ": " + std::strerror(e);
      return false;
    }
    std::printf("%s%s", Utf8ForTerminal(name).c_str(), firstReport.c_str());
    return true;
  };
  // Called once per page with a mark. Returning false makes the interpreter set r.stopped and end,
  // so every false return must have put its reason in err first.
  StreamSummary r = InterpretPrinterStream(bytes, settings, [&](const PrintedPage& page) {
    char report[160];
    std::snprintf(report, sizeof report, ": %.2f x %.2f inches, %zu text runs, %ld dots\n", page.width, page.length,
                  page.text.size(), page.dotCount);
    if (++n == 1) {
      // The folder part of the output: "out/page.png" gives "out", a bare "page.png" gives ".",
      // and "/page.png" gives "/", since slash == 0 adds one character that keeps the root from
      // becoming an empty string.
      const size_t slash = output.find_last_of('/');
      const std::string dir = slash == std::string::npos ? "." : output.substr(0, slash + (slash == 0));
      int e = 0;
      if (!first.Create(dir, ".vovoz4-preview-", ".png", &e)) {
        err = "cannot create " + output + ": " + std::strerror(e);
        return false;
      }
      // WritePagePng is given the path, not this descriptor. The path stays in use for the later
      // move.
      first.Close();
      firstReport = report;
      if (WritePagePng(page, first.path, &err)) return true;
      // The message would name the temporary file, which the user never asked for, so the
      // requested name takes its place.
      if (size_t at = err.find(first.path); at != std::string::npos) err.replace(at, first.path.size(), output);
      return false;
    }
    // The second page proves there are several, so the first becomes page-1.png before page-2.png
    // is written. If that move fails, the second page is not written either.
    if (n == 2 && !placeFirst(PageFileName(output, 0, 2))) return false;
    const std::string name = PageFileName(output, n - 1, n);
    if (!place(name) || !WritePagePng(page, name, &err)) return false;
    std::printf("%s%s", Utf8ForTerminal(name).c_str(), report);
    return true;
  });
  // Still one page at the end, so it gets the plain name. The interpreter has already returned, so
  // a failed move sets r.stopped by hand to reach the error exit below.
  if (!r.stopped && n == 1 && !placeFirst(output)) r.stopped = true;
  std::printf("%zu bytes read, %ld characters and %ld bit-image columns printed\n", bytes.size(), r.characters,
              r.bitImageColumns);
  std::printf("%s\n", SkippedSummary(r).c_str());
  // The totals above are printed for a stopped run too. Pages already placed stay on disk: a
  // failure at the third leaves the first two.
  if (r.stopped) {
    std::fprintf(stderr, "vovoz4-preview: %s\n", Utf8ForTerminal(err).c_str());
    return 1;
  }
  if (r.blankPages > 0) std::printf("%d page(s) without a mark not written\n", r.blankPages);
  if (r.pages == 0) std::printf("no page carries a mark; nothing written\n");
  return 0;
}
