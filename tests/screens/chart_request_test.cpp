/*
 * Runs the dialogue that asks for a couple and the chart options, with scripted keys on a test
 * console and a small family written to data files. A test queues its keys first and then calls
 * RequestChart, which ends in a result or, when the keys run out at a question, in ScriptEnded.
 * The screen and the request stay readable after either end, so the tests compare screen rows,
 * bells, waits and the fields of ChartRequest. Two tests change the parsed family before writing
 * it, to get marriage keys that the family text does not give.
 */
#include "screens/chart_request_dialogue.h"

#include <gtest/gtest.h>

#include <memory>

#include "chart/chart_model.h"
#include "data/data_files.h"
#include "data/records.h"
#include "import/dt4_writer.h"
#include "platform/answer_number.h"
#include "platform/scripted_backend.h"
#include "data/data_set.h"
#include "data/settings.h"
#include "screens/output_target.h"
#include "screens/screen_side.h"
#include "tools/test_fixture.h"

namespace {

// Three generations: grandparents 1-8, parents 9-12, the couple 13 + 14,
// and persons that break one rule each.
const std::string kFamily =
    std::string(kFourFamilyPersons) +
    "P 15 F Second Wife\n"
    "P 16 M Lone Single\n"
    "P 17 M Nohusband Parents\nP 18 F Noparents Wife\n"
    "P 19 M Hugh First\nP 20 F Orphan Wife\n"
    "P 21 F Mother Unknown\nP 22 M Half First\nP 23 F Wendy Third\n"
    "P 24 M Widower Alone\n" +
    kGrandparentMarriages +
    "M 5 = 9 + 10 : 13 19\nM 6 = 11 + 12 : 14 23\n"
    "M 7 = 13 + 14\nM 8 = 13 + 15\n"
    "M 9 = 17 + 18\nM 10 = 19 + 20\n"
    "M 11 = 9 + 21 : 22\nM 12 = 22 + 23\n"
    "M 13 = 24 + -\n";

// One dialogue with its own console, open data files and chart, so two of them can run side by
// side in a test and be compared.
struct Dialogue {
  TestConsole t;
  // A single object plays the data, settings, screen and output roles, which is why p is passed
  // several times in one call. It is declared after t, whose console it is set up with, and so is
  // destroyed before it.
  struct : DataSet, Settings, ScreenSide, OutputTarget {} p;
  std::unique_ptr<Chart> chart = std::make_unique<Chart>();

  // The counts are filled in by hand after the files are open, since they are read from the opened
  // data.
  explicit Dialogue(const std::string& dataPath) {
    InitScreenSide(p, p, t.con);
    OpenDataFiles(p.data, dataPath);
    p.personCount = PersonCount(p.data);
    p.marriageCount = MarriageCount(p.data);
  }
  ~Dialogue() { CloseDataFiles(p.data); }

