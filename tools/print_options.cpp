/*
 * Turns the arguments of the print command into one PrintOptions record, or into a text and an
 * exit status. A single pass over the arguments fills the record and collects plain words; the
 * input name and the default for reporting are settled only after it, since both depend on the
 * whole line. A repeated option overwrites the earlier one. The first bad option, or a request for
 * help or the version, ends the pass at once, so later arguments are not looked at.
 */
#include "tools/print_options.h"

#include <sys/stat.h>

#include "platform/command_line.h"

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

// True for regular files only, links followed. A folder that shares its name with a queue
// therefore does not stop the word after --lp from being the queue.
bool IsFile(const std::string& path) {
  struct stat st;
  return stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

}  // namespace

int ReadPrintCommandLine(const std::vector<std::string>& args, PrintOptions* o, std::string* out, std::string* err) {
  *o = PrintOptions{};
  // Fills *err and returns 2, so that a caller can report and leave in one statement.
  auto usage = [&](const std::string& why) {
    *err = UsageErrorText(kPrint, why);
    return 2;
  };
  std::vector<std::string> words;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    const bool hasNext = i + 1 < args.size();
    if (a == "-o" || a == "--paper-length") {
      if (!hasNext) return usage(a + " needs a value");
      // Taken whatever it looks like, so "-o -" selects standard output.
      const std::string& value = args[++i];
      if (a == "-o") o->output = value;
      else if (!ReadPaperLength(value, &o->settings.paperLength)) return usage("the paper length is 1 to 100 inches");
    } else if (a == "--lp") {
      o->lp = true;
      // In "--lp laser report.prn" the queue is laser and report.prn the input. In "--lp
      // report.prn", when that file exists, the word is left for the next turn of the loop and
      // becomes the input.
      if (hasNext && args[i + 1].rfind('-', 0) != 0 && !IsFile(args[i + 1])) o->queue = args[++i];
    } else if (a.rfind("--lp=", 0) == 0) {
      o->lp = true;
      // Drops the five characters of "--lp=". This form makes no file check, so it can name a
      // queue that is also a file here; with nothing after the "=" the default printer is used.
      o->queue = a.substr(5);
    } else if (a == "--auto-lf") {
      o->settings.autoLineFeed = true;
    } else if (a == "-v" || a == "-q") {
      o->verbose = a == "-v";
    } else if (a == "-h" || a == "--help" || a == "--version") {
      *out = a == "--version" ? VersionText(kPrint.name) : HelpText(kPrint);
      return 0;
    } else if (a == "-" || (!a.empty() && a[0] != '-')) {
      // A lone "-" counts as a word, not an option, and means standard input.
      words.push_back(a);
    } else {
      return usage("unknown option " + a);
    }
  }
  if (words.size() > 1) return usage("unexpected argument " + words[1]);
  if (!words.empty()) o->input = words[0];
  // Still -1 when neither -v nor -q was given: report for a named file, stay quiet for standard
  // input.
  if (o->verbose < 0) o->verbose = !o->input.empty() && o->input != "-";
  return -1;
}
