#include "output/output_plan.h"

#include <gtest/gtest.h>

namespace {

// The page widths are whole box columns of the carriage's characters:
// 80 normal, 132 compressed, 210 on a wide carriage; 200, 166, 260 and 216
// for the landscape papers 1 to 4.
TEST(OutputPlan, PageWidthsAreWholeBoxColumnsOfTheCarriage) {
  struct Case {
    int w, normal, compressed, wide;
    int landscape[4];
  } cases[] = {
      {12, 72, 132, 204, {192, 156, 252, 216}},
      {17, 68, 119, 204, {187, 153, 255, 204}},
      {30, 60, 120, 210, {180, 150, 240, 210}},
      {34, 68, 102, 204, {170, 136, 238, 204}},
      {40, 80, 120, 200, {200, 160, 240, 200}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(RegularPageWidth(PageSize::Normal, c.w), c.normal) << c.w;
    EXPECT_EQ(RegularPageWidth(PageSize::Compressed, c.w), c.compressed) << c.w;
    EXPECT_EQ(RegularPageWidth(PageSize::Wide, c.w), c.wide) << c.w;
    for (int paper = 1; paper <= 4; ++paper)
      EXPECT_EQ(LandscapePageWidth(paper, c.w), c.landscape[paper - 1]) << c.w << ", paper " << paper;
  }
}

}  // namespace
