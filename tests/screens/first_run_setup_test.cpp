/*
 * Drives FirstRunSetup with typed keys and checks the options file and the screen it leaves. Keys
 * are queued before the call in the order they are read: the colour answer, then the data path; a
 * monochrome console reads only the path. Where the whole file is compared, the expected bytes
 * come from FirstRunValues through OptionsFileImage. Tests that queue too few keys use
 * RunUntilScriptEnds to stop at a prompt and inspect it.
 */
#include "screens/first_run_setup.h"

#include <gtest/gtest.h>

#include "data/options.h"
#include "screens/test_folder.h"

namespace {

using FirstRunTest = TempFolderTest;

// The path fills bytes 798 to 839; on a file shorter than 798 bytes substr throws and the test
// fails.
std::string PathField(const std::string& file) { return file.substr(792 + 6, 42); }

}  // namespace

TEST_F(FirstRunTest, ColourAnswers) {
  // Only a lone C, in either case, selects colour: "color" and " C" contain the letter too, yet
  // give the monochrome values.
  struct Case {
    const char* answer;
    bool colour;
  } cases[] = {{"C", true}, {"c", true}, {"color", false}, {"", false}, {" C", false}, {"x", false}};
  for (const Case& c : cases) {
    Rig r;
    // These five bytes must be replaced, not appended to, for the size to come out at exactly
    // 1122.
    WriteAll("FOPTIONS.DT4", "short");
    r.t.backend.Type(std::string(c.answer) + "{Enter}{Enter}");
    FirstRunSetup(r.p, r.p);
    std::string file = ReadAll("FOPTIONS.DT4");
    ASSERT_EQ(file.size(), 1122u) << c.answer;
    Options expected;
    FirstRunValues(expected, c.colour);
    EXPECT_EQ(file, OptionsFileImage(expected)) << c.answer;
    EXPECT_EQ(r.p.editorBg, c.colour ? 1 : 0) << c.answer;
    EXPECT_TRUE(OptionsLengthOk());
  }
}

TEST_F(FirstRunTest, QuestionExplanationAndPath) {
  Rig r;
  r.t.backend.Type("C{Enter}");
  ASSERT_TRUE(r.RunUntilScriptEnds([&] { FirstRunSetup(r.p, r.p); }));
  // The explanation is revealed from the centre in paced steps.
  EXPECT_GT(r.t.backend.clockMs, 0);
  EXPECT_EQ(ScreenRow(r.t.con, 1).substr(27, 25), "Creating new options file");
  EXPECT_EQ(ScreenRow(r.t.con, 23).substr(24, 14), "Data Path is: ");
  EXPECT_EQ(ScreenRow(r.t.con, 20).substr(19, 6), "C:\\KL\\");
  // Waiting for the path after the blank at column 38.
  EXPECT_EQ(r.t.con.row, 23);
  EXPECT_EQ(r.t.con.col, 39);
  EXPECT_FALSE(fs::exists("FOPTIONS.DT4"));  // the old file is gone until the new one is written
}

TEST_F(FirstRunTest, QuestionIsPrintedOnRow24) {
  Rig r;
  ASSERT_TRUE(r.RunUntilScriptEnds([&] { FirstRunSetup(r.p, r.p); }));
  EXPECT_EQ(ScreenRow(r.t.con, 24).substr(4, 72),
            "If you have a color monitor, type C then enter, if not just push enter. ");
  EXPECT_EQ(r.t.con.col, 77);
}

TEST_F(FirstRunTest, MonochromeIsNotAsked) {
  TestConsole t;
  t.con.monochrome = true;
  struct : Settings, ScreenSide {} p;
  InitScreenSide(p, p, t.con);
  // Only a path is queued: a colour question would take b: as its answer, and the stored path
  // would not match.
  t.backend.Type("b:{Enter}");
  FirstRunSetup(p, p);
  std::string file = ReadAll("FOPTIONS.DT4");
  Options expected;
  FirstRunValues(expected, false);
  expected.pathF = "b:" + std::string(40, ' ');
  EXPECT_EQ(file, OptionsFileImage(expected));
  EXPECT_EQ(ScreenText(t.con).find("color monitor"), std::string::npos);
}

TEST_F(FirstRunTest, PathIsCutOrPaddedTo42) {
  struct Case {
    std::string typed, stored;
  } cases[] = {
      {"B:", "B:" + std::string(40, ' ')},
      {"", std::string(42, ' ')},
      {std::string(50, 'p'), std::string(42, 'p')},
      {"C:\\KL\\", "C:\\KL\\" + std::string(36, ' ')},
  };
  for (const Case& c : cases) {
    Rig r;
    r.t.backend.Type("C{Enter}" + c.typed + "{Enter}");
    FirstRunSetup(r.p, r.p);
    EXPECT_EQ(PathField(ReadAll("FOPTIONS.DT4")), c.stored) << c.typed;
    EXPECT_EQ(r.p.opt.pathF, c.stored);
  }
}

TEST_F(FirstRunTest, LaterPassKeepsPrinterCodesFourToSeven) {
  Rig r;
  // Set before the setup runs, so finding 77 in the file shows that this value is carried over
  // from memory.
  r.p.opt.num[opt::Bold1 + 4] = 77;
  r.t.backend.Type("C{Enter}{Enter}");
  FirstRunSetup(r.p, r.p);
  Options back;
  ParseOptionsImage(back, ReadAll("FOPTIONS.DT4"));
  EXPECT_EQ(back.num[opt::Bold1 + 4], 77);
  EXPECT_EQ(back.num[opt::Bold1 + 2], 0);
}
