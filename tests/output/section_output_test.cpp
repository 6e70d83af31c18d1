/*
 * Drives WriteSection with small made-up charts and checks what reaches the writer. Most tests put
 * a recording writer in its place, so the order of begin, row, page and end calls can be compared
 * as a list of strings; the last one runs the writers from MakeChartWriter into a string and
 * compares bytes. A chart's section number, used slots and section capacity decide whether a
 * section counts as the last. EndChart comes after WriteSection, and for the sideways form it is
 * what ends the page.
 */
#include "output/section_output.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "output/sideways_writer.h"

namespace {

// Records every call a writer receives.
struct RecordingWriter : ChartWriter {
  std::vector<std::string> calls;
  SectionInfo info;
  void BeginSection(const SectionInfo& s) override {
    info = s;
    calls.push_back("begin " + std::to_string(s.section) + (s.last ? " last" : ""));
  }
  // The text is a view, so it is copied into the record, which is compared only after WriteSection
  // has returned.
  void Row(int r, std::string_view text) override { calls.push_back(std::to_string(r) + ":" + std::string(text)); }
  void EndPage() override { calls.push_back("page"); }
  void EndSection() override { calls.push_back("end"); }
};

// Answers no to the first n polls and yes from then on: with n = 4 the fifth poll is the first to
// report Esc.
struct EscAfter : OutputProgress {
  int left;
  int pauses = 0;
  explicit EscAfter(int n) : left(n) {}
  bool EscPressed() override { return --left < 0; }
  void Column(int, int) override {}
  void NextPage() override { ++pauses; }
};

// Rows and columns count from 1, but column x sits at string index x - 1. The letters run a to z
// and start again at column 27, so a shifted or dropped column shows up in the comparison.
std::unique_ptr<Chart> SmallChart(int width, int rows) {
  auto chart = std::make_unique<Chart>();
  chart->req.boxWidth = 4;
  chart->loadingComplete = true;
  for (int r = 1; r <= rows; ++r)
    for (int x = 1; x <= width; ++x) chart->img.row[r][x - 1] = static_cast<char>('a' + (x - 1) % 26);
  chart->img.row[1][0] = '\xc4';  // a horizontal line character
  chart->img.lastUsedRow = rows;
  chart->img.sectionWidth = width;
  return chart;
}

TEST(WriteSection, PagesAreStripsHandedOverRowByRow) {
  auto chart = SmallChart(10, 2);
  OutputPlan plan;
  plan.form = OutputForm::Pages;
  plan.pageWidth = 4;
  RecordingWriter w;
  SilentOutputProgress quiet;
  WriteSection(*chart, plan, w, quiet);
  // Ten columns at page width 4 give strips 1-4, 5-8 and 9-10, the last filled up with two blanks.
  // The literal is split after \xc4 because b, c and d would otherwise be read as further hex
  // digits.
  const std::vector<std::string> want = {"begin 1 last", "1:\xc4" "bcd", "2:abcd", "page", "1:efgh", "2:efgh", "page",
                                         "1:ij  ", "2:ij  ", "page", "end"};
  EXPECT_EQ(w.calls, want);
  EXPECT_EQ(w.info.req, &chart->req);
  EXPECT_EQ(w.info.rows, 2);
  EXPECT_EQ(w.info.width, 10);
}

// The pages of a section joined side by side are its long lines, whatever
// the page width: nothing past the section, nothing of it dropped.
TEST(WriteSection, PagesHoldExactlyTheSectionAtAnyWidth) {
  // The page count is the section width divided by the page width, rounded up: 1920 at 101 fills
  // 19 pages with 1919 columns and leaves one column for the 20th.
  struct Case {
    int sectionWidth, pageWidth, pages;
  } cases[] = {
      {1920, 100, 20}, {1920, 101, 20}, {1920, 120, 16}, {1920, 1919, 2}, {1920, 1920, 1}, {1950, 100, 20},
      {1950, 1950, 1},  {60, 100, 1},    {10, 3, 4},
  };
  for (const Case& c : cases) {
    auto chart = SmallChart(c.sectionWidth, 2);
    // What the image holds past the section belongs to no page.
    for (int r = 1; r <= 2; ++r)
      for (int x = c.sectionWidth + 1; x <= kImageWidth; ++x) chart->img.row[r][x - 1] = '#';
    OutputPlan plan;
    plan.form = OutputForm::Pages;
    plan.pageWidth = c.pageWidth;
    RecordingWriter w;
    SilentOutputProgress quiet;
    WriteSection(*chart, plan, w, quiet);
    std::string joined;
    int pages = 0;
    for (const std::string& call : w.calls) {
      if (call == "page") ++pages;
      if (call.rfind("1:", 0) != 0) continue;
      EXPECT_EQ(call.size(), 2u + c.pageWidth) << c.sectionWidth << "/" << c.pageWidth;
      joined += call.substr(2);
    }
    EXPECT_EQ(pages, c.pages) << c.sectionWidth << "/" << c.pageWidth;
    const std::string longLine = chart->img.row[1].substr(0, static_cast<size_t>(c.sectionWidth));
    EXPECT_EQ(joined.substr(0, longLine.size()), longLine) << c.sectionWidth << "/" << c.pageWidth;
    // Only blanks may follow the section's text: 10 columns at width 3 join to 12 characters, the
    // last two being padding. A '#' here would mean a column from past the section.
    EXPECT_EQ(joined.find_first_not_of(' ', longLine.size()), std::string::npos) << c.sectionWidth << "/" << c.pageWidth;
  }
}

TEST(WriteSection, LongLinesSidewaysAndTheSecondSection) {
  auto chart = SmallChart(6, 1);
  chart->usedSlots = chart->req.sectionCapacity + 1;  // a second section follows
  RecordingWriter w;
  SilentOutputProgress quiet;
  OutputPlan plan;
  plan.form = OutputForm::LongLines;
  plan.substitute = true;
  WriteSection(*chart, plan, w, quiet);
  EXPECT_EQ(w.calls, (std::vector<std::string>{"begin 1", "1:-bcdef", "page", "end"}));
  EXPECT_EQ(chart->img.row[1][0], '\xc4');  // substituted on a copy only

  // Sideways: one page per chart, ended by EndChart; no substitution.
  chart->img.section = 2;
  w.calls.clear();
  plan.form = OutputForm::Sideways;
  WriteSection(*chart, plan, w, quiet);
  EndChart(plan, w);
  EXPECT_EQ(w.calls, (std::vector<std::string>{"begin 2 last", "1:\xc4" "bcdef", "end", "page"}));
}

TEST(WriteSection, EscStopsAfterTheRowAndPausesComeBetweenPages) {
  auto chart = SmallChart(8, 3);
  OutputPlan plan;
  plan.pageWidth = 4;
  plan.pauseBetweenPages = true;
  RecordingWriter w;
  // One poll per row: three on the first page, the fourth after row 1 of the second, and the fifth
  // stops the output after row 2, before any "page" or "end".
  EscAfter esc(4);
  EXPECT_THROW(WriteSection(*chart, plan, w, esc), OutputStopped);
  EXPECT_EQ(w.calls, (std::vector<std::string>{"begin 1 last", "1:\xc4" "bcd", "2:abcd", "3:abcd", "page", "1:efgh",
                                               "2:efgh"}));
  EXPECT_EQ(esc.pauses, 1);
}

TEST(ChartWriters, BytesOfEachFormOnAStringSink) {
  auto chart = SmallChart(8, 2);
  Options opt;
  opt.num[opt::Reg1] = 27;
  opt.num[opt::Reg1 + 1] = 64;
  // The expected bytes hold only ESC @ from this group, so an entry of 256, beyond any byte value,
  // sends nothing.
  for (int i = 2; i < 7; ++i) opt.num[opt::Reg1 + i] = 256;
  opt.num[opt::Grfsp] = 18;
  SilentOutputProgress quiet;
  struct Case {
    OutputForm form;
    std::string bytes;
  } cases[] = {
      {OutputForm::Pages, "\x1b@\xc4" "bcd\r\nabcd\r\n\fefgh\r\nefgh\r\n\f"},
      {OutputForm::LongLines, "\xc4" "bcdefgh\r\nabcdefgh\r\n"},
      {OutputForm::Landscape, "\x1b&l1O\x1b&l7D\x1b(s20H\xc4" "bcd\r\nabcd\r\n\fefgh\r\nefgh\r\n\f"},
  };
  for (const Case& c : cases) {
    OutputPlan plan;
    plan.form = c.form;
    plan.pageWidth = 4;
    plan.codes = PrinterCodeGroup::Regular;
    StringSink sink;
    auto writer = MakeChartWriter(plan, opt, sink, quiet);
    WriteSection(*chart, plan, *writer, quiet);
    EndChart(plan, *writer);
    EXPECT_EQ(sink.bytes, c.bytes) << static_cast<int>(c.form);
    // The second section follows without the printer set-up.
    chart->img.section = 2;
    sink.bytes.clear();
    WriteSection(*chart, plan, *writer, quiet);
    EXPECT_EQ(sink.bytes.find("\x1b"), std::string::npos);
    // The chart is shared by the cases; left at section 2, the next form would start without its
    // set-up bytes.
    chart->img.section = 1;
  }
}

}  // namespace
