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

#include "data/protected_files.h"
#include "platform/cp437.h"
#include "platform/temp_file.h"
#include "tools/page_render.h"
#include "tools/print_options.h"
#include "tools/printer_stream.h"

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
  // Both text pointers may share one string, because the reader fills only one of them before it
  // returns. A status of 0 or more ends the run: 0 prints help or version to standard output, 2
  // the usage error to standard error.
  if (int status = ReadPrintCommandLine(std::vector<std::string>(argv + 1, argv + argc), &o, &text, &text); status >= 0) {
    std::fputs(text.c_str(), status == 0 ? stdout : stderr);
    return status;
  }
  if (!o.output.empty() && o.output != "-") {
    // Never over a data file of the current folder or a settings file.
    std::string why = ProtectedFileReason(Utf8ToCp437(o.output), "");
    if (!why.empty()) {
      std::fprintf(stderr, "vovoz4-print: %s cannot be used: %s\n", Utf8ForTerminal(o.output).c_str(), why.c_str());
      return 1;
    }
  }

  // Where the PDF goes: the file, standard output, or a temporary file for
  // lp (removed at the end).
  std::string pdfPath = o.output, err;
  // Stays null when the PDF goes to a named file; PdfOpen then has only the path to go by.
  FILE* pdfFile = nullptr;
  TempFile temporary;
  if (o.output.empty() || o.output == "-") {
    if (o.lp && o.output.empty()) {
      int e = 0;
      // If Create fails, e holds the reason. If fdopen fails, e is still 0 and errno is used.
      if (!temporary.Create("", "vovoz4-print-", ".pdf", &e) || !(pdfFile = fdopen(temporary.fd, "wb"))) {
        std::fprintf(stderr, "vovoz4-print: cannot create a temporary file for lp: %s\n", std::strerror(e ? e : errno));
        return 1;
      }
      // Called only after fdopen succeeded: until then the descriptor belongs to temporary, and
      // with two owners it would be closed twice.
      temporary.Release();  // the FILE closes it
      pdfPath = temporary.path;
    } else if (isatty(1)) {
      std::fprintf(stderr, "vovoz4-print: standard output is a terminal; give the PDF file with -o FILE.pdf\n");
      return 2;
    } else {
      pdfFile = stdout;
      pdfPath = "-";
    }
  }

  std::string bytes;
  // Read before PdfOpen, so an unreadable input returns before the PDF is begun.
  if (!ReadPrinterStream(o.input, &bytes, &err)) {
    std::fprintf(stderr, "vovoz4-print: %s\n", Utf8ForTerminal(err).c_str());
    return 1;
  }
  const std::string title = o.input.empty() || o.input == "-" ? "VOVOZ4 printout" : "VOVOZ4 printout of " + o.input;
  PdfPrintout pdf;
  if (!PdfOpen(pdf, pdfPath, pdfFile, title, &err)) {
    std::fprintf(stderr, "vovoz4-print: %s\n", Utf8ForTerminal(err).c_str());
    return 1;
  }
  // Kept apart from err because PdfClose runs later and may write its own error there.
  std::string pageErr;
  StreamSummary r = InterpretPrinterStream(bytes, o.settings,
                                           [&](const PrintedPage& page) { return PdfAddPage(pdf, page, &pageErr); });
  const std::string summary = std::to_string(r.pages) + (r.pages == 1 ? " page" : " pages") + " from " +
                              std::to_string(r.bytes) + " bytes; " + SkippedSummary(r);
  // PdfClose stands first so that it runs even after a stopped stream; with the operands swapped,
  // && would skip it.
  bool ok = PdfClose(pdf, summary, &err) && !r.stopped;
  if (r.stopped) err = pageErr;
  if (!ok) {
    std::fprintf(stderr, "vovoz4-print: %s\n", Utf8ForTerminal(err).c_str());
    return 1;
  }
  // Goes to standard error because standard output may be carrying the PDF.
  if (o.verbose) {
    std::fprintf(stderr, "vovoz4-print: %s%s\n", summary.c_str(),
                 r.blankPages ? ("; " + std::to_string(r.blankPages) + " blank page(s) left out").c_str() : "");
    if (r.pages == 0) std::fprintf(stderr, "vovoz4-print: nothing was printed; the PDF holds one blank page\n");
  }
  // Runs after PdfClose, so lp gets a finished file. RunLp waits for lp to exit, and the temporary
  // file lasts until main returns.
  if (o.lp && !RunLp(o.queue, title, pdfPath, o.verbose, &err)) {
    std::fprintf(stderr, "vovoz4-print: %s\n", Utf8ForTerminal(err).c_str());
    return 1;
  }
  return 0;
}
