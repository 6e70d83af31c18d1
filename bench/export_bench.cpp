// Export of a data set of 32,767 persons (the most a record key reaches) as
// GEDCOM: couples with up to four children each, birth and death dates and
// places, a marriage date and place, and a message line per family. For the
// whole command: build/vovoz4-export on the same set under /usr/bin/time -v
// (the set is written by BM_ExportGedcom into $VOVOZ4_BENCH_SET when that
// is set, for measuring the command on it).
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>

#include "data/data_files.h"
#include "import/dt4_writer.h"
#include "import/gedcom_export.h"
#include "tools/test_fixture.h"

namespace {

Dt4Data GeneratedSet(int persons) {
  Dt4Data d;
  d.persons.resize(static_cast<size_t>(persons));
  for (int l = 1; l <= 2000; ++l) d.locations.push_back("Town" + std::to_string(l) + ", County, Country");
  // Persons 3k+1 and 3k+2 marry (marriage k+1); their children are the
  // next persons still without parents, up to four.
  const int families = persons / 3;
  int next = 3;
  for (int f = 1; f <= families; ++f) {
    Dt4Marriage m;
    m.husband = 3 * (f - 1) + 1;
    m.wife = 3 * (f - 1) + 2;
    m.date = "5 JUN " + std::to_string(1720 + f % 280);
    m.place = 1 + f % 2000;
    for (int c = 0; c < 4 && next <= persons; ++c, ++next) {
      if (next == m.husband || next == m.wife) continue;
      m.children.push_back(next);
      d.persons[static_cast<size_t>(next - 1)].parents = f;
    }
    d.persons[static_cast<size_t>(m.husband - 1)].marriages.push_back(f);
    d.persons[static_cast<size_t>(m.wife - 1)].marriages.push_back(f);
    d.marriages.push_back(m);
    d.messages.push_back("Family note " + std::to_string(f) + " from the parish book.");
  }
  for (int p = 1; p <= persons; ++p) {
    Dt4Person& person = d.persons[static_cast<size_t>(p - 1)];
    person.name = "Given" + std::to_string(p) + " Middle Sur\x82name" + std::to_string(p % 500);
    person.sex = p % 3 == 2 ? 'F' : 'M';
    person.birth = "ABT " + std::to_string(1 + p % 28) + " JAN " + std::to_string(1700 + p % 300);
    person.birthPlace = 1 + p % 2000;
    if (p % 4 == 0) person.death = "BET 1850-1860";
  }
  return d;
}

void BM_ExportGedcom(benchmark::State& state) {
  const char* keep = std::getenv("VOVOZ4_BENCH_SET");
  FixtureDir dir;
  const std::string path = keep && *keep ? keep : dir.path;
  std::string err;
  if (!WriteDt4Set(GeneratedSet(kMaxRecordNumber), path, &err)) state.SkipWithError(err.c_str());
  size_t bytes = 0;
  for (auto _ : state) {
    DataFiles files;
    OpenExistingDataFiles(files, path + "/");
    GedcomExportReport report;
    const std::string ged = ExportGedcom(files, {}, &report);
    CloseDataFiles(files);
    bytes = ged.size();
    benchmark::DoNotOptimize(ged.data());
    if (report.persons != kMaxRecordNumber) state.SkipWithError("not every person was exported");
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(bytes));
}
BENCHMARK(BM_ExportGedcom)->Unit(benchmark::kMillisecond);

}  // namespace
