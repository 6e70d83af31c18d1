#include "tools/vector_cli.h"
#include "tools/vector_forms.h"
#include "tools/couple_chart.h"
#include "tools/shared_data.h"

#include <strings.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "chart/chart_progress.h"
#include "chart/layout.h"
#include "chart/print_array.h"
#include "chart/chart_model.h"
#include "data/data_files.h"
#include "output/chart_font.h"
#include "output/chart_page.h"
#include "output/chart_sheet.h"
#include "output/cairo_chart.h"
#include "output/chart_svg.h"
#include "output/vector_scene.h"
#include "platform/command_line.h"

namespace {

std::string Decimal(double v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.2f", v);
  return buf;
}

bool IsPaperPitch(const std::string& s) { return s.size() == 1 && s[0] >= '1' && s[0] <= '4'; }

}  // namespace

int TakeVectorOption(const std::vector<std::string>& args, size_t* i, VectorOptions* v, std::string* err) {
  std::string a = args[*i], value;
  const bool inlineValue = SplitInlineValue(&a, &value);
  auto take = [&](std::string* out) {
    if (!inlineValue) {
      if (*i + 1 >= args.size()) return *err = a + " needs a value", false;
      value = args[++*i];
    }
    if (value.empty()) return *err = a + " needs a value", false;
    *out = value;
    return true;
  };
  if (a == "--pdf") return take(&v->pdf) ? 1 : -1;
  if (a == "--svg") return take(&v->svg) ? 1 : -1;
  if (a == "--png") return take(&v->png) ? 1 : -1;
  if (a == "--html") return take(&v->html) ? 1 : -1;
  if (a == "--font") return take(&v->font) ? 1 : -1;
  if (a == "--no-title") {
    if (inlineValue) return *err = a + " takes no value", -1;
    v->noTitle = true;
    return 1;
  }
  if (a == "--living") {
    std::string m;
    if (!take(&m)) return -1;
    if (!ParseLivingMode(m, &v->living)) return *err = "--living takes show, names or hide", -1;
    v->livingGiven = true;
    return 1;
  }
  if (a == "--paper") {
    std::string p;
    if (!take(&p)) return -1;
    double w, h;
    if (strcasecmp(p.c_str(), "poster") == 0) {
      v->paper = "poster";
    } else if (PaperSize(p, &w, &h)) {
      v->paper = p;
    } else {
      return *err = "--paper takes poster, A4, A3, letter or legal", -1;
    }
    v->paperGiven = true;
    return 1;
  }
  if (a == "--scale") {
    std::string s;
    if (!take(&s)) return -1;
    char* end = nullptr;
    const double k = std::strtod(s.c_str(), &end);
    if (end == s.c_str() || *end != '\0' || !(k >= 0.05 && k <= 20))
      return *err = "--scale takes a number from 0.05 to 20", -1;
    v->scale = k;
    v->scaleGiven = true;
    return 1;
  }
  if (a == "--landscape" && !inlineValue && (*i + 1 >= args.size() || !IsPaperPitch(args[*i + 1]))) {
    v->landscape = true;
    return 1;
  }
  return 0;
}

bool CheckVectorOptions(const VectorOptions& v, bool textAsked, std::string* err) {
  if (!v.Wanted()) {
    if (v.paperGiven || v.landscape || v.scaleGiven || v.noTitle || !v.font.empty() || v.livingGiven)
      return *err = "--paper, --landscape without a number, --scale, --no-title, --font and --living go with --pdf, --svg, --png or --html", false;
    return true;
  }
  if (textAsked) return *err = "--pdf, --svg, --png and --html go without -o, --utf8 and the text output forms", false;
  if (v.landscape && v.paper == "poster") return *err = "--landscape turns a paper size: give --paper A4, A3, letter or legal", false;
  if (v.paper != "poster" && v.pdf.empty()) return *err = "--paper goes with --pdf (the other forms are one sheet)", false;
  return true;
}

int WriteVectorForms(const std::string& dataPath, const DataFiles& files, Chart& chart, const VectorOptions& v,
                     std::string* err) {
  auto fail = [&](const std::string& why) {
    *err += "vovoz4-chart: " + why + "\n";
    return 1;
  };
  ChartFont font;
  std::string why;
  if (!FindChartFont(v.font.empty() ? kChartFontFamily : v.font, &font, &why)) return fail(why);

  SceneStyle style;
  style.scale = v.scale;
  style.titleBlock = !v.noTitle;
  style.date = DateDrawn();
  // Living persons withheld: the chart is drawn from a copy of the data
  // files without their data, so that it is not in the files written.
  SharedCopy copy;
  DataFiles withheld;
  if (v.living != LivingMode::Show) {
    SharedData shared;
    if (!ReadSharedData(dataPath, v.living, DateYear(style.date), &shared, &why) || !copy.Write(shared, &why))
      return fail(why);
    OpenDataFiles(withheld, copy.path);
  }
  // Persons left out (chart.leftOut) are reported by the caller.
  const VectorScene scene = CoupleScene(v.living != LivingMode::Show ? withheld : files, chart, font, style);
  CloseDataFiles(withheld);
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
