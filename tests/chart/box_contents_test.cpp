#include <gtest/gtest.h>

#include "chart/box_contents.h"
#include "chart/chart_drawing.h"
#include "chart/chart_test_util.h"

namespace {

struct DateCase {
  int w;
  const char* birth;
  const char* death;
  const char* expected;
};

class DateRows : public ::testing::TestWithParam<DateCase> {};

TEST_P(DateRows, Text) {
  const DateCase& k = GetParam();
  ChartRequest r;
  r.boxWidth = k.w;
  DeriveFromBoxWidth(r);
  EXPECT_EQ(DateRow(Pad(k.birth, 15), Pad(k.death, 15), r), k.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Widths, DateRows,
    ::testing::Values(
        // Wide boxes: the dates as stored, joined by " - ".
        DateCase{30, "12 JAN 1900", "", "12 JAN 1900 -"}, DateCase{30, "", "", " -"},
        DateCase{30, "12 JAN 1900", "3 FEB 1970", "12 JAN 1900 - 3 FEB 1970"},
        DateCase{28, "12 JANUARY 1900", "30 FEBRUARY 197", "12 JANUARY 1900 - 30 FEBR"},
        // Narrow boxes: the years with the separator of the width.
        // The wider separator from width 19 on.
        DateCase{18, "1900", "1970", "b. 1900 d. 1970"}, DateCase{19, "1900", "1970", "b. 1900   d. 1970"},
        DateCase{20, "1900", "1970", "b. 1900   d. 1970"},
        DateCase{18, "12 JAN 1900", "3 FEB 1970", "b. 1900 d. 1970"},
        DateCase{27, "ABT 1900", "1970", "b. 1900   d. 1970"},
        DateCase{18, "", "3 DECEMBER 1970", "d. 3 DECEMBER 1970"},
        DateCase{18, "12 JAN 1900", "", "b. 12 JAN 1900"}, DateCase{18, "", "", ""},
        DateCase{18, "900", "70", "b. 900 d. 70"}));

struct RecaseCase {
  const char* stored;
  const char* shown;
};

class SpouseNames : public ::testing::TestWithParam<RecaseCase> {};

TEST_P(SpouseNames, Recased) {
  EXPECT_EQ(TrimRight(RecaseSpouseName(Pad(GetParam().stored, 40))), GetParam().shown);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SpouseNames,
    ::testing::Values(RecaseCase{"JOHN HENRY SMITH III", "John Henry Smith III"},
                      RecaseCase{"JOHN SMITH II", "John Smith II"}, RecaseCase{"HENRY IV", "Henry IV"},
                      RecaseCase{"Mary (MOLLY) Jones", "Mary (MOLLY) Jones"},
                      RecaseCase{"MARY (MOLLY) JONES", "Mary (Molly) Jones"},
                      RecaseCase{"MARY [ANNA] LEE", "Mary [Anna] Lee"},
                      RecaseCase{"JOHN MCDONALD", "John McDonald"},
                      RecaseCase{"MCDONALD JOHN", "Mcdonald John"},
                      // Lower-case letters after the first ten characters do not count.
                      RecaseCase{"ANNE MARIE Smith", "Anne Marie Smith"},
                      RecaseCase{"\x8E" "DA BERG", "\x8E" "da Berg"}));

// One box in box column c of generation 1, for a person given by number
// text.
struct Box {
  Chart c;
  Box(const ChartRequest& r, const std::string& numberText, int column, int generation = 1) {
    c.req = r;
    c.pa.row[column].replace(10 * (generation - 1), numberText.size(), numberText);
  }
  // Rows t..t+5 of box column col, inner characters only unless whole.
  std::string Rows(int column, int generation = 1, bool whole = false) const {
    const int w = c.req.boxWidth, t = 10 * (generation - 1) + 1;
    std::string out;
    for (int row = t; row <= t + 5; ++row) {
      std::string part = whole ? c.img.row[row].substr(w * (column - 1), w) : c.img.row[row].substr(w * (column - 1) + 1, w - 3);
      out += Cp437ToUtf8(part) + (row < t + 5 ? "|\n" : "|");
    }
    return out;
  }
};

ChartRequest Request(int w, bool upper = true) {
  ChartRequest r;
  r.boxWidth = w;
  r.upperDescendants = upper;
  DeriveFromBoxWidth(r);
  return r;
}

const char* kBoxFamilies = R"(
P 1 M John Quincy Adams | 12 JAN 1900 | 1970
P 2 F Mary Smith | 1902 | 3 MAR 1980
P 3 F Ann Brown | | 1975
P 4 M Paul Adams
P 5 F *UNKNOWN
P 6 F JOHN HENRY SMITH III
P 7 M Peter Smith
P 8 F Mary (MOLLY) Jones
P 9 M Carl Lee
M 1 = 1 + 2 | 5 JUN 1925
M 2 = 1 + 3
M 3 = 4 + 5 | 1950
M 4 = 7 + 6 | 1 MAY 1960
M 5 = 9 + 8
)";

TEST(FillBox, MarriedOnceShowsDateSpouseAndSpouseDates) {
  FixtureFiles fx(std::string(kBoxFamilies) + "P 10 M Tom Once | 1930\nM 6 = 10 + 2 | 5 JUN 1955\n");
  Box b(Request(18), "10   ", 2);
  FillBox(fx.files, b.c, 2, 1, 2);
  EXPECT_EQ(b.Rows(2),
            "               |\n"
            "   TOM ONCE    |\n"
            "    b. 1930    |\n"
            " m. 5 JUN 1955 |\n"
            "  Mary Smith   |\n"
            "b. 1902 d. 1980|");
}

TEST(FillBox, MarriedTwiceShowsOneRowPerSpouse) {
  FixtureFiles fx(kBoxFamilies);
  Box b(Request(18), "1    ", 1);
  FillBox(fx.files, b.c, 1, 1, 1);
  EXPECT_EQ(b.Rows(1),
            "               |\n"
            " JOHN Q. ADAMS |\n"
            "b. 1900 d. 1970|\n"
            " m. Mary Smith |\n"
            "  m. Ann Brown |\n"
            "               |");
}

// A spouse stored as *UNKNOWN is left out with the marriage date; so is the
// person's own *UNKNOWN name.
TEST(FillBox, UnknownSpouseIsLeftOut) {
  FixtureFiles fx(kBoxFamilies);
  Box b(Request(18), "4    ", 1);
  FillBox(fx.files, b.c, 1, 1, 1);
  EXPECT_EQ(b.Rows(1), "               |\n  PAUL ADAMS   |\n" + std::string("               |\n") +
                           "               |\n               |\n               |");
  Box u(Request(18), "5    ", 1);
  FillBox(fx.files, u.c, 1, 1, 1);
  EXPECT_EQ(TrimRight(u.c.img.row[2]), "");
}

// At width 44 spouse names need no shortening; upper-case ones are
// re-cased, mixed-case ones kept. Lower-case descendants: no re-casing.
TEST(FillBox, SpouseNamesReCasedAtWidth44) {
  FixtureFiles fx(kBoxFamilies);
  Box b(Request(44), "7    ", 1);
  FillBox(fx.files, b.c, 1, 1, 1);
  EXPECT_EQ(TrimRight(b.c.img.row[5]), "           John Henry Smith III");
  EXPECT_EQ(TrimRight(b.c.img.row[4]), "               m. 1 MAY 1960");

  Box m(Request(44), "9    ", 1);
  FillBox(fx.files, m.c, 1, 1, 1);
  EXPECT_EQ(TrimRight(m.c.img.row[5]), "            Mary (MOLLY) Jones");

  Box lower(Request(44, false), "7    ", 1);
  FillBox(fx.files, lower.c, 1, 1, 1);
  EXPECT_EQ(TrimRight(lower.c.img.row[2]), "                Peter Smith");
  EXPECT_EQ(TrimRight(lower.c.img.row[5]), "           JOHN HENRY SMITH III");
}

// Names keep their accented letters in both cases: upper-cased as a
// descendant, re-cased as an upper-case spouse's name (whose test for small
// letters looks at a-z only, so "JOSé MARTíNEZ" is re-cased).
TEST(FillBox, AccentedLettersInBothCases) {
  struct Case {
    const char* stored;
    const char* descendant;
    const char* spouse;
  } cases[] = {
      {"Lars Nyström", "LARS NYSTRÖM", "Lars Nyström"},
      {"José Muñoz", "JOSÉ MUÑOZ", "José Muñoz"},
      {"Anders Ångström", "ANDERS ÅNGSTRÖM", "Anders Ångström"},
      {"JOSé MARTíNEZ", "JOSÉ MARTINEZ", "José Martínez"},
      {"ALI ÇELIK", "ALI ÇELIK", "Ali Çelik"},
      {"ÉMILE ÅBERG-MÜLLER", "ÉMILE ÅBERG-MÜLLER", "Émile Åberg-müller"},
      {"Hans Strauß", "HANS STRAUß", "Hans Strauß"},
      {"HANS STRAUß", "HANS STRAUß", "Hans Strauß"},
      {"Lucía Peña Zoë", "LUCIA PEÑA ZOE", "Lucía Peña Zoë"},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.stored);
    FixtureFiles fx(std::string("P 1 M ") + k.stored + "\nP 2 F " + k.stored + "\nM 1 = 1 + 2\n");
    Box b(Request(44), "1    ", 1);
    FillBox(fx.files, b.c, 1, 1, 1);
    auto text = [&](int row) {
      std::string t = TrimRight(b.c.img.row[row]);
      return Cp437ToUtf8(t.substr(t.find_first_not_of(' ')));
    };
    EXPECT_EQ(text(2), k.descendant);
    EXPECT_EQ(text(5), k.spouse);
  }
}

