// Time and memory of one whole chart: loading the print array, the layout
// passes and drawing both sections, for the largest chart each box width
// allows (six generations, every slot up to the slot limit filled), from a
// generated data set of 17,999 persons written once into a temporary folder.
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
#include "chart/layout.h"
#include "chart/print_array.h"
#include "tests/chart/chart_test_util.h"

namespace {

struct BenchData {
  FixtureDir dir;
  DataFiles files;
  ChartRequest base;
  BenchData() {
    WideFamilies(0, 0, &base);  // the request only: records 1 to 14 come first whatever the size
    WriteWideDataSetInChild(dir.path, 17999);
    OpenDataFiles(files, dir.DataPath());
  }
  ~BenchData() { CloseDataFiles(files); }
};

BenchData& Data() {
  static BenchData data;
  return data;
}

long PeakRssKb() {
  rusage u{};
  getrusage(RUSAGE_SELF, &u);
  return u.ru_maxrss;
}

void BM_WholeChart(benchmark::State& state) {
  BenchData& d = Data();
  ChartRequest r = d.base;
  r.boxWidth = static_cast<int>(state.range(0));
  r.generations = 6;
  DeriveFromBoxWidth(r);
  SilentProgress prog;
  int used = 0, boxes = 0;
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
    reads = d.files.person.reads + d.files.marriage.reads - before;
    distinct = static_cast<long>(c->records.persons.size() + c->records.marriages.size());
    benchmark::DoNotOptimize(c->img.row[1].data());
  }
  state.counters["used_slots"] = used;
  state.counters["boxes"] = boxes;
  // Every person and marriage record the chart uses is read from its file once.
  state.counters["record_reads"] = static_cast<double>(reads);
  state.counters["distinct_records"] = static_cast<double>(distinct);
  state.counters["peak_rss_kb"] = static_cast<double>(PeakRssKb());
}

BENCHMARK(BM_WholeChart)->Arg(8)->Arg(18)->Arg(30)->Arg(60)->Unit(benchmark::kMillisecond);

}  // namespace
