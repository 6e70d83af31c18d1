// The chart of the vector forms: loaded first with less room than for
// everyone, it is the chart of the whole room, below that room and above.
#include "tools/couple_chart.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "chart/chart_model.h"
#include "chart/chart_progress.h"
#include "chart/chart_request.h"
#include "chart/chart_test_util.h"
#include "chart/layout.h"
#include "chart/print_array.h"
#include "data/data_files.h"
#include "import/dt4_writer.h"
#include "tools/test_fixture.h"

// Loads the same generated families into two charts for each of three family sizes, then compares
// them. One chart goes through LoadEveryone; the other gets HoldEveryone's request and the
// separate load and layout steps. Both start from copies of one request and read the same open
// files.
TEST(CoupleChart, LoadEveryoneDrawsTheChartOfTheWholeRoom) {
  int most = 0;
  for (int children : {2, 3, 4}) {
    SCOPED_TRACE("children per couple: " + std::to_string(children));
    FixtureDir dir;
    ChartRequest req;
    std::string err;
    ASSERT_TRUE(WriteDt4Set(WideFamilies(children, 0, &req), dir.path, &err)) << err;
    req.boxWidth = 18;
    req.generations = 6;
    DeriveFromBoxWidth(req);
    DataFiles files;
    OpenDataFiles(files, dir.DataPath());

    auto got = std::make_unique<Chart>();
    got->req = req;
    PrepareGrandfathers(*got);
    LoadEveryone(files, *got);

    auto whole = std::make_unique<Chart>();
    whole->req = req;
    HoldEveryone(whole->req);
    PrepareGrandfathers(*whole);
    SilentProgress progress;
    ASSERT_TRUE(LoadPrintArray(files, *whole, progress));
    LayOutPrintArray(*whole, progress);
    CloseDataFiles(files);

    most = std::max(most, whole->usedSlots);
    EXPECT_EQ(got->usedSlots, whole->usedSlots);
    EXPECT_EQ(got->currentSlot, whole->currentSlot);
    // Equality alone would also pass if both charts left out the same number, so zero is pinned
    // first.
    EXPECT_EQ(got->leftOut, 0);
    EXPECT_EQ(got->leftOut, whole->leftOut);
    EXPECT_EQ(got->slotsNeeded, whole->slotsNeeded);
    EXPECT_EQ(got->loadingComplete, whole->loadingComplete);
    EXPECT_EQ(got->deepest, whole->deepest);
    EXPECT_EQ(got->req.slotLimit, whole->req.slotLimit);
    EXPECT_EQ(got->attribution, whole->attribution);
    // The loop below runs over the whole chart's rows, so extra rows in the other would go
    // unchecked.
    ASSERT_LE(got->pa.row.size(), whole->pa.row.size());
    for (size_t r = 0; r < whole->pa.row.size(); ++r) {
      const bool inside = r < got->pa.row.size();
      // Rows past the shorter chart's end must be blank with couple 0: with 3000 rows against
      // 4000, that covers 3000 to 3999.
      ASSERT_EQ(inside ? got->pa.row[r] : std::string(kSlotWidth, ' '), whole->pa.row[r]) << "row " << r;
      ASSERT_EQ(inside ? got->slotCouple[r] : 0, whole->slotCouple[r]) << "row " << r;
    }
  }
  // Only the largest of the three charts has to pass 2048 slots.
  EXPECT_GT(most, 2048) << "a chart beyond the first room";
}
