#include "tools/vector_cli.h"
#include "tools/vector_forms.h"

#include <strings.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>

#include "chart/chart_progress.h"
#include "chart/layout.h"
#include "chart/print_array.h"
#include "chart/chart_model.h"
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
  auto flag = [&](bool* out) {
    if (inlineValue) return *err = a + " takes no value", -1;
    *out = true;
    return 1;
  };
  if (a == "--no-title") return flag(&v->noTitle);
  if (a == "--plain") return flag(&v->plain);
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
  if (a == "--bands") {
    std::string n;
    if (!take(&n)) return -1;
    char* end = nullptr;
    const long k = std::strtol(n.c_str(), &end, 10);
    if (end == n.c_str() || *end != '\0' || k < 1 || k > 1000) return *err = "--bands takes a number from 1 to 1000", -1;
    v->bands = static_cast<int>(k);
    return 1;
  }
  if (a == "--roll") {
    std::string r;
    if (!take(&r)) return -1;
    char* end = nullptr;
    const double k = std::strtod(r.c_str(), &end);
    const std::string unit = end ? end : "";
    const double perUnit = unit == "in" ? 72 : unit == "mm" ? 72 / 25.4 : unit == "cm" ? 72 / 2.54 : 0;
    if (end == r.c_str() || perUnit == 0 || !(k * perUnit >= 72 && k * perUnit <= 72 * 200))
      return *err = "--roll takes a width of 1 to 200 inches with its unit: 36in, 914mm, 91.4cm", -1;
    v->roll = k * perUnit;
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
    if (v.paperGiven || v.landscape || v.scaleGiven || v.noTitle || !v.font.empty() || v.bands || v.roll > 0 || v.plain)
      return *err = "--paper, --landscape without a number, --scale, --no-title, --font, --bands, --roll and --plain go with --pdf, --svg, --png or --html", false;
    return true;
  }
  if (v.roll > 0 && (v.scaleGiven || v.paperGiven)) return *err = "--roll sets the scale and the paper: give it without --scale and --paper", false;
  if (textAsked) return *err = "--pdf, --svg, --png and --html go without -o, --utf8 and the text output forms", false;
  if (v.landscape && v.paper == "poster") return *err = "--landscape turns a paper size: give --paper A4, A3, letter or legal", false;
  if (v.paper != "poster" && v.pdf.empty()) return *err = "--paper goes with --pdf (the other forms are one sheet)", false;
  return true;
}

namespace {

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

int WriteVectorForms(const DataFiles& files, Chart& chart, const VectorOptions& v, std::string* err) {
  auto fail = [&](const std::string& why) {
    *err += "vovoz4-chart: " + why + "\n";
    return 1;
  };
  ChartFont font;
  std::string why;
  // The SVG and the web page name the font and only measure its texts:
  // the default font's stored widths serve without fontconfig.
  if (v.font.empty() && v.pdf.empty() && v.png.empty()) {
    font = StoredChartFont();
  } else if (!FindChartFont(v.font.empty() ? kChartFontFamily : v.font, &font, &why)) {
    return fail(why);
  }

  // The drawings are not bound to the chart page image: everyone is loaded.
  HoldEveryone(chart.req);
  SilentProgress progress;
  LoadPrintArray(files, chart, progress);
  LayOutPrintArray(chart, progress);
  const ChartSheet sheet = DrawSheet(files, chart, progress);

  const std::unique_ptr<TextMeasure> measure = MakeFontMeasure(font);
  SceneStyle style;
  style.scale = v.scale;
  style.titleBlock = !v.noTitle;
  style.date = DateDrawn();
  style.bands = v.bands;
  style.plain = v.plain;
  VectorScene scene = BuildScene(sheet, font, style, *measure);
  if (v.roll > 0) {
    // The same folds at the scale that makes the poster as wide as the roll.
    style.bands = static_cast<int>(scene.bands.size());
    style.scale = v.roll / scene.width;
    scene = BuildScene(sheet, font, style, *measure);
  }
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
  if (chart.leftOut == 0) return 0;
  // What the drawing itself says in its title block, and what holds everyone.
  *err += "vovoz4-chart: incomplete: " + std::to_string(chart.leftOut) +
          (chart.leftOut == 1 ? " person" : " persons") + " left out (a chart holds at most " +
          std::to_string(kEveryoneSlots) + " box columns)\n";
  if (FewerGenerationsHold(files, chart))
    *err += "vovoz4-chart: --generations " + std::to_string(chart.req.generations - 1) + " holds everyone\n";
  return 3;
}
