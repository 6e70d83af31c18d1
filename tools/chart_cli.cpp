// vovoz4-chart: the chart road of the interactive program without its
// screen. The person is found and the request filled by the same lookups
// the dialogue uses (chart_couple.h); loading, layout and drawing run with
// a silent progress sink; the output plan is made from the options, as the
// output questions would make it for the same answers, and the sections go
// through the same writers (output/section_output.h) to the report file.
#include "tools/chart_cli.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <exception>
#include <memory>

#include "chart/chart_drawing.h"
#include "chart/chart_progress.h"
#include "chart/layout.h"
#include "chart/print_array.h"
#include "chart/chart_model.h"
#include "data/alpha_index.h"
#include "data/data_files.h"
#include "data/name_rules.h"
#include "data/options.h"
#include "data/records.h"
#include "platform/answer_number.h"
#include "platform/cp437.h"
#include "platform/dos_file.h"
#include "platform/output_rule.h"
#include "output/byte_sink.h"
#include "output/section_output.h"
#include "platform/out_stream.h"
#include "screens/chart_couple.h"
#include "screens/chart_request_dialogue.h"
#include "screens/name_search.h"
#include "data/data_set.h"
#include "data/settings.h"
#include "tools/chart_report.h"
#include "tools/couple_chart.h"
#include "tools/person_lookup.h"
#include "tools/vector_forms.h"

