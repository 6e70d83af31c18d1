/*
 * Drives the questions asked before a regular print with scripted keys and checks the page width,
 * the printer set-up bytes and the screen they lead to. A set-up test builds a rig, makes an
 * OutputState from its records and chart, queues the keys with Type and then calls
 * SetUpRegularPrint. The keys must be queued first, since a script that runs out ends the call
 * with ScriptEnded. The closing test goes through the whole output stage and compares the bytes in
 * the report file.
 */
#include "screens/regular_print.h"

#include <gtest/gtest.h>

#include <string>

#include "data/options.h"
#include "output/section_output.h"
#include "platform/answer_number.h"
#include "screens/output_test_util.h"

namespace {

// Reading stops where the number can't go on: "7.9.9" is taken as 7.9 and gives 8. Text with no
// leading number gives 0, and results are held to the 16-bit range. Only an exact half goes to the
// even neighbour, so 2.5 gives 2 but 2.51 gives 3.
TEST(AnswerNumber, DecimalAtTheStartRoundedHalvesToEven) {
  struct Case {
    const char* text;
    int value;
  } cases[] = {
      {"", 0},        {"abc", 0},     {"   42", 42},   {"+7", 7},       {"-3", -3},
      {"12 34", 12},  {"2.4", 2},     {"2.5", 2},     {"3.5", 4},      {"2.51", 3},
      {"2.50000", 2}, {"-2.5", -2},   {"-3.5", -4},   {"0.6", 1},      {".6", 1},
      {".", 0},       {"-", 0},       {"45x", 45},    {"7.9.9", 8},    {"99999", 32767},
      {"-99999", -32768},
  };
  for (const Case& c : cases) EXPECT_EQ(AnswerNumber(c.text), c.value) << '"' << c.text << '"';
}

TEST(ShowLineSample, GraphicAndPlainBoxes) {
  OutputRig rig('P', 12);
  ShowLineSample(*rig.p.con, 12);
  const Console& con = rig.t.con;
  // On a blank row the search returns npos, and adding 1 wraps it to 0, so the row comes back
  // empty as row 12 expects.
  auto row = [&](int r) {
    std::string s = ScreenRow(con, r);
    return s.substr(0, s.find_last_not_of(' ') + 1);
  };
  EXPECT_EQ(row(8), "  ┌────┴────┐");
  EXPECT_EQ(row(9), "  │         │    IBM graphic lines");
  EXPECT_EQ(row(10), "  │         │");
  EXPECT_EQ(row(11), "  └─────────┘");
  EXPECT_EQ(row(12), "");
  EXPECT_EQ(row(13), "  +----+----+");
  EXPECT_EQ(row(14), "  |         |    Non-graphic");
  EXPECT_EQ(row(15), "  |         |");
  EXPECT_EQ(row(16), "  +---------+");
  // The cursor is left at the start of row 17, where the printer question is then written.
  EXPECT_EQ(con.row, 17);
  EXPECT_EQ(con.col, 1);
}

TEST(SetUpRegularPrint, SizeChoices) {
  // Box width 30; regular codes 27 64, compressed 15 and six zeros.
  const std::string reg = std::string("\x1b@", 2), comp = std::string("\x0f\0\0\0\0\0\0", 7);
  struct Case {
    const char* letter;
    int width;
    std::string codes;
    const char* text;
  } cases[] = {
      {"", 60, reg, " Normal size"},
      {"n", 60, reg, " Normal size"},
      {"x", 60, reg, " Normal size"},
      {"Regular", 60, reg, " Normal size"},
      {"c", 120, comp, nullptr},
      {"C", 120, comp, nullptr},
      {"w", 210, comp, "Wide carriage printer - compress print"},
      {"W", 210, comp, "Wide carriage printer - compress print"},
  };
  for (const Case& c : cases) {
    OutputRig rig('P', 30);
    Options& o = rig.p.opt;
    o.num[opt::Reg1] = 27;
    o.num[opt::Reg1 + 1] = 64;
    // 256 stands for no byte at all, so the regular codes come out as two bytes. The compressed
    // entries left at 0 are sent as real zero bytes.
    for (int i = 2; i < 7; ++i) o.num[opt::Reg1 + i] = 256;
    o.num[opt::Comp1] = 15;
    OutputState out = NewOutputState(rig.p, rig.p, *rig.chart);
    rig.Type("y{Enter}" + std::string(c.letter) + "{Enter}");
    SetUpRegularPrint(*rig.p.con, *rig.chart, out);
    EXPECT_EQ(out.plan.pageWidth, c.width) << c.letter;
    EXPECT_EQ(PrinterSetUpBytes(out.plan, rig.p.opt), c.codes) << c.letter;
    EXPECT_EQ(out.graphicAnswer, "y");
    std::string screen = rig.Screen();
    EXPECT_NE(screen.find(" W = Wide carriage compressed 217 per line"), std::string::npos);
    if (c.text) {
      EXPECT_NE(screen.find(c.text), std::string::npos) << c.letter;
    }
  }
}

// Each width is a whole number of boxes: at box width 18, the 72, 126 and 198 columns are 4, 7 and
// 11 boxes.
TEST(SetUpRegularPrint, WidthsFollowTheBoxWidth) {
  struct Case {
    int w, n, c, wide;
  } cases[] = {{30, 60, 120, 210}, {18, 72, 126, 198}, {40, 80, 120, 200}};
  for (const Case& c : cases) {
    const int expected[] = {c.n, c.c, c.wide};
    int i = 0;
    for (const char* letter : {"N", "C", "W"}) {
      OutputRig rig('P', c.w);
      OutputState out = NewOutputState(rig.p, rig.p, *rig.chart);
      // With the answer already filled in, the printer question is skipped and the script needs
      // only the size letter.
      out.graphicAnswer = "Y";
      rig.Type(std::string(letter) + "{Enter}");
      SetUpRegularPrint(*rig.p.con, *rig.chart, out);
      EXPECT_EQ(out.plan.pageWidth, expected[i++]) << c.w << letter;
    }
  }
}

TEST(SetUpRegularPrint, KindWithFirstCodeZeroSendsNothing) {
  OutputRig rig('P', 30);
  // Only the first code stays zero. If zero entries were merely skipped, six bytes of 27 would
  // still come out.
  for (int i = 1; i < 7; ++i) rig.p.opt.num[opt::Reg1 + i] = 27;
  OutputState out = NewOutputState(rig.p, rig.p, *rig.chart);
  out.graphicAnswer = "Y";
  rig.Type("{Enter}");
  SetUpRegularPrint(*rig.p.con, *rig.chart, out);
  EXPECT_EQ(PrinterSetUpBytes(out.plan, rig.p.opt), "");
}

TEST(SetUpRegularPrint, OtherWidthRefusesZeroNegativeAndText) {
  OutputRig rig('P', 30);
  // Both kinds get a nonzero first code, so the empty result below must come from the choice of O.
  rig.p.opt.num[opt::Reg1] = 27;
  rig.p.opt.num[opt::Comp1] = 15;
  OutputState out = NewOutputState(rig.p, rig.p, *rig.chart);
  out.graphicAnswer = "Y";
  // 0, -5 and abc (read as 0) are each refused and asked again. 44.5 rounds to the even 44 and is
  // accepted, which makes four questions.
  rig.Type("o{Enter}0{Enter}-5{Enter}abc{Enter}44.5{Enter}");
  SetUpRegularPrint(*rig.p.con, *rig.chart, out);
  EXPECT_EQ(out.plan.pageWidth, 44);
  EXPECT_EQ(PrinterSetUpBytes(out.plan, rig.p.opt), "");  // no codes: the user sets up the printer
  std::string screen = rig.Screen();
  EXPECT_NE(screen.find("It is up to you to set up the printer with the proper font"), std::string::npos);
  int asked = 0;
  for (size_t at = screen.find("Print how many characters on each line "); at != std::string::npos;
       at = screen.find("Print how many characters on each line ", at + 1))
    ++asked;
  EXPECT_EQ(asked, 4);
}

TEST(SetUpRegularPrint, PrinterQuestionWithTheLineSample) {
  OutputRig rig('P', 18);
  OutputState out = NewOutputState(rig.p, rig.p, *rig.chart);
  // Stop while the answer is typed to look at the question and the sample.
  rig.Type("n");
  EXPECT_THROW(SetUpRegularPrint(*rig.p.con, *rig.chart, out), ScriptEnded);
  // The last n is the typed answer, echoed after the question.
  EXPECT_EQ(ScreenRow(rig.t.con, 17).substr(0, 75),
            " Can your printer make graphic lines with IBM graphic characters?  Y or n n");
  // The length counts UTF-8 bytes, not columns: each box side takes three, so 2 + 3 + 15 + 3 + 4 +
  // 17 = 44.
  EXPECT_EQ(ScreenRow(rig.t.con, 9).substr(0, 44), "  │               │    IBM graphic lines");

  // Answered, the sample rows 8 to 18 are blanked and the size menu follows.
  OutputRig rig2('P', 18);
  out = NewOutputState(rig2.p, rig2.p, *rig2.chart);
  rig2.Type("n{Enter}");
  // Enter completes the first answer, so this time the script runs out at the size menu.
  EXPECT_THROW(SetUpRegularPrint(*rig2.p.con, *rig2.chart, out), ScriptEnded);
  EXPECT_EQ(out.graphicAnswer, "n");
  std::string screen = rig2.Screen();
  EXPECT_EQ(screen.find("IBM graphic"), std::string::npos);
  EXPECT_NE(screen.find(" Choose a letter  "), std::string::npos);
}

TEST(RunOutputStage, RegularPrintWithNonGraphicLines) {
  OutputRig rig('P', 30);
  ChartImage& img = rig.chart->img;
  // The image is 90 columns wide and the page 60, so columns 61 to 90 don't fit on the first page.
  // Only the start of the file is compared.
  FillImage(img, 90, 3);
  img.row[2].replace(0, 3, "\xda\xc4\xbf");
  OutputState out = NewOutputState(rig.p, rig.p, *rig.chart);
  rig.Type("{Enter}n{Enter}{Enter}");  // regular print, no graphic lines, normal size
  RunOutputStage(rig.p, rig.p, rig.p, rig.p.data, *rig.chart, out, rig.progress);
  EXPECT_TRUE(out.chosen);
  EXPECT_EQ(out.plan.form, OutputForm::Pages);
  std::string w = rig.Written();
  std::string page1 = Part(img, 1, 1, 60) + "\r\n" + Part(img, 2, 1, 60) + "\r\n" + Part(img, 3, 1, 60) + "\r\n\f";
  SubstituteLineCharacters(page1);
  EXPECT_EQ(w.substr(0, page1.size()), page1);
  // Row 1 takes 60 characters plus CR and LF, so row 2 starts at offset 62. The literal checks the
  // substitution independently, as page1 went through the same function.
  EXPECT_EQ(w.substr(60 + 2, 3), "+-+");
  EXPECT_EQ(img.row[2].substr(0, 3), "\xda\xc4\xbf");  // the image itself keeps its line characters
}

}  // namespace
