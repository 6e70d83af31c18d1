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
#include "data/protected_files.h"
#include "data/records.h"
#include "platform/answer_number.h"
#include "platform/cp437.h"
#include "platform/dos_file.h"
#include "output/byte_sink.h"
#include "output/section_output.h"
#include "platform/out_stream.h"
#include "screens/chart_couple.h"
#include "screens/chart_request_dialogue.h"
#include "screens/name_search.h"
#include "data/data_set.h"
#include "data/settings.h"
#include "tools/chart_report.h"
#include "tools/person_lookup.h"
#include "tools/vector_forms.h"

namespace {

// A whole number of at most five digits (the program's numbers are 16-bit).
bool WholeNumber(const std::string& s, int* value) {
  if (s.empty() || s.size() > 5) return false;
  for (char c : s)
    if (c < '0' || c > '9') return false;
  *value = std::atoi(s.c_str());
  return true;
}

bool NumberIn(const std::string& s, int lo, int hi, int* value) {
  return WholeNumber(s, value) && *value >= lo && *value <= hi;
}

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
  if (IsRegularFile(HostPath(kOptionsFileName), &size) && size == kOptionsFileLength) {
    ReadOptions(cfg.opt);
  } else {
    Options o;
    FirstRunValues(o, true);
    ParseOptionsImage(cfg.opt, OptionsFileImage(o));
  }
  cfg.lineEnd = LineEndFor(cfg.opt.num[opt::CRLF]);
}

struct Run {
  const ChartCliOptions& o;
  std::string* out;
  std::string* err;
  // The program's records without the screen side: nothing here shows or
  // asks anything.
  DataSet ds;
  Settings cfg;
  OutStream channel;

  explicit Run(const ChartCliOptions& opts, std::string* o_, std::string* e_) : o(opts), out(o_), err(e_) {}
  ~Run() {
    Close(channel);
    CloseDataFiles(ds.data);
  }

  // message: code page 437, like everything the program shows; it may name
  // persons and files, so no byte of it reaches the terminal as a control.
  int Fail(const std::string& message) {
    *err += Cp437ToTerminal(message) + "\n";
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
  std::string dir = Utf8ToCp437(o.dir);
  if (dir.empty()) dir = ".";
  ds.dataPath = dir.back() == '/' ? dir : dir + "/";
  // The interactive program creates missing data files; this command only
  // reads, so a set that is not complete is refused instead.
  for (const char* name : {"FAMLFILE.DT4", "MARRFILE.DT4", "ALPHFILE.DT4", "MESSFILE.DT4", "LOCATEFL.DT4"}) {
    if (FileExists(ds.dataPath + name) != 0) {
      *problem = dir + ": " + name + " not found (Directory or path does not exist or does not contain data files.)";
      return false;
    }
  }
  try {
    OpenDataFiles(ds.data, ds.dataPath);
  } catch (const OsError& e) {
    *problem = std::string("The data files cannot be read: ") + e.what();
    return false;
  }
  // The index's length tells whether it matches the person file; its
  // entries are read only for a search by name.
  ds.index.fileCount = RecordCount(FileLength(ds.data.index), kIndexLen);
  CountRecords(ds);
  if (!IndexMatchesPersons(ds.index, ds.personCount)) *err += std::string(kRebuildIndexMessage) + "\n";
  return true;
}

int Run::Execute() {
  LoadOptions(cfg);
  std::string problem;
  if (!OpenData(&problem)) return Fail(problem);
  // Nothing is ever written into a data file or a settings file, by the
  // report file or by a vector form.
  for (const std::string* file : {&o.outFile, &o.vector.pdf, &o.vector.svg, &o.vector.png, &o.vector.html}) {
    if (file->empty()) continue;
    const std::string outName = Utf8ToCp437(*file);
    const std::string why = ProtectedFileReason(outName, ds.dataPath);
    if (!why.empty()) return Fail("The file " + outName + " cannot be used: " + why);
  }

  if (o.list) {
    const std::vector<std::string> lines =
        ListPersons(ds.data, o.listText, ReadWrittenNames(ds.dataPath), ReadGedcomIds(ds.dataPath));
    if (lines.empty()) return Fail("No match found");
    for (const std::string& line : lines) *out += Cp437ToTerminal(line) + "\n";
    return 0;
  }
  if (const std::string id = GedcomIdOf(o.person); !id.empty()) {
    const GedcomIdIndex ids = ReadGedcomIds(ds.dataPath);
    const bool marked = o.person.find('@') != std::string::npos;
    if (!ids.found && marked) return Fail(std::string(kGedcomIdsFile) + " is not in " + o.dir + " (vovoz4-import writes it)");
    if (const int n = PersonOfGedcomId(ids, ds.data, id); n > 0) {
      if (n >= ds.personCount) return Fail(kInvalidNumber);
      return ChooseAndDraw(n);
    }
    if (marked) return Fail("No GEDCOM id @" + id + "@ in " + kGedcomIdsFile);
  }

  // A name as the family writes it, where the importer kept it: text code
  // page 437 cannot hold is looked for there alone, other text after the
  // name index.
  const bool haveWritten = HasWrittenNames(ds.dataPath);
  auto byWrittenName = [&] { return FirstPersonNamed(ds.data, ReadWrittenNames(ds.dataPath), o.person); };
  if (haveWritten && Cp437ToUtf8(Utf8ToCp437(o.person)) != o.person) {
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
      ds.index = ReadIndexEntries(ds.data.index, ds.index.fileCount);
      int n = NextMatch(ds.index, key, 1);
      if (n == 0 && haveWritten) n = byWrittenName();
      if (n == 0) return Fail("No match found");
      matches.push_back(n);
      break;
    }
  }
  return ChooseAndDraw(matches.front());
}

