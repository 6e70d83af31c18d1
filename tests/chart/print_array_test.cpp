#include <gtest/gtest.h>

#include <algorithm>

#include "chart/chart_drawing.h"
#include "chart/chart_progress.h"
#include "chart/layout.h"
#include "chart/print_array.h"
#include "chart/chart_test_util.h"
#include "screens/console_progress.h"

namespace {

// How many slots hold number n in generation g's cell.
int Occurrences(const Chart& c, int g, int n) {
  int count = 0;
  for (int r = 1; r < kPrintRows; ++r)
    if (LeadingNumber(c.pa.row[r].substr(10 * (g - 1), 5)) == n && c.pa.row[r][10 * (g - 1)] != ' ') ++count;
  return count;
}

TEST(LoadPrintArray, TestFamiliesFirstFamily) {
  FixtureFiles fx(kExampleFamilies);
  Chart c = ChartFor(ExampleRequest(18, 4));
  RecordingProgress prog;
  ASSERT_TRUE(LoadPrintArray(fx.files, c, prog));
  EXPECT_EQ(SlotsText(c.pa, 1, 8, 35),
            "1─────────11────────21────────31\n"
            "      │         │         │───32\n"
            "      │         │         │───33\n"
            "      │         │───23\n"
            "      │───15────────41\n"
            "      │         │───42\n"
            "      │───16\n"
            "3─────────17");
  // Family 2 takes slots 8 and 9 and two more; families 3 and 4 hold one
  // slot each and take three.
  EXPECT_EQ(SlotsText(c.pa, 9, 17, 35),
            "      │───12\n\n\n"
            "5─────────25────────22\n\n\n"
            "7─────────26\n\n");
  EXPECT_EQ(c.currentSlot, 18);
  EXPECT_EQ(c.deepest, 4);
  EXPECT_TRUE(c.loadingComplete);
  EXPECT_EQ(c.slotCouple[1], 1);
  EXPECT_EQ(c.slotCouple[8], 2);
  EXPECT_EQ(c.slotCouple[12], 3);
  EXPECT_EQ(c.slotCouple[15], 4);
  EXPECT_EQ(prog.lines, std::vector<std::string>{"Loading print array  (Push Esc to cancel) "});
  EXPECT_EQ(prog.names, 19);  // one per placed entry
  EXPECT_EQ(prog.blanked, 1);
  EXPECT_TRUE(c.attribution.empty());
}

// The husband's mother (12) and the wife's mother (26) stand in their own
// families without children; the wife (22) too; the couple's children
// appear once, under the husband.
TEST(LoadPrintArray, MothersAndWifeAreSuppressed) {
  FixtureFiles fx(kExampleFamilies);
  Chart c = ChartFor(ExampleRequest(18, 6));
  RecordingProgress prog;
  ASSERT_TRUE(LoadPrintArray(fx.files, c, prog));
  EXPECT_EQ(Occurrences(c, 2, 12), 1);
  EXPECT_EQ(Occurrences(c, 2, 26), 1);
  EXPECT_EQ(Occurrences(c, 3, 21), 1);
  EXPECT_EQ(Occurrences(c, 3, 22), 1);
  EXPECT_EQ(Occurrences(c, 4, 31), 1);
  // Nothing follows the suppressed persons in their slots.
  EXPECT_EQ(TrimRight(c.pa.row[9].substr(15)), "");
  EXPECT_EQ(TrimRight(c.pa.row[12].substr(25)), "");
  EXPECT_EQ(c.deepest, 4);  // six requested, four reached
}

// With 3 generations the husband and the wife come without children and
// every person of generation 3 has a slot of its own.
TEST(LoadPrintArray, ThreeGenerationsStopAtTheCouple) {
  FixtureFiles fx(kExampleFamilies);
  Chart c = ChartFor(ExampleRequest(18, 3));
  RecordingProgress prog;
  ASSERT_TRUE(LoadPrintArray(fx.files, c, prog));
  EXPECT_EQ(SlotsText(c.pa, 1, 6, 35),
            "1─────────11────────21\n"
            "      │         │───23\n"
            "      │───15────────41\n"
            "      │         │───42\n"
            "      │───16\n"
            "3─────────17");
  EXPECT_EQ(c.deepest, 3);
  EXPECT_EQ(Occurrences(c, 4, 31), 0);
}

TEST(LoadPrintArray, UnknownGrandparentCoupleGivesZeroAndTheParent) {
  FixtureFiles fx(kExampleFamilies);
  ChartRequest r = ExampleRequest(18, 4);
  r.Grandparent(5) = r.Grandparent(6) = 0;
  Chart c = ChartFor(r);
  RecordingProgress prog;
  ASSERT_TRUE(LoadPrintArray(fx.files, c, prog));
  EXPECT_EQ(SlotsText(c.pa, 12, 12, 35), "0─────────25────────22");
  EXPECT_EQ(c.slotCouple[12], 3);
}

// A slot limit reached in the middle of the first family stops the walk
// right after the slot that crossed it.
TEST(LoadPrintArray, SlotLimitStopsMidFamily) {
  FixtureFiles fx(kExampleFamilies);
  ChartRequest r = ExampleRequest(18, 4);
  r.slotLimit = 5;
  Chart c = ChartFor(r);
  RecordingProgress prog;
  ASSERT_TRUE(LoadPrintArray(fx.files, c, prog));
  EXPECT_FALSE(c.loadingComplete);
  EXPECT_EQ(c.currentSlot, 6);
  EXPECT_EQ(SlotsText(c.pa, 5, 7, 35), "      │───15────────41\n\n");
  EXPECT_EQ(prog.blanked, 1);
}

// The walk ends one past the slot limit when it ends exactly at it.
TEST(LoadPrintArray, EndingAtTheSlotLimitSkipsOneSlot) {
  FixtureFiles fx(kExampleFamilies);
  ChartRequest r = ExampleRequest(18, 4);
  r.slotLimit = 18;
  Chart c = ChartFor(r);
  RecordingProgress prog;
  ASSERT_TRUE(LoadPrintArray(fx.files, c, prog));
  EXPECT_TRUE(c.loadingComplete);
  EXPECT_EQ(c.currentSlot, 19);
}

// A child of a second marriage is marked with the marriage number only
// when spouse attribution is on.
TEST(LoadPrintArray, AttributionListKeepsSecondMarriageChildren) {
  std::string text = std::string(kExampleFamilies) +
                     "P 9 F Second Wife\nP 27 M Half Brother\nP 28 F Half Sister\nM 9 = 5 + 9 : 27 28\n";
  FixtureFiles fx(text);
  for (bool on : {false, true}) {
    ChartRequest r = ExampleRequest(18, 4);
    r.attribution = on;
    Chart c = ChartFor(r);
    RecordingProgress prog;
    ASSERT_TRUE(LoadPrintArray(fx.files, c, prog));
    if (on)
      EXPECT_EQ(c.attribution, (std::vector<std::pair<int, int>>{{27, 2}, {28, 2}}));
    else
      EXPECT_TRUE(c.attribution.empty());
  }
}

// Esc at the first check of an entry ends the walk for the caller's
// interruption report; at the second check "- INTERRUPTED -" is shown.
TEST(LoadPrintArray, EscAtEitherCheckCancels) {
  FixtureFiles fx(kExampleFamilies);
  struct Case {
    int escAt;
    LoadCancel expected;
    int interrupted;
  };
  for (Case k : {Case{1, LoadCancel::Report, 0}, Case{2, LoadCancel::Shown, 1}, Case{5, LoadCancel::Report, 0},
                 Case{6, LoadCancel::Shown, 1}}) {
    Chart c = ChartFor(ExampleRequest(18, 4));
    RecordingProgress prog;
    prog.escAt = k.escAt;
    LoadCancel cancel = LoadCancel::None;
    EXPECT_FALSE(LoadPrintArray(fx.files, c, prog, &cancel)) << k.escAt;
    EXPECT_EQ(cancel, k.expected) << k.escAt;
    EXPECT_EQ(prog.interrupted, k.interrupted) << k.escAt;
    EXPECT_EQ(prog.escChecks, k.escAt);
    EXPECT_EQ(prog.names, k.escAt / 2);
  }
}

// Past the slot limit the walk goes on counting who is left out; Esc ends
// that count too, with the report of a cancelled loading.
TEST(LoadPrintArray, EscEndsTheCountPastTheSlotLimit) {
  ChartRequest r;
  FixtureFiles fx(WideFamilies(3, 0, &r));
  r.boxWidth = 18;
  r.generations = 6;
  DeriveFromBoxWidth(r);
  RecordingProgress whole;
  Chart full = ChartFor(r);
  ASSERT_TRUE(LoadPrintArray(fx.files, full, whole));
  ASSERT_GT(full.leftOut, 0);
  // The last checks come from the count, after the last person placed.
  Chart c = ChartFor(r);
  RecordingProgress prog;
  prog.escAt = whole.escChecks;
  LoadCancel cancel = LoadCancel::None;
  EXPECT_FALSE(LoadPrintArray(fx.files, c, prog, &cancel));
  EXPECT_EQ(cancel, LoadCancel::Report);
  EXPECT_EQ(prog.names, whole.names);
}

// Keys that point beyond the person file, to blank records, or to no
// records at all never crash the walk; out-of-range children are no link.
TEST(LoadPrintArray, DamagedLinksCountAsNoLink) {
  Dt4Data d = ParsedFamilies(kExampleFamilies);
  d.marriages[0].children = {11, 30000, 15, 16};  // 30000 is far beyond the file
  d.marriages[3].children = {41, 19, 42};         // 19 is a blank record
  d.persons[15 - 1].marriages.push_back(5000);    // no such marriage
  FixtureFiles fx(d);
  Chart c = ChartFor(ExampleRequest(18, 4));
  RecordingProgress prog;
  ASSERT_TRUE(LoadPrintArray(fx.files, c, prog));
  EXPECT_EQ(Occurrences(c, 2, 15), 1);
  EXPECT_EQ(Occurrences(c, 2, 16), 1);
  EXPECT_EQ(Occurrences(c, 3, 42), 1);
  EXPECT_TRUE(c.loadingComplete);
  LayOutPrintArray(c, prog);
  DrawSection(fx.files, c, 1, prog);
}

// A request without any known grandparent loads four "0" families, each
// with its parent below.
TEST(LoadPrintArray, AllGrandparentsUnknown) {
  FixtureFiles fx(kExampleFamilies);
  ChartRequest r = ExampleRequest(18, 4);
  r.grandparents = {};
  Chart c = ChartFor(r);
  RecordingProgress prog;
  ASSERT_TRUE(LoadPrintArray(fx.files, c, prog));
  EXPECT_EQ(Occurrences(c, 1, 0), 4);
  EXPECT_EQ(Occurrences(c, 2, 11), 1);
  EXPECT_EQ(Occurrences(c, 2, 12), 1);
  EXPECT_EQ(Occurrences(c, 3, 21), 1);
}

}  // namespace

