// The command line of vovoz4-print, the virtual printer, read into one
// record.
#pragma once

#include <string>
#include <vector>

#include "output/printer_stream.h"
#include "platform/command_line.h"

struct PrintOptions {
  std::string input;       // the printer stream; "" or "-": standard input
  std::string output;      // -o: the PDF; "" or "-": standard output
  bool lp = false;         // --lp: hand the PDF to the print system
  std::string queue;       // its queue; "": the default printer
  int verbose = -1;        // -v 1, -q 0; -1: report when the input is a file
  PrinterSettings settings;
};

// The options of the printer's switches that vovoz4-print and
// vovoz4-preview share, and their reading (false with the reason).
extern const std::vector<OptionSpec> kPrinterSettingsOptions;
bool ReadPrinterSettings(const CommandLine& cl, PrinterSettings* settings, std::string* why);

// Reads the arguments (without the program name). Returns -1 when the
// command goes on with *o, otherwise its exit status: 0 with the help or
// the version in *out, 2 with the usage error in *err. A word after --lp
// is its queue unless it starts with "-" or names an existing file.
int ReadPrintCommandLine(const std::vector<std::string>& args, PrintOptions* o, std::string* out, std::string* err);
