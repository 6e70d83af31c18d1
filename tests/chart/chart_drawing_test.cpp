#include <gtest/gtest.h>

#include "chart/box_chars.h"
#include "chart/chart_drawing.h"
#include "chart/chart_progress.h"
#include "chart/chart_records.h"
#include "chart/layout.h"
#include "chart/print_array.h"
#include "chart/chart_test_util.h"

namespace {

// Loads, lays out and draws section 1 of the example families.
struct DrawnChart {
  FixtureFiles fx;
  Chart c;
  RecordingProgress prog;
  DrawnChart(const std::string& text, const ChartRequest& r, int section = 1) : fx(text), c(ChartFor(r)) {
    if (!LoadPrintArray(fx.files, c, prog)) throw std::runtime_error("cancelled");
    LayOutPrintArray(c, prog);
    DrawSection(fx.files, c, 1, prog);
    if (section == 2) DrawSection(fx.files, c, 2, prog);
  }
};

TEST(DrawSection, FourGenerationsOfWidth12Rows1To20) {
  DrawnChart d(kExampleFamilies, ExampleRequest(12, 4));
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
  EXPECT_EQ(d.c.img.sectionWidth, 17 * 12);
  EXPECT_EQ(d.c.img.boxes, 17);
  EXPECT_EQ(d.prog.tooMany, 0);
  EXPECT_EQ(d.prog.cleared, 1);
  // Progress: the top rows of the generations, then the bracket columns.
  EXPECT_EQ(d.prog.numbers, (std::vector<int>{1, 11, 21, 31, 7, 17, 27, 37}));
}

}  // namespace