#include "platform/console.h"
#include "platform/scripted_backend.h"

namespace {

TEST(ConsoleProgress, LoadingLineNamesAndBlanking) {
  TestConsole t;
  ConsoleProgress p(t.con);
  p.Line("Loading print array  (Push Esc to cancel) ");
  p.Name(Pad("JOHN QUINCY ADAMS", 40));
  p.Name(Pad("AL", 40));
  EXPECT_EQ(TrimRight(ScreenRow(t.con, 18)), "Loading print array  (Push Esc to cancel)");
  EXPECT_EQ(TrimRight(ScreenRow(t.con, 19)), "AL");
  EXPECT_EQ(t.con.row, 19);
  p.BlankLoadingRows();
  EXPECT_EQ(TrimRight(ScreenRow(t.con, 18)), "");
  EXPECT_EQ(TrimRight(ScreenRow(t.con, 19)), "");
  p.Line("-Centering names-");
  p.Number(7);
  p.Number(17);
  EXPECT_EQ(TrimRight(ScreenRow(t.con, 20)), "-Centering names-");
  EXPECT_EQ(TrimRight(ScreenRow(t.con, 21)), " 7  17");
  p.ClearScreen();
  EXPECT_EQ(TrimRight(ScreenRow(t.con, 20)), "");
}

// An Esc check takes one waiting key and reports only Esc.
TEST(ConsoleProgress, EscCheckTakesOneKey) {
  TestConsole t;
  ConsoleProgress p(t.con);
  t.backend.Type("{x!}{Esc!}");
  EXPECT_FALSE(p.EscPressed());
  EXPECT_TRUE(p.EscPressed());
  EXPECT_FALSE(p.EscPressed());
  EXPECT_TRUE(t.backend.waitsMs.empty());
}

TEST(ConsoleProgress, MessagesWaitAfterAnEmptyLine) {
  TestConsole t;
  ConsoleProgress p(t.con);
  ConLocate(t.con, 10, 1);
  p.Interrupted();
  EXPECT_EQ(TrimRight(ScreenRow(t.con, 10)), "");
  EXPECT_EQ(TrimRight(ScreenRow(t.con, 11)), "- INTERRUPTED -");
  p.TooManyPeople(12);
  EXPECT_EQ(TrimRight(ScreenRow(t.con, 12)), "");
  EXPECT_EQ(TrimRight(ScreenRow(t.con, 13)), "You have more people than what will fit on the chart");
  EXPECT_EQ(TrimRight(ScreenRow(t.con, 14)), "12 persons are left out of the chart");
  p.TooManyPeople(1);
  EXPECT_EQ(TrimRight(ScreenRow(t.con, 17)), "1 person is left out of the chart");
  EXPECT_EQ(t.backend.waitsMs, (std::vector<int>{2000, 6000, 6000}));
}

// Esc typed while the walk runs cancels it through the console.
TEST(ConsoleProgress, EscDuringLoadingCancelsTheWalk) {
  FixtureFiles fx(kExampleFamilies);
  TestConsole t;
  ConsoleProgress p(t.con);
  t.backend.Type("{Esc!}");
  Chart c = ChartFor(ExampleRequest(18, 4));
  LoadCancel cancel = LoadCancel::None;
  EXPECT_FALSE(LoadPrintArray(fx.files, c, p, &cancel));
  EXPECT_EQ(cancel, LoadCancel::Report);
}

}  // namespace

