/*
 * Checks the step that turns a finished chart image into bytes on a printer or in a report file,
 * and what the user sees meanwhile. A test fills the image, derives the starting choices with
 * NewOutputState, overrides some of them, queues the keys, and compares the bytes written with
 * strings cut from the same image. RunOutputStage goes through the questions; WriteChartToChannel
 * starts behind them, so tests calling it directly set the page width or print mode by hand. Keys
 * must be queued before the run, because a read on an exhausted script throws ScriptEnded. That
 * makes an unexpected question fail a test instead of hanging it.
 */
#include "screens/output_stage.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/options.h"
#include "output/section_output.h"
#include "platform/dos_file.h"
#include "platform/write_faults.h"
#include "screens/output_test_util.h"

namespace {

// The order matters to the literal expectation below: the first byte becomes '-', the second '|',
// the last '.', and those between become '+'.
const std::string kLineChars = "\xc4\xb3\xc0\xc3\xc2\xda\xbf\xd9\xc5\xb4\xc1\xf9";
const std::string kSubstitutes = "-|++++++++++.";

// The bytes WritePages should produce for the given page starts.
std::string Pages(const ChartImage& img, const std::vector<int>& starts, int width, const std::string& le) {
  std::string s;
  for (int start : starts) {
    // Rows count from 1, and each page repeats the full height of the image for its own strip of
    // columns. The form feed follows the last page as well, not just the gaps between pages.
    for (int r = 1; r <= img.lastUsedRow; ++r) s += Part(img, r, start, width) + le;
    s += "\f";
  }
  return s;
}

// Long-line output has no form feeds: a row goes out once, at the full section width, and the last
// row also gets its line end.
std::string LongLines(const ChartImage& img, const std::string& le) {
  std::string s;
  for (int r = 1; r <= img.lastUsedRow; ++r) s += Part(img, r, 1, img.sectionWidth) + le;
  return s;
}

int Count(const std::string& text, const std::string& what) {
  int n = 0;
  // Searching on from at + 1 would count overlapping matches too. The comparison is case
  // sensitive, which lets the tests tell "-Printing-" from "-printing-".
  for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
  return n;
}

TEST(SubstituteLineCharacters, ReplacesEveryLineCharacterAndIsIdempotent) {
  std::string row = "a" + kLineChars + "z";
  SubstituteLineCharacters(row);
  EXPECT_EQ(row, "a-|+++++++++.z");
  SubstituteLineCharacters(row);
  EXPECT_EQ(row, "a-|+++++++++.z");
}

// Printer and page-file output start with the print mode still open, so the stage has to ask for
// it. The other two destinations start as already chosen, since they have no such question to
// answer.
TEST(NewOutputState, PrintModeAndPageWidthByDestination) {
  struct Case {
    char dest;
    bool chosen;
  } cases[] = {{'P', false}, {'A', false}, {'B', true}, {'D', true}};
  for (const Case& c : cases) {
    OutputRig rig(c.dest, 18);
    OutputState out = NewOutputState(rig.p, rig.p, *rig.chart);
    EXPECT_EQ(out.chosen, c.chosen) << c.dest;
    EXPECT_EQ(out.plan.pageWidth, 72) << c.dest;
    EXPECT_EQ(out.graphicAnswer, "");
  }
}

TEST(WriteLongLines, EveryLineEndSetting) {
  const std::string ends[] = {"\r\n", "\n\r", "\r", "\n"};  // CR&LF 0 to 3
  for (int crlf = 0; crlf < 4; ++crlf) {
    const std::string& le = ends[crlf];
    OutputRig rig('B');
    rig.p.opt.num[opt::CRLF] = static_cast<int16_t>(crlf);
    FillImage(rig.chart->img, 90, 7);
    OutputState out = NewOutputState(rig.p, rig.p, *rig.chart);
    rig.Type("y{Enter}");
    RunOutputStage(rig.p, rig.p, rig.p, rig.p.data, *rig.chart, out, rig.progress);
    EXPECT_EQ(rig.Written(), LongLines(rig.chart->img, le));
    // The answer is kept as typed, in lower case; an empty answer is stored as "Y" instead, as the
    // Pause test below shows.
    EXPECT_EQ(out.graphicAnswer, "y");
    EXPECT_EQ(ScreenRow(rig.t.con, 2).substr(1, 39), "Output with IBM graphic lines?  Y or n ");
  }
}

// A new strip starts every 60 columns for as long as the start lies inside the section. Width 270
// gives a fifth page at 241, while 240 ends exactly with the page starting at 181 and must not
// produce an empty fifth one.
TEST(WritePages, StripsOfThePageWidthLeftToRight) {
  struct Case {
    int sectionWidth;
    std::vector<int> starts;
  } cases[] = {
      {270, {1, 61, 121, 181, 241}},
      {240, {1, 61, 121, 181}},
      {50, {1}},
      {60, {1}},
  };
  for (const Case& c : cases) {
    OutputRig rig('A');
    FillImage(rig.chart->img, c.sectionWidth, 17);
    OutputState out = NewOutputState(rig.p, rig.p, *rig.chart);
    out.graphicAnswer = "Y";
    out.plan.pageWidth = 60;
    WriteChartToChannel(*rig.p.con, rig.p, rig.p, rig.p.data, *rig.chart, out, rig.progress);
    EXPECT_EQ(rig.Written(), Pages(rig.chart->img, c.starts, 60, "\r\n")) << c.sectionWidth;
  }
  // The last page of the 270-wide section is filled with blanks from 271 on.
  OutputRig rig('A');
  FillImage(rig.chart->img, 270, 3);
  OutputState out = NewOutputState(rig.p, rig.p, *rig.chart);
  out.plan.pageWidth = 60;
  WriteChartToChannel(*rig.p.con, rig.p, rig.p, rig.p.data, *rig.chart, out, rig.progress);
  std::string w = rig.Written();
  // The output ends with a form feed, so the search begins one byte before it and finds the one
  // closing the fourth page; the text after that is the fifth page.
  std::string lastPage = w.substr(w.rfind('\f', w.size() - 2) + 1);
  // 62 bytes are one row: 60 columns plus CR LF. Columns 241 to 270 supply 30 characters, and the
  // blanks are spelled out here rather than left to Part.
  EXPECT_EQ(lastPage.substr(0, 62), Part(rig.chart->img, 1, 241, 30) + std::string(30, ' ') + "\r\n");
}

// 240 columns at 60 per page make four pages. With loading complete the prompt comes just between
// pages, three times; with loading incomplete it also follows the last page, making four. A page
// file is never paused, even with Pause set.
TEST(WritePages, PausePromptOnThePrinter) {
  // Enter keys for exactly the prompts expected: one too few would end the
  // script at a prompt, one too many would be left over.
  struct Case {
    char dest;
    bool complete;
    int prompts;
  } cases[] = {{'P', true, 3}, {'P', false, 4}, {'A', false, 0}};
  for (const Case& c : cases) {
    OutputRig rig(c.dest);
    rig.p.opt.num[opt::Pause] = 1;
    rig.chart->loadingComplete = c.complete;
    FillImage(rig.chart->img, 240, 5);
    OutputState out = NewOutputState(rig.p, rig.p, *rig.chart);
    out.plan.pageWidth = 60;
    for (int i = 0; i < c.prompts; ++i) rig.Type("{Enter}");
    WriteChartToChannel(*rig.p.con, rig.p, rig.p, rig.p.data, *rig.chart, out, rig.progress);
    EXPECT_TRUE(rig.t.backend.script.empty()) << c.dest << c.complete;
    EXPECT_EQ(Count(rig.Screen(), "Load next page and push <enter> "), c.prompts);
    EXPECT_EQ(rig.Written(), Pages(rig.chart->img, {1, 61, 121, 181}, 60, "\r\n"));
    EXPECT_EQ(Count(rig.Screen(), "Push Esc to cancel printing"), c.dest == 'P' ? 1 : 0);
  }
}

// Notes how much of the report has reached the file whenever the program
// blocks for a key.
struct FileAtEveryKey : ScriptedBackend {
  std::string file;
  std::vector<size_t> sizes;
  int ReadKey(int timeoutMs) override {
    // A negative timeout marks the read that waits for a key without limit. Reads with another
    // timeout must not be noted, or sizes would hold more than the prompts.
    if (timeoutMs < 0) sizes.push_back(ReadFileBytes(file).size());
    return ScriptedBackend::ReadKey(timeoutMs);
  }
};

TEST(WritePages, EachPageHasReachedThePrinterWhenTheNextIsAskedFor) {
  OutputRig rig('P');
  FileAtEveryKey keys;
  keys.file = rig.file;
  // From here on the console reads from this backend, so the Enter has to be queued on keys;
  // rig.Type would feed the one that was replaced.
  rig.t.con.backend = &keys;
  rig.p.opt.num[opt::Pause] = 1;
  FillImage(rig.chart->img, 120, 5);
  OutputState out = NewOutputState(rig.p, rig.p, *rig.chart);
  out.plan.pageWidth = 60;
  keys.Type("{Enter}");
  WriteChartToChannel(*rig.p.con, rig.p, rig.p, rig.p.data, *rig.chart, out, rig.progress);
  const std::string first = Pages(rig.chart->img, {1}, 60, "\r\n");
  // Exactly one blocking read is expected, and by then the whole first page, form feed included,
  // must be in the file. Output still held in a buffer at the prompt would make the size smaller.
  EXPECT_EQ(keys.sizes, std::vector<size_t>{first.size()});
  EXPECT_EQ(rig.Written(), first + Pages(rig.chart->img, {61}, 60, "\r\n"));
}

// With Pause set, the 150-column section is cut into pages at 1, 61 and 121 although long lines
// were requested. The single Enter answers the graphic-lines question, so a page prompt would run
// out of keys, even with loading incomplete.
TEST(RunOutputStage, PauseMakesLongLineOutputWritePagesWithoutPrompts) {
  OutputRig rig('B');
  rig.p.opt.num[opt::Pause] = 1;
  rig.chart->loadingComplete = false;
  FillImage(rig.chart->img, 150, 9);
  OutputState out = NewOutputState(rig.p, rig.p, *rig.chart);
  rig.Type("{Enter}");  // the graphic-lines question, answered empty
  RunOutputStage(rig.p, rig.p, rig.p, rig.p.data, *rig.chart, out, rig.progress);
  EXPECT_EQ(out.graphicAnswer, "Y");
  EXPECT_EQ(rig.Written(), Pages(rig.chart->img, {1, 61, 121}, 60, "\r\n"));
}

TEST(RunOutputStage, ScreenMessagesByPath) {
  // "-Printing-" comes from the text path of a chosen print mode, "-printing-"
  // from the page writer, the Esc hint only for the printer.
  struct Case {
    char dest;
    int mode;  // print mode before the stage (1: as for a second section)
    int pause;
    const char* keys;
    bool printingCapital, printingSmall, escHint;
  } cases[] = {
      {'B', 1, 0, "{Enter}", true, false, false},       // long lines
      {'B', 1, 1, "{Enter}", true, true, false},        // Pause: pages
      {'A', 1, 0, "", true, true, false},               // second section
      {'P', 1, 0, "", true, true, true},                // second section
      {'P', 0, 0, "{Enter}y{Enter}{Enter}", false, true, true},  // regular, normal size
      {'A', 0, 0, "{Enter}{Enter}{Enter}", false, true, false},
  };
  for (const Case& c : cases) {
    OutputRig rig(c.dest);
    rig.p.opt.num[opt::Pause] = c.pause;
    FillImage(rig.chart->img, 60, 3);
    OutputState out = NewOutputState(rig.p, rig.p, *rig.chart);
    // Overriding the starting value puts the printer and page-file cases in the state a second
    // section finds: mode chosen and, through the next line, graphic lines answered. Their key
    // strings are therefore empty.
    out.chosen = c.mode == 1;
    if (c.mode == 1 && c.dest != 'B') out.graphicAnswer = "Y";
    // A leftover text that must be gone afterwards, proving that the stage clears the screen.
    ConPrintAt(rig.t.con, 20, 1, "EARLIER SCREEN");
    rig.Type(c.keys);
    RunOutputStage(rig.p, rig.p, rig.p, rig.p.data, *rig.chart, out, rig.progress);
    EXPECT_TRUE(rig.t.backend.script.empty()) << c.dest << c.mode;
    const std::string screen = rig.Screen();
    EXPECT_EQ(screen.find("EARLIER SCREEN"), std::string::npos) << c.dest << c.mode;
    EXPECT_EQ(Count(screen, "-Printing-"), c.printingCapital ? 1 : 0) << c.dest << c.mode;
    EXPECT_EQ(Count(screen, "-printing-"), c.printingSmall ? 1 : 0) << c.dest << c.mode;
    EXPECT_EQ(Count(screen, "Push Esc to cancel printing"), c.escHint ? 1 : 0) << c.dest << c.mode;
    EXPECT_EQ(screen.find("   Non-graphic"), std::string::npos) << c.dest << c.mode;  // sample blanked
  }
  // The regular choice is announced below the print-mode question.
  OutputRig rig('P');
  FillImage(rig.chart->img, 60, 3);
  OutputState out = NewOutputState(rig.p, rig.p, *rig.chart);
  rig.Type("r{Enter}");
  // The script answers one question and then runs dry, so the exception stops the stage at the
  // next one, while the announcement is still on the screen.
  EXPECT_THROW(RunOutputStage(rig.p, rig.p, rig.p, rig.p.data, *rig.chart, out, rig.progress), ScriptEnded);
  EXPECT_EQ(ScreenRow(rig.t.con, 2).substr(0, 4), " (R)");
  EXPECT_EQ(ScreenRow(rig.t.con, 4).substr(0, 10), "  Regular ");
}

// Just "n" or "N" replaces the line characters; an empty answer, "no" and "x" leave them as they
// are.
TEST(RunOutputStage, GraphicLinesAnswer) {
  struct Case {
    std::string typed;
    bool substitute;
  } cases[] = {{"n", true}, {"N", true}, {"", false}, {"y", false}, {"Y", false}, {"no", false}, {"x", false}};
  for (const Case& c : cases) {
    OutputRig rig('B');
    ChartImage& img = rig.chart->img;
    FillImage(img, 60, 3);
    // The replacement has the same length as the text it covers, so the row keeps its width. The
    // expected text is taken before the run, with the line characters still in it.
    for (int r = 1; r <= 3; ++r) img.row[r].replace(5, kLineChars.size(), kLineChars);
    const std::string original = LongLines(img, "\r\n");
    OutputState out = NewOutputState(rig.p, rig.p, *rig.chart);
    rig.Type(c.typed + "{Enter}");
    RunOutputStage(rig.p, rig.p, rig.p, rig.p.data, *rig.chart, out, rig.progress);
    std::string w = rig.Written();
    if (c.substitute) {
      EXPECT_EQ(w.find_first_of(kLineChars), std::string::npos) << c.typed;
      std::string expected = original;
      SubstituteLineCharacters(expected);
      EXPECT_EQ(w, expected) << c.typed;
    } else {
      EXPECT_EQ(w, original) << c.typed;
    }
  }
}

// The same OutputState serves both charts. Its mode and graphic answer are already set, so no keys
// are queued, and a repeated question would end the test.
TEST(RunOutputStage, TwoChartsAppendToOneFile) {
  OutputRig rig('B', 30, "OLD CONTENT\r\n");
  FillImage(rig.chart->img, 60, 4);
  OutputState out = NewOutputState(rig.p, rig.p, *rig.chart);
  out.graphicAnswer = "Y";
  RunOutputStage(rig.p, rig.p, rig.p, rig.p.data, *rig.chart, out, rig.progress);
  // Taken before the image is filled again, because the second chart overwrites the rows of the
  // first.
  const std::string first = LongLines(rig.chart->img, "\r\n");
  Close(rig.p.out);

  rig.Reopen();
  FillImage(rig.chart->img, 30, 2);
  RunOutputStage(rig.p, rig.p, rig.p, rig.p.data, *rig.chart, out, rig.progress);
  EXPECT_EQ(rig.Written(), "OLD CONTENT\r\n" + first + LongLines(rig.chart->img, "\r\n"));
}

TEST(ReportInterruption, EscWhilePrinting) {
  OutputRig rig('P');
  FillImage(rig.chart->img, 60, 5);
  OutputState out = NewOutputState(rig.p, rig.p, *rig.chart);
  out.plan.pageWidth = 60;
  rig.Type("{a!}{Esc!}");  // the first key is dropped, the second interrupts
  EXPECT_THROW(WriteChartToChannel(*rig.p.con, rig.p, rig.p, rig.p.data, *rig.chart, out, rig.progress), ChartEnded);
  const ChartImage& img = rig.chart->img;
  // One key is taken per row: the dropped one after row 1, Esc after row 2. The notice then goes
  // on the paper, which is why the screen shows none and no bell rings. "\x1b" and "2" are
  // separate literals because a hex escape would otherwise take in the digit.
  EXPECT_EQ(rig.Written(), Part(img, 1, 1, 60) + "\r\n" + Part(img, 2, 1, 60) + "\r\n" +
                               "\r\n- PRINTOUT INTERRUPTED -\r\n\r\n\x1b" "2\r\f\f");
  EXPECT_EQ(Count(rig.Screen(), "INTERRUPTED"), 0);
  EXPECT_EQ(rig.t.backend.bells, 0);
}

// For a file the notice goes to the screen with a bell and a two-second wait. The file keeps its
// earlier content and the one row written before Esc, with no notice or form feed added.
TEST(ReportInterruption, EscWhileWritingAFileKeepsTheRowsSoFar) {
  for (char dest : {'A', 'B'}) {
    OutputRig rig(dest, 30, "EARLIER\r\n");
    FillImage(rig.chart->img, 60, 5);
    OutputState out = NewOutputState(rig.p, rig.p, *rig.chart);
    out.graphicAnswer = "Y";
    out.chosen = true;
    rig.Type("{Esc!}");
    EXPECT_THROW(RunOutputStage(rig.p, rig.p, rig.p, rig.p.data, *rig.chart, out, rig.progress), ChartEnded);
    EXPECT_EQ(rig.Written(), "EARLIER\r\n" + Part(rig.chart->img, 1, 1, 60) + "\r\n") << dest;
    EXPECT_EQ(rig.t.backend.bells, 1);
    EXPECT_EQ(Count(rig.Screen(), " - INTERRUPTED - "), 1);
    EXPECT_EQ(rig.t.backend.waitsMs, std::vector<int>{2000});
  }
}

TEST(RunOutputStage, QuitAtThePrintModeQuestionWritesNothing) {
  for (const char* answer : {"Q", "q"}) {
    OutputRig rig('P');
    FillImage(rig.chart->img, 60, 5);
    OutputState out = NewOutputState(rig.p, rig.p, *rig.chart);
    rig.Type(std::string(answer) + "{Enter}");
    EXPECT_THROW(RunOutputStage(rig.p, rig.p, rig.p, rig.p.data, *rig.chart, out, rig.progress), ChartEnded);
    // Quitting comes before anything reaches the channel, so not even printer codes or a form feed
    // are sent.
    EXPECT_EQ(rig.Written(), "");
    EXPECT_NE(rig.Screen().find(" (R)egular print or (S)ideways or (H)P Deskjet/Laser landscape or (Q)uit "),
              std::string::npos);
  }
}

TEST(RunOutputStage, DiskPagesCarryTheCodesAheadOfTheFirstPage) {
  OutputRig rig('A');
  rig.p.opt.num[opt::Comp1] = 15;  // the compressed default: 15 and six zeros
  FillImage(rig.chart->img, 150, 5);
  OutputState out = NewOutputState(rig.p, rig.p, *rig.chart);
  rig.Type("n{Enter}r{Enter}c{Enter}");
  RunOutputStage(rig.p, rig.p, rig.p, rig.p.data, *rig.chart, out, rig.progress);
  EXPECT_TRUE(out.chosen);
  EXPECT_EQ(out.plan.form, OutputForm::Pages);
  EXPECT_EQ(out.plan.pageWidth, 120);
  // The code group is seven bytes, 15 and six NULs, and appears once, ahead of page one. The
  // explicit length is needed because a plain literal would end at the first NUL. At width 120 the
  // 150 columns take two pages.
  EXPECT_EQ(rig.Written(), std::string("\x0f\0\0\0\0\0\0", 7) + Pages(rig.chart->img, {1, 121}, 120, "\r\n"));
  EXPECT_TRUE(rig.t.backend.script.empty());  // the printer question was not asked again
}

TEST(RunOutputStage, SidewaysChoiceAndTheFinalFormFeed) {
  OutputRig rig('P', 12);
  rig.p.opt.num[opt::Grfsp] = 18;
  rig.chart->deepest = 4;
  FillImage(rig.chart->img, 24, 5, 2);
  OutputState out = NewOutputState(rig.p, rig.p, *rig.chart);
  rig.Type("s{Enter}n{Enter}1{Enter}");  // sideways, no shadows, regular width
  RunOutputStage(rig.p, rig.p, rig.p, rig.p.data, *rig.chart, out, rig.progress);
  EXPECT_TRUE(out.chosen);
  EXPECT_EQ(out.plan.form, OutputForm::Sideways);
  EXPECT_NE(rig.Screen().find(" Sideways using Epson or IBM compatable graphics"), std::string::npos);
  std::string w = rig.Written();
  // The byte after ESC 3 is the Grfsp setting: 18 is 0x12.
  EXPECT_EQ(w.substr(0, 3), "\x1b" "3\x12");
  // Without this stop, size() - 4 would wrap around on shorter output and substr would throw.
  ASSERT_GE(w.size(), 4u);
  EXPECT_EQ(w.substr(w.size() - 4), "\x1b" "2\r\f");
}

// A failed write surfaces as OsError, not as the ChartEnded used for Esc and Quit, and the channel
// keeps the reason as text.
TEST(WritePages, FullDiskEndsWithTheSystemError) {
  OutputRig rig('A');
  ScopedWriteFault full({"CHART.TXT", 100, 28});
  FillImage(rig.chart->img, 60, 3);
  OutputState out = NewOutputState(rig.p, rig.p, *rig.chart);
  EXPECT_THROW(WriteChartToChannel(*rig.p.con, rig.p, rig.p, rig.p.data, *rig.chart, out, rig.progress), OsError);
  EXPECT_EQ(rig.p.out.failure, "Disk full");
}

TEST(WriteChartToChannel, WithoutSecondSectionTheEndComesOnce) {
  for (bool sideways : {false, true}) {
    OutputRig rig('P', 12);
    // Three slots fit into the first section, so no second one follows.
    rig.chart->usedSlots = 3;
    FillImage(rig.chart->img, 24, 5, 2);
    OutputState out = NewOutputState(rig.p, rig.p, *rig.chart);
    out.chosen = true;
    out.plan.pageWidth = 24;
    // The comma operator puts both assignments under the if; a semicolon in its place would set
    // ready for the page case too.
    if (sideways) out.plan.form = OutputForm::Sideways, out.plan.sideways.ready = true;
    WriteChartToChannel(*rig.p.con, rig.p, rig.p, rig.p.data, *rig.chart, out, rig.progress);
    const std::string w = rig.Written();
    // One form feed: after the page, or after the whole sideways printout
    // (whose bit images may hold the byte too).
    if (sideways) {
      ASSERT_GE(w.size(), 4u);
      EXPECT_EQ(w.substr(w.size() - 4), "\x1b" "2\r\f");
    } else {
      EXPECT_EQ(Count(w, "\f"), 1);
      EXPECT_EQ(w.back(), '\f');
    }
    EXPECT_EQ(rig.Screen().find("IN SECONDHALF"), std::string::npos);
  }
}

TEST(WriteChartToChannel, DrawsAndWritesTheSecondSectionWithTheFirstChoices) {
  OutputRig rig('A', 30);
  Chart& chart = *rig.chart;
  // Going past sectionCapacity is what triggers the second section.
  chart.usedSlots = chart.req.sectionCapacity + 3;  // three slots in the second section
  chart.deepest = 3;
  FillImage(chart.img, 60, 5);
  OutputState out = NewOutputState(rig.p, rig.p, chart);
  out.graphicAnswer = "Y";
  out.chosen = true;
  out.plan.pageWidth = 60;
  // A copy is needed because the second section is drawn into the same image, and the expected
  // output starts with the first one.
  const ChartImage first = chart.img;
  WriteChartToChannel(*rig.p.con, rig.p, rig.p, rig.p.data, chart, out, rig.progress);
  // "IN SECONDHALF" stands on the screen for the one-second wait before the
  // second section's screen clears it.
  EXPECT_EQ(rig.t.backend.waitsMs, std::vector<int>{1000});
  EXPECT_EQ(chart.img.section, 2);
  // The second section is wider than 60 columns and takes two pages, at the page width set for the
  // first. No keys are queued, so the earlier choices must carry over without questions.
  EXPECT_EQ(rig.Written(), Pages(first, {1}, 60, "\r\n") + Pages(chart.img, {1, 61}, 60, "\r\n"));
  EXPECT_EQ(Count(rig.Screen(), "-Printing-"), 1);
}

}  // namespace