int Run::ChooseAndDraw(int number) {
  auto chart = std::make_unique<Chart>();
  ChartRequest& req = chart->req;
  CoupleLookup c = LookUpCouple(ds, number, o.spouse, req);
  if (c.refusal.refused) {
    if (!c.refusal.text.empty()) return Fail(c.refusal.text);
    // The spouse choice: the dialogue would ask for it here.
    const int count = static_cast<int>(c.spouses.size());
    std::string text = TrimRight(c.chosen.name) + ":";
    for (int i = 1; i <= count; ++i)
      text += "\n" + IntText(i) + TrimRight(PersonName(ReadPerson(ds.data, c.spouses[static_cast<size_t>(i - 1)])));
    text += "\nPerson has" + IntText(count) + "spouses\nChoose a spouse from 1 to" + IntText(count) + "with --spouse";
    return Fail(text);
  }
  PrepareGrandfathers(*chart);

  ApplyBoxWidthAnswer(req, o.width);
  if (std::to_string(req.boxWidth) != o.width)
    *err += "box width " + o.width + " taken as " + std::to_string(req.boxWidth) + "\n";
  req.upperDescendants = !o.lower;
  req.attribution = o.attribution;
  req.codeNumbers = o.codes;
  req.generations = CorrectGenerations(AnswerNumber(o.generations));
  if (std::to_string(req.generations) != o.generations)
    *err += "generations " + o.generations + " taken as " + std::to_string(req.generations) + "\n";
  if (o.vector.Wanted()) {
    const int status = WriteVectorForms(ds.data, *chart, o.vector, err);
    if (status != 0 || chart->leftOut == 0) return status;
    *err += Cp437ToTerminal(LeftOutReport(ds.data, *chart));
    return 3;
  }
  return Output(*chart);
}

