// Time and memory of one whole chart: loading the print array, the layout
// passes and drawing both sections, from generated data sets of 17,999
// persons written once into a temporary folder: the largest chart of six
// generations that fits the 201 slots of the narrow boxes (BM_FittingChart),
// and charts of families too wide for any box width, where the loading walks
// on past the slot limit to count who is left out (BM_WholeChart).
// The data set is generated in a child process, so that the peak resident
// size reported is the chart's and not the generator's.
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <memory>
#include <stdexcept>

#include "chart/chart_drawing.h"
#include "chart/chart_progress.h"
#include "chart/chart_records.h"
#include "chart/layout.h"
#include "chart/print_array.h"
#include "tests/chart/chart_test_util.h"

namespace {

struct BenchData {
  FixtureDir dir;
  DataFiles files;
  ChartRequest base;
  explicit BenchData(const FamilyShape& shape) {
    WideFamilies(0, 0, &base);  // the request only: records 1 to 14 come first whatever the size
    WriteWideDataSetInChild(dir.path, 17999, shape);
    OpenDataFiles(files, dir.DataPath());
  }
  ~BenchData() { CloseDataFiles(files); }
};

BenchData& WideData() {
  static BenchData data(EvenFamilies(3));
  return data;
}

BenchData& FittingData() {
  static BenchData data(kFittingFamilies);
  return data;
}

long PeakRssKb() {
  rusage u{};
  getrusage(RUSAGE_SELF, &u);
  return u.ru_maxrss;
}

void RunChart(benchmark::State& state, BenchData& d) {
  ChartRequest r = d.base;
  r.boxWidth = static_cast<int>(state.range(0));
  r.generations = 6;
  DeriveFromBoxWidth(r);
  SilentProgress prog;
  int used = 0, boxes = 0, leftOut = 0;
  long reads = 0, distinct = 0;
  for (auto _ : state) {
    const long before = d.files.person.reads + d.files.marriage.reads;
    auto c = std::make_unique<Chart>();
    c->req = r;
    PrepareGrandfathers(*c);
    LoadPrintArray(d.files, *c, prog);
    LayOutPrintArray(*c, prog);
    DrawSection(d.files, *c, 1, prog);
    boxes = c->img.boxes;
    if (HasSecondSection(*c)) {
      DrawSection(d.files, *c, 2, prog);
      boxes += c->img.boxes;
    }
    used = c->usedSlots;
    leftOut = c->leftOut;
    reads = d.files.person.reads + d.files.marriage.reads - before;
    distinct = RecordsUsed(c->records);
    benchmark::DoNotOptimize(c->img.row[1].data());
  }
  state.counters["used_slots"] = used;
  state.counters["boxes"] = boxes;
  state.counters["left_out"] = leftOut;
  // The person and marriage records the chart uses, and the read calls that
  // brought them in (a block of neighbouring records each, read once).
  state.counters["file_reads"] = static_cast<double>(reads);
  state.counters["records_used"] = static_cast<double>(distinct);
  state.counters["peak_rss_kb"] = static_cast<double>(PeakRssKb());
}

void BM_FittingChart(benchmark::State& state) { RunChart(state, FittingData()); }
void BM_WholeChart(benchmark::State& state) { RunChart(state, WideData()); }

BENCHMARK(BM_FittingChart)->Arg(8)->Arg(18)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WholeChart)->Arg(8)->Arg(18)->Arg(30)->Arg(60)->Unit(benchmark::kMillisecond);

}  // namespace
