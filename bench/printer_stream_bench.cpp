// The virtual printer on the printer streams of the largest chart (six
// generations, every slot up to the slot limit filled; regular, HP
// landscape and sideways prints from the chart command) and on hostile
// streams: the interpreter alone, and the interpreter with every page
// drawn into a PDF (written to /dev/null). The peak resident size of the
// process after each benchmark is reported as peak_rss_mb.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "tests/chart/chart_test_util.h"
#include "tools/chart_cli.h"
#include "output/page_render.h"
#include "output/printer_stream.h"

namespace {

// The kernel keeps a high-water mark that never falls, so a benchmark's figure also covers
// whatever ran before it in the process. Linux gives ru_maxrss in kilobytes, hence the division.
double PeakRssMb() {
  rusage ru{};
  getrusage(RUSAGE_SELF, &ru);
  return ru.ru_maxrss / 1024.0;
}

// The streams, made once.
const std::string& Stream(const std::string& form) {
  // The first call builds all five streams, whichever form it asks for. Interpret and ToPdf call
  // Stream before their timing loops, so this work is not timed.
  static std::map<std::string, std::string> streams = [] {
    std::map<std::string, std::string> m;
    FixtureDir dir;
    ChartRequest req;
    WideFamilies(0, 0, &req);
    // The child process keeps the generator's memory out of peak_rss_mb; the chart command below
    // runs in this process and does count.
    WriteWideDataSetInChild(dir.path, 17999);
    const std::vector<std::string> base = {dir.path, std::to_string(req.husband), "--generations", "6"};
    const std::map<std::string, std::vector<std::string>> forms = {
        {"regular", {"--pages", "N"}},
        {"landscape", {"--landscape", "1", "--lpi", "8"}},
        {"sideways", {"--sideways", "--shadows", "--letters", "2"}},
    };
    for (const auto& [name, opts] : forms) {
      std::vector<std::string> args = base;
      args.insert(args.end(), opts.begin(), opts.end());
      std::string out, err;
      RunChartCommand(args, &out, &err);
      m[name] = out;
    }
    // The first literal is split because a hex escape takes in every hex digit that follows, so
    // the 3 would join \x1b. The zero byte is added as a string of its own because a literal
    // converted to std::string ends at its first zero. In all 10,008 bytes.
    std::string hostile = "\x1b" "3\xff" + std::string(5000, '\n') + std::string(5000, 'A') + "\x1bL\x01" + std::string(1, '\0') + "\x80";
    m["hostile"] = hostile;
    std::string line = "SMITH John 1820 d. 1890 \xb3 SMITH John 1820 d. 1890 \xb3\r\n";
    // Whole lines of 53 bytes are added until the size reaches 839,680: 15,843 lines fall one byte
    // short, so the report has 15,844 lines, 839,732 bytes.
    std::string report;
    while (report.size() < 820 * 1024) report += line;
    m["report"] = report;
    return m;
  }();
  // An unknown form throws here instead of adding an empty stream. The map does not change once
  // built, so the returned reference stays valid.
  return streams.at(form);
}

void Interpret(benchmark::State& state, const std::string& form) {
  const std::string& s = Stream(form);
  int pages = 0;
  for (auto _ : state) {
    // The callback drops each page, leaving only the interpreter's own work in the time.
    StreamSummary sum = InterpretPrinterStream(s, {}, [](const PrintedPage&) { return true; });
    pages = sum.pages;
  }
  state.counters["bytes_in"] = static_cast<double>(s.size());
  state.counters["pages"] = pages;
  state.counters["peak_rss_mb"] = PeakRssMb();
}

void ToPdf(benchmark::State& state, const std::string& form) {
  const std::string& s = Stream(form);
  for (auto _ : state) {
    PdfPrintout pdf;
    std::string err;
    if (!PdfOpen(pdf, "/dev/null", -1, "bench", &err)) {
      state.SkipWithError(err.c_str());
      return;
    }
    // Pages go into the PDF as the interpreter hands them over, and PdfAddPage's result is passed
    // back to it.
    InterpretPrinterStream(s, {}, [&](const PrintedPage& p) { return PdfAddPage(pdf, p, &err); });
    if (!PdfClose(pdf, "", &err)) {
      state.SkipWithError(err.c_str());
      return;
    }
  }
  state.counters["bytes_in"] = static_cast<double>(s.size());
  state.counters["peak_rss_mb"] = PeakRssMb();
}

void BM_InterpretRegular(benchmark::State& state) { Interpret(state, "regular"); }
void BM_InterpretLandscape(benchmark::State& state) { Interpret(state, "landscape"); }
void BM_InterpretSideways(benchmark::State& state) { Interpret(state, "sideways"); }
void BM_InterpretHostile(benchmark::State& state) { Interpret(state, "hostile"); }
void BM_InterpretReport(benchmark::State& state) { Interpret(state, "report"); }
void BM_PdfRegular(benchmark::State& state) { ToPdf(state, "regular"); }
void BM_PdfLandscape(benchmark::State& state) { ToPdf(state, "landscape"); }
void BM_PdfSideways(benchmark::State& state) { ToPdf(state, "sideways"); }
void BM_PdfReport(benchmark::State& state) { ToPdf(state, "report"); }

// Benchmarks run in the order registered. With the interpreter ones first, the PDF drawing cannot
// raise their peak_rss_mb.
BENCHMARK(BM_InterpretRegular)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_InterpretLandscape)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_InterpretSideways)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_InterpretHostile)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_InterpretReport)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PdfRegular)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PdfLandscape)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PdfSideways)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PdfReport)->Unit(benchmark::kMillisecond);

}  // namespace