  // The keys must cover the whole path to a result: if they run out at a question, ScriptEnded
  // leaves this function instead of a RequestResult. Tests that want to stop at a question type
  // the keys themselves and expect the throw.
  RequestResult Run(const std::string& keys) {
    t.backend.Type(keys);
    return RequestChart(p, p, p, p.destWord, *chart);
  }
  std::string Row(int r) const { return ScreenRow(t.con, r); }
  std::string Screen() const { return ScreenText(t.con); }
  const ChartRequest& req() const { return chart->req; }
};

// The answers after the person: box width, name case, attribution, code
// numbers and generations, all as offered.
const char* const kDefaults = "{Enter}{Enter}{Enter}{Enter}{Enter}";

// The test framework builds a new fixture for each test, so each one gets freshly written data. A
// Dialogue is local to the test body and therefore closes its files before dir is destroyed.
class ChartRequestTest : public ::testing::Test {
 protected:
  FixtureDir dir{kFamily};
};

// Winnie (14) has one marriage and is asked for no spouse; Harry (13) has marriages 7 and 8, so
// his script needs the extra answer 1. Whoever is typed, the husband's side comes first: parents 9
// and 10 are his, 11 and 12 hers, and the grandparents follow as one pair per parent in the same
// order.
TEST_F(ChartRequestTest, WifeChosenGivesTheSameCoupleAsHerHusband) {
  Dialogue wife(dir.DataPath());
  ASSERT_EQ(wife.Run(std::string("14{Enter}") + kDefaults), RequestResult::Ready);
  Dialogue husband(dir.DataPath());
  ASSERT_EQ(husband.Run(std::string("13{Enter}1{Enter}") + kDefaults), RequestResult::Ready);

  for (const Dialogue* d : {&wife, &husband}) {
    const ChartRequest& r = d->req();
    EXPECT_EQ(r.husband, 13);
    EXPECT_EQ(r.wife, 14);
    EXPECT_EQ(r.parents, (std::array<int, 4>{9, 10, 11, 12}));
    EXPECT_EQ(r.grandparents, (std::array<int, 8>{1, 2, 3, 4, 5, 6, 7, 8}));
    EXPECT_EQ(r.boxWidth, 18);
    EXPECT_EQ(r.generations, 4);
    EXPECT_TRUE(r.upperDescendants);
    EXPECT_FALSE(r.attribution);
    EXPECT_FALSE(r.codeNumbers);
  }
  // The chosen name is that of the person typed, not of the husband, so this is where the two
  // requests differ.
  EXPECT_EQ(wife.req().chosenName, Pad("Winnie Third", 40));
  EXPECT_EQ(husband.req().chosenName, Pad("Harry First", 40));
}

TEST_F(ChartRequestTest, FirstScreenAsShown) {
  Dialogue d(dir.DataPath());
  d.p.destWord = "DISPLAY";
  // Harry's second wife has no parents: the refusal keeps the screen.
  EXPECT_EQ(d.Run("13{Enter}2{Enter}"), RequestResult::Menu);
  // The husband's parents are already listed when the wife is checked and refused. The last 2 in
  // the spouse question is the typed answer.
  const char* const expected[] = {
      "DISPLAY Four Family Box Tree chart for:Harry First",
      " 1            Winnie Third",
      " 2            Second Wife",
      "",
      "Person has  2  spouses",
      "Choose a spouse from 1 to 2  2",
      "husband 13    wife 15",
      "Parents",
      " 9 Hank First",
      " 10 Hilda Second",
      "The wife must have known parents in the file for this report.",
      "",
  };
  for (int r = 1; r <= 12; ++r) EXPECT_EQ(TrimRight(d.Row(r)), expected[r - 1]) << r;
  // A refusal does not reset the couple: both numbers are still in the request although the result
  // is Menu.
  EXPECT_EQ(d.req().husband, 13);
  EXPECT_EQ(d.req().wife, 15);
}

// A lone spouse is listed but no choice is asked, so the couple's line follows directly in row 3.
// In row 1 the title takes 39 columns and the name field 41, which fills the 80.
TEST_F(ChartRequestTest, FirstScreenLines) {
  Dialogue d(dir.DataPath());
  d.p.destWord = "DISPLAY";
  EXPECT_EQ(d.Run("17{Enter}"), RequestResult::Menu);
  // The field at column 40 covers the title's last blank.
  EXPECT_EQ(d.Row(1), "DISPLAY Four Family Box Tree chart for:" + Pad("Nohusband Parents", 41));
  EXPECT_EQ(d.Row(2), Pad(" 1            Noparents Wife", 80));
  EXPECT_EQ(d.Row(3), Pad("husband 17    wife 18 ", 80));
  EXPECT_EQ(d.Row(4), Pad("Parents", 80));
  EXPECT_EQ(d.Row(5), Pad("The husband must have known parents in the file for this report.", 80));
  EXPECT_EQ(d.t.backend.bells, 1);
  // Calling back() on an empty vector is undefined, so the test stops here if no wait was
  // recorded.
  ASSERT_FALSE(d.t.backend.waitsMs.empty());
  EXPECT_EQ(d.t.backend.waitsMs.back(), 8000);
}

// An answer outside the list rings the bell and goes back to the menu; the question is not asked
// again.
TEST_F(ChartRequestTest, SeveralSpousesAreListedAndChosen) {
  Dialogue d(dir.DataPath());
  d.t.backend.Type("13{Enter}7{Enter}");
  EXPECT_EQ(RequestChart(d.p, d.p, d.p, d.p.destWord, *d.chart), RequestResult::Menu);  // 7 is out of range
  EXPECT_EQ(d.Row(2), Pad(" 1            Winnie Third", 80));
  EXPECT_EQ(d.Row(3), Pad(" 2            Second Wife", 80));
  EXPECT_EQ(d.Row(4), std::string(80, ' '));
  EXPECT_EQ(d.Row(5), Pad("Person has  2  spouses", 80));
  EXPECT_EQ(d.Row(6), Pad("Choose a spouse from 1 to 2  7", 80));
  EXPECT_EQ(d.t.backend.bells, 1);
}

// The family has 24 persons, so 25 is the first number past the end. Two letters count as a bad
// number, while the five-letter entry is looked up as a name and leads to Restart instead of Menu.
TEST_F(ChartRequestTest, EntryRules) {
  struct Case {
    const char* keys;
    RequestResult result;
    bool invalid;  // "INVALID NUMBER" at row 8, column 35
  } cases[] = {
      {"{Enter}", RequestResult::Menu, false},        // empty: back, no message
      {"ab{Enter}", RequestResult::Menu, true},       // two letters
      {"0{Enter}", RequestResult::Menu, true},
      {"25{Enter}", RequestResult::Menu, true},       // beyond the last person
      {"-3{Enter}", RequestResult::Menu, true},
      {"zzzqq{Enter}", RequestResult::Restart, false},  // a name nobody has: start again
  };
  for (const Case& c : cases) {
    Dialogue d(dir.DataPath());
    EXPECT_EQ(d.Run(c.keys), c.result) << c.keys;
    // Column 35 is index 34, and the message is 14 characters long.
    EXPECT_EQ(d.Row(8).substr(34, 14) == "INVALID NUMBER", c.invalid) << c.keys;
    if (c.invalid) {
      ASSERT_FALSE(d.t.backend.waitsMs.empty());
      EXPECT_EQ(d.t.backend.waitsMs.back(), 2000);
    }
  }
}

// Each question's text and its field, seen while the dialogue waits there.
TEST_F(ChartRequestTest, QuestionsAndTheirFields) {
  // The keys stop just short of a question, so the screen is caught while its field is open. Rows
  // are reused: the two width hints in rows 7 and 8 are gone once the width is answered, and the
  // next question takes row 7.
  struct Case {
    const char* keys;  // typed before the field the dialogue waits in
    int row;
    std::string text;  // the row from column 1 up to and including the field
  } cases[] = {
      {"", 1, "  PRINT Four Family Box Tree chart for:" + std::string(41, ' ')},
      {"", 4, "Type the name of a married person, the chart will then print the four"},
      {"", 5, "families represented by the grandparents of the husband and the wife."},
      {"14{Enter}", 5, "Width of each box to be how many characters?  18 - 40   18"},
      {"14{Enter}", 6, ""},
      {"14{Enter}", 7, "A width of 18 permits up to 200 boxes horizontally"},
      {"14{Enter}", 8, "A width of 30 permits up to 130 boxes horizontally"},
      {"14{Enter}{Enter}", 7, "Show descendant's names as UPPERCASE and spouse's names as Lowercase?   Y"},
      {"14{Enter}{Enter}", 8, ""},
      {"14{Enter}{Enter}{Enter}", 9,
       "If multiple spouses, do you want to show which spouse produced which kids?   N"},
  };
  for (const Case& c : cases) {
    Dialogue d(dir.DataPath());
    d.t.backend.Type(c.keys);
    EXPECT_THROW(RequestChart(d.p, d.p, d.p, d.p.destWord, *d.chart), ScriptEnded) << c.keys;
    // Trailing blanks are cut on both sides, so the blank part of a field is not checked here.
    EXPECT_EQ(TrimRight(d.Row(c.row)), TrimRight(c.text)) << c.keys << " row " << c.row;
  }
}

// Reading stops at the first character that cannot belong to the number, and 11.5 is rounded to
// the even 12. All four entries thus choose person 12, whose husband 11 is found through marriage
// 6.
TEST_F(ChartRequestTest, NumberWithLettersChoosesThatRecord) {
  for (const char* keys : {"12{Enter}", "12abc{Enter}", "12 34{Enter}", "11.5{Enter}"}) {
    Dialogue d(dir.DataPath());
    d.t.backend.Type(keys);
    EXPECT_THROW(RequestChart(d.p, d.p, d.p, d.p.destWord, *d.chart), ScriptEnded) << keys;  // reaches the questions
    EXPECT_EQ(d.req().wife, 12) << keys;
    EXPECT_EQ(d.req().husband, 11) << keys;
  }
}

// The cases differ in sound and pause too: a person without a marriage gets no bell, and missing
// parents keep the message for 8 seconds rather than 6.
TEST_F(ChartRequestTest, Refusals) {
  struct Case {
    const char* keys;
    const char* message;
    int waitMs;
    int bells;
  } cases[] = {
      {"16{Enter}", "This person has no spouse - pick someone with a spouse", 6000, 0},
      {"17{Enter}", "The husband must have known parents in the file for this report.", 8000, 1},
      {"19{Enter}", "The wife must have known parents in the file for this report.", 8000, 1},
      {"24{Enter}", "The marriage of Widower Alone has no wife in the file.", 6000, 1},
  };
  for (const Case& c : cases) {
    Dialogue d(dir.DataPath());
    EXPECT_EQ(d.Run(c.keys), RequestResult::Menu) << c.keys;
    // The whole screen is searched because the message's row depends on how much was listed before
    // the refusal.
    EXPECT_NE(d.Screen().find(c.message), std::string::npos) << c.keys << "\n" << d.Screen();
    ASSERT_FALSE(d.t.backend.waitsMs.empty());
    EXPECT_EQ(d.t.backend.waitsMs.back(), c.waitMs) << c.keys;
    EXPECT_EQ(d.t.backend.bells, c.bells) << c.keys;
  }
}

// Parents are required for the couple, not for the couple's parents. Person 22 is a child of 9 and
// 21, and 21 has no parents on file, so the second pair of grandparents is 0 and the chart still
// goes ahead.
TEST_F(ChartRequestTest, ParentWithoutParentsGivesGrandparentsZero) {
  Dialogue d(dir.DataPath());
  ASSERT_EQ(d.Run(std::string("22{Enter}") + kDefaults), RequestResult::Ready);
  EXPECT_EQ(d.req().parents, (std::array<int, 4>{9, 21, 11, 12}));
  EXPECT_EQ(d.req().grandparents, (std::array<int, 8>{1, 2, 0, 0, 5, 6, 7, 8}));
}

TEST(ChartRequest, BlankFirstMarriageSlotIsRefused) {
  Dt4Data data;
  std::string err;
  ASSERT_TRUE(ParseFamilyText(kFamily, &data, &err)) << err;
  // The vector counts from 0, so index 13 is person 14. A 0 in the first slot reads as unmarried
  // even though the second slot holds a real marriage.
  data.persons[13].marriages = {0, 7};  // Winnie: marriage 7 in slot 2 only
  FixtureDir dir;
  ASSERT_TRUE(WriteDt4Set(data, dir.path, &err)) << err;
  Dialogue d(dir.DataPath());
  EXPECT_EQ(d.Run("14{Enter}"), RequestResult::Menu);
  EXPECT_NE(d.Screen().find("This person has no spouse - pick someone with a spouse"), std::string::npos);
}

TEST(ChartRequest, MarriageKeysPointingNowhere) {
  Dt4Data data;
  std::string err;
  ASSERT_TRUE(ParseFamilyText(kFamily, &data, &err)) << err;
  // Index 15 is person 16; the file ends at marriage 13, so key 500 leads nowhere and counts as no
  // spouse.
  data.persons[15].marriages = {500};  // Lone: a marriage beyond the file
  data.marriages[6].wife = 900;        // marriage 7 (Harry + Winnie): a wife beyond the file
  FixtureDir dir;
  ASSERT_TRUE(WriteDt4Set(data, dir.path, &err)) << err;
  Dialogue lone(dir.DataPath());
  EXPECT_EQ(lone.Run("16{Enter}"), RequestResult::Menu);
  EXPECT_NE(lone.Screen().find("This person has no spouse"), std::string::npos);
  Dialogue harry(dir.DataPath());
  // Harry's other marriage, 8, has a valid wife, yet the broken one refuses him before a spouse is
  // asked for. Had the question come up, this script would have ended in ScriptEnded.
  EXPECT_EQ(harry.Run("13{Enter}"), RequestResult::Menu);
  EXPECT_NE(harry.Screen().find("The marriage of Harry First has no wife in the file."), std::string::npos);
}

// Odd widths go down to the next even one: 17 gives 16, 25 gives 24 and 61 gives 60. A 7, a blank
// or letters give 30, not the 18 on offer. Widths such as 16 and 60 are accepted although the
// question names 18 to 40.
TEST_F(ChartRequestTest, BoxWidthAnswers) {
  struct Case {
    const char* answer;
    int width, maxBoxes;
  } cases[] = {
      {"17", 16, 200}, {"7 ", 30, 130}, {"61", 60, 64}, {"25", 24, 162}, {"  ", 30, 130},
      {"xy", 30, 130}, {"18", 18, 200}, {"20", 20, 194}, {"30", 30, 130}, {"40", 40, 96},
      {"60", 60, 64},
  };
  for (const Case& c : cases) {
    Dialogue d(dir.DataPath());
    ASSERT_EQ(d.Run(std::string("14{Enter}") + c.answer + "{Enter}{Enter}{Enter}{Enter}{Enter}"),
              RequestResult::Ready);
    EXPECT_EQ(d.req().boxWidth, c.width) << c.answer;
    // The width in use is written back over the answer, so typing 17 leaves 16 on the screen.
    // Columns 56 to 59 hold a blank, the two digits and a blank.
    EXPECT_EQ(d.Row(5).substr(55, 4), (" " + std::to_string(c.width) + " ").substr(0, 4)) << c.answer;
    EXPECT_EQ(TrimRight(d.Row(6)),
              TrimRight("With that box width, the maximum number of boxes horizontally is " + IntText(c.maxBoxes)))
        << c.answer;
  }
}

// The yes/no questions take a single key without Enter, in either case, while Enter alone accepts
// the offer. A generation count outside 3 to 6, such as 2 or 7, becomes 6 and not the offered 4.
TEST_F(ChartRequestTest, GenerationsAndSwitches) {
  struct Case {
    const char* keys;  // name case, attribution, code numbers, generations
    bool upper, attribution, codes;
    int generations;
  } cases[] = {
      {"{Enter}{Enter}{Enter}2{Enter}", true, false, false, 6},
      {"{Enter}{Enter}{Enter}7{Enter}", true, false, false, 6},
      {"{Enter}{Enter}{Enter}3{Enter}", true, false, false, 3},
      {"nyy5{Enter}", false, true, true, 5},
      {"YNN6{Enter}", true, false, false, 6},
  };
  for (const Case& c : cases) {
    Dialogue d(dir.DataPath());
    ASSERT_EQ(d.Run(std::string("14{Enter}{Enter}") + c.keys), RequestResult::Ready) << c.keys;
    EXPECT_EQ(d.req().upperDescendants, c.upper) << c.keys;
    EXPECT_EQ(d.req().attribution, c.attribution) << c.keys;
    EXPECT_EQ(d.req().codeNumbers, c.codes) << c.keys;
    EXPECT_EQ(d.req().generations, c.generations) << c.keys;
    // The explanation shown in these rows while the generations are asked for is cleared after the
    // answer.
    for (int r = 18; r <= 21; ++r) EXPECT_EQ(TrimRight(d.Row(r)), "") << r;
  }
}

// The 194 in the advice is the maximum for the width of 20 typed here, and the name is that of the
// person chosen.
TEST_F(ChartRequestTest, GenerationExplanation) {
  Dialogue d(dir.DataPath());
  d.t.backend.Type("14{Enter}20{Enter}{Enter}{Enter}{Enter}");
  EXPECT_THROW(RequestChart(d.p, d.p, d.p, d.p.destWord, *d.chart), ScriptEnded);  // at the generations field
  EXPECT_EQ(TrimRight(d.Row(18)), "IF you end up with over 194 people in one generation, try less generations");
  EXPECT_EQ(TrimRight(d.Row(19)), "or smaller boxes.");
  // The text before the name is 46 characters long and the name is padded to 30, which makes 76;
  // the next row has 44 and 30.
  EXPECT_EQ(d.Row(20).substr(0, 76), "3 generations will end with the generation of " + Pad("Winnie Third", 30));
  EXPECT_EQ(d.Row(21).substr(0, 74), "4 generations will end with the children of " + Pad("Winnie Third", 30));
  EXPECT_EQ(d.Row(15).substr(0, 50), "Print how many generations? (3-6)                4");
  EXPECT_EQ(d.Row(13).substr(0, 50), "Show code numbers?                               N");
}

// The leading number counts and the rest is ignored; text without one gives 0, as does a sign cut
// off from its digit by a blank. Halves go to the even neighbour, so 2.5 gives 2 and 3.5 gives 4,
// and results are held within the signed 16-bit range.
TEST(DialogueNumber, AnswersAreParsedAndRoundedHalvesToEven) {
  struct Case {
    const char* text;
    int value;
  } cases[] = {
      {"12", 12}, {"  12", 12}, {"12abc", 12}, {"12 34", 12}, {"2.5", 2}, {"3.5", 4}, {"2.51", 3},
      {"-2.5", -2}, {"-7", -7}, {"+4", 4}, {"", 0}, {"abc", 0}, {".5", 0}, {".6", 1}, {"- 5", 0},
      {"99999999", 32767}, {"-99999", -32768}, {"17.", 17},
  };
  for (const Case& c : cases) EXPECT_EQ(AnswerNumber(c.text), c.value) << c.text;
}

}  // namespace
