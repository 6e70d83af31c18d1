#include "tools/vector_forms.h"

#include <cmath>
#include <cstdio>

#include "chart/chart_progress.h"
#include "chart/layout.h"
#include "chart/print_array.h"
#include "chart/chart_model.h"
#include "output/chart_font.h"
#include "output/chart_page.h"
#include "output/chart_sheet.h"
#include "output/vector_chart.h"

namespace {

std::string Decimal(double v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.2f", v);
  return buf;
}

}  // namespace

int WriteVectorForms(const DataFiles& files, Chart& chart, const VectorOptions& v, std::string* err) {
  auto fail = [&](const std::string& why) {
    *err += "vovoz4-chart: " + why + "\n";
    return 1;
  };
  ChartFont font;
  std::string why;
  if (!FindChartFont(v.font.empty() ? kChartFontFamily : v.font, &font, &why)) return fail(why);

  SilentProgress progress;
  LoadPrintArray(files, chart, progress);
  LayOutPrintArray(chart, progress);
  const ChartSheet sheet = DrawSheet(files, chart, progress);
  // Persons left out (chart.leftOut) are reported by the caller.

  SceneStyle style;
  style.scale = v.scale;
  style.titleBlock = !v.noTitle;
  style.date = DateDrawn();
  const VectorScene scene = BuildScene(sheet, font, style);
  if (!v.pdf.empty()) {
    PaperChoice paper{v.paper, v.landscape};
    if (!WriteChartPdf(scene, paper, v.pdf, &why)) return fail(why);
    // A chart a little higher than a row of pages: the scale that makes it one row.
    if (paper.name != "poster") {
      const TilePlan plan = PlanPaperTiles(scene, paper);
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
  if (!v.svg.empty() && !WriteTextFile(v.svg, ChartSvg(scene, true), &why)) return fail(why);
  if (!v.png.empty() && !WriteChartPng(scene, 96, v.png, &why)) return fail(why);
  if (!v.html.empty() && !WriteTextFile(v.html, ChartPageHtml(scene), &why)) return fail(why);
  return 0;
}
