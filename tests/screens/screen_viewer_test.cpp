#include "screens/screen_viewer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/options.h"
#include "chart/chart_drawing.h"
#include "screens/output_test_util.h"

namespace {

const std::string kStatus = " Use ARROW keys to move.  Also  HOME  END,  ESC to quit                      ";

// Each View() is a fresh entry of the viewer (column 1, top row 1): a test
// gives the whole key sequence at once and looks at the screen it leaves.
struct ViewRig : OutputRig {
  ViewRig(int w, int width, int rows, int boxes) : OutputRig('D', w) {
    FillImage(chart->img, width, rows, boxes);
    chart->usedSlots = boxes;
  }
  // Runs the viewer until the script is used up.
  void View(const std::string& keys) {
    Type(keys);
    EXPECT_THROW(ViewChart(p, p, *chart), ScriptEnded);
  }
  std::string Row(int r) const { return ScreenRow(t.con, r); }
  // The 80 screen columns showing image row r from column c on.
  std::string Shown(int r, int c) const {
    std::string s = r == 0 ? std::string() : Part(chart->img, r, c, std::min(80, kImageWidth - c + 1));
    return s + std::string(80 - s.size(), ' ');
  }
  // Screen rows 1..23 against image rows (0 for a blank line) from column c.
  void ExpectWindow(const std::vector<int>& rows, int c) const {
    for (int y = 1; y <= 23; ++y) {
      int r = y <= static_cast<int>(rows.size()) ? rows[y - 1] : 0;
      EXPECT_EQ(Row(y), Shown(r, c)) << "screen row " << y;
    }
    EXPECT_EQ(Row(24), std::string(80, ' '));
    EXPECT_EQ(Row(25).substr(0, 77), kStatus);
  }
};

std::vector<int> Rows(std::initializer_list<std::pair<int, int>> ranges) {
  std::vector<int> v;
  for (auto [from, to] : ranges)
    for (int r = from; r <= to; ++r) v.push_back(r);
  return v;
}

TEST(ViewChart, OpeningWindowLeavesOutTheRowsAboveTheBoxTops) {
  ViewRig rig(30, 300, 59, 10);
  rig.View("");
  rig.ExpectWindow(Rows({{1, 9}, {11, 19}, {21, 25}}), 1);
}

TEST(ViewChart, WindowColumnByKey) {
  struct Case {
    int w, boxes;
    const char* keys;
    int column;
  } cases[] = {
      {30, 10, "{Right}", 30},
      {30, 10, "{Right}{Right}", 60},
      {30, 10, "M", 30},
      {30, 10, "MM", 60},
      {30, 10, "{Right}{Left}", 1},
      {30, 10, "{Right}{Right}{Left}", 30},
      {30, 10, "{Right}{Right}K", 30},
      {30, 10, "{Left}", 1},
      {8, 10, "{Right}{Right}{Left}", 8},
      {8, 10, "{Right}{Left}", 1},
      {30, 10, "{Right}{Right}{Home}", 1},
      {30, 10, "{Right}G", 1},
      {30, 10, "{End}", 240},
      {30, 10, "O", 240},
      {30, 1, "{End}", 1},
      {30, 2, "{End}", 1},
      {30, 3, "{End}", 30},
      {40, 10, "{End}", 320},
      {42, 3, "{End}", 84},
      {50, 10, "{End}", 450},
      {30, 10, "{Right}{Del}", 30},
      {30, 10, "{Ins}xR", 1},
  };
  for (const Case& c : cases) {
    ViewRig rig(c.w, 1950, 30, c.boxes);
    rig.View(c.keys);
    EXPECT_EQ(rig.Row(1), rig.Shown(1, c.column)) << c.w << " " << c.keys;
    EXPECT_EQ(rig.Row(23), rig.Shown(25, c.column)) << c.w << " " << c.keys;
  }
}

TEST(ViewChart, IgnoredKeysLeaveTheScreenAlone) {
  ViewRig before(30, 300, 30, 10);
  before.View("{Right}");
  for (const char* key : {"{Del}", "{Up}", "{PgDn}", "{F1}", "x", "1", "{Ctrl-S}"}) {
    ViewRig rig(30, 300, 30, 10);
    rig.View(std::string("{Right}") + key);
    EXPECT_EQ(rig.Screen(), before.Screen()) << key;
  }
}

TEST(ViewChart, RightArrowStopsOneScreenPastTheImage) {
  ViewRig rig(60, 1950, 30, 32);
  std::string keys;
  for (int i = 0; i < 200; ++i) keys += "{Right}";
  rig.View(keys);
  EXPECT_EQ(rig.Row(1), std::string(80, ' '));
  // The column stopped at 1980 (33 boxes): one step back shows the row's end.
  ViewRig back(60, 1950, 30, 32);
  back.View(keys + "{Left}");
  EXPECT_EQ(back.Row(1), back.Shown(1, 1920));
}

TEST(ViewChart, DownArrowOnlyWhileRowsRemain) {
  // t + 20 = 21 reaches the last used row: nothing happens.
  ViewRig inert(30, 300, 21, 10);
  inert.View("");
  std::string before = inert.Screen();
  inert.View("{Down}P");
  EXPECT_EQ(inert.Screen(), before);

  ViewRig moves(30, 300, 22, 10);
  moves.View("{Down}");
  moves.ExpectWindow({21, 22}, 1);
}

TEST(ViewChart, ThreeGenerationChartScrollsToRows21To29) {
  ViewRig rig(18, 300, 29, 10);
  rig.View("{Down}");
  // Rows 21 to 29, then 14 blank lines; row 24 blank, the status line kept.
  rig.ExpectWindow(Rows({{21, 29}}), 1);
}

TEST(ViewChart, ScrollingThroughASixGenerationChart) {
  struct Case {
    const char* keys;
    std::vector<int> rows;
  } cases[] = {
      {"{Right}{Down}", Rows({{21, 29}, {31, 39}, {41, 45}})},
      {"{Right}{Down}{Down}", Rows({{41, 49}, {51, 59}})},
      {"{Right}{Down}{Down}{Down}", Rows({{41, 49}, {51, 59}})},  // t + 20 = 61 is past the end
      {"{Right}{Down}{Down}{Up}", Rows({{21, 29}, {31, 39}, {41, 45}})},
      {"{Right}{Down}{Down}{Up}{Up}", Rows({{1, 9}, {11, 19}, {21, 25}})},
      {"{Right}PPHH", Rows({{1, 9}, {11, 19}, {21, 25}})},
  };
  for (const Case& c : cases) {
    ViewRig rig(30, 300, 59, 10);
    rig.View(c.keys);
    rig.ExpectWindow(c.rows, 30);
  }
}

TEST(ViewChart, UpArrowInertWhileAtTheTop) {
  ViewRig rig(30, 300, 59, 10);
  rig.View("{Up}H");
  rig.ExpectWindow(Rows({{1, 9}, {11, 19}, {21, 25}}), 1);
  EXPECT_EQ(rig.t.backend.clockMs, 0);
}

TEST(ViewChart, UpArrowRollsInThePageDrawnOnPage2) {
  ViewRig rig(30, 300, 59, 10);
  rig.p.opt.num[opt::DataF] = 14;
  rig.p.opt.num[opt::FormB] = 1;
  rig.View("{Down}{Down}{Up}");
  rig.ExpectWindow(Rows({{21, 29}, {31, 39}, {41, 45}}), 1);
  EXPECT_GT(rig.t.backend.clockMs, 0);  // the roll-in's paced steps
  EXPECT_EQ(rig.t.con.activePage, 0);
  EXPECT_EQ(rig.t.con.visualPage, 0);
  EXPECT_EQ(ScreenAttrs(rig.t.con, 1).substr(0, 4), "1E1E");
  EXPECT_EQ(ScreenAttrs(rig.t.con, 25).substr(2, 4), "1E1E");  // the status line in the new colours
}

TEST(ViewChart, MonochromeUpArrowClearsAndRedraws) {
  ViewRig rig(30, 300, 59, 10);
  rig.p.monochrome = true;
  rig.View("{Down}{Down}{Up}");
  rig.ExpectWindow(Rows({{21, 29}, {31, 39}, {41, 45}}), 1);
  EXPECT_EQ(rig.t.backend.clockMs, 0);
}

TEST(ViewChart, OpensAtRow21WhenTheFirstScreenIsBlank) {
  ViewRig rig(30, 300, 59, 10);
  for (int r = 1; r <= 23; ++r) rig.chart->img.row[r].replace(0, 80, std::string(80, ' '));
  rig.View("");
  rig.ExpectWindow(Rows({{21, 29}, {31, 39}, {41, 45}}), 1);

  ViewRig notBlank(30, 300, 59, 10);
  for (int r = 1; r <= 23; ++r) notBlank.chart->img.row[r].replace(0, 80, std::string(80, ' '));
  notBlank.chart->img.row[23][79] = 'x';
  notBlank.View("");
  notBlank.ExpectWindow(Rows({{1, 9}, {11, 19}, {21, 25}}), 1);
}

TEST(ViewChart, SectionHintAndStatus) {
  ViewRig rig(30, 1950, 30, 5);
  rig.chart->usedSlots = rig.chart->req.sectionCapacity + 5;
  rig.View("");
  EXPECT_EQ(rig.Row(25).substr(58, 18), "  S=Second section");
  struct Case {
    const char* keys;
    int column;
    bool hint;
  } cases[] = {
      {"{Right}{Right}{Right}", 90, false},  // not past w x (n - 2) = 90
      {"{Right}{Right}{Right}{Right}", 120, true},
      {"{Right}{Right}{Right}{Right}{Left}", 90, false},
      {"{Right}{Right}{Right}{Right}{End}", 90, false},
  };
  for (const Case& c : cases) {
    ViewRig v(30, 1950, 30, 5);
    v.chart->usedSlots = v.chart->req.sectionCapacity + 5;
    v.View(c.keys);
    // Screen rows 14 and 15 show image rows 15 and 16 (row 10 is left out).
    EXPECT_EQ(v.Row(14).substr(60, 15), c.hint ? "Press S to load" : v.Shown(15, c.column).substr(60, 15)) << c.keys;
    EXPECT_EQ(v.Row(15).substr(60, 14), c.hint ? "SECOND SECTION" : v.Shown(16, c.column).substr(60, 14)) << c.keys;
  }

  ViewRig second(30, 1950, 30, 5);
  second.chart->usedSlots = second.chart->req.sectionCapacity + 5;
  second.chart->img.section = 2;
  second.View("{Right}{Right}{Right}{Right}");
  EXPECT_EQ(second.Row(25).substr(58, 18), "  F=First section ");
  EXPECT_EQ(second.Row(14).substr(60, 15), second.Shown(15, 120).substr(60, 15));
}

TEST(ViewChart, ExitKeys) {
  struct Case {
    const char* key;
    ViewerExit exit;
    const char* text;
  } cases[] = {
      {"{Esc}", ViewerExit::End, nullptr},
      {"S", ViewerExit::SecondSection, "LOADING SECOND SECTION "},
      {"s", ViewerExit::SecondSection, "LOADING SECOND SECTION "},
      {"F", ViewerExit::FirstSection, "LOADING FIRST SECTION"},
      {"f", ViewerExit::FirstSection, "LOADING FIRST SECTION"},
  };
  for (const Case& c : cases) {
    ViewRig rig(30, 300, 30, 10);
    rig.Type(std::string("{Right}") + c.key);
    EXPECT_EQ(ViewChart(rig.p, rig.p, *rig.chart), c.exit) << c.key;
    if (c.text) {
      EXPECT_EQ(rig.Row(1), c.text + std::string(80 - std::string(c.text).size(), ' '));
      EXPECT_EQ(rig.Row(25), std::string(80, ' '));
    }
  }
}

// Through the output stage: the screen destination.

TEST(ViewSections, EscEndsTheChart) {
  ViewRig rig(30, 300, 30, 10);
  OutputState out = NewOutputState(rig.p, rig.p, *rig.chart);
  rig.Type("{Down}{Esc}");
  EXPECT_THROW(RunOutputStage(rig.p, rig.p, rig.p, rig.p.data, *rig.chart, out, rig.progress), ChartEnded);
  EXPECT_EQ(rig.Written(), "");
}

TEST(ViewSections, SecondSectionKeyWithoutSecondSectionEndsTheChart) {
  ViewRig rig(30, 300, 30, 10);
  OutputState out = NewOutputState(rig.p, rig.p, *rig.chart);
  rig.Type("S");
  EXPECT_THROW(RunOutputStage(rig.p, rig.p, rig.p, rig.p.data, *rig.chart, out, rig.progress), ChartEnded);
  EXPECT_EQ(rig.t.backend.bells, 1);
  EXPECT_EQ(rig.Row(1).substr(0, 23), "LOADING SECOND SECTION ");
  EXPECT_EQ(rig.Row(2).substr(0, 16), " LESS THAN 101  ");
  EXPECT_EQ(rig.t.backend.waitsMs, std::vector<int>{1000});
}

// A chart of one grandparent box (empty, no record) in slot 1 and, beyond
// the section capacity, a second section of one more.
struct SectionRig : ViewRig {
  SectionRig() : ViewRig(30, 300, 30, 10) {
    Chart& c = *chart;
    c.deepest = 1;
    c.req.generations = 4;
    c.pa.At(1, 1) = '0';
    c.pa.At(c.req.sectionCapacity + 1, 1) = '0';
    c.pa.At(c.req.sectionCapacity + 2, 1) = '0';
    c.usedSlots = c.req.sectionCapacity + 2;
  }
};

TEST(ViewSections, SecondAndFirstSectionKeysRedrawTheImage) {
  SectionRig rig;
  OutputState out = NewOutputState(rig.p, rig.p, *rig.chart);
  const std::string top = Utf8Of(BoxTop(30)).substr(0, 3);  // the corner
  rig.Type("S");
  EXPECT_THROW(RunOutputStage(rig.p, rig.p, rig.p, rig.p.data, *rig.chart, out, rig.progress), ScriptEnded);
  EXPECT_EQ(rig.chart->img.section, 2);
  EXPECT_EQ(rig.chart->img.boxes, 2);
  EXPECT_EQ(rig.Row(1).substr(0, 3), top);
  EXPECT_EQ(rig.Row(25).substr(58, 18), "  F=First section ");
  EXPECT_EQ(rig.t.backend.waitsMs, std::vector<int>{1000});  // after "IN SECONDHALF"

  rig.Type("F");
  EXPECT_THROW(RunOutputStage(rig.p, rig.p, rig.p, rig.p.data, *rig.chart, out, rig.progress), ScriptEnded);
  EXPECT_EQ(rig.chart->img.section, 1);
  EXPECT_EQ(rig.chart->img.boxes, rig.chart->req.sectionCapacity);
  EXPECT_EQ(rig.Row(1).substr(0, 3), top);
  EXPECT_EQ(rig.Row(25).substr(58, 18), "  S=Second section");
}

TEST(ViewSections, SwitchingSectionsManyTimesDoesNotNest) {
  SectionRig rig;
  OutputState out = NewOutputState(rig.p, rig.p, *rig.chart);
  std::string keys;
  for (int i = 0; i < 2000; ++i) keys += i % 2 ? "F" : "S";
  rig.Type(keys + "{Esc}");
  EXPECT_THROW(RunOutputStage(rig.p, rig.p, rig.p, rig.p.data, *rig.chart, out, rig.progress), ChartEnded);
  EXPECT_EQ(rig.chart->img.section, 1);
}


// ----- A terminal larger than 80 x 25 -----

// The viewer in a terminal of termRows x termCols; View() leaves the large
// view the backend was last shown.
struct LargeRig : ViewRig {
  LargeRig(int w, int width, int rows, int boxes, int termRows = 40, int termCols = 120)
      : ViewRig(w, width, rows, boxes) {
    t.backend.rows = termRows;
    t.backend.cols = termCols;
  }
  const std::vector<std::string>& Shown() const { return t.backend.view; }
  // termCols characters of image row r from column c (0 or a row past the
  // image: a blank line).
  std::string Expected(int r, int c) const {
    const int cols = t.backend.cols;
    const bool blank = r == 0 || r > chart->img.lastUsedRow || c > kImageWidth;
    std::string s = blank ? std::string() : Part(chart->img, r, c, std::min(cols, kImageWidth - c + 1));
    return s + std::string(static_cast<size_t>(cols) - s.size(), ' ');
  }
  // The window's rows against image rows (from column c), the blank row
  // and the status line below them.
  void ExpectWindow(const std::vector<int>& rows, int c) const {
    const int n = t.backend.rows;
    ASSERT_EQ(static_cast<int>(Shown().size()), n);
    for (int y = 1; y <= n - 2; ++y) {
      int r = y <= static_cast<int>(rows.size()) ? rows[y - 1] : 0;
      EXPECT_EQ(Shown()[y - 1], Expected(r, c)) << "screen row " << y;
    }
    EXPECT_EQ(Shown()[n - 2], std::string(static_cast<size_t>(t.backend.cols), ' '));
    EXPECT_EQ(Shown()[n - 1].substr(1, 23), "Use ARROW keys to move.");
  }
};

TEST(ViewChartLarge, WindowFillsTheTerminal) {
  LargeRig rig(30, 1950, 59, 40);
  rig.View("");
  // 38 rows: four generations and two rows of the fifth, the rows above the
  // box tops left out.
  rig.ExpectWindow(Rows({{1, 9}, {11, 19}, {21, 29}, {31, 39}, {41, 42}}), 1);
  EXPECT_NE(rig.Shown()[39].find("PgUp  PgDn  Ctrl-arrows"), std::string::npos);
  // The program's own 80 x 25 page is left as it was.
  EXPECT_EQ(rig.Row(1), std::string(80, ' '));
}

TEST(ViewChartLarge, KeysMoveByTheirStepsOrByOneWindow) {
  struct Case {
    const char* keys;
    int top, column;
  } cases[] = {
      {"{Right}", 1, 30},        {"{Right}{Right}{Left}", 1, 30}, {"{Right}{Home}", 1, 1},
      {"{End}", 1, 30 * 38},     {"{Down}", 21, 1},               {"{Down}{Up}", 1, 1},
      {"{PgDn}", 41, 1},         {"{PgDn}{PgDn}", 51, 1},         {"{PgDn}{PgUp}", 1, 1},
      {"{Ctrl-Right}", 1, 120},  {"{Ctrl-Right}{Ctrl-Right}", 1, 240},
      {"{Ctrl-Right}{Ctrl-Left}", 1, 1}, {"{Right}{Ctrl-Right}{Ctrl-Left}", 1, 30}, {"{Ctrl-Left}", 1, 1},
      {"MM", 1, 60},             {"P", 21, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keys);
    LargeRig rig(30, 1950, 59, 40);
    rig.View(c.keys);
    ASSERT_EQ(rig.Shown().size(), 40u);
    EXPECT_EQ(rig.Shown()[0], rig.Expected(c.top, c.column));
    EXPECT_EQ(rig.Shown()[9], rig.Expected(c.top + 10, c.column));  // top + 9 is left out
  }
  // Ctrl-Right stops one window past the image.
  std::string keys;
  for (int i = 0; i < 40; ++i) keys += "{Ctrl-Right}";
  LargeRig far(30, 1950, 59, 40);
  far.View(keys);
  EXPECT_EQ(far.Shown()[0], std::string(120, ' '));
  LargeRig back(30, 1950, 59, 40);
  back.View(keys + "{Ctrl-Left}");
  EXPECT_EQ(back.Shown()[0], back.Expected(1, 1950));
}

TEST(ViewChartLarge, OtherSizesAndLeaving) {
  // Taller only, or wider only: the window still fills the terminal.
  LargeRig tall(30, 300, 59, 10, 30, 80);
  tall.View("");
  tall.ExpectWindow(Rows({{1, 9}, {11, 19}, {21, 29}, {31, 31}}), 1);
  LargeRig wide(30, 300, 59, 10, 25, 132);
  wide.View("{Right}");
  wide.ExpectWindow(Rows({{1, 9}, {11, 19}, {21, 25}}), 30);
  // Esc, S and F leave the large view closed and the program's screen shown.
  for (const char* key : {"{Esc}", "S", "F"}) {
    LargeRig rig(30, 300, 59, 10);
    rig.Type(key);
    ViewChart(rig.p, rig.p, *rig.chart);
    EXPECT_EQ(rig.t.con.viewRows, 0) << key;
  }
  LargeRig s(30, 300, 59, 10);
  s.Type("S");
  ViewChart(s.p, s.p, *s.chart);
  EXPECT_EQ(s.Row(1).substr(0, 23), "LOADING SECOND SECTION ");
  // At exactly 80 x 25 the view never opens.
  ViewRig classic(30, 300, 59, 10);
  classic.View("{Right}{PgDn}{Ctrl-Right}");
  EXPECT_TRUE(classic.t.backend.view.empty());
  EXPECT_EQ(classic.Row(1), classic.Shown(1, 30));
}

TEST(ViewChartLarge, AResizeLaysTheWindowOutAnew) {
  // Back to 80 x 25: the 80 x 25 window at the same place, the view closed.
  LargeRig shrunk(30, 1950, 59, 40);
  shrunk.View("{Right}{Size-80x25}");
  EXPECT_TRUE(shrunk.Shown().empty());
  shrunk.ViewRig::ExpectWindow(Rows({{1, 9}, {11, 19}, {21, 25}}), 30);
  // Moves there are the 80 x 25 ones; growing again fills the new size.
  LargeRig grown(30, 1950, 59, 40);
  grown.View("{Right}{Size-80x25}{Down}{Size-132x50}");
  grown.ExpectWindow(Rows({{21, 29}, {31, 39}, {41, 49}, {51, 59}}), 30);
  // A larger terminal grown larger still.
  LargeRig larger(30, 1950, 59, 40);
  larger.View("{Size-200x60}{Ctrl-Right}");
  EXPECT_EQ(larger.Shown().size(), 60u);
  EXPECT_EQ(larger.Shown()[0], larger.Expected(1, 180));
}

}  // namespace