namespace {

// The slot holding record n in generation g's cell.
int SlotOf(const Chart& c, int g, int n) {
  for (int r = 1; r <= c.usedSlots; ++r)
    if (c.pa.row[r][10 * (g - 1)] != ' ' && LeadingNumber(c.pa.row[r].substr(10 * (g - 1), 5)) == n) return r;
  return 0;
}

// With 3 generations the chart ends with the couple connector: rows 28 and
// 29 are used, the line leaves the husband's box with a corner.
TEST(DrawSection, ThreeGenerationsEndWithTheCoupleConnector) {
  DrawnChart d(kExampleFamilies, ExampleRequest(12, 3));
  EXPECT_EQ(d.c.img.lastUsedRow, 29);
  const int x1 = 12 * SlotOf(d.c, 3, 21) - 6, x2 = 12 * SlotOf(d.c, 3, 22) - 6;
  ASSERT_LT(x1, x2);
  const std::string row28 = ImageRow(d.c.img, 28, x1, x2 - x1 + 1);
  EXPECT_EQ(row28, "└" + [&] {
    std::string dots;
    for (int i = x1 + 1; i < x2; ++i) dots += "∙";
    return dots;
  }() + "┘");
  EXPECT_EQ(ImageRow(d.c.img, 27, x1 - 5, 11), "└────┬────┘");
  EXPECT_EQ(ImageRow(d.c.img, 27, x2 - 5, 11), "└────┬────┘");
  EXPECT_EQ(TrimRight(d.c.img.row[29]), "");
}

// Nobody reaches generation 4: a chart asked for 4 generations then ends
// with the couple connector exactly like a 3-generation chart, instead of
// cutting off the row that carries it.
TEST(DrawSection, ChartWithoutAFourthGenerationEndsWithTheCoupleConnector) {
  std::string families = kExampleFamilies;
  const std::string withChildren = "M 5 = 21 + 22 : 31-33";
  families.replace(families.find(withChildren), withChildren.size(), "M 5 = 21 + 22");
  DrawnChart four(families, ExampleRequest(12, 4)), three(families, ExampleRequest(12, 3));
  EXPECT_EQ(four.c.deepest, 3);
  EXPECT_EQ(four.c.img.lastUsedRow, 29);
  for (int r = 1; r <= 29; ++r) EXPECT_EQ(four.c.img.row[r], three.c.img.row[r]) << "row " << r;
}

// The second section: a grandmother in its first box column gets her join
// from the left edge, brackets coming from the first section start at
// character 1, and the dotted lines of partners in the first section start
// at character 1 with a dot.
TEST(DrawSection, SecondSectionLeftEdgePieces) {
  ChartRequest r = ExampleRequest(12, 4);
  r.sectionCapacity = 5;  // slots 6 to 16 form the second section
  DrawnChart d(kExampleFamilies, r, 2);
  const ChartImage& img = d.c.img;
  EXPECT_EQ(img.section, 2);
  EXPECT_EQ(img.boxes, 11);  // 17 used slots exceed twice the capacity: the last is dropped
  EXPECT_EQ(img.sectionWidth, 132);
  EXPECT_EQ(ImageText(img, 1, 2, 24), "┌─────────┐ ┌─────────┐\n│   GP2   │ │   GP3   │");
  EXPECT_EQ(ImageText(img, 7, 9, 48),
            "└────┬────┘ └────┬────┘             └────┬────┘\n"
            "─────┘           └───────────┬───────────┘\n"
            "─────────────────┐           ├───────────┐");
  // The husband's father stands in slot 3, his mother (12) in slot 9.
  EXPECT_EQ(ImageText(img, 18, 18, 42), std::string() + [] {
    std::string dots;
    for (int i = 0; i < 41; ++i) dots += "∙";
    return dots;
  }() + "┘");
  EXPECT_EQ(ImageRow(img, 17, 37, 11), "└────┬────┘");
  // A bracket of the first section's last child row ends in this section.
  EXPECT_EQ(ImageText(img, 19, 19, 12), "─────┐");
  // The couple: the husband in slot 2, the wife in slot 12 (column 7).
  EXPECT_EQ(Cp437ToUtf8(img.row[28].substr(0, 79)).substr(0, 3), "∙");
  EXPECT_EQ(ImageRow(img, 28, 78, 1), "┘");
  EXPECT_EQ(ImageRow(img, 27, 78, 1), "┬");
}

// A second section that starts on a couple's middle slot: the grandmother
// in its second box column gets the join from the left edge, with the
// junction above the middle slot.
TEST(DrawSection, SecondSectionStartingBetweenAGrandparentCouple) {
  ChartRequest r = ExampleRequest(12, 4);
  r.sectionCapacity = 4;  // GP1 is slot 4, the last of the first section
  DrawnChart d(kExampleFamilies, r, 2);
  EXPECT_EQ(ImageRow(d.c.img, 7, 13, 11), "└────┬────┘");  // GP2, box column 2
  EXPECT_EQ(ImageRow(d.c.img, 8, 1, 19), "─────┬───────────┘ ");
}

// The first section of the same chart: lines whose right end lies in the
// second section run to the section's last character with a dot.
TEST(DrawSection, FirstSectionLinesRunToTheRightEdge) {
  ChartRequest r = ExampleRequest(12, 4);
  r.sectionCapacity = 5;
  DrawnChart d(kExampleFamilies, r);
  const ChartImage& img = d.c.img;
  EXPECT_EQ(img.sectionWidth, 60);
  EXPECT_EQ(ImageRow(img, 18, 30, 1), "├");
  EXPECT_EQ(ImageRow(img, 18, 54, 7), "│∙∙∙∙∙∙");
  EXPECT_EQ(ImageRow(img, 18, 61, 1), " ");
  EXPECT_EQ(ImageRow(img, 28, 18, 1), "├");
  EXPECT_EQ(ImageRow(img, 28, 60, 1), "∙");
  EXPECT_EQ(d.prog.tooMany, 0);
}

// A grandfather in slot 1 keeps it; his join to the grandmother in slot 2
// goes down from his own centre.
TEST(DrawSection, GrandfatherInSlot1) {
  // Family 1 is a single line of descent: 1, 11, 21, 31.
  std::string text = kExampleFamilies;
  text.replace(text.find("M 1 = 1 + - : 11 15 16"), 22, "M 1 = 1 + - : 11");
  text.replace(text.find("M 3 = 11 + 12 : 21 23"), 21, "M 3 = 11 + 12 : 21");
  text.replace(text.find("M 5 = 21 + 22 : 31-33"), 21, "M 5 = 21 + 22 : 31");
  DrawnChart d(text, ExampleRequest(12, 4));
  EXPECT_EQ(ImageText(d.c.img, 7, 10, 24),
            "└────┬────┘ └────┬────┘\n"
            "     ├───────────┘\n"
            "     │\n"
            "     │");
}

// Code numbers at box width 12 cover the centre of the top border, where a
// grandparent's digit is kept.
TEST(DrawSection, CodeNumberOverAGrandparentsCentre) {
  ChartRequest r = ExampleRequest(12, 4);
  r.codeNumbers = true;
  DrawnChart d(kExampleFamilies, r);
  EXPECT_EQ(ImageRow(d.c.img, 1, 37, 12), "┌────1────┐ ");
  EXPECT_EQ(ImageRow(d.c.img, 1, 61, 12), "┌────2────┐ ");
  EXPECT_EQ(ImageRow(d.c.img, 11, 25, 12), "┌────11───┐ ");
  EXPECT_EQ(ImageRow(d.c.img, 10, 30, 1), "│");
  ChartRequest off = ExampleRequest(12, 4);
  DrawnChart plain(kExampleFamilies, off);
  EXPECT_EQ(ImageRow(plain.c.img, 1, 37, 12), "┌─────────┐ ");
}

// Partners the loading could not place: the message comes once per section,
// the missing father's line is left out and the wife's runs to the edge.
TEST(DrawSection, PeopleBeyondTheSlotLimit) {
  ChartRequest r = ExampleRequest(12, 4);
  r.slotLimit = 12;  // the wife's family is cut off
  DrawnChart d(kExampleFamilies, r);
  EXPECT_FALSE(d.c.loadingComplete);
  EXPECT_EQ(d.c.usedSlots, 11);
  EXPECT_EQ(d.prog.tooMany, 1);
  const ChartImage& img = d.c.img;
  EXPECT_EQ(img.sectionWidth, 132);
  EXPECT_EQ(ImageRow(img, 28, 18, 1), "├");
  EXPECT_EQ(ImageRow(img, 28, 132, 1), "∙");
  // Only the husband's parents have a row-18 line.
  EXPECT_EQ(ImageRow(img, 18, 102, 1), "┘");
  EXPECT_EQ(TrimRight(img.row[18].substr(102)), "");
  DrawSection(d.fx.files, d.c, 1, d.prog);
  EXPECT_EQ(d.prog.tooMany, 2);
  // The wife's grandparents' families are cut: 6 persons, told with the message.
  EXPECT_EQ(d.c.leftOut, 6);
  EXPECT_EQ(d.prog.leftOut, 6);
  EXPECT_EQ(d.c.incompleteCouple, (std::array<bool, 5>{false, false, false, true, true}));
  EXPECT_EQ(d.c.slotsNeeded, 17);
}

// Every person of the whole chart (23 in the example) is either in a used
// slot or counted as left out, wherever the slots run out.
TEST(DrawSection, LeftOutPersonsCompleteTheChart) {
  struct Case {
    int limit, leftOut;
    std::array<bool, 5> incomplete;
  } cases[] = {
      {201, 0, {false, false, false, false, false}}, {15, 2, {false, false, false, false, true}},
      {10, 4, {false, false, false, true, true}},    {8, 10, {false, false, true, true, true}},
      {5, 16, {false, true, true, true, true}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.limit);
    ChartRequest r = ExampleRequest(12, 4);
    r.slotLimit = k.limit;
    DrawnChart d(kExampleFamilies, r);
    int placed = 0;
    for (int s = 1; s <= d.c.usedSlots; ++s)
      for (int g = 1; g <= 6; ++g) placed += LeadingNumber(d.c.pa.row[s].substr(10 * (g - 1), 5)) > 0;
    EXPECT_EQ(placed + d.c.leftOut, 23);
    EXPECT_EQ(d.c.leftOut, k.leftOut);
    EXPECT_EQ(d.c.incompleteCouple, k.incomplete);
    EXPECT_EQ(d.c.loadingComplete, k.leftOut == 0);
    EXPECT_EQ(d.prog.tooMany, k.leftOut > 0 ? 1 : 0);
  }
}

// Widths 18 and 30 fill their sections: 100 boxes of 18 (1800 characters)
// and 65 of 30 (the whole 1950-character row), in both sections.
TEST(DrawSection, SectionCapacitiesOfWidths18And30) {
  ChartRequest base;
  Dt4Data data = WideFamilies(3, 0, &base);
  FixtureDir dir;
  std::string err;
  ASSERT_TRUE(WriteDt4Set(data, dir.path, &err)) << err;
  DataFiles files;
  OpenDataFiles(files, dir.DataPath());
  struct Case {
    int w, boxes1, width1, boxes2;
  };
  for (Case k : {Case{18, 100, 1800, 100}, Case{30, 65, 1950, 65}}) {
    ChartRequest r = base;
    r.boxWidth = k.w;
    r.generations = 6;
    DeriveFromBoxWidth(r);
    Chart c = ChartFor(r);
    SilentProgress prog;
    ASSERT_TRUE(LoadPrintArray(files, c, prog));
    EXPECT_FALSE(c.loadingComplete);
    LayOutPrintArray(c, prog);
    EXPECT_TRUE(HasSecondSection(c));
    DrawSection(files, c, 1, prog);
    EXPECT_EQ(c.img.boxes, k.boxes1) << k.w;
    EXPECT_EQ(c.img.sectionWidth, k.width1) << k.w;
    EXPECT_EQ(c.img.lastUsedRow, 57);
    std::string lastColumn;  // the first section's last character of every row
    for (int row = 1; row < kImageRows; ++row) lastColumn += c.img.row[row][static_cast<size_t>(k.width1 - 1)];
    DrawSection(files, c, 2, prog);
    EXPECT_EQ(c.img.boxes, k.boxes2) << k.w;
    // A dotted connector that comes in at the second section's left edge
    // left the first one at its right edge, even where that is the image's
    // last column.
    int crossing = 0;
    for (int row = 1; row < kImageRows; ++row)
      if (c.img.row[row][0] == boxch::kDot) {
        ++crossing;
        EXPECT_EQ(lastColumn[static_cast<size_t>(row - 1)], boxch::kDot) << "w " << k.w << ", row " << row;
      }
    EXPECT_GT(crossing, 0) << k.w;
  }
  CloseDataFiles(files);
}

// Loading maps each file once (or reads each block of neighbouring records
// once where a file is not mapped); the boxes of both sections, drawn twice
// over as the viewer does, read nothing more. The next chart reads its
// records again (the files may have changed in between).
TEST(DrawSection, EachRecordIsReadOncePerChart) {
  ChartRequest r;
  Dt4Data data = WideFamilies(3, 0, &r);
  FixtureDir dir;
  std::string err;
  ASSERT_TRUE(WriteDt4Set(data, dir.path, &err)) << err;
  DataFiles files;
  OpenDataFiles(files, dir.DataPath());
  r.boxWidth = 18;
  r.generations = 6;
  DeriveFromBoxWidth(r);
  SilentProgress prog;
  for (bool mapped : {true, false, true}) {
    const long before = files.person.reads + files.marriage.reads;
    Chart c = ChartFor(r);
    c.records.mapFiles = mapped;
    ASSERT_TRUE(LoadPrintArray(files, c, prog));
    LayOutPrintArray(c, prog);
    for (int section : {1, 2, 1, 2}) DrawSection(files, c, section, prog);
    const long used = RecordsUsed(c.records), reads = files.person.reads + files.marriage.reads - before;
    EXPECT_GT(used, 400);
    if (mapped) {
      EXPECT_EQ(reads, 2);
    } else {
      EXPECT_EQ(reads, static_cast<long>(c.records.persons.blocks.size() + c.records.marriages.blocks.size()));
      EXPECT_LT(reads, used / 8);  // neighbours come in together
    }
  }
  CloseDataFiles(files);
}

}  // namespace

namespace {

// A second section one slot longer than the capacity (possible after
// insertions behind a stop at the slot limit) is cut at character 1950.
TEST(DrawSection, SecondSectionCutAtTheRowEnd) {
  FixtureDir dir("P 1 M Only\n");
  DataFiles files;
  OpenDataFiles(files, dir.DataPath());
  Chart c;
  c.req = ExampleRequest(30, 4);  // capacity 65
  c.usedSlots = 132;              // second section: slots 66 to 131
  c.deepest = 2;
  for (int slot : {66, 130, 131}) {
    c.pa.row[slot].replace(0, 1, "0");
    c.pa.row[slot][5] = boxch::kTopRight;
  }
  RecordingProgress prog;
  DrawSection(files, c, 2, prog);
  EXPECT_EQ(c.img.boxes, 66);
  EXPECT_EQ(c.img.sectionWidth, 1950);
  for (const std::string& row : c.img.row) EXPECT_EQ(row.size(), static_cast<size_t>(kImageWidth));
  EXPECT_EQ(ImageRow(c.img, 1, 1921, 3), "┌──");
  EXPECT_EQ(ImageRow(c.img, 8, 1935, 16), "└───────────────");
  CloseDataFiles(files);
}

}  // namespace
