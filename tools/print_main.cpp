// vovoz4-print [-o FILE.pdf] [--lp [QUEUE]] [FILE]
// The virtual printer: reads a printer stream as the program writes it to a
// port and prints it as PDF, to a file or through the print system.
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "platform/cp437.h"
#include "platform/output_rule.h"
#include "platform/temp_file.h"
#include "output/page_render.h"
#include "output/print_options.h"
#include "output/printer_stream.h"

// POSIX leaves this declaration to the program. RunLp passes it on so that lp sees the same
// environment.
extern char** environ;

namespace {

// Runs lp on the file without a shell; its own report (the request id)
// only with verbose.
bool RunLp(const std::string& queue, const std::string& title, const std::string& file, bool verbose,
           std::string* err) {
  // With the queue "laser" the command is lp -d laser -t TITLE -- FILE. The "--" ends the options,
  // so a file name that starts with "-" is still taken as a file.
  std::vector<std::string> args = {"lp"};
  if (!queue.empty()) args.insert(args.end(), {"-d", queue});
  args.insert(args.end(), {"-t", title, "--", file});
  // The pointers lead into the strings of args, so args must not change or go away before the
  // spawn. The null pointer ends the list.
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // Only standard output is silenced; lp's error messages still reach the user.
  if (!verbose) posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  pid_t pid;
  // Returns the error number itself instead of setting errno, hence strerror(rc) below.
  int rc = posix_spawnp(&pid, "lp", &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (rc != 0) {
    *err = std::string("cannot run lp: ") + std::strerror(rc) + " (the print system's lp comes with cups-client)";
    return false;
  }
  int status = 0;
  // A signal may interrupt the wait while lp is still running, so EINTR waits again. Any other
  // error gives up.
  while (waitpid(pid, &status, 0) < 0) {
    if (errno != EINTR) {
      *err = std::string("lp: ") + std::strerror(errno);
      return false;
    }
  }
  if (WIFEXITED(status) && WEXITSTATUS(status) == 0) return true;
  *err = WIFEXITED(status) ? "lp failed with exit status " + std::to_string(WEXITSTATUS(status))
                           : "lp ended by signal " + std::to_string(WTERMSIG(status));
  return false;
}

}  // namespace

int main(int argc, char** argv) {
  PrintOptions o;
  std::string text;
  if (int status = ReadPrintCommandLine(std::vector<std::string>(argv + 1, argv + argc), &o, &text, &text); status >= 0) {
    std::fputs(text.c_str(), status == 0 ? stdout : stderr);
    return EndCommand("vovoz4-print", status);
  }
  auto fail = [](const std::string& why) {
    std::fprintf(stderr, "vovoz4-print: %s\n", Utf8ForTerminal(why).c_str());
    return EndCommand("vovoz4-print", 1);
  };
  std::string err;
  PrinterStreamFile input;
  if (!input.Open(o.input, &err)) return fail(err);

  // Where the PDF goes: the file (through the output rule: it appears
  // whole or not at all), standard output, or a temporary file for lp
  // (removed at the end).
  const std::string title = o.input.empty() || o.input == "-" ? "VOVOZ4 printout" : "VOVOZ4 printout of " + o.input;
  std::string pdfPath = o.output;
  PdfPrintout pdf;
  TempFile temporary;
  if (o.output.empty() || o.output == "-") {
    if (o.lp && o.output.empty()) {
      int e = 0;
      if (!temporary.Create("", "vovoz4-print-", ".pdf", &e))
        return fail(std::string("cannot create a temporary file for lp: ") + std::strerror(e));
      pdfPath = temporary.path;
      if (!PdfOpen(pdf, pdfPath, temporary.fd, title, &err)) return fail(err);
    } else if (isatty(1)) {
      std::fprintf(stderr, "vovoz4-print: standard output is a terminal; give the PDF file with -o FILE.pdf\n");
      return EndCommand("vovoz4-print", 2);
    } else {
      pdfPath = "-";
      if (!PdfOpen(pdf, pdfPath, STDOUT_FILENO, title, &err)) return fail(err);
    }
  } else if (!PdfOpen(pdf, pdfPath, -1, title, &err)) {
    return fail(err);
  }

  // One page at a time: the stream is read as it is printed.
  std::string pageErr;
  StreamSummary r = InterpretPrinterStream([&](char* buf, size_t n) { return input.Read(buf, n); }, o.settings,
                                           [&](const PrintedPage& page) { return PdfAddPage(pdf, page, &pageErr); });
  if (r.stopped) return fail(pageErr);
  if (input.error) return fail(input.ReadError());
  const std::string summary = std::to_string(r.pages) + (r.pages == 1 ? " page" : " pages") + " from " +
                              std::to_string(r.bytes) + " bytes; " + SkippedSummary(r);
  if (!PdfClose(pdf, summary, &err)) return fail(err);
  if (o.verbose) {
    std::fprintf(stderr, "vovoz4-print: %s%s\n", summary.c_str(),
                 r.blankPages ? ("; " + std::to_string(r.blankPages) + " blank page(s) left out").c_str() : "");
    if (r.pages == 0) std::fprintf(stderr, "vovoz4-print: nothing was printed; the PDF holds one blank page\n");
  }
  if (o.lp && !RunLp(o.queue, title, pdfPath, o.verbose, &err)) return fail(err);
  return EndCommand("vovoz4-print", 0);
}
