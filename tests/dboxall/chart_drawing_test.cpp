/*
 * Runs the chart engine on one example family set and compares the finished image and the recorded
 * progress with fixed expectations. The DrawnChart constructor does the work in the order the
 * engine needs: load the print array, lay it out, draw a section. Each step takes the chart as the
 * step before left it, so a test only reads the members afterwards.
 */
#include <gtest/gtest.h>

#include "dboxall/chart_engine.h"
#include "dboxall/chart_test_util.h"

namespace {

// Loads, lays out and draws section 1 of the example families.
struct DrawnChart {
  // Members are built in this order, so the fixture files exist before the chart, and prog is
  // ready when the constructor body passes it on.
  FixtureFiles fx;
  Chart c;
  RecordingProgress prog;
  DrawnChart(const std::string& text, const ChartRequest& r, int section = 1) : fx(text), c(ChartFor(r)) {
    // A false return means the load was cancelled. Throwing here ends the test instead of letting
    // it compare a chart that is only partly loaded.
    if (!LoadPrintArray(fx.files, c, prog)) throw std::runtime_error("cancelled");
    LayOutPrintArray(c, prog);
    DrawSection(fx.files, c, 1, prog);
    // Section 1 has already been drawn into the same chart by now, and prog adds up the reports of
    // both calls.
    if (section == 2) DrawSection(fx.files, c, 2, prog);
  }
};

TEST(DrawSection, WorkedExampleRows1To20) {
  DrawnChart d(kExampleFamilies, ExampleRequest(12, 4));
  // Only the first 84 columns are compared, which is why the bracket lines at the right break off;
  // ImageText also trims the blanks at the end of each row.
  EXPECT_EQ(ImageText(d.c.img, 1, 20, 84),
            "                                    ┌─────────┐             ┌─────────┐ ┌─────────┐\n"
            "                                    │   GP1   │             │   GP2   │ │   GP3   │\n"
            "                                    │         │             │         │ │         │\n"
            "                                    │         │             │         │ │         │\n"
            "                                    │         │             │         │ │         │\n"
            "                                    │         │             │         │ │         │\n"
            "                                    └────┬────┘             └────┬────┘ └────┬────┘\n"
            "                                         └───────────┬───────────┘           └──────\n"
            "                             ┌───────────────────────┼───────────────────────┐\n"
            "                             │                       │                       │\n"
            "                        ┌────┴────┐             ┌────┴────┐             ┌────┴────┐\n"
            "                        │FATHER H │             │  UNCLE  │             │  AUNT   │\n"
            "                        │         │             │         │             │         │\n"
            "                        │         │             │         │             │         │\n"
            "                        │         │             │         │             │         │\n"
            "                        │         │             │         │             │         │\n"
            "                        └────┬────┘             └────┬────┘             └─────────┘\n"
            "                             ├∙∙∙∙∙∙∙∙∙∙∙∙∙∙∙∙∙∙∙∙∙∙∙│∙∙∙∙∙∙∙∙∙∙∙∙∙∙∙∙∙∙∙∙∙∙∙∙∙∙∙∙∙∙\n"
            "                 ┌───────────┴───────────┐           ├───────────┐\n"
            "                 │                       │           │           │");
  EXPECT_EQ(d.c.img.lastUsedRow, 37);
  // A box is 11 characters wide with one blank after it, as GP2 and GP3 show, so 17 boxes take 17
  // * 12 = 204 columns.
  EXPECT_EQ(d.c.img.sectionWidth, 17 * 12);
  EXPECT_EQ(d.c.img.boxes, 17);
  EXPECT_EQ(d.prog.tooMany, 0);
  EXPECT_EQ(d.prog.cleared, 1);
  // Progress: the top rows of the generations, then the bracket columns.
  EXPECT_EQ(d.prog.numbers, (std::vector<int>{1, 11, 21, 31, 7, 17, 27, 37}));
}

}  // namespace
