#include <gtest/gtest.h>

#include "chart/box_chars.h"
#include "chart/layout.h"
#include "chart/print_array.h"
#include "chart/chart_test_util.h"

namespace {

// A chart whose print array is given as it comes out of the loading.
Chart LoadedChart(const std::vector<std::string>& slots, int currentSlot, int deepest, int generations = 4) {
  Chart c;
  c.req.generations = generations;
  for (int i = 1; i <= 8; ++i) c.req.Grandparent(i) = i;
  SetSlots(c.pa, slots);
  c.currentSlot = currentSlot;
  c.deepest = deepest;
  return c;
}

// The first two families of the loading example: grandfather 1 with
// children 11 (children 21 and 23; 21 with children 31 to 33), 15
// (children 41, 42) and 16; grandfather 3 with children 17 and 12.
const std::vector<std::string> kTwoFamilies = {
    "1---------11--------21--------31",  //
    "      |         |         |---32",  //
    "      |         |         |---33",  //
    "      |         |---23",            //
    "      |---15--------41",            //
    "      |         |---42",            //
    "      |---16",                      //
    "3---------17",                      //
    "      |---12",                      //
};

// The first two families of the example after all passes, slots 1 to 9.
const char* const kFirstTwoFamiliesLaidOut =
            "                          ┌───31\n"
            "                ┌───21────┼───32\n"
            "      ┌───11────┤         └───33\n"
            "1────┐│         └───23\n"
            "     ├┼───15────┬───41\n"
            "2────┘│         └───42\n"
            "3────┐└───16\n"
            "     ├┬───17\n"
            "4────┘└───12";

TEST(LayOutPrintArray, TwoFamiliesOfTheLoadingExample) {
  Chart c = LoadedChart(kTwoFamilies, 12, 4);
  c.slotCouple.assign(kPrintRows, 0);
  c.slotCouple[1] = 1;
  c.slotCouple[8] = 2;
  RecordingProgress prog;
  LayOutPrintArray(c, prog);
  EXPECT_EQ(SlotsText(c.pa, 1, 9), kFirstTwoFamiliesLaidOut);
  EXPECT_EQ(SlotsText(c.pa, 10, 12), "\n\n");
  EXPECT_EQ(c.usedSlots, 11);
  EXPECT_EQ(prog.lines, (std::vector<std::string>{"-Centering names-", "-Drawing lines-",
                                                   "-Drawing boxes and loading information-"}));
}

// Without the couples remembered by the loading (hand-made arrays), the
// grandfathers are recognised by their numbers; the result is the same.
TEST(LayOutPrintArray, CouplesFoundByNumberWithoutLoadingMarks) {
  Chart c = LoadedChart(kTwoFamilies, 12, 4);
  RecordingProgress prog;
  LayOutPrintArray(c, prog);
  EXPECT_EQ(SlotsText(c.pa, 4, 9, 6),
            "1────┐\n"
            "     ├\n"
            "2────┘\n"
            "3────┐\n"
            "     ├\n"
            "4────┘");
}

struct LayoutCase {
  const char* name;
  std::vector<std::string> loaded;
  int currentSlot, deepest, generations;
  std::string expected;  // slots 1.. after all passes
  int usedSlots;
};

class LayoutCases : public ::testing::TestWithParam<LayoutCase> {};

TEST_P(LayoutCases, FinalPrintArray) {
  const LayoutCase& k = GetParam();
  Chart c = LoadedChart(k.loaded, k.currentSlot, k.deepest, k.generations);
  RecordingProgress prog;
  LayOutPrintArray(c, prog);
  int lines = 1;
  for (char ch : k.expected) lines += ch == '\n';
  EXPECT_EQ(SlotsText(c.pa, 1, lines), k.expected) << k.name;
  EXPECT_EQ(c.usedSlots, k.usedSlots) << k.name;
}

INSTANTIATE_TEST_SUITE_P(
    EdgeCases, LayoutCases,
    ::testing::Values(
        // A parent with one child is never moved: the line runs straight.
        // The family of one slot took three; the grandfather in slot 1
        // keeps it with a 194, the grandmother goes to slot 2.
        LayoutCase{"one child, grandfather in slot 1",
                   {"1---------11--------21"},
                   4, 3, 3,
                   "1────┬────11────────21\n"
                   "2────┘",
                   3},
        // Two children in adjacent slots: the parent stays with the first
        // (the upper middle) and gets a 194 junction.
        LayoutCase{"two adjacent children",
                   {"1---------11--------21", "                |---22", ""},
                   4, 3, 3,
                   "1────┬────11────┬───21\n"
                   "2────┘          └───22",
                   3},
        // A couple of unknown grandparents: "0" for both partners, the
        // parent directly below.
        LayoutCase{"unknown grandparent couple",
                   {"0---------11--------21", "                |---22", ""},
                   4, 3, 3,
                   "0────┬────11────┬───21\n"
                   "0────┘          └───22",
                   3},
        // Three generation-2 children: the grandfather moves to the middle
        // child's slot before Pass 7 splits the couple around it.
        LayoutCase{"three children, grandfather centred",
                   {"1---------11", "      |---12", "      |---13"},
                   4, 2, 3,
                   "1────┐┌───11\n"
                   "     ├┼───12\n"
                   "2────┘└───13",
                   3}),
    [](const auto& info) {
      std::string n;
      for (const char* p = info.param.name; *p; ++p) n += isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
      return n;
    });

// Pass 3: grandfathers exactly two slots apart get one insertion, three
// apart none.
TEST(LayoutShifting, TwoSlotsApartInsertsOneSlotThreeApartNone) {
  RecordingProgress prog;
  Chart two = LoadedChart({"1", "", "3", "", ""}, 6, 2);
  int s = layout::Shifting(two, 6, prog);
  EXPECT_EQ(s, 7);
  EXPECT_EQ(prog.Count("shifting array"), 1);
  EXPECT_EQ(SlotsText(two.pa, 1, 4), "1\n\n\n3");

  RecordingProgress prog3;
  Chart three = LoadedChart({"1", "", "", "3", ""}, 6, 2);
  EXPECT_EQ(layout::Shifting(three, 6, prog3), 6);
  EXPECT_EQ(prog3.Count("shifting array"), 0);
}

// Insertions move the slots' remembered couples with them, and never write
// past the last row of the print array.
TEST(LayoutShifting, InsertionsStopAtTheLastRow) {
  Chart c;
  c.slotCouple.assign(kPrintRows, 0);
  for (int r = 1; r < 200; r += 2) {
    c.pa.row[r][0] = '7';
    c.slotCouple[r] = 1;
  }
  RecordingProgress prog;
  int s = layout::Shifting(c, 200, prog);
  EXPECT_EQ(s, kPrintRows - 1);
  EXPECT_EQ(prog.Count("shifting array"), kPrintRows - 1 - 200);
  EXPECT_EQ(c.pa.row.size(), static_cast<size_t>(kPrintRows));
  for (int r = 1; r < kPrintRows; ++r)
    EXPECT_EQ(c.slotCouple[r] != 0, c.pa.row[r][0] == '7') << "slot " << r;
}

// Pass 5 turns only the first mark of a column into 194 when it is a 197.
TEST(LayoutTopCrossing, FirstMarkOfEachColumnOnly) {
  PrintArray pa;
  SetSlots(pa, {"", "      ┼---11", "      ┼---12", "                ┼"});
  layout::TopCrossing(pa, 5, 17);
  EXPECT_EQ(SlotsText(pa, 2, 4), "      ┬───11\n      ┼───12\n                ┬");
}

// Pass 6 rules on hand-made slots (bracket column 7).
struct JunctionCase {
  const char* name;
  std::vector<std::string> slots;
  int row;            // slot whose character 7 is checked
  const char* glyph;  // its character afterwards
};

class JunctionRules : public ::testing::TestWithParam<JunctionCase> {};

TEST_P(JunctionRules, Character7) {
  const JunctionCase& k = GetParam();
  PrintArray pa;
  SetSlots(pa, k.slots);
  layout::Junctions(pa, static_cast<int>(k.slots.size()) + 1, 7);
  EXPECT_EQ(Cp437ToUtf8(std::string(1, pa.At(k.row, 7))), k.glyph) << k.name;
}

INSTANTIATE_TEST_SUITE_P(
    Rules, JunctionRules,
    ::testing::Values(
        JunctionCase{"1 line with a group below", {"1-----------", "      |---12"}, 1, "┬"},
        JunctionCase{"1 line with a corner below", {"1-----------", "      └---12"}, 1, "┬"},
        JunctionCase{"2 run bottom with connector", {"      |", "      |---12"}, 2, "└"},
        JunctionCase{"3 child row inside a run", {"      |", "      |---12", "      |"}, 2, "├"},
        JunctionCase{"4 first child row in slot 1", {"      |---11", "      |"}, 1, "┌"},
        JunctionCase{"2 needs a slot above 1", {"      |---11"}, 1, "│"},
        JunctionCase{"5 line between bars", {"      |", "      -", "      |"}, 2, "┤"},
        JunctionCase{"6 line above a bar", {"      -", "      |"}, 1, "┐"},
        JunctionCase{"cross stays", {"      |", "      ┼---12", "      |"}, 2, "┼"}),
    [](const auto& info) {
      std::string n;
      for (const char* p = info.param.name; *p; ++p) n += isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
      return n;
    });

// Pass 4 removes bars standing alone (blank on both sides) at the top of a
// run, and leaves the rest of the run alone.
TEST(LayoutIsolatedBars, StubAboveAMovedParentIsRemoved) {
  PrintArray pa;
  SetSlots(pa, {"      |", "      |", "      ├---12", "      |", "      └---13"});
  layout::IsolatedBars(pa, 6, 7);
  EXPECT_EQ(SlotsText(pa, 1, 5), "\n\n      ├───12\n      │\n      └───13");
}

// Pass 2 makes corners of run bottoms that carry a connector, and climbs
// over the run.
TEST(LayoutCorners, RunBottomWithConnectorBecomesCorner) {
  PrintArray pa;
  SetSlots(pa, {"1-----------", "      |---12", "      |", "      |---13", "", "      |"});
  layout::Corners(pa, 7, 7);
  // The bare bar of slot 6 has no connector and stays.
  EXPECT_EQ(SlotsText(pa, 1, 6), "1───────────\n      │───12\n      │\n      └───13\n\n      │");
}

// Pass 7: the same man as grandfather of two couples keeps each family's
// own grandmother, and each slot is moved only once.
TEST(LayoutCouples, SharedGrandfatherGetsEachCouplesGrandmother) {
  Chart c;
  c.req.grandparents = {5, 6, 5, 8, 0, 0, 0, 0};  // couples 1 and 2 share grandfather 5
  SetSlots(c.pa, {"", "5-----------", "", "", "", "5-----------", "", ""});
  c.slotCouple.assign(kPrintRows, 0);
  c.slotCouple[2] = 1;
  c.slotCouple[6] = 2;
  layout::Couples(c, 8);
  EXPECT_EQ(SlotsText(c.pa, 1, 7, 6), "5────┐\n     ├\n6────┘\n\n5────┐\n     ├\n8────┘");
  EXPECT_EQ(c.slotCouple[1], 1);
  EXPECT_EQ(c.slotCouple[5], 2);
}

}  // namespace