namespace {

// Both bounds are included. A number that parses but lies outside them has already been stored in
// *value when false comes back, so a caller must stop on false or parse into a local, as --pages
// does.
bool NumberIn(const std::string& s, int lo, int hi, int* value) {
  return ParseWholeNumber(s, value) && *value >= lo && *value <= hi;
}

// *size is written only on success, so callers set it to 0 first and read 0 for a missing file.
// stat follows symbolic links, so a link to a regular file counts as one.
bool IsRegularFile(const std::string& hostPath, long* size) {
  struct stat st;
  if (stat(hostPath.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return false;
  *size = static_cast<long>(st.st_size);
  return true;
}

// The options the interactive program would run with: FOPTIONS.DT4 of the
// current folder when complete; otherwise what first-run setup writes and
// the program reads back (the file's round trip included).
void LoadOptions(Settings& cfg) {
  long size = 0;
  // The length must match exactly: a longer file is passed over just like a shorter one, and the
  // first-run options are used.
  if (IsRegularFile(HostPath(kOptionsFileName), &size) && size == kOptionsFileLength) {
    ReadOptions(cfg.opt);
  } else {
    cfg.opt = FirstRunOptions();
  }
}

// State of one command from option loading to the exit status. It keeps a reference to the options
// and plain pointers to the two text buffers, so all three must outlive it; RunChartCommand
// declares the options before creating it.
struct Run {
  const ChartCliOptions& o;
  std::string* out;
  std::string* err;
  // The program's records without the screen side: nothing here shows or
  // asks anything.
  DataSet ds;
  Settings cfg;
  // Opened only for text that goes to a report file. Output closes it once the text is written and
  // the destructor closes it again, so Close has to accept a channel that is closed already or was
  // never opened.
  OutStream channel;

  explicit Run(const ChartCliOptions& opts, std::string* o_, std::string* e_) : o(opts), out(o_), err(e_) {}
  // Runs on every way out of Execute, including an OsError passing through, so the early returns
  // need no clean-up of their own.
  ~Run() {
    Close(channel);
    CloseDataFiles(ds.data);
  }

  // message: code page 437, like everything the program shows; it may name
  // persons and files, so no byte of it reaches the terminal as a control.
  int Fail(const std::string& message) {
    *err += Cp437ToTerminal(message) + "\n";
    // The value is the exit status for a refusal, so callers write "return Fail(...)" and the
    // number travels unchanged up to RunChartCommand.
    return 1;
  }

  int Execute();
  bool OpenData(std::string* problem);
  int ChooseAndDraw(int number);
  int Output(Chart& chart);
};

bool Run::OpenData(std::string* problem) {
  // Names given on the command line are UTF-8; the program's file names
  // are code page 437 (mapped back to host names when files are opened).
  return OpenChartData(ds, Utf8ToCp437(o.dir), problem, err);
}

// Returns the exit status. The person is tried in a fixed order: GEDCOM id, then a name as the
// family writes it, then the 40-character entry read as a number or a name. The first road that
// settles the person goes straight to ChooseAndDraw.
int Run::Execute() {
  LoadOptions(cfg);
  std::string problem;
  if (!OpenData(&problem)) return Fail(problem);
  // Every output is judged by the output rule before any work: the report
  // file (appended to, its name mapped as the program maps it) and the
  // vector forms (written whole).
  if (!o.outFile.empty()) {
    const std::string outName = Utf8ToCp437(o.outFile);
    const std::string why = OutputRefusal(HostPath(outName), OutputWay::Append);
    if (!why.empty()) return Fail("The file " + outName + " cannot be used: " + why);
  }
  // Names that were not given are empty and pass without a check. These names are used as typed,
  // unlike the report file's; they are turned into code page 437 only for the message, because
  // Fail expects that encoding.
  for (const std::string* file : {&o.vector.pdf, &o.vector.svg, &o.vector.png, &o.vector.html}) {
    const std::string why = file->empty() ? "" : OutputRefusal(*file, OutputWay::Replace);
    if (!why.empty()) return Fail("The file " + Utf8ToCp437(*file) + " cannot be used: " + why);
  }

  // Must come before the person lookup: with --list, ParseChartArgs accepts no PERSON and o.person
  // stays empty.
  if (o.list) {
    const std::vector<std::string> lines =
        ListPersons(ds.data, o.listText, ReadWrittenNames(ds.dataPath), ReadGedcomIds(ds.dataPath));
    if (lines.empty()) return Fail("No match found");
    for (const std::string& line : lines) *out += Cp437ToTerminal(line) + "\n";
    return 0;
  }
  // The @ signs decide what a miss means. @I0020@ can only be an id, so an absent id file or an
  // unknown id ends in an error; a bare I0020 that finds nothing falls through and is tried as a
  // name.
  if (const std::string id = GedcomIdOf(o.person); !id.empty()) {
    const GedcomIdIndex ids = ReadGedcomIds(ds.dataPath);
    const bool marked = o.person.find('@') != std::string::npos;
    if (!ids.found && marked) return Fail(std::string(kGedcomIdsFile) + " is not in " + o.dir + " (vovoz4-import writes it)");
    if (const int n = PersonOfGedcomId(ids, ds.data, id); n > 0) {
      // Valid record numbers stop one short of personCount: with a count of 100, record 99 is
      // drawn and 100 is refused.
      if (n >= ds.personCount) return Fail(kInvalidNumber);
      return ChooseAndDraw(n);
    }
    if (marked) return Fail("No GEDCOM id @" + id + "@ in " + kGedcomIdsFile);
  }

  // A name as the family writes it, where the importer kept it: text code
  // page 437 cannot hold is looked for there alone, other text after the
  // name index.
  const bool haveWritten = HasWrittenNames(ds.dataPath);
  // A lambda, so that the written names are read only when one of the two places below really
  // needs them.
  auto byWrittenName = [&] { return FirstPersonNamed(ds.data, ReadWrittenNames(ds.dataPath), o.person); };
  if (haveWritten && !InCp437(o.person)) {
    const int n = byWrittenName();
    return n > 0 ? ChooseAndDraw(n) : Fail("No match found");
  }
  // The entry field holds 40 characters of code page 437.
  PersonEntry entry = ClassifyEntry(Pad(Utf8ToCp437(o.person), 40), ds.personCount);
  std::vector<int> matches;
  switch (entry.kind) {
    case EntryKind::Empty:
      return Fail(kInvalidNumber);
    case EntryKind::Invalid:
      return Fail(kInvalidNumber);
    case EntryKind::Number:
      matches.push_back(entry.number);
      break;
    case EntryKind::Name: {
      const std::string key = BuildSearchKey(entry.text);
      // The alphabetical index is loaded only for a name entry. The count comes from the ds.index
      // that is about to be replaced, so OpenData must have run before; the argument is evaluated
      // ahead of the assignment.
      ds.index = ReadIndexEntries(ds.data.index, ds.index.fileCount);
      // The search starts at entry 1 and 0 means nothing found. Only the first match is taken, so
      // where several persons fit the name, the earliest in the index is charted.
      int n = NextMatch(ds.index, key, 1);
      if (n == 0 && haveWritten) n = byWrittenName();
      if (n == 0) return Fail("No match found");
      matches.push_back(n);
      break;
    }
  }
  // Here matches holds exactly one number: the Empty and Invalid cases have returned, and the Name
  // case returns when nothing was found. A new case must either return or add a number, or front()
  // would read an empty vector.
  return ChooseAndDraw(matches.front());
}

// Takes a record number already settled by Execute. PrepareCouple fills the chart and returns a
// refusal text, which is empty on success.
int Run::ChooseAndDraw(int number) {
  auto chart = std::make_unique<Chart>();
  // The answers are matched to the fields by position, so this order has to follow the declaration
  // of CoupleAnswers. Width and generations are passed on as text, the way a typed answer would
  // be.
  const CoupleAnswers answers{o.spouse, o.width, o.generations, o.lower, o.attribution, o.codes};
  const std::string refusal = PrepareCouple(ds, number, answers, *chart, err);
  if (!refusal.empty()) return Fail(refusal);
  // A vector form replaces the text output altogether: its status is returned at once and neither
  // the channel nor the output plan comes into play.
  if (o.vector.Wanted()) return WriteVectorForms(ds.dataPath, ds.data, *chart, o.vector, o.verbose, err);
  return Output(*chart);
}

// The text takes one of three roads: straight into the report file, through memory to *out, or
// through memory and the UTF-8 conversion to either of them.
int Run::Output(Chart& chart) {
  // The bytes go straight to the report file; for standard output, and
  // for a conversion to UTF-8, they are gathered in memory first.
  const std::string outName = Utf8ToCp437(o.outFile);
  // With --utf8 the bytes cannot go straight to the file, because the conversion works on the
  // finished text and needs the line end from the plan.
  const bool direct = !o.outFile.empty() && !o.utf8;
  std::string why;
  long sizeBefore = 0;
  // Measured before anything is appended, since the verbose report adds the bytes written to it.
  // For a file that does not exist yet it stays 0.
  if (!o.outFile.empty() && o.verbose) IsRegularFile(HostPath(outName), &sizeBefore);
  if (direct && !OpenAppend(channel, outName, &why)) return Fail("The file " + outName + " cannot be used: " + why);

  OutStreamSink fileSink(channel);
  StringSink memory;
  // Room for two sections of long lines at once (the commonest form);
  // pages the text does not reach are never touched.
  if (!direct) memory.bytes.reserve(2 * static_cast<size_t>(kImageRows) * (kImageWidth + 2) + 4096);
  // The cast gives both branches the common base type, so sink refers to the real object. When
  // memory is chosen, fileSink stands over an unopened channel and must not be written to.
  ByteSink& sink = direct ? static_cast<ByteSink&>(fileSink) : memory;
  // Declared outside the try because its line end is needed again after drawing, for the UTF-8
  // conversion.
  OutputPlan plan;
  try {
    // The plan is made in a callback because it depends on the box width, the deepest generation
    // and the last used row of the chart it is handed. The callback also stores it in the outer
    // variable.
    WriteTextChart(ds.data, chart, cfg.opt, [&](const Chart& c) {
      return plan = PlanFromOptions(o, cfg.opt, c.req.boxWidth, c.deepest, c.img.lastUsedRow);
    }, sink);
    // Flushed inside the try, so that an OsError raised for bytes still in the buffer also ends in
    // Fail.
    if (direct) Flush(channel);
  } catch (const OsError& e) {
    return Fail(e.what());
  }
  Close(channel);
  // Drawn, but not everyone fits: say who is missing (status 3).
  const int status = chart.leftOut > 0 ? 3 : 0;
  if (status == 3) *err += Cp437ToTerminal(LeftOutReport(ds.data, chart));

  std::string bytes = std::move(memory.bytes);
  // Readable text: the line ends and form feeds stay; every other control
  // byte (the printer's codes, a damaged name's escape sequence) is a glyph.
  if (o.utf8) bytes = Cp437ToTerminal(bytes, plan.lineEnd, true);
  if (o.outFile.empty()) {
    // Must stay ahead of the move below, which empties bytes. The size is counted after any
    // conversion: a line-drawing character is one byte in code page 437 but three in UTF-8. The
    // last argument is the resulting file length in the other call; standard output has none,
    // hence -1.
    if (o.verbose) *err += WrittenReport("standard output", static_cast<long>(bytes.size()), -1);
    // An empty *out takes over the buffer without a copy; text already there is kept and added to.
    if (out->empty())
      *out = std::move(bytes);
    else
      *out += bytes;
    return status;
  }
  try {
    if (!direct) {
      // On the gathered road the file is opened only now, so a failure while drawing leaves it
      // without a partial chart.
      if (!OpenAppend(channel, outName, &why)) return Fail("The file " + outName + " cannot be used: " + why);
      Write(channel, bytes);
      Flush(channel);
      Close(channel);
    }
  } catch (const OsError& e) {
    return Fail(e.what());
  }
  // The bytes the channel took; the report file is appended to.
  if (o.verbose) *err += WrittenReport(o.outFile, channel.written, sizeBefore + channel.written);
  return status;
}

}  // namespace

namespace {

// What the options have said so far, for the checks of their combinations.
struct ChartArgs {
  ChartCliOptions* o;
  int forms = 0;  // --long, --pages, --landscape, --sideways given
  // These record that an option was given, which the stored value cannot show, since it may equal
  // the default.
  bool lpiGiven = false, sidewaysDetail = false, landscapeGiven = false;
};

// Takes the value of one option (none for an option without one) into the
// options; false with the reason in *err.
using TakeOption = bool (*)(ChartArgs& a, const std::string& value, std::string* err);

// An entry without a take function appears in the help but is not passed to the parser;
// ChartOptionSpecs filters on that.
struct ChartOption {
  OptionSpec spec;
  TakeOption take;
};

// The last form given wins, but the count lets ParseChartArgs refuse a command with more than one,
// so the overwritten value is not used.
bool Form(ChartArgs& a, OutputForm form) {
  a.o->form = form;
  ++a.forms;
  return true;
}

// Returns false so that an option can end in "return check || Fail(...)". The text replaces *err;
// Run::Fail, by contrast, adds to it and returns an exit status.
bool Fail(std::string* err, const char* why) {
  *err = why;
  return false;
}

// An empty value leaves the field untouched, which matters because an empty name means elsewhere
// that the output was not asked for.
bool FileName(std::string* field, const std::string& v, std::string* err, const char* name) {
  if (v.empty()) return *err = std::string(name) + " needs a file name", false;
  *field = v;
  return true;
}

// The options of vovoz4-chart in the order --help lists them.
const std::vector<ChartOption>& ChartOptions() {
  using A = ChartArgs&;
  using V = const std::string&;
  using E = std::string*;
  // Built once, on the first call. The lambdas capture nothing, which is what lets them convert to
  // TakeOption pointers. Those with .choices use the value unchecked and rely on the parser to
  // hold it to the list; those with .offered or neither must check what they need themselves.
  static const std::vector<ChartOption> table = {
      {{.name = "--spouse", .value = "N", .help = "the Nth spouse when PERSON married more than once"},
       [](A a, V v, E err) { return NumberIn(v, 1, 8, &a.o->spouse) || Fail(err, "--spouse takes a number from 1 to 8"); }},
      {{.name = "--width",
        .value = "W",
        .help = "characters per box (default 18), as the chart dialogue\ntakes them: an odd width one less, below 8 as 30,\nabove 60 as 60"},
       [](A a, V v, E err) {
         int n = 0;
         // Only that the value is a whole number is settled here. The adjustments named in the
         // help are not made at this point; the number goes on as text to PrepareCouple.
         if (!ParseWholeNumber(v, &n)) return Fail(err, "--width takes a number of characters");
         a.o->width = std::to_string(n);
         return true;
       }},
      {{.name = "--generations", .value = "G", .help = "generations shown, 3 to 6 (default 4)", .offered = {"3", "4", "5", "6"}},
       [](A a, V v, E err) {
         int n = 0;
         if (!ParseWholeNumber(v, &n)) return Fail(err, "--generations takes a number from 3 to 6");
         a.o->generations = std::to_string(n);
         return true;
       }},
      {{.name = "--lower", .help = "descendants' names not in capitals"}, [](A a, V, E) { return a.o->lower = true; }},
      {{.name = "--attribution", .help = "show which spouse had which children"},
       [](A a, V, E) { return a.o->attribution = true; }},
      {{.name = "--codes", .help = "show the record numbers"}, [](A a, V, E) { return a.o->codes = true; }},
      {{.name = "--long", .help = "long lines, the whole width at once (default)"},
       [](A a, V, E) { return Form(a, OutputForm::LongLines); }},
      {{.name = "--pages", .value = "N|C|W|WIDTH", .help = "pages of 80 (N), 132 (C), 217 (W) or WIDTH characters\nper line",
        .offered = {"N", "C", "W"}},
       [](A a, V v, E err) {
         // The letter is stored in capitals, so c and C are the same to PlanFromOptions, which
         // compares exactly. A number is stored as text in the same field and is told apart there
         // by not being one of the letters.
         const std::string u = UpperAscii(v);
         int n = 0;
         if (u == "N" || u == "C" || u == "W")
           a.o->pages = u;
         else if (NumberIn(v, 1, kMaxRecordNumber, &n))
           a.o->pages = std::to_string(n);
         else
           return Fail(err, "--pages takes N, C, W or a number of characters per line");
         return Form(a, OutputForm::Pages);
       }},
      // Alone, --landscape is the older spelling of --orientation landscape
      // (the paper of --pdf turned), which scripts may still use.
      {{.name = "--landscape",
        .value = "1-4",
        .choices = {"1", "2", "3", "4"},
        .help = "HP PCL landscape, paper and pitch choice 1 to 4;\nwithout a number: --orientation landscape",
        .valueOptional = true},
       [](A a, V v, E) {
         // Without a number this is no print form: neither the form count nor landscapeGiven
         // changes, so it can stand beside --pdf, where --landscape 2 is refused.
         if (v.empty()) {
           a.o->vector.landscape = true;
           return a.o->vector.orientationGiven = true;
         }
         // Turns the single digit into its number: '3' - '0' is 3.
         a.o->paper = v[0] - '0';
         a.landscapeGiven = true;
         return Form(a, OutputForm::Landscape);
       }},
      {{.name = "--lpi", .value = "6|7|8", .choices = {"6", "7", "8"}, .help = "lines per inch for --landscape"},
       [](A a, V v, E) {
         a.o->lpi = v[0] - '0';
         return a.lpiGiven = true;
       }},
      {{.name = "--sideways", .help = "Epson bit images printed sideways"},
       [](A a, V, E) { return Form(a, OutputForm::Sideways); }},
      {{.name = "--shadows", .help = "shadowed letters for --sideways"},
       [](A a, V, E) { return a.o->shadows = a.sidewaysDetail = true; }},
      {{.name = "--letters", .value = "1-3", .choices = {"1", "2", "3"}, .help = "letter width for --sideways"},
       [](A a, V v, E) {
         a.o->letters = v[0] - '0';
         return a.sidewaysDetail = true;
       }},
      {{.name = "--tall", .help = "tall letters for --sideways (shallow charts)"},
       [](A a, V, E) { return a.o->tall = a.sidewaysDetail = true; }},
      {{.name = "--substitute", .help = "plain characters for the line-drawing characters"},
       [](A a, V, E) { return a.o->substitute = true; }},
      {{.name = "--utf8", .help = "convert the text to UTF-8 for a terminal"}, [](A a, V, E) { return a.o->utf8 = true; }},
      {{.name = "--list",
        .value = "TEXT",
        .help = "list the persons whose name holds the words of TEXT\n(any case and accents), with record number, dates and\nspouses, and stop (no PERSON)"},
       [](A a, V v, E) {
         a.o->listText = v;
         return a.o->list = true;
       }},
      {{.name = "--verbose", .help = "name the output written and its size on standard error"},
       [](A a, V, E) { return a.o->verbose = true; }},
      {{.name = "--output", .value = "FILE", .alias = "-o", .help = "append the chart to FILE (default: standard output)"},
       [](A a, V v, E err) { return FileName(&a.o->outFile, v, err, "--output"); }},

      {{.name = "--pdf", .value = "FILE", .help = "the whole chart as a vector PDF (instead of the text forms)", .groupStart = true},
       [](A a, V v, E err) { return FileName(&a.o->vector.pdf, v, err, "--pdf"); }},
      {{.name = "--svg", .value = "FILE", .help = "the whole chart as SVG"},
       [](A a, V v, E err) { return FileName(&a.o->vector.svg, v, err, "--svg"); }},
      {{.name = "--png", .value = "FILE", .help = "the whole chart as a PNG picture at 96 dpi"},
       [](A a, V v, E err) { return FileName(&a.o->vector.png, v, err, "--png"); }},
      {{.name = "--html", .value = "FILE", .help = "the chart as one web page to pan, zoom and search"},
       [](A a, V v, E err) { return FileName(&a.o->vector.html, v, err, "--html"); }},
      {{.name = "--paper",
        .value = "SIZE",
        .choices = {"poster", "A4", "A3", "letter", "legal"},
        .help = "poster (one page, the default), A4, A3, letter or legal\n(PDF pages to tile)"},
       [](A a, V v, E) {
         // Any spelling of poster is stored in small letters; the other sizes keep the case in
         // which they were typed.
         a.o->vector.paper = SameIgnoringAsciiCase(v, "poster") ? "poster" : v;
         return a.o->vector.paperGiven = true;
       }},
      {{.name = "--orientation",
        .value = "portrait|landscape",
        .choices = {"portrait", "landscape"},
        .help = "the paper upright (the default) or turned (with --paper)"},
       [](A a, V v, E) {
         // A value of portrait sets this back to false, so it also undoes a bare --landscape
         // handled earlier.
         a.o->vector.landscape = SameIgnoringAsciiCase(v, "landscape");
         return a.o->vector.orientationGiven = true;
       }},
      {{.name = "--scale", .value = "S", .help = "size factor, 0.05 to 20 (default 1)"},
       [](A a, V v, E err) {
         char* end = nullptr;
         const double k = std::strtod(v.c_str(), &end);
         // The whole value must be a number: "2x" stops at x and is refused, and so is an empty
         // value. The range is written as a negated test because strtod accepts "nan", for which
         // both comparisons are false.
         if (end == v.c_str() || *end != '\0' || !(k >= 0.05 && k <= 20)) return Fail(err, "--scale takes a number from 0.05 to 20");
         a.o->vector.scale = k;
         return a.o->vector.scaleGiven = true;
       }},
      {{.name = "--no-title", .help = "no title block"}, [](A a, V, E) { return a.o->vector.noTitle = true; }},
      {{.name = "--font", .value = "FAMILY", .help = "the font family (default DejaVu Sans Mono)"},
       [](A a, V v, E err) {
         if (v.empty()) return Fail(err, "--font needs a value");
         a.o->vector.font = v;
         return true;
       }},

      {{.name = "--bands", .value = "N", .help = "the chart folded into N bands (default: the count that\ngives a wall poster's shape, about 3 to 2; 1 one row)"},
       [](A a, V v, E err) {
         char* end = nullptr;
         const long k = std::strtol(v.c_str(), &end, 10);
         // A number too big for long comes back from strtol as the largest long and fails the
         // upper bound, so the cast below cannot lose anything.
         if (end == v.c_str() || *end != '\0' || k < 1 || k > 1000) return Fail(err, "--bands takes a number from 1 to 1000");
         a.o->vector.bands = static_cast<int>(k);
         return true;
       }},
      {{.name = "--roll", .value = "WIDTH", .help = "a poster as wide as a roll printer's paper (36in,\n914mm, 91.4cm), at the largest scale that fits"},
       [](A a, V v, E err) {
         char* end = nullptr;
         const double k = std::strtod(v.c_str(), &end);
         const std::string unit = end ? end : "";
         // Whatever follows the number is the unit, compared exactly: "36 in" and "36IN" give 0
         // and are refused. The factors turn the width into 72nds of an inch, so 36in becomes 2592
         // and both 914mm and 91.4cm about 2590.9.
         const double perUnit = unit == "in" ? 72 : unit == "mm" ? 72 / 25.4 : unit == "cm" ? 72 / 2.54 : 0;
         // The limits are 72 and 14400 in those units, which is 1 and 200 inches. The negated form
         // refuses "nanmm" too.
         if (end == v.c_str() || perUnit == 0 || !(k * perUnit >= 72 && k * perUnit <= 72 * 200))
           return Fail(err, "--roll takes a width of 1 to 200 inches with its unit: 36in, 914mm, 91.4cm");
         a.o->vector.roll = k * perUnit;
         return true;
       }},
      {{.name = "--plain", .help = "black on white: no tints for the couple and families"},
       [](A a, V, E) { return a.o->vector.plain = true; }},
      {{.name = "--living",
        .value = "show|names|hide",
        .choices = {"show", "names", "hide"},
        .help = "living persons shown whole (the default), with their\nnames only, or as \"Living\"; what is withheld is not\nin the file written (see vovoz4-site)"},
       [](A a, V v, E) {
         ParseLivingMode(v, &a.o->vector.living);
         return a.o->vector.livingGiven = true;
       }},
      {{.name = "--names",
        .value = "written|latin|both",
        .choices = {"written", "latin", "both"},
        .help = "names as the family writes them, in code page 437 letters,\nor both where they differ (the default; from GEDNAMES.TXT)"},
       [](A a, V v, E) {
         a.o->vector.names = LowerAscii(v);
         return a.o->vector.namesGiven = true;
       }},

      // Read by the command-line helper itself; here for the help.
      {{.name = "--help", .help = "show this help and exit", .groupStart = true}, nullptr},
      {{.name = "--version", .help = "show the version and exit"}, nullptr},
  };
  return table;
}

// The list for parsing and for shell completion. The help text in kChartCommand collects its own
// list, which keeps the two entries left out here.
std::vector<OptionSpec> ChartOptionSpecs() {
  std::vector<OptionSpec> specs;
  for (const ChartOption& c : ChartOptions())
    if (c.take) specs.push_back(c.spec);
  return specs;
}

}  // namespace

// Built during program start-up. That works because ChartOptions creates its table on first use,
// so the table exists whenever this initializer asks for it.
const CommandText kChartCommand = {
    "vovoz4-chart", kChartUsage,
    "Draws the chart of PERSON (a record number, a name, or in a folder written by\n"
    "vovoz4-import a GEDCOM id: @I0020@ or I0020) from the data files in DIR, writing\n"
    "the bytes the program writes for the same answers.\n"
    "\n" +
        OptionHelp([] {
          std::vector<OptionSpec> specs;
          for (const ChartOption& c : ChartOptions()) specs.push_back(c.spec);
          return specs;
        }()) +
        "\n"
        "Exit status: 0 done, 1 refused or a file could not be used, 2 bad options,\n"
        "3 drawn, but persons are left out (standard error says how many and whose\n"
        "families, and what holds them when something does).\n"};

// First every option is stored, then the combinations are checked, so the order on the command
// line does not matter to the checks. On false, *err holds the reason and *o may be partly filled.
bool ParseChartArgs(const std::vector<std::string>& args, ChartCliOptions* o, std::string* err) {
  *o = ChartCliOptions{};
  CommandLine cl;
  if (!ParseCommandLine(args, ChartOptionSpecs(), &cl, err)) return false;
  o->help = cl.help;
  o->version = cl.version;
  o->completion = cl.completion;
  ChartArgs a{o};
  // Compared with the main name only, so an alias such as -o has to arrive here already translated
  // to --output. The first value that is refused ends the parse.
  for (const auto& [name, value] : cl.options)
    for (const ChartOption& c : ChartOptions())
      if (c.take && name == c.spec.name && !c.take(a, value, err)) return false;
  const std::vector<std::string>& operands = cl.operands;
  // Must precede the operand checks, so that --help works without DIR and PERSON.
  if (o->help || o->version || o->completion) return true;
  if (a.landscapeGiven && o->vector.Wanted())
    return *err = "--landscape 1-4 is the HP landscape print form; the paper of --pdf is turned with --orientation landscape", false;
  // Leaves before the checks on print forms, which do not concern a listing. TEXT is the value of
  // --list itself, so DIR is the only operand left.
  if (o->list) {
    if (operands.size() != 1) return *err = "--list takes DIR and TEXT, no PERSON", false;
    if (o->listText.find_first_not_of(' ') == std::string::npos) return *err = "--list needs a text", false;
    o->dir = operands[0];
    return true;
  }
  // With three or more operands the message names the first one too many; operands[2] is read only
  // in that case.
  if (operands.size() != 2) {
    *err = operands.size() < 2 ? "DIR and PERSON are needed" : "unexpected argument " + operands[2];
    return false;
  }
  o->dir = operands[0];
  o->person = operands[1];
  if (o->person.find_first_not_of(' ') == std::string::npos) return *err = "PERSON is empty", false;
  // This comes before the --lpi and --sideways checks, so that they test a form that was the only
  // one given.
  if (a.forms > 1) return *err = "choose one of --long, --pages, --landscape and --sideways", false;
  if (a.lpiGiven && o->form != OutputForm::Landscape) return *err = "--lpi goes with --landscape", false;
  if (a.sidewaysDetail && o->form != OutputForm::Sideways)
    return *err = "--shadows, --letters and --tall go with --sideways", false;
  if (o->utf8 && o->form == OutputForm::Sideways) return *err = "--utf8 is for text output, not --sideways", false;
  // The second argument says whether anything belonging to text output was asked for: a print
  // form, a report file or UTF-8.
  return CheckVectorOptions(o->vector, a.forms > 0 || !o->outFile.empty() || o->utf8, err);
}

// Works from its arguments alone. Each branch sets the fields of its form and leaves the others at
// the defaults of OutputPlan.
OutputPlan PlanFromOptions(const ChartCliOptions& o, const Options& opt, int boxWidth, int deepest, int lastUsedRow) {
  const int w = boxWidth;
  OutputPlan plan;
  switch (o.form) {
    case OutputForm::LongLines:
      plan = LongLinePlan(opt, w);
      break;
    case OutputForm::Pages:
      plan.form = OutputForm::Pages;
      if (o.pages == "C" || o.pages == "W") {
        plan.pageWidth = RegularPageWidth(o.pages == "C" ? PageSize::Compressed : PageSize::Wide, w);
        plan.codes = PrinterCodeGroup::Compressed;
      } else if (o.pages == "N") {
        plan.pageWidth = RegularPageWidth(PageSize::Normal, w);
        plan.codes = PrinterCodeGroup::Regular;
      } else {
        // Another width: the user sets up the printer, no codes are sent.
        plan.pageWidth = std::max(AnswerNumber(o.pages), 1);
      }
      break;
    case OutputForm::Landscape:
      plan.form = OutputForm::Landscape;
      plan.landscape.paper = o.paper;
      // Without --lpi the field is 0 and 7 lines per inch are used.
      plan.landscape.linesPerInch = o.lpi ? o.lpi : 7;
      plan.pageWidth = LandscapePageWidth(o.paper, w);
      break;
    case OutputForm::Sideways: {
      plan.form = OutputForm::Sideways;
      SidewaysSettings& s = plan.sideways;
      s.shadows = o.shadows;
      s.mode = o.letters;
      // The letter height is a choice only for charts of fewer than four
      // generations.
      s.tall = o.tall && deepest < 4;
      s.margin = SidewaysMargin(s.tall, lastUsedRow);
      s.ready = true;
      break;
    }
  }
  // Set after the switch so that they hold for every form, replacing whatever LongLinePlan put
  // there.
  plan.substitute = o.substitute;
  plan.lineEnd = LineEndFor(opt.num[opt::CRLF]);
  return plan;
}

// Returns the process exit status and adds to *out and *err without clearing them. Status 2 comes
// only from the option check; anything later gives 0, 1 or 3.
int RunChartCommand(const std::vector<std::string>& args, std::string* out, std::string* err) {
  ChartCliOptions o;
  std::string why;
  if (!ParseChartArgs(args, &o, &why)) {
    *err += UsageErrorText(kChartCommand, why);
    return 2;
  }
  // When several of these are given, completion wins over help and help over version. No data file
  // is opened for them.
  if (o.help || o.version || o.completion) {
    *out += o.completion ? CompletionText(ChartOptionSpecs()) : o.help ? HelpText(kChartCommand) : VersionText(kChartCommand.name);
    return 0;
  }
  // Catches an OsError that Execute did not turn into a message itself. The Run is destroyed while
  // the exception unwinds, so its files are closed before the message is added.
  try {
    auto run = std::make_unique<Run>(o, out, err);
    return run->Execute();
  } catch (const OsError& e) {
    *err += std::string(e.what()) + "\n";
    return 1;
  }
}