int Run::Output(Chart& chart) {
  // The bytes go straight to the report file; for standard output, and
  // for a conversion to UTF-8, they are gathered in memory first.
  const std::string outName = Utf8ToCp437(o.outFile);
  const bool direct = !o.outFile.empty() && !o.utf8;
  std::string why;
  long sizeBefore = 0;
  if (!o.outFile.empty() && o.verbose) IsRegularFile(HostPath(outName), &sizeBefore);
  if (direct && !OpenAppend(channel, outName, &why)) return Fail("The file " + outName + " cannot be used: " + why);

  SilentProgress progress;
  SilentOutputProgress quiet;
  OutStreamSink fileSink(channel);
  StringSink memory;
  // Room for two sections of long lines at once (the commonest form);
  // pages the text does not reach are never touched.
  if (!direct) memory.bytes.reserve(2 * static_cast<size_t>(kImageRows) * (kImageWidth + 2) + 4096);
  ByteSink& sink = direct ? static_cast<ByteSink&>(fileSink) : memory;
  try {
    LoadPrintArray(ds.data, chart, progress);
    LayOutPrintArray(chart, progress);
    DrawSection(ds.data, chart, 1, progress);
    const OutputPlan plan = PlanFromOptions(o, cfg.opt, chart.req.boxWidth, chart.deepest, chart.img.lastUsedRow);
    std::unique_ptr<ChartWriter> writer = MakeChartWriter(plan, cfg.opt, sink, quiet);
    WriteSection(chart, plan, *writer, quiet);
    if (HasSecondSection(chart)) {
      DrawSection(ds.data, chart, 2, progress);
      WriteSection(chart, plan, *writer, quiet);
    }
    EndChart(plan, *writer);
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
  if (o.utf8) bytes = Cp437ToTerminal(bytes, cfg.lineEnd, true);
  if (o.outFile.empty()) {
    if (o.verbose) *err += WrittenReport("standard output", static_cast<long>(bytes.size()), -1);
    if (out->empty())
      *out = std::move(bytes);
    else
      *out += bytes;
    return status;
  }
  try {
    if (!direct) {
      if (!OpenAppend(channel, outName, &why)) return Fail("The file " + outName + " cannot be used: " + why);
      Write(channel, bytes);
      Flush(channel);
      Close(channel);
    }
  } catch (const OsError& e) {
    return Fail(e.what());
  }
  if (o.verbose) {
    long size = 0;
    IsRegularFile(HostPath(outName), &size);
    *err += WrittenReport(o.outFile, size - sizeBefore, size);
  }
  return status;
}

}  // namespace

bool ParseChartArgs(const std::vector<std::string>& args, ChartCliOptions* o, std::string* err) {
  *o = ChartCliOptions{};
  std::vector<std::string> operands;
  int forms = 0;
  bool lpiGiven = false, sidewaysDetail = false, optionsEnded = false;
  for (size_t i = 0; i < args.size(); ++i) {
    std::string a = args[i];
    if (optionsEnded || a.empty() || a[0] != '-' || a == "-") {
      operands.push_back(a);
      continue;
    }
    if (a == "--") {
      optionsEnded = true;
      continue;
    }
    if (int taken = TakeVectorOption(args, &i, &o->vector, err)) {
      if (taken < 0) return false;
      continue;
    }
    std::string value;
    const bool inlineValue = SplitInlineValue(&a, &value);
    auto take = [&](std::string* v) {
      if (inlineValue) {
        *v = value;
        return true;
      }
      if (i + 1 >= args.size()) {
        *err = a + " needs a value";
        return false;
      }
      *v = args[++i];
      return true;
    };
    auto flag = [&](bool* b) {
      if (inlineValue) {
        *err = a + " takes no value";
        return false;
      }
      *b = true;
      return true;
    };
    std::string v;
    int n = 0;
    if (a == "-h" || a == "--help") {
      if (!flag(&o->help)) return false;
    } else if (a == "--version") {
      if (!flag(&o->version)) return false;
    } else if (a == "--spouse") {
      if (!take(&v)) return false;
      if (!NumberIn(v, 1, 8, &n)) return *err = "--spouse takes a number from 1 to 8", false;
      o->spouse = n;
    } else if (a == "--width") {
      if (!take(&v)) return false;
      if (!WholeNumber(v, &n)) return *err = "--width takes a number of characters", false;
      o->width = std::to_string(n);
    } else if (a == "--generations") {
      if (!take(&v)) return false;
      if (!WholeNumber(v, &n)) return *err = "--generations takes a number from 3 to 6", false;
      o->generations = std::to_string(n);
    } else if (a == "--lower") {
      if (!flag(&o->lower)) return false;
    } else if (a == "--attribution") {
      if (!flag(&o->attribution)) return false;
    } else if (a == "--codes") {
      if (!flag(&o->codes)) return false;
    } else if (a == "--long") {
      bool b;
      if (!flag(&b)) return false;
      o->form = ChartForm::Long;
      ++forms;
    } else if (a == "--pages") {
      if (!take(&v)) return false;
      std::string u = UpperAscii(v);
      if (u == "N" || u == "C" || u == "W") {
        o->pages = u;
      } else if (NumberIn(v, 1, kMaxRecordNumber, &n)) {
        o->pages = std::to_string(n);
      } else {
        return *err = "--pages takes N, C, W or a number of characters per line", false;
      }
      o->form = ChartForm::Pages;
      ++forms;
    } else if (a == "--landscape") {
      if (!take(&v)) return false;
      if (!NumberIn(v, 1, 4, &n)) return *err = "--landscape takes a paper and pitch choice from 1 to 4", false;
      o->paper = n;
      o->form = ChartForm::Landscape;
      ++forms;
    } else if (a == "--lpi") {
      if (!take(&v)) return false;
      if (!NumberIn(v, 6, 8, &n)) return *err = "--lpi takes 6, 7 or 8", false;
      o->lpi = n;
      lpiGiven = true;
    } else if (a == "--sideways") {
      bool b;
      if (!flag(&b)) return false;
      o->form = ChartForm::Sideways;
      ++forms;
    } else if (a == "--shadows") {
      if (!flag(&o->shadows)) return false;
      sidewaysDetail = true;
    } else if (a == "--tall") {
      if (!flag(&o->tall)) return false;
      sidewaysDetail = true;
    } else if (a == "--letters") {
      if (!take(&v)) return false;
      if (!NumberIn(v, 1, 3, &n)) return *err = "--letters takes 1, 2 or 3", false;
      o->letters = n;
      sidewaysDetail = true;
    } else if (a == "--substitute") {
      if (!flag(&o->substitute)) return false;
    } else if (a == "--utf8") {
      if (!flag(&o->utf8)) return false;
    } else if (a == "--list") {
      if (!take(&o->listText)) return false;
      o->list = true;
    } else if (a == "--verbose") {
      if (!flag(&o->verbose)) return false;
    } else if (a == "-o" || a == "--output") {
      if (!take(&v)) return false;
      if (v.empty()) return *err = a + " needs a file name", false;
      o->outFile = v;
    } else {
      *err = "unknown option " + a;
      return false;
    }
  }
  if (o->help || o->version) return true;
  if (o->list) {
    if (operands.size() != 1) return *err = "--list takes DIR and TEXT, no PERSON", false;
    if (o->listText.find_first_not_of(' ') == std::string::npos) return *err = "--list needs a text", false;
    o->dir = operands[0];
    return true;
  }
  if (operands.size() != 2) {
    *err = operands.size() < 2 ? "DIR and PERSON are needed" : "unexpected argument " + operands[2];
    return false;
  }
  o->dir = operands[0];
  o->person = operands[1];
  if (o->person.find_first_not_of(' ') == std::string::npos) return *err = "PERSON is empty", false;
  if (forms > 1) return *err = "choose one of --long, --pages, --landscape and --sideways", false;
  if (lpiGiven && o->form != ChartForm::Landscape) return *err = "--lpi goes with --landscape", false;
  if (sidewaysDetail && o->form != ChartForm::Sideways)
    return *err = "--shadows, --letters and --tall go with --sideways", false;
  if (o->utf8 && o->form == ChartForm::Sideways) return *err = "--utf8 is for text output, not --sideways", false;
  return CheckVectorOptions(o->vector, forms > 0 || !o->outFile.empty() || o->utf8, err);
}

