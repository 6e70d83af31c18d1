/*
 * Turns the words of the command line into a PrintOptions record or an exit status.
 * ReadPrintCommandLine first joins the optional queue to --lp, then parses, answers help, version
 * and completion requests, reads the shared printer settings, and last applies the command's own
 * options and the single operand. The texts in kPrint serve the error, help and version answers.
 */
#include "output/print_options.h"

#include <sys/stat.h>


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

// Follows symbolic links; a folder or a missing name gives false, so such a word after --lp is
// taken as the queue.
bool IsFile(const std::string& path) {
  struct stat st;
  return stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

}  // namespace

const std::vector<OptionSpec> kPrinterSettingsOptions = {{"--auto-lf"}, {"--paper-length", "INCHES"}};

bool ReadPrinterSettings(const CommandLine& cl, PrinterSettings* settings, std::string* why) {
  settings->autoLineFeed = cl.Has("--auto-lf");
  // Without --paper-length the length already in *settings stays, so the caller's default holds.
  if (cl.Has("--paper-length") && !ReadPaperLength(cl.Value("--paper-length"), &settings->paperLength)) {
    *why = "the paper length is 1 to 100 inches";
    return false;
  }
  return true;
}

int ReadPrintCommandLine(const std::vector<std::string>& args, PrintOptions* o, std::string* out, std::string* err) {
  *o = PrintOptions{};
  auto usage = [&](const std::string& why) {
    *err = UsageErrorText(kPrint, why);
    return 2;
  };
  // --lp takes its queue only when the next word is no option and no
  // existing file: the word is joined to it ("--lp=QUEUE") before the
  // options are read.
  std::vector<std::string> words;
  for (size_t i = 0; i < args.size(); ++i) {
    if (args[i] != "--lp") {
      words.push_back(args[i]);
      continue;
    }
    // With an existing in.prn, "--lp in.prn" becomes "--lp=" and "in.prn", while "--lp laser
    // in.prn" becomes "--lp=laser" and "in.prn" if no file is called laser. A lone "-" starts with
    // a dash, so it stays the input.
    const bool queue = i + 1 < args.size() && args[i + 1].rfind('-', 0) != 0 && !IsFile(args[i + 1]);
    words.push_back("--lp=" + (queue ? args[++i] : std::string()));
  }
  std::vector<OptionSpec> specs = {{"-o", "FILE.pdf"}, {"--lp", "QUEUE"}, {"-v"}, {"-q"}};
  // Joined before parsing and before CompletionText, so both know the shared switches.
  specs.insert(specs.end(), kPrinterSettingsOptions.begin(), kPrinterSettingsOptions.end());
  CommandLine cl;
  std::string why;
  if (!ParseCommandLine(words, specs, &cl, &why)) return usage(why);
  // Answered before the values are checked, so --help with --paper-length 500 still shows the
  // help. Completion goes before version, and version before help.
  if (cl.help || cl.version || cl.completion) {
    *out = cl.completion ? CompletionText(specs) : cl.version ? VersionText(kPrint.name) : HelpText(kPrint);
    return 0;
  }
  if (!ReadPrinterSettings(cl, &o->settings, &why)) return usage(why);
  for (const auto& [name, value] : cl.options) {
    if (name == "-o") o->output = value;
    if (name == "--lp") o->lp = true, o->queue = value;
    // Gives 1 or 0, so the default below applies only when neither was given; with both, the later
    // entry in cl.options decides.
    if (name == "-v" || name == "-q") o->verbose = name == "-v";
  }
  if (cl.operands.size() > 1) return usage("unexpected argument " + cl.operands[1]);
  if (!cl.operands.empty()) o->input = cl.operands[0];
  // Still -1 here: in.prn as input gives 1, while no operand or "-" gives 0.
  if (o->verbose < 0) o->verbose = !o->input.empty() && o->input != "-";
  return -1;
}
