// Time and memory of the vector forms of the widest chart of the chart
// engine benchmark's data set: six generations with everyone on the sheet
// (1,181 boxes, folded into bands), drawn as PDF (one poster page and tiled
// over A4), as SVG, as PNG (96 per inch, drawn in strips) and as the web
// page. peak_rss_kb is the whole benchmark process's. Each iteration does the whole work after the
// request: loading, layout, the sheet, the scene (texts measured from the
// font's stored widths, Pango for the rest) and the file.
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <memory>

#include "chart/chart_progress.h"
#include "chart/layout.h"
#include "chart/print_array.h"
#include "output/chart_font.h"
#include "output/chart_sheet.h"
#include "output/cairo_chart.h"
#include "output/chart_page.h"
#include "output/chart_svg.h"
#include "output/vector_scene.h"
#include "tests/chart/chart_test_util.h"

namespace {

struct VectorBenchData {
  FixtureDir dir;
  DataFiles files;
  ChartRequest base;
  ChartFont font;
  std::unique_ptr<TextMeasure> measure;
  VectorBenchData() {
    WideFamilies(0, 0, &base);
    WriteWideDataSetInChild(dir.path, 17999);
    OpenDataFiles(files, dir.DataPath());
    std::string err;
    if (!FindChartFont(kChartFontFamily, &font, &err)) throw std::runtime_error(err);
    measure = MakeFontMeasure(font);
  }
  ~VectorBenchData() { CloseDataFiles(files); }
};

VectorBenchData& Data() {
  static VectorBenchData data;
  return data;
}

long PeakRssKb() {
  rusage u{};
  getrusage(RUSAGE_SELF, &u);
  return u.ru_maxrss;
}

long FileKb(const std::string& path) {
  struct stat st{};
  return stat(path.c_str(), &st) == 0 ? static_cast<long>(st.st_size / 1024) : -1;
}

enum Form { kPdfPoster, kPdfA4, kSvg, kPng, kHtml };

void BM_LargestChartVector(benchmark::State& state) {
  VectorBenchData& d = Data();
  const Form form = static_cast<Form>(state.range(0));
  ChartRequest r = d.base;
  r.boxWidth = 18;
  r.generations = 6;
  DeriveFromBoxWidth(r);
  HoldEveryone(r);
  const char* const names[] = {"chart.pdf", "chart.pdf", "chart.svg", "chart.png", "chart.html"};
  const std::string path = d.dir.File(names[form]);
  SilentProgress prog;
  int slots = 0;
  size_t boxes = 0;
  for (auto _ : state) {
    auto c = std::make_unique<Chart>();
    c->req = r;
    PrepareGrandfathers(*c);
    LoadPrintArray(d.files, *c, prog);
    LayOutPrintArray(*c, prog);
    const ChartSheet sheet = DrawSheet(d.files, *c, prog);
    SceneStyle style;
    style.date = "1 January 2000";
    const VectorScene scene = BuildScene(sheet, d.font, style, *d.measure);
    std::string err;
    bool ok = form == kSvg    ? WriteTextFile(path, ChartSvg(scene, true), &err)
              : form == kHtml ? WriteTextFile(path, ChartPageHtml(scene), &err)
              : form == kPng  ? WriteChartPng(scene, 96, path, &err)
                              : WriteChartPdf(scene, PaperChoice{form == kPdfA4 ? "A4" : "poster", false}, path, &err);
    if (!ok) state.SkipWithError(err.c_str());
    slots = c->usedSlots;
    boxes = sheet.boxes.size();
  }
  state.counters["used_slots"] = slots;
  state.counters["boxes"] = static_cast<double>(boxes);
  state.counters["file_kb"] = static_cast<double>(FileKb(path));
  state.counters["peak_rss_kb"] = static_cast<double>(PeakRssKb());
}

BENCHMARK(BM_LargestChartVector)
    ->ArgName("pdf_poster/pdf_a4/svg/png/html")
    ->Arg(kPdfPoster)
    ->Arg(kPdfA4)
    ->Arg(kSvg)
    ->Arg(kPng)
    ->Arg(kHtml)
    ->Unit(benchmark::kMillisecond);

}  // namespace
