// Time of one vovoz4-chart run through the command's library function: the
// options, the data files and the index (17,999 persons), the request
// lookups, loading, layout, drawing of both sections and the output stage
// writing the report bytes, for the largest chart (six generations, every
// slot up to the slot limit filled) in each output form.
#include <benchmark/benchmark.h>
#include <sys/wait.h>
#include <unistd.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "tests/chart/chart_test_util.h"
#include "tools/chart_cli.h"

namespace {

struct BenchData {
  FixtureDir dir;
  int husband = 0;
  BenchData() {
    ChartRequest req;
    WideFamilies(0, 0, &req);  // records 1 to 14 come first whatever the size
    husband = req.husband;
    WriteWideDataSetInChild(dir.path, 17999);
  }
};

BenchData& Data() {
  static BenchData data;
  return data;
}

void RunForm(benchmark::State& state, std::vector<std::string> form) {
  BenchData& d = Data();
  std::vector<std::string> args = {d.dir.path, std::to_string(d.husband), "--width",
                                   std::to_string(state.range(0)), "--generations", "6"};
  args.insert(args.end(), form.begin(), form.end());
  size_t bytes = 0;
  for (auto _ : state) {
    std::string out, err;
    // The wide families fill both sections and leave persons out (status 3).
    const int status = RunChartCommand(args, &out, &err);
    if (status != 0 && status != 3) {
      state.SkipWithError(err.c_str());
      return;
    }
    bytes = out.size();
    benchmark::DoNotOptimize(out.data());
  }
  state.counters["bytes_out"] = static_cast<double>(bytes);
}

void BM_ChartCliLong(benchmark::State& state) { RunForm(state, {"--long"}); }
void BM_ChartCliPages(benchmark::State& state) { RunForm(state, {"--pages", "N"}); }
void BM_ChartCliUtf8(benchmark::State& state) { RunForm(state, {"--long", "--utf8"}); }
void BM_ChartCliSideways(benchmark::State& state) { RunForm(state, {"--sideways", "--shadows", "--letters", "2"}); }

BENCHMARK(BM_ChartCliLong)->Arg(18)->Arg(60)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ChartCliPages)->Arg(18)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ChartCliUtf8)->Arg(18)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ChartCliSideways)->Arg(18)->Unit(benchmark::kMillisecond);

}  // namespace
