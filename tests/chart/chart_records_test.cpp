#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <string>

#include "chart/chart_records.h"
#include "chart/layout.h"
#include "chart/print_array.h"
#include "chart/chart_test_util.h"

namespace {

// Records through the chart's blocks read exactly as one by one: at the
// edges of a block, in the last block the file holds only in part, past
// the end, below 1, and in a last record cut short by a damaged file.
TEST(ChartRecords, BlocksReadAsSingleRecords) {
  ChartRequest unused;
  FixtureFiles f(WideFamilies(2, 0, &unused));
  // The person file cut to 69 records and most of a 70th (blocks 0 and 1,
  // part of block 2): record 70 must read as blanks.
  const std::string path = f.dir.DataPath() + "FAMLFILE.DT4";
  ASSERT_EQ(truncate(path.c_str(), 70L * kPersonLen - 10), 0);
  Chart chart;
  for (int n : {-1, 0, 1, 2, 31, 32, 33, 64, 65, 69, 70, 71, 96, 97, 5000}) {
    EXPECT_EQ(std::string(ChartPerson(f.files, chart, n)), ReadPerson(f.files, n)) << n;
    EXPECT_EQ(ChartPerson(f.files, chart, n).size(), static_cast<size_t>(kPersonLen)) << n;
  }
  for (int n : {0, 1, 32, 33, MarriageCount(f.files), MarriageCount(f.files) + 1})
    EXPECT_EQ(std::string(ChartMarriage(f.files, chart, n)), ReadMarriage(f.files, n)) << n;
  EXPECT_EQ(ChartPersonCount(f.files, chart), PersonCount(f.files));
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