// Code numbers stand just left of the top-right corner; the marriage number
// of a child of a later marriage at character 5 of the box.
TEST(FillBox, CodeAndMarriageNumbersInTheTopBorder) {
  FixtureFiles fx(kBoxFamilies);
  ChartRequest r = Request(18);
  r.codeNumbers = true;
  r.attribution = true;
  Box b(r, "12345", 3);
  b.c.attribution = {{12345, 3}, {12345, 1}, {7, 2}};
  for (int i = 0; i < 18; ++i) b.c.img.row[1][2 * 18 + i] = BoxTop(18)[i];
  FillBox(fx.files, b.c, 3, 1, 3);
  EXPECT_EQ(Cp437ToUtf8(b.c.img.row[1].substr(36, 18)), "┌───3───┴──12345┐ ");

  Box s(r, "7    ", 1);
  s.c.attribution = {{7, 2}};
  for (int i = 0; i < 18; ++i) s.c.img.row[1][i] = BoxTop(18)[i];
  FillBox(fx.files, s.c, 1, 1, 1);
  EXPECT_EQ(Cp437ToUtf8(s.c.img.row[1].substr(0, 18)), "┌───2───┴──7────┐ ");

  ChartRequest off = Request(18);
  Box n(off, "7    ", 1);
  n.c.attribution = {{7, 2}};
  for (int i = 0; i < 18; ++i) n.c.img.row[1][i] = BoxTop(18)[i];
  FillBox(fx.files, n.c, 1, 1, 1);
  EXPECT_EQ(Cp437ToUtf8(n.c.img.row[1].substr(0, 18)), "┌───────┴───────┐ ");
}