namespace {

// The layout example from loaded data: both families after all passes.
TEST(LayOutPrintArray, TestFamiliesFromLoadedData) {
  FixtureFiles fx(kExampleFamilies);
  Chart c = ChartFor(ExampleRequest(18, 4));
  RecordingProgress prog;
  ASSERT_TRUE(LoadPrintArray(fx.files, c, prog));
  LayOutPrintArray(c, prog);
  EXPECT_EQ(SlotsText(c.pa, 1, 9), kFirstTwoFamiliesLaidOut);
  EXPECT_EQ(SlotsText(c.pa, 11, 17),
            "5────┐\n"
            "     ├────25────────22\n"
            "6────┘\n"
            "7────┐\n"
            "     ├────26\n"
            "8────┘\n");
  EXPECT_EQ(c.usedSlots, 17);
  EXPECT_EQ(prog.Count("shifting array"), 0);
}

// The husband's and the wife's fathers are sons of the same man by two
// wives: each family keeps its own grandmother, and the shared grandfather
// stands once in each family.
TEST(LayOutPrintArray, SharedGrandfatherOfTwoCouples) {
  // 25 is now a son of 1 by his second wife 6 (grandparents 5 + 6 become 1 + 6).
  std::string text = kExampleFamilies;
  text.replace(text.find("M 7 = 5 + 6 : 25"), 16, "M 7 = 5 + 6\nM 9 = 1 + 6 : 25");
  FixtureFiles fx(text);
  ChartRequest r = ExampleRequest(18, 4);
  r.Grandparent(5) = 1;
  Chart c = ChartFor(r);
  RecordingProgress prog;
  ASSERT_TRUE(LoadPrintArray(fx.files, c, prog));
  LayOutPrintArray(c, prog);
  std::vector<std::string> couples;
  for (int s = 1; s <= c.usedSlots; ++s) {
    if (c.pa.row[s][5] == boxch::kTopRight || c.pa.row[s][5] == boxch::kDownT)
      couples.push_back(c.pa.row[s].substr(0, 1) + "+" + c.pa.row[s + 2].substr(0, 1));
  }
  // Family 1 now also holds 25 (second marriage); family 3 repeats it all.
  EXPECT_EQ(couples, (std::vector<std::string>{"1+2", "3+4", "1+6", "7+8"}));
}

}  // namespace