#include <fstream>
#include <random>

namespace {

// Person and marriage files of random bytes: every chart still loads, lays
// out and draws without touching memory outside its arrays.
TEST(LoadPrintArray, RandomBytesNeverCrash) {
  std::mt19937 rng(1990);
  for (int round = 0; round < 6; ++round) {
    FixtureDir dir("P 1 M Seed\n");
    for (auto [name, len] : {std::pair{"FAMLFILE.DT4", 230 * 300}, std::pair{"MARRFILE.DT4", 98 * 200}}) {
      std::string bytes(static_cast<size_t>(len), ' ');
      for (char& ch : bytes) {
        int v = static_cast<int>(rng() % 64);
        // Mostly key-like bytes so that links often land inside the files.
        ch = static_cast<char>(v < 40 ? 32 + (rng() % 4) : (v < 50 ? '0' + rng() % 10 : rng() % 256));
      }
      std::ofstream(dir.File(name), std::ios::binary) << bytes;
    }
    DataFiles files;
    OpenDataFiles(files, dir.DataPath());
    for (int w : {8, 18, 60}) {
      ChartRequest r;
      r.boxWidth = w;
      r.generations = 3 + round % 4;
      r.attribution = r.codeNumbers = true;
      DeriveFromBoxWidth(r);
      r.husband = 1 + static_cast<int>(rng() % 300);
      r.wife = 1 + static_cast<int>(rng() % 300);
      for (int i = 1; i <= 4; ++i) r.Parent(i) = static_cast<int>(rng() % 300);
      for (int i = 1; i <= 8; ++i) r.Grandparent(i) = static_cast<int>(rng() % 300);
      Chart c = ChartFor(r);
      SilentProgress prog;
      ASSERT_TRUE(LoadPrintArray(files, c, prog));
      LayOutPrintArray(c, prog);
      EXPECT_LE(c.usedSlots, kPrintRows - 1);
      DrawSection(files, c, 1, prog);
      if (HasSecondSection(c)) DrawSection(files, c, 2, prog);
      for (const std::string& row : c.img.row) ASSERT_EQ(row.size(), static_cast<size_t>(kImageWidth));
    }
    CloseDataFiles(files);
  }
}

}  // namespace