OutputPlan PlanFromOptions(const ChartCliOptions& o, const Options& opt, int boxWidth, int deepest, int lastUsedRow) {
  const int w = boxWidth;
  OutputPlan plan;
  switch (o.form) {
    case ChartForm::Long:
      plan = LongLinePlan(opt, w);
      break;
    case ChartForm::Pages:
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
    case ChartForm::Landscape:
      plan.form = OutputForm::Landscape;
      plan.landscape.paper = o.paper;
      plan.landscape.linesPerInch = o.lpi ? o.lpi : 7;
      plan.pageWidth = LandscapePageWidth(o.paper, w);
      break;
    case ChartForm::Sideways: {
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
  plan.substitute = o.substitute;
  plan.lineEnd = LineEndFor(opt.num[opt::CRLF]);
  return plan;
}

int RunChartCommand(const std::vector<std::string>& args, std::string* out, std::string* err) {
  ChartCliOptions o;
  std::string why;
  if (!ParseChartArgs(args, &o, &why)) {
    *err += UsageErrorText(kChartCommand, why);
    return 2;
  }
  if (o.help || o.version) {
    *out += o.help ? HelpText(kChartCommand) : VersionText(kChartCommand.name);
    return 0;
  }
  try {
    auto run = std::make_unique<Run>(o, out, err);
    return run->Execute();
  } catch (const OsError& e) {
    *err += std::string(e.what()) + "\n";
    return 1;
  }
}
