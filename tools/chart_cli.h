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

// What --help prints after the usage; the manual page vovoz4-chart(1) names
// the same options.
constexpr const char* kChartHelp =
    "Draws the chart of PERSON (a record number, a name, or in a folder written by\n"
    "vovoz4-import a GEDCOM id: @I0020@ or I0020) from the data files in DIR, writing\n"
    "the bytes the program writes for the same answers.\n"
    "\n"
    "  --spouse N          the Nth spouse when PERSON married more than once\n"
    "  --width W           characters per box, 18 to 40 (default 18)\n"
    "  --generations G     generations shown, 3 to 6 (default 4)\n"
    "  --lower             descendants' names not in capitals\n"
    "  --attribution       show which spouse had which children\n"
    "  --codes             show the record numbers\n"
    "  --long              long lines, the whole width at once (default)\n"
    "  --pages N|C|W|WIDTH pages of 80 (N), 132 (C), 217 (W) or WIDTH characters\n"
    "                      per line\n"
    "  --landscape 1-4     HP PCL landscape, paper and pitch choice 1 to 4\n"
    "  --lpi 6|7|8         lines per inch for --landscape\n"
    "  --sideways          Epson bit images printed sideways\n"
    "  --shadows           shadowed letters for --sideways\n"
    "  --letters 1-3       letter width for --sideways\n"
    "  --tall              tall letters for --sideways (shallow charts)\n"
    "  --substitute        plain characters for the line-drawing characters\n"
    "  --utf8              convert the text to UTF-8 for a terminal\n"
    "  --list TEXT         list the persons whose name holds the words of TEXT\n"
    "                      (any case and accents), with record number, dates and\n"
    "                      spouses, and stop (no PERSON)\n"
    "  --verbose           name the output written and its size on standard error\n"
    "  -o, --output FILE   append the chart to FILE (default: standard output)\n"
    "\n"
    "The drawings hold everyone (no slot limit; the text forms keep theirs):\n"
    "  --pdf FILE          the whole chart as a vector PDF (instead of the text forms)\n"
    "  --svg FILE          the whole chart as SVG\n"
    "  --png FILE          the whole chart as a PNG picture at 96 dpi\n"
    "  --html FILE         the chart as one web page to pan, zoom and search\n"
    "  --paper SIZE        poster (one page, the default), A4, A3, letter or legal\n"
    "                      (PDF pages to tile)\n"
    "  --landscape         paper turned (with --paper)\n"
    "  --scale S           size factor, 0.05 to 20 (default 1)\n"
    "  --no-title          no title block\n"
    "  --font FAMILY       the font family (default DejaVu Sans Mono)\n"
    "  --bands N           the chart folded into N bands (default: the count that\n"
    "                      gives a wall poster's shape, about 3 to 2; 1 one row)\n"
    "  --roll WIDTH        a poster as wide as a roll printer's paper (36in,\n"
    "                      914mm, 91.4cm), at the largest scale that fits\n"
    "  --plain             black on white: no tints for the couple and families\n"
    "  --living show|names|hide\n"
    "                      living persons shown whole (the default), with their\n"
    "                      names only, or as \"Living\"; what is withheld is not\n"
    "                      in the file written (see vovoz4-site)\n"
    "\n"
    "  --help              show this help and exit\n"
    "  --version           show the version and exit\n"
    "\n"
    "Exit status: 0 done, 1 refused or a file could not be used, 2 bad options,\n"
    "3 drawn, but persons are left out (standard error says how many and whose\n"
    "families, and what holds them when something does).\n";

inline const CommandText kChartCommand = {"vovoz4-chart", kChartUsage, kChartHelp};

enum class ChartForm { Long, Pages, Landscape, Sideways };

struct ChartCliOptions {
  std::string dir;     // data folder (host path)
  std::string person;  // record number or name, as given (UTF-8)
  int spouse = 0;      // 0: not given
  std::string width = "18";       // the answers as the dialogue would read them
  std::string generations = "4";
  bool lower = false, attribution = false, codes = false;
  ChartForm form = ChartForm::Long;
  std::string pages = "N";  // N, C, W or a number of characters
  int paper = 1;            // landscape paper and pitch 1-4
  int lpi = 0;              // 0: not given (the question's empty answer)
  bool shadows = false, tall = false;
  int letters = 1;
  bool substitute = false, utf8 = false, list = false, help = false, version = false, verbose = false;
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
