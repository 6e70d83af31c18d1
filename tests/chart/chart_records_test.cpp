#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <string>

#include "chart/chart_records.h"
#include "chart/layout.h"
#include "chart/print_array.h"
#include "chart/chart_test_util.h"
#include "platform/dos_file.h"

namespace {

// Records through the chart read exactly as one by one, mapped or in
// blocks: at the edges of a block, in the last block the file holds only
// in part, past the end, below 1, and a last record cut short by a damaged
// file.
TEST(ChartRecords, ReadAsSingleRecords) {
  ChartRequest unused;
  FixtureFiles f(WideFamilies(2, 0, &unused));
  // The person file cut to 69 records and most of a 70th (blocks 0 and 1,
  // part of block 2): record 70 must read as blanks.
  ASSERT_EQ(truncate((f.dir.DataPath() + "FAMLFILE.DT4").c_str(), 70L * kPersonLen - 10), 0);
  for (bool mapped : {true, false}) {
    Chart chart;
    chart.records.mapFiles = mapped;
    for (int n : {-1, 0, 1, 2, 31, 32, 33, 64, 65, 69, 70, 71, 96, 97, 5000}) {
      EXPECT_EQ(std::string(ChartPerson(f.files, chart, n)), ReadPerson(f.files, n)) << n << mapped;
      EXPECT_EQ(ChartPerson(f.files, chart, n).size(), static_cast<size_t>(kPersonLen)) << n << mapped;
    }
    for (int n : {0, 1, 32, 33, MarriageCount(f.files), MarriageCount(f.files) + 1})
      EXPECT_EQ(std::string(ChartMarriage(f.files, chart, n)), ReadMarriage(f.files, n)) << n << mapped;
    EXPECT_EQ(chart.records.persons.map.mapped(), mapped);
    EXPECT_EQ(ChartPersonCount(f.files, chart), PersonCount(f.files));
  }
}

// A data file another program shortens while a chart has it mapped: the
// records that went missing read as blanks instead of ending the process,
// and the chart's next use of its records reports the input/output error
// a failed read would.
TEST(ChartRecords, FileShortenedWhileMappedIsAReadError) {
  ChartRequest unused;
  FixtureFiles f(WideFamilies(2, 0, &unused));
  Chart chart;
  ASSERT_NE(std::string(ChartPerson(f.files, chart, 60)), std::string(kPersonLen, ' '));
  ASSERT_TRUE(chart.records.persons.map.mapped());
  EXPECT_NO_THROW(CheckChartRecords(f.files, chart));
  ASSERT_EQ(truncate((f.dir.DataPath() + "FAMLFILE.DT4").c_str(), 0), 0);
  // Record 60 lies past the first page of the file.
  std::string_view rec = ChartPerson(f.files, chart, 60);
  EXPECT_EQ(std::string(rec), std::string(kPersonLen, ' '));
  EXPECT_EQ(chart.records.persons.map.Blanked(), 1);
  try {
    ChartPerson(f.files, chart, 61);
    ADD_FAILURE() << "no error";
  } catch (const OsError& e) {
    EXPECT_EQ(std::string(e.what()), "Input/output error reading " + f.dir.DataPath() + "FAMLFILE.DT4");
  }
  EXPECT_THROW(CheckChartRecords(f.files, chart), OsError);
  // The next chart sees the file as it is now: empty.
  Chart next;
  EXPECT_EQ(std::string(ChartPerson(f.files, next, 1)), std::string(kPersonLen, ' '));
  EXPECT_NO_THROW(CheckChartRecords(f.files, next));
}

// The benchmark's fitting families fill the slots of the narrow boxes
// without anybody left out: the largest chart that fits.
TEST(ChartRecords, FittingFamiliesFillTheSlots) {
  ChartRequest r;
  FixtureFiles f(WideFamilies(kFittingFamilies, 0, &r));
  r.boxWidth = 18;
  r.generations = 6;
  DeriveFromBoxWidth(r);
  Chart c = ChartFor(r);
  SilentProgress prog;
  ASSERT_TRUE(LoadPrintArray(f.files, c, prog));
  LayOutPrintArray(c, prog);
  EXPECT_EQ(c.usedSlots, 200);
  EXPECT_EQ(c.leftOut, 0);
  EXPECT_TRUE(c.loadingComplete);
}

}  // namespace
