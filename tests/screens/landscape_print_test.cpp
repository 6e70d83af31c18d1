/*
 * Checks the landscape questions and the printer bytes that follow from them. Each test queues its
 * answers, then SetUpLandscape reads the paper choice and the line spacing and fills in the plan
 * of the output state. PrinterSetUpBytes turns that plan into commands in a fixed order:
 * orientation, line spacing, pitch and, for choices 3 and 4, paper size. The last test runs the
 * whole output stage and compares everything written, commands and pages together.
 */
#include "screens/landscape_print.h"

#include <gtest/gtest.h>

#include <string>

#include "screens/output_test_util.h"

namespace {

const std::string E = "\x1b";

TEST(SetUpLandscape, PaperChoices) {
  // The widths are whole boxes: 6, 5, 8 and 7 boxes of 30 for choices 1 to 4. An empty, unreadable
  // or out-of-range answer counts as 1. Halves go to the even number, so 2.5 is choice 2 and 3.5
  // is choice 4.
  struct Case {
    const char* answer;
    int width;  // box width 30
    std::string commands;
  } cases[] = {
      {"1", 180, E + "(s20H"},          {"2", 150, E + "(s16H"},
      {"3", 240, E + "(s20H" + E + "&l3A"}, {"4", 210, E + "(s16H" + E + "&l3A"},
      {"", 180, E + "(s20H"},           {"0", 180, E + "(s20H"},
      {"5", 180, E + "(s20H"},          {"x", 180, E + "(s20H"},
      {"2.5", 150, E + "(s16H"},        {"3.5", 210, E + "(s16H" + E + "&l3A"},
      {" 3", 240, E + "(s20H" + E + "&l3A"},
  };
  for (const Case& c : cases) {
    OutputRig rig('P', 30);
    OutputState out = NewOutputState(rig.p, rig.p, *rig.chart);
    // The second Enter leaves the line spacing empty, which gives the &l7D expected below.
    rig.Type(std::string(c.answer) + "{Enter}{Enter}");
    SetUpLandscape(*rig.p.con, *rig.chart, out);
    EXPECT_TRUE(out.chosen);
    EXPECT_EQ(out.plan.form, OutputForm::Landscape);
    EXPECT_EQ(out.plan.pageWidth, c.width) << c.answer;
    EXPECT_EQ(PrinterSetUpBytes(out.plan, rig.p.opt), E + "&l1O" + E + "&l7D" + c.commands) << c.answer;
  }
}

TEST(SetUpLandscape, WidthsForBoxWidth18) {
  // Again whole boxes: 11, 9, 14 and 12 boxes of 18. Choice 1 reaches 198 here but 180 with boxes
  // of 30, because the fit depends on the box width.
  int widths[] = {198, 162, 252, 216};
  for (int choice = 1; choice <= 4; ++choice) {
    OutputRig rig('P', 18);
    OutputState out = NewOutputState(rig.p, rig.p, *rig.chart);
    rig.Type(std::to_string(choice) + "{Enter}{Enter}");
    SetUpLandscape(*rig.p.con, *rig.chart, out);
    EXPECT_EQ(out.plan.pageWidth, widths[choice - 1]);
  }
}

TEST(SetUpLandscape, LineSpacingAfterEitherPrompt) {
  struct Case {
    int deepest;
    const char* answer;
    const char* command;
  } cases[] = {
      {4, "6", "&l6D"}, {4, "8", "&l8D"}, {4, "7", "&l7D"}, {4, "", "&l7D"}, {4, "x", "&l7D"},
      {5, "6", "&l6D"}, {5, "8", "&l8D"}, {6, "", "&l7D"},
  };
  for (const Case& c : cases) {
    OutputRig rig('P', 30);
    rig.chart->deepest = c.deepest;
    OutputState out = NewOutputState(rig.p, rig.p, *rig.chart);
    rig.Type(std::string("1{Enter}") + c.answer + "{Enter}");
    SetUpLandscape(*rig.p.con, *rig.chart, out);
    EXPECT_EQ(PrinterSetUpBytes(out.plan, rig.p.opt), E + "&l1O" + E + c.command + E + "(s20H") << c.deepest << c.answer;
    // From a deepest of 5 on, the prompt no longer offers 6, but the table shows that 6 is still
    // accepted.
    const char* prompt = c.deepest < 5 ? " Lines per inch   6, 7 or 8  " : " Lines per inch    7 or 8  ";
    EXPECT_NE(rig.Screen().find(prompt), std::string::npos) << c.deepest;
  }
}

TEST(RunOutputStage, LandscapeLegalPaperWritesCommandsThenWidePages) {
  for (const char* mode : {"H", "hp"}) {
    for (char dest : {'P', 'A'}) {
      OutputRig rig(dest, 30);
      FillImage(rig.chart->img, 300, 4);
      OutputState out = NewOutputState(rig.p, rig.p, *rig.chart);
      // Destination A reads one more answer before the mode, so the y has to be queued first.
      if (dest == 'A') rig.Type("y{Enter}");
      rig.Type(std::string(mode) + "{Enter}3{Enter}{Enter}");
      RunOutputStage(rig.p, rig.p, rig.p, rig.p.data, *rig.chart, out, rig.progress);
      const ChartImage& img = rig.chart->img;
      std::string expected = E + "&l1O" + E + "&l7D" + E + "(s20H" + E + "&l3A";
      // The image is 300 columns wide and a page takes 240, so the second page starts at column
      // 241 with 60 columns left.
      for (int start : {1, 241}) {
        for (int r = 1; r <= 4; ++r) expected += Part(img, r, start, 240) + "\r\n";
        expected += "\f";
      }
      EXPECT_EQ(rig.Written(), expected) << mode << dest;
      EXPECT_NE(rig.Screen().find(" HP Deskjet/Laserjet with Landscape font"), std::string::npos);
    }
  }
}

}  // namespace
