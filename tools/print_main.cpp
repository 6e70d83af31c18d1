// vovoz4-print [-o FILE.pdf] [--lp [QUEUE]] [FILE]
// The virtual printer: reads a printer stream as the program writes it to a
// port and prints it as PDF, to a file or through the print system.
#include <fcntl.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "data/protected_files.h"
#include "platform/command_line.h"
#include "platform/cp437.h"
#include "tools/page_render.h"
#include "tools/printer_stream.h"

extern char** environ;

namespace {

const CommandText kPrint = {
    "vovoz4-print",
    "usage: vovoz4-print [-o FILE.pdf] [--lp [QUEUE]] [--auto-lf] [--paper-length INCHES]\n"
    "                    [-v | -q] [FILE]\n",
    "Prints the printer stream in FILE (or standard input) as PDF: Epson FX / IBM\n"
    "text, line characters and bit images (the regular and sideways prints) and\n"
    "HP PCL text (the landscape print). Text stays text; codes it does not know\n"
    "are skipped and counted. A page ends at a form feed or at the paper's\n"
    "length: 11 inches of continuous paper for Epson streams (ESC \"C\" in the\n"
    "stream sets up to 22), the selected paper for PCL.\n"
    "\n"
    "  -o FILE.pdf            the PDF file (default: standard output, when it is\n"
    "                         not a terminal)\n"
    "  --lp [QUEUE]           hand the PDF to the print system (lp), to QUEUE or\n"
    "                         the default printer; a word after --lp that names an\n"
    "                         existing file is the input, not the queue\n"
    "  --auto-lf              a carriage return also feeds the paper\n"
    "  --paper-length INCHES  continuous paper of another length (1 to 100)\n"
    "  -v                     report pages and skipped codes on standard error\n"
    "                         (the default when FILE is given)\n"
    "  -q                     no report\n"
    "  --help                 show this help and exit\n"
    "  --version              show the version and exit\n"
    "\n"
    "Exit status: 0 printed; 1 the input, the PDF or lp failed; 2 bad options.\n"};

bool IsFile(const std::string& path) {
  struct stat st;
  return stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

// Runs lp on the file without a shell; its own report (the request id)
// only with verbose.
bool RunLp(const std::string& queue, const std::string& title, const std::string& file, bool verbose,
           std::string* err) {
  std::vector<std::string> args = {"lp"};
  if (!queue.empty()) args.insert(args.end(), {"-d", queue});
  args.insert(args.end(), {"-t", title, "--", file});
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  if (!verbose) posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  pid_t pid;
  int rc = posix_spawnp(&pid, "lp", &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (rc != 0) {
    *err = std::string("cannot run lp: ") + std::strerror(rc) + " (the print system's lp comes with cups-client)";
    return false;
  }
  int status = 0;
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
  std::string input, output, queue;
  bool lp = false;
  int verbose = -1;  // -1: as the input says
  PrinterSettings settings;
  std::vector<std::string> words;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    if (a == "-o" && i + 1 < argc) {
      output = argv[++i];
    } else if (a == "--lp") {
      lp = true;
      if (i + 1 < argc && argv[i + 1][0] != '-' && !IsFile(argv[i + 1])) queue = argv[++i];
    } else if (a.rfind("--lp=", 0) == 0) {
      lp = true;
      queue = a.substr(5);
    } else if (a == "--auto-lf") {
      settings.autoLineFeed = true;
    } else if (a == "--paper-length" && i + 1 < argc) {
      char* end = nullptr;
      settings.paperLength = std::strtod(argv[++i], &end);
      if (!end || *end || !(settings.paperLength >= 1 && settings.paperLength <= 100))
        return ReportUsageError(kPrint, "the paper length is 1 to 100 inches");
    } else if (a == "-v") {
      verbose = 1;
    } else if (a == "-q") {
      verbose = 0;
    } else if (a == "-h" || a == "--help") {
      std::fputs(HelpText(kPrint).c_str(), stdout);
      return 0;
    } else if (a == "--version") {
      std::fputs(VersionText(kPrint.name).c_str(), stdout);
      return 0;
    } else if (a == "-" || (!a.empty() && a[0] != '-')) {
      words.push_back(a);
    } else if (a == "-o" || a == "--paper-length") {
      return ReportUsageError(kPrint, a + " needs a value");
    } else {
      return ReportUsageError(kPrint, "unknown option " + a);
    }
  }
  if (words.size() > 1) return ReportUsageError(kPrint, "unexpected argument " + words[1]);
  if (!words.empty()) input = words[0];
  if (!output.empty() && output != "-") {
    // Never over a data file of the current folder or a settings file.
    std::string why = ProtectedFileReason(Utf8ToCp437(output), "");
    if (!why.empty()) {
      std::fprintf(stderr, "vovoz4-print: %s cannot be used: %s\n", Utf8ForTerminal(output).c_str(), why.c_str());
      return 1;
    }
  }
  if (verbose < 0) verbose = !input.empty() && input != "-";

  // Where the PDF goes: the file, standard output, or a temporary file for lp.
  std::string pdfPath = output, err;
  FILE* pdfFile = nullptr;
  bool temporary = false;
  if (output.empty() || output == "-") {
    if (lp && output.empty()) {
      const char* tmp = std::getenv("TMPDIR");
      std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/vovoz4-print-XXXXXX.pdf";
      int fd = mkstemps(pattern.data(), 4);
      if (fd < 0 || !(pdfFile = fdopen(fd, "wb"))) {
        std::fprintf(stderr, "vovoz4-print: cannot create a temporary file for lp: %s\n", std::strerror(errno));
        return 1;
      }
      pdfPath = pattern;
      temporary = true;
    } else if (isatty(1)) {
      std::fprintf(stderr, "vovoz4-print: standard output is a terminal; give the PDF file with -o FILE.pdf\n");
      return 2;
    } else {
      pdfFile = stdout;
      pdfPath = "-";
    }
  }

  std::string bytes;
  if (!ReadPrinterStream(input, &bytes, &err)) {
    std::fprintf(stderr, "vovoz4-print: %s\n", Utf8ForTerminal(err).c_str());
    if (temporary) unlink(pdfPath.c_str());
    return 1;
  }
  const std::string title = input.empty() || input == "-" ? "VOVOZ4 printout" : "VOVOZ4 printout of " + input;
  PdfPrintout pdf;
  if (!PdfOpen(pdf, pdfPath, pdfFile, title, &err)) {
    std::fprintf(stderr, "vovoz4-print: %s\n", Utf8ForTerminal(err).c_str());
    if (temporary) unlink(pdfPath.c_str());
    return 1;
  }
  std::string pageErr;
  StreamSummary r = InterpretPrinterStream(bytes, settings,
                                           [&](const PrintedPage& page) { return PdfAddPage(pdf, page, &pageErr); });
  const std::string summary = std::to_string(r.pages) + (r.pages == 1 ? " page" : " pages") + " from " +
                              std::to_string(r.bytes) + " bytes; " + SkippedSummary(r);
  bool ok = PdfClose(pdf, summary, &err) && !r.stopped;
  if (r.stopped) err = pageErr;
  if (!ok) {
    std::fprintf(stderr, "vovoz4-print: %s\n", Utf8ForTerminal(err).c_str());
    if (temporary) unlink(pdfPath.c_str());
    return 1;
  }
  if (verbose) {
    std::fprintf(stderr, "vovoz4-print: %s%s\n", summary.c_str(),
                 r.blankPages ? ("; " + std::to_string(r.blankPages) + " blank page(s) left out").c_str() : "");
    if (r.pages == 0) std::fprintf(stderr, "vovoz4-print: nothing was printed; the PDF holds one blank page\n");
  }
  if (lp) {
    bool printed = RunLp(queue, title, pdfPath, verbose, &err);
    if (temporary) unlink(pdfPath.c_str());
    if (!printed) {
      std::fprintf(stderr, "vovoz4-print: %s\n", Utf8ForTerminal(err).c_str());
      return 1;
    }
  }
  return 0;
}
