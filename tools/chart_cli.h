// vovoz4-chart: one four-family chart drawn from the command line, with the
// answers of the chart dialogue and of the output questions given as
// options. The chart goes through the program's own code: the data files,
// the index search, the request lookups, the engine and the chart writers,
// with an output plan made straight from the options, so the bytes written
// are those the interactive program writes for the same answers.
//
//   vovoz4-chart DIR PERSON [options] [-o FILE]
//   vovoz4-chart DIR --list TEXT
//
// Exit status: 0 done; 1 the request was refused (the dialogue's message on
// standard error) or a file could not be used; 2 bad options (with the usage
// line); 3 the chart was written but persons are left out of it (how many
// and whose families, on standard error).
#pragma once

#include <string>
#include <vector>

#include "data/options.h"
#include "output/output_plan.h"
#include "platform/command_line.h"
#include "tools/vector_cli.h"

inline const std::string kChartUsage =
    "usage: vovoz4-chart DIR PERSON [--spouse N] [--width W] [--lower] [--attribution] [--codes]\n"
    "                    [--generations G] [--long | --pages N|C|W|WIDTH | --landscape 1-4 [--lpi 6|7|8]\n"
    "                    | --sideways [--shadows] [--letters 1-3] [--tall]] [--substitute] [--utf8]\n"
    "                    [--verbose] [-o FILE]\n"
    + std::string(kVectorUsage) +
    "       vovoz4-chart DIR --list TEXT\n";

// The texts of the command; --help lists the options of its option table,
// and the manual page vovoz4-chart(1) names the same options.
extern const CommandText kChartCommand;

struct ChartCliOptions {
  std::string dir;     // data folder (host path)
  std::string person;  // record number or name, as given (UTF-8)
  int spouse = 0;      // 0: not given
  std::string width = "18";       // the answers as the dialogue would read them
  std::string generations = "4";
  bool lower = false, attribution = false, codes = false;
  OutputForm form = OutputForm::LongLines;
  std::string pages = "N";  // N, C, W or a number of characters
  int paper = 1;            // landscape paper and pitch 1-4
  int lpi = 0;              // 0: not given (the question's empty answer)
  bool shadows = false, tall = false;
  int letters = 1;
  bool substitute = false, utf8 = false, list = false, help = false, version = false, verbose = false;
  bool completion = false;  // --completion: the option table for the build
  std::string listText;  // --list TEXT (UTF-8)
  std::string outFile;  // "" = standard output
  VectorOptions vector;  // --pdf, --svg, --png, --html and their settings
};

// Parses the arguments after the program name. False with the reason in
// *err for options that cannot be used.
bool ParseChartArgs(const std::vector<std::string>& args, ChartCliOptions* o, std::string* err);

// The output plan for the options: what the output questions settle for the
// same answers. Made once section 1 is drawn: the sideways margin depends on
// its last used row and the letter-height choice on the deepest generation.
OutputPlan PlanFromOptions(const ChartCliOptions& o, const Options& opt, int boxWidth, int deepest, int lastUsedRow);

// Runs the command: the chart (or the --list lines) for standard output goes
// to *out, messages to *err (UTF-8). Returns the exit status. FOPTIONS.DT4
// is read from the current folder when it is a complete options file;
// otherwise the first-run values for a colour screen are used. Nothing is
// ever written into the data folder or the options file.
int RunChartCommand(const std::vector<std::string>& args, std::string* out, std::string* err);