// A spouse key that points past the end of the person file is no link:
// that marriage is left out like one without a spouse, the others stay.
TEST(FillBox, SpouseBeyondThePersonFileIsLeftOut) {
  Dt4Data d = ParsedFamilies(kBoxFamilies);
  d.marriages[1 - 1].wife = 5000;
  FixtureFiles fx(d);
  Box b(Request(18), "1    ", 1);
  FillBox(fx.files, b.c, 1, 1, 1);
  EXPECT_EQ(b.Rows(1),
            "               |\n"
            " JOHN Q. ADAMS |\n"
            "b. 1900 d. 1970|\n"
            "  m. Ann Brown |\n"
            "               |\n"
            "               |");
  Dt4Data once = ParsedFamilies(kBoxFamilies);
  once.marriages[4 - 1].wife = 5000;
  FixtureFiles fx1(once);
  Box m(Request(18), "7    ", 1);
  FillBox(fx1.files, m.c, 1, 1, 1);
  for (int row = 4; row <= 6; ++row) EXPECT_EQ(TrimRight(m.c.img.row[row]), "") << row;
}

// A marriage key only in slot 4 or later is never shown.
TEST(FillBox, MarriageOnlyInSlot4IsNotShown) {
  Dt4Data d = ParsedFamilies(kBoxFamilies);
  d.persons[4 - 1].marriages = {0, 0, 0, 3};
  FixtureFiles fx(d);
  Box b(Request(18), "4    ", 1);
  FillBox(fx.files, b.c, 1, 1, 1);
  for (int row = 4; row <= 6; ++row) EXPECT_EQ(TrimRight(b.c.img.row[row]), "") << row;
}

// A row wider than the box starts left of it: in box column 1 it is cut at
// the image's left edge, elsewhere it runs into the neighbour box.
TEST(FillBox, WideDateRowClippedAtTheLeftEdgeOnly) {
  FixtureFiles fx("P 1 M Al | | 3 DECEMBER 1970\n");
  Box b(Request(8), "1    ", 1);
  FillBox(fx.files, b.c, 1, 1, 1);
  // "d. 3 DECEMBER 1970" is 18 characters; the inner width is 5.
  EXPECT_EQ(TrimRight(b.c.img.row[3]), "DECEMBER 1970");
  Box c(Request(8), "1    ", 3, 1);
  FillBox(fx.files, c.c, 3, 1, 3);
  EXPECT_EQ(TrimRight(c.c.img.row[3]), "           d. 3 DECEMBER 1970");
}

TEST(FillBox, ZeroAndBlankNumbersLeaveTheBoxEmpty) {
  FixtureFiles fx(kBoxFamilies);
  ChartRequest r = Request(18);
  r.codeNumbers = true;
  for (const char* text : {"0    ", "     ", "x1   "}) {
    Box b(r, text, 1);
    FillBox(fx.files, b.c, 1, 1, 1);
    for (int row = 1; row <= 6; ++row) EXPECT_EQ(TrimRight(b.c.img.row[row]), "") << text;
  }
}

}  // namespace
