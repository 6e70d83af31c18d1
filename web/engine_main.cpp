// The web page's engine: the chart command's road compiled to WebAssembly.
// The page writes the data files it carries into the in-memory file system
// under /data/ and calls these functions; each leaves its answer in one
// result buffer that the page reads (vz_result, vz_result_size).
//
// Everything is drawn by the same sources as vovoz4-chart (couple_chart.h):
// the text chart the page saves is the command's --long file, its SVG the
// --svg file.
#include <emscripten/emscripten.h>

#include <algorithm>
#include <cmath>
#include <exception>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include "chart/chart_model.h"
#include "chart/chart_progress.h"
#include "data/data_files.h"
#include "data/data_set.h"
#include "data/record_keys.h"
#include "data/records.h"
#include "data/written_names.h"
#include "import/gedcom_ids.h"
#include "output/chart_svg.h"
#include "output/measured_texts.h"
#include "output/sheet_scene.h"
#include "output/vector_scene.h"
#include "platform/cp437.h"
#include "platform/dos_file.h"
#include "platform/text.h"
#include "screens/chart_couple.h"
#include "tools/chart_report.h"
#include "tools/couple_chart.h"
#include "tools/name_match.h"

namespace {

DataSet g_ds;
Options g_opt;
bool g_open = false;
std::string g_result, g_note;
// The names as written (GEDNAMES.TXT), the GEDCOM ids (GEDIDS.TXT), the
// fold of the chart command's search as a table (NAMEFOLD.TXT, written by
// vovoz4-site with ICU), and every person's name forms folded with it; the
// widths and faces of the texts of names as written that the charts draw,
// as vovoz4-site measured them with Pango (MEASURED.TXT).
WrittenNames g_names;
GedcomIdIndex g_ids;
std::unique_ptr<TableNameFold> g_fold;
std::vector<NameKey> g_keys;
MeasuredTexts g_measured;

constexpr const char* kDataFolder = "/data/";
constexpr const char* kFoldFile = "/data/NAMEFOLD.TXT";

std::string FileText(const char* name) {
  std::ifstream in(name, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void JsonField(std::string& out, std::string_view rec, Field f) {
  AppendJsonString(out, Cp437ToUtf8(TrimRight(FieldView(rec, f))));
}

// The whole file's records in one read.
std::string AllRecords(const RecordFile& f, int count) { return count > 1 ? ReadRecords(f, 1, count - 1) : ""; }

enum What { kText = 0, kTextUtf8 = 1, kSvg = 2 };

// There is no Pango here to set the texts. The chart font is monospaced and
// holds every character of code page 437, and Pango sets it with hinted
// metrics: every character one advance rounded to a whole point at the size.
// This gives the same widths for texts in code page 437; the others (names
// as written) come measured with the page (MEASURED.TXT). The page's checks
// compare its SVG with the command's and say so when they part.
struct HintedCellMeasure final : TextMeasure {
  explicit HintedCellMeasure(double advance) : advance(advance) {}
  double Width(const std::string& utf8, double size) const override {
    int codePoints = 0;
    for (unsigned char c : utf8) codePoints += (c & 0xC0) != 0x80;
    return codePoints * std::round(advance * size);
  }
  double advance;
};

}  // namespace

extern "C" {

EMSCRIPTEN_KEEPALIVE const char* vz_result() { return g_result.data(); }
EMSCRIPTEN_KEEPALIVE int vz_result_size() { return static_cast<int>(g_result.size()); }
// What the last chart says besides itself (UTF-8): the notes on corrected
// answers and, for a chart that leaves persons out, what the command
// reports, in the page's words.
EMSCRIPTEN_KEEPALIVE const char* vz_note() { return g_note.c_str(); }

// Opens the data set under /data/. 0 done; 1 refused (the reason, UTF-8,
// in the result).
EMSCRIPTEN_KEEPALIVE int vz_open() {
  g_note.clear();
  std::string problem;
  if (g_open) CloseDataFiles(g_ds.data);
  g_ds = DataSet{};
  g_opt = FirstRunOptions();
  g_open = OpenChartData(g_ds, kDataFolder, &problem, &g_note);
  g_result = Cp437ToTerminal(problem);
  g_note = Cp437ToTerminal(g_note);
  g_names = ReadWrittenNames(kDataFolder);
  g_ids = ReadGedcomIds(kDataFolder);
  g_fold = std::make_unique<TableNameFold>(FileText(kFoldFile));
  g_measured = ParseMeasuredTexts(FileText((std::string(kDataFolder) + kMeasuredTextsFile).c_str()));
  g_keys.clear();
  return g_open ? 0 : 1;
}

// Every person and marriage as JSON: {"persons": [null, [name, sex, birth,
// death, parents' marriage, [marriages], written, also, id], ...],
// "marriages": [null, [husband, wife, date, [children]], ...]}; links are
// record numbers, 0 for none. name is the person record's (code page 437),
// written the name as the family writes it ("" for none or the same),
// also, where the written one is not in Latin letters, its romanised form
// as the file gives it, else the record's (what --names both shows under
// it), id the GEDCOM id ("" for none).
EMSCRIPTEN_KEEPALIVE int vz_index() {
  if (!g_open) return 1;
  try {
    std::string& j = g_result;
    j.clear();
    j.reserve(static_cast<size_t>(g_ds.personCount) * 80 + static_cast<size_t>(g_ds.marriageCount) * 40);
    j += "{\"persons\":[null";
    const std::string persons = AllRecords(g_ds.data.person, g_ds.personCount);
    g_keys = BuildNameKeys(persons, g_ds.personCount, &g_names, *g_fold);
    std::vector<std::string> ids(static_cast<size_t>(g_ds.personCount));
    for (const auto& [id, n] : g_ids.person)
      if (n >= 1 && n < g_ds.personCount) ids[static_cast<size_t>(n)] = id;
    for (int n = 1; n < g_ds.personCount; ++n) {
      const std::string_view rec = std::string_view(persons).substr(static_cast<size_t>(n - 1) * kPersonLen, kPersonLen);
      j += ",[";
      JsonField(j, rec, person::Name);
      j += ',';
      JsonField(j, rec, person::Sex);
      j += ',';
      JsonField(j, rec, person::Birth);
      j += ',';
      JsonField(j, rec, person::Death);
      j += ',' + std::to_string(MarriageLink(g_ds, FieldOf(rec, person::Parents))) + ",[";
      bool first = true;
      for (int m = 1; m <= kPersonMarriages; ++m) {
        const int link = MarriageLink(g_ds, PersonMarriageKey(rec, m));
        if (link == 0) continue;
        j += (first ? "" : ",") + std::to_string(link);
        first = false;
      }
      const std::string written = WrittenFullName(&g_names, n);
      j += "],";
      AppendJsonString(j, written);
      j += ',';
      std::string also;
      if (!written.empty() && !WrittenInLatin(written)) {
        also = RomanisedFullName(&g_names, n);
        if (also.empty()) also = Cp437ToUtf8(TrimRight(FieldView(rec, person::Name)));
      }
      AppendJsonString(j, also);
      j += ',';
      AppendJsonString(j, n < static_cast<int>(ids.size()) ? ids[static_cast<size_t>(n)] : "");
      j += ']';
    }
    j += "],\"marriages\":[null";
    const std::string marriages = AllRecords(g_ds.data.marriage, g_ds.marriageCount);
    for (int n = 1; n < g_ds.marriageCount; ++n) {
      const std::string_view rec =
          std::string_view(marriages).substr(static_cast<size_t>(n - 1) * kMarriageLen, kMarriageLen);
      j += ",[" + std::to_string(PersonLink(g_ds, FieldOf(rec, marriage::Husband))) + ',' +
           std::to_string(PersonLink(g_ds, FieldOf(rec, marriage::Wife))) + ',';
      JsonField(j, rec, marriage::Date);
      j += ",[";
      for (int c = 1; c <= kMarriageChildren; ++c) {
        const std::string key = MarriageChildKey(rec, c);
        if (IsBlankKey(key)) break;
        j += (c > 1 ? "," : "") + std::to_string(PersonLink(g_ds, key));
      }
      j += "]]";
    }
    j += "]}";
  } catch (const std::exception& e) {
    g_result = Cp437ToTerminal(e.what());
    return 1;
  }
  return 0;
}

// The persons that typed text (UTF-8) finds, as the chart command finds
// them: the person of a GEDCOM id, the record number, then every person
// whose name as written, romanised or in code page 437 holds the words of
// the text, ignoring case and accents. JSON: [record numbers]. After
// vz_index.
EMSCRIPTEN_KEEPALIVE int vz_search(const char* typed) {
  g_result = "[";
  if (!g_open) return 1;
  try {
    const std::string text = typed;
    std::vector<int> found;
    std::vector<bool> listed(static_cast<size_t>(std::max(g_ds.personCount, 1)));
    auto add = [&](int n) {
      if (n < 1 || n >= g_ds.personCount || listed[static_cast<size_t>(n)]) return;
      listed[static_cast<size_t>(n)] = true;
      found.push_back(n);
    };
    if (const std::string id = GedcomIdOf(text); !id.empty()) add(PersonOfGedcomId(g_ids, g_ds.data, id));
    const std::string number = Trim(text);
    if (!number.empty() && number.size() < 6 && number.find_first_not_of("0123456789") == std::string::npos)
      add(std::stoi(number));
    for (const int n : PersonsNamed(g_keys, TypedWords(text, *g_fold))) add(n);
    for (size_t i = 0; i < found.size(); ++i) g_result += (i ? "," : "") + std::to_string(found[i]);
  } catch (const std::exception& e) {
    g_result = Cp437ToTerminal(e.what());
    return 1;
  }
  g_result += ']';
  return 0;
}

// The chart of person `number` with the given spouse choice (1-based, 0:
// not given), generations and box width: what = 0 the --long text chart
// (code page 437 bytes), 1 the same as UTF-8 (--long --utf8), 2 the --svg
// document drawn with the chart font family and its advance. 0 drawn; 3
// drawn with persons left out (the report in vz_note); 1 refused (the
// message, UTF-8, in the result).
EMSCRIPTEN_KEEPALIVE int vz_chart(int number, int spouse, int generations, int width, int what, const char* family,
                                  double advance) {
  g_note.clear();
  g_result.clear();
  if (!g_open) return 1;
  try {
    auto chart = std::make_unique<Chart>();
    if (number < 1 || number >= g_ds.personCount) {
      g_result = kInvalidNumber;
      return 1;
    }
    CoupleAnswers a;
    a.spouse = spouse;
    a.generations = std::to_string(generations);
    a.width = std::to_string(width);
    std::string notes;
    const std::string refusal = PrepareCouple(g_ds, number, a, *chart, &notes);
    if (!refusal.empty()) {
      g_result = Cp437ToTerminal(refusal);
      return 1;
    }
    if (what == kSvg) {
      const ChartFont font{family, "", "", advance};
      const HintedCellMeasure cells(advance);
      const TableMeasure measure(g_measured, cells);
      SheetLook look;
      look.written = &g_names;
      LoadEveryone(g_ds.data, *chart);
      SilentProgress progress;
      g_result = ChartSvg(DrawSheetScene(g_ds.data, *chart, look, font, measure, progress), true);
    } else {
      StringSink sink;
      WriteTextChart(g_ds.data, *chart, g_opt,
                     [](const Chart& c) {
                       OutputPlan p = LongLinePlan(g_opt, c.req.boxWidth);
                       p.lineEnd = LineEndFor(g_opt.num[opt::CRLF]);
                       return p;
                     }, sink);
      g_result = what == kTextUtf8 ? Cp437ToTerminal(sink.bytes, LineEndFor(g_opt.num[opt::CRLF]), true)
                                   : std::move(sink.bytes);
    }
    if (chart->leftOut > 0) notes += LeftOutNote(g_ds.data, *chart);
    g_note = Cp437ToTerminal(notes);
    return chart->leftOut > 0 ? 3 : 0;
  } catch (const std::exception& e) {
    g_result = Cp437ToTerminal(e.what());
    return 1;
  }
}

}  // extern "C"
