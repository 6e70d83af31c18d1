#include "tools/vector_forms.h"

#include <cmath>
#include <cstdio>
#include <memory>
#include <utility>

#include "chart/chart_progress.h"
#include "chart/layout.h"
#include "chart/print_array.h"
#include "chart/chart_model.h"
#include "data/data_files.h"
#include "data/living.h"
#include "output/sheet_forms.h"
#include "tools/chart_report.h"
#include "tools/couple_chart.h"
#include "tools/shared_data.h"

namespace {

std::string Decimal(double v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.2f", v);
  return buf;
}

// Whether the chart with one generation less holds everyone: loaded again
// to see, so that the suggestion is only made when it is true.
bool FewerGenerationsHold(const DataFiles& files, const Chart& chart) {
  if (chart.req.generations <= 3) return false;
  auto fewer = std::make_unique<Chart>();
  fewer->req = chart.req;
  --fewer->req.generations;
  SilentProgress progress;
  PrepareGrandfathers(*fewer);
  if (!LoadPrintArray(files, *fewer, progress)) return false;
  LayOutPrintArray(*fewer, progress);
  return fewer->leftOut == 0;
}

}  // namespace

int WriteVectorForms(const std::string& dataPath, const DataFiles& data, Chart& chart, const VectorOptions& v,
                     bool verbose, std::string* err) {
  auto fail = [&](const std::string& why) {
    *err += "vovoz4-chart: " + why + "\n";
    return 1;
  };
  // --verbose: each file as written, replaced whole (pages: of a PDF).
  long long bytes = 0;
  auto written = [&](const std::string& path, int pages) {
    if (verbose) *err += WrittenReport(path, static_cast<long>(bytes), -1, pages);
  };
  std::string why;
  // Living persons withheld: the chart is drawn from a copy of the data
  // files without their data, so that it is not in the files written.
  SharedCopy copy;
  DataFiles withheld;
  struct Closer {
    DataFiles& f;
    ~Closer() { CloseDataFiles(f); }
  } closer{withheld};
  if (v.living != LivingMode::Show) {
    SharedData shared;
    if (!ReadSharedData(dataPath, v.living, DateYear(DateDrawn()), &shared, &why) || !copy.Write(shared, &why))
      return fail(why);
    OpenDataFiles(withheld, copy.path);
  }
  const DataFiles& files = v.living != LivingMode::Show ? withheld : data;
  LoadEveryone(files, chart);
  SilentProgress progress;
  VectorScene scene;
  // The names as written, from the copy when living persons are withheld
  // (a hidden person's line is not in it).
  const WrittenNames names = ReadWrittenNames(v.living != LivingMode::Show ? copy.path : dataPath);
  const NameMode mode = v.names == "written" ? NameMode::Written : v.names == "latin" ? NameMode::Latin : NameMode::Both;
  const SheetLook look{v.scale,   !v.noTitle, v.font, v.bands, v.roll, v.plain, v.pdf.empty() && v.png.empty(),
                       mode,      &names};
  if (!DrawSheetScene(files, chart, look, progress, &scene, &why)) return fail(why);
  if (!v.pdf.empty()) {
    PaperChoice paper{v.paper, v.landscape};
    if (!WriteSheetForm(scene, SheetForm::Pdf, paper, v.pdf, &why, &bytes)) return fail(why);
    // A poster is one page; paper has a page for every tile.
    const TilePlan plan = paper.name == "poster" ? TilePlan{} : PlanPaperTiles(scene, paper);
    written(v.pdf, paper.name == "poster" ? 1 : static_cast<int>(plan.tiles.size()));
    // A chart a little higher than a row of pages: the scale that makes it one row.
    if (paper.name != "poster") {
      const double fit = std::floor(v.scale * plan.tileHeight / scene.height * 100) / 100;
      if (plan.rows == 2 && fit >= 0.5)
        *err += "vovoz4-chart: " + std::to_string(plan.rows * plan.columns) + " pages (" + std::to_string(plan.rows) +
                " x " + std::to_string(plan.columns) + "); --scale " + Decimal(fit) +
                " puts the chart on one row of pages\n";
    }
    // 200 inches: what many PDF readers accept as a page side.
    if (paper.name == "poster" && (scene.width > 14400 || scene.height > 14400))
      *err += "vovoz4-chart: the page is " + std::to_string(static_cast<int>(scene.width / 72 * 2.54)) +
              " cm wide; some PDF readers accept at most 508 cm (--scale makes it smaller)\n";
  }
  const std::pair<const std::string*, SheetForm> others[] = {
      {&v.svg, SheetForm::Svg}, {&v.png, SheetForm::Png}, {&v.html, SheetForm::Html}};
  for (const auto& [file, form] : others) {
    if (file->empty()) continue;
    if (!WriteSheetForm(scene, form, PaperChoice{}, *file, &why, &bytes)) return fail(why);
    written(*file, 0);
  }
  if (chart.leftOut == 0) return 0;
  // What the drawing itself says in its title block, and what holds everyone.
  *err += "vovoz4-chart: incomplete: " + std::to_string(chart.leftOut) +
          (chart.leftOut == 1 ? " person" : " persons") + " left out (a chart holds at most " +
          std::to_string(kEveryoneSlots) + " box columns)\n";
  if (FewerGenerationsHold(files, chart))
    *err += "vovoz4-chart: --generations " + std::to_string(chart.req.generations - 1) + " holds everyone\n";
  return 3;
}
