#include "tools/site_command.h"

#include <unistd.h>

#include <algorithm>
#include <exception>
#include <memory>
#include <set>

#include "data/data_files.h"
#include "data/data_set.h"
#include "data/living.h"
#include "data/records.h"
#include "data/written_names.h"
#include "output/chart_font.h"
#include "output/measured_texts.h"
#include "output/painter_module.h"
#include "output/sheet_scene.h"
#include "output/vector_scene.h"
#include "platform/cp437.h"
#include "platform/dos_file.h"
#include "platform/output_rule.h"
#include "platform/temp_file.h"
#include "platform/text.h"
#include "screens/chart_couple.h"
#include "tools/couple_chart.h"
#include "tools/person_lookup.h"
#include "tools/shared_data.h"
#include "tools/site_page.h"

namespace {

// The page's engine has no Pango to measure the names as written that its
// charts draw: every text a chart of the shared data can measure for them
// is measured here, with the measure of the command's SVG, and carried in
// the page (MEASURED.TXT). "" when the data set has no names as written.
std::string MeasuredNameTexts(const SharedData& shared, const ChartFont& font, std::string* notes) {
  WrittenNames names;
  for (const auto& [name, bytes] : shared.files)
    if (SameIgnoringAsciiCase(name, kWrittenNamesFile)) names = ParseWrittenNames(bytes);
  if (!names.found) return "";
  SheetLook look;
  look.written = &names;
  const SceneStyle style = SceneStyleOf(look);
  const PainterMeasure measure(font);
  const RecordingMeasure recording(measure);
  // Every box width a chart request takes: what the correction makes of
  // any answer (one above 100 is 60, as 100 is).
  std::vector<int> widths;
  for (int w = 0; w <= 100; ++w)
    if (std::find(widths.begin(), widths.end(), CorrectBoxWidth(w)) == widths.end()) widths.push_back(CorrectBoxWidth(w));
  std::sort(widths.begin(), widths.end());
  // What a box measures depends on the name alone: each name once.
  std::set<std::string> done;
  for (int n = 1; n <= static_cast<int>(names.records.size()); ++n)
    if (const std::string w = WrittenFullName(&names, n); !w.empty() && done.insert(w).second)
      MeasureBoxNames(n, widths, font, style, recording);
  // The title block of every couple with a name as written, as the chart
  // request settles husband and wife (each once).
  std::set<std::string> titles;
  SharedCopy copy;
  std::string why, opened;
  auto ds = std::make_unique<DataSet>();
  if (copy.Write(shared, &why) && OpenChartData(*ds, copy.path, &why, &opened)) {
    auto stored = [&](int n) {
      return n >= 1 && n < ds->personCount ? Trim(FieldView(ReadPerson(ds->data, n), person::Name)) : std::string();
    };
    for (int n = 1; n < ds->personCount; ++n) {
      try {
        const ChosenPerson chosen = ReadChosenPerson(*ds, n);
        for (const int spouse : FindSpouses(*ds, chosen).spouses) {
          ChartRequest req;
          SettleCouple(req, chosen, spouse);
          const std::string h = WrittenFullName(&names, req.husband), w = WrittenFullName(&names, req.wife);
          if (h.empty() && w.empty()) continue;
          const std::string hs = stored(req.husband), ws = stored(req.wife);
          if (!titles.insert(h + '\t' + hs + '\t' + w + '\t' + ws).second) continue;
          MeasureCoupleTitle(req.husband, hs, req.wife, ws, font, style, recording);
        }
      } catch (const std::exception&) {
        // A record that cannot be read is charted by nobody.
      }
    }
    CloseDataFiles(ds->data);
  } else {
    *notes += "The couples' title blocks are not measured (" + why + "): the page's charts may set them apart from --svg.\n";
  }
  return MeasuredTextsFile(recording.kept);
}

}  // namespace

int RunSiteCommand(const std::vector<std::string>& args, std::string* out, std::string* err) {
  CommandLine cl;
  std::string why;
  const std::vector<OptionSpec> specs = {
      {.name = "--living", .value = "MODE", .choices = {"show", "names", "hide"}}};
  if (!ParseCommandLine(args, specs, &cl, &why)) {
    *err += UsageErrorText(kSiteCommand, why);
    return 2;
  }
  if (cl.help || cl.version) {
    *out += cl.help ? HelpText(kSiteCommand) : VersionText(kSiteCommand.name);
    return 0;
  }
  if (cl.completion) return *out += CompletionText(specs), 0;
  if (cl.operands.size() != 2) {
    *err += UsageErrorText(kSiteCommand, cl.operands.size() < 2 ? "DIR and FILE.html are needed"
                                                                : "unexpected argument " + cl.operands[2]);
    return 2;
  }
  SitePage page;
  if (cl.Has("--living")) ParseLivingMode(cl.Value("--living"), &page.living);
  auto fail = [&](const std::string& message) {
    *err += "vovoz4-site: " + Cp437ToTerminal(message) + "\n";
    return 1;
  };

  // The page is judged by the output rule before any work: never onto a
  // data, settings or macro file or a device, and written whole.
  const std::string pageName = Utf8ToCp437(cl.operands[1]);
  const std::string pageFile = HostPath(pageName);
  if (const std::string refusal = OutputRefusal(pageFile, OutputWay::Replace); !refusal.empty())
    return fail("The file " + pageName + " cannot be used: " + refusal);

  // The data set is checked as the chart command checks it, then read whole.
  auto ds = std::make_unique<DataSet>();
  std::string notes;
  if (!OpenChartData(*ds, Utf8ToCp437(cl.operands[0]), &why, &notes)) return fail(why);
  CloseDataFiles(ds->data);
  *err += Cp437ToTerminal(notes);
  page.made = DateDrawn();
  SharedData shared;
  if (!ReadSharedData(ds->dataPath, page.living, DateYear(page.made), &shared, &why)) return fail(why);
  page.withheld = shared.withheld;

  // The page draws its SVG with the font --svg measures, so that both are
  // the same bytes.
  ChartFont font;
  const PainterModule* painter = Painter(&why);
  if (!painter || !painter->findChartFont(kChartFontFamily, &font, &why)) return fail(why);
  page.fontFamily = font.family;
  page.fontAdvance = font.advance;
  std::string measuring;
  std::string measured = MeasuredNameTexts(shared, font, &measuring);
  *err += Cp437ToTerminal(measuring);
  page.files = std::move(shared.files);

  // The engine searches as the chart command does, with its fold as a table.
  page.files.emplace_back("NAMEFOLD.TXT", NameFoldTable());
  if (!measured.empty()) page.files.emplace_back(kMeasuredTextsFile, std::move(measured));

  std::string folder = TrimRight(cl.operands[0]);
  while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
  page.title = "Family tree: " + (folder == "/" ? folder : BaseOfPath(folder));

  const std::string html = SitePageHtml(page);
  if (!WriteOutputFile(pageFile, html, &why)) return fail("The file " + pageName + " cannot be used: " + why);
  *err += Utf8ForTerminal(cl.operands[1]) + ": " + std::to_string(html.size()) + " bytes written, " +
          std::to_string(ds->personCount - 1) + " persons";
  if (page.living != LivingMode::Show)
    *err += ", " + std::to_string(page.withheld) + " living (--living " + LivingModeWord(page.living) + ")";
  *err += "\n";
  return 0;
}
