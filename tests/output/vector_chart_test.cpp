#include "output/cairo_chart.h"
#include "output/chart_svg.h"
#include "output/chart_page.h"
#include "output/vector_scene.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>

#include "chart/box_chars.h"
#include "chart/chart_drawing.h"
#include "chart/chart_progress.h"
#include "chart/layout.h"
#include "chart/print_array.h"
#include "output/chart_font.h"
#include "output/chart_sheet.h"
#include "output/page_tiling.h"
#include "platform/cp437.h"
#include "tests/chart/chart_test_util.h"
#include "tools/test_fixture.h"

namespace {

ChartSheet SheetOf(const std::vector<std::string>& sketch) {
  ChartSheet s;
  for (const std::string& line : sketch) s.rows.push_back(Utf8ToCp437(line));
  s.width = 0;
  for (auto& r : s.rows) s.width = std::max(s.width, static_cast<int>(r.size()));
  for (auto& r : s.rows) r.resize(static_cast<size_t>(s.width), ' ');
  s.boxWidth = s.width;  // one box column
  return s;
}

// Sets the advance by hand, so the scene tests need no font lookup and their geometry does not
// vary with the machine.
ChartFont TestFont() {
  ChartFont f;
  f.family = kChartFontFamily;
  f.advance = 0.6;
  return f;
}

VectorScene Scene(const ChartSheet& sheet, const SceneStyle& style) {
  return BuildScene(sheet, TestFont(), style, CellMeasure(0.6));
}

// End points are compared in the given order, so a stroke running right to left or upwards does
// not match one listed the other way round.
bool HasSegment(const std::vector<Segment>& segs, double x1, double y1, double x2, double y2) {
  for (const Segment& s : segs)
    if (std::abs(s.x1 - x1) < 1e-6 && std::abs(s.y1 - y1) < 1e-6 && std::abs(s.x2 - x2) < 1e-6 &&
        std::abs(s.y2 - y2) < 1e-6)
      return true;
  return false;
}

// Line characters become strokes from centre to centre: each run of line
// is one stroke, corners and junctions end both strokes at the same point,
// dots become one dotted stroke and the rest stays text on the grid.
TEST(VectorScene, StrokesMeetAtTheCellCentres) {
  const ChartSheet sheet = SheetOf({
      "┌──┴─┐ 12",
      "│ab c│",
      "└─┬──┘",
      "  ├∙∙∙┘",
  });
  SceneStyle style;
  style.titleBlock = false;
  const VectorScene sc = Scene(sheet, style);
  ASSERT_EQ(sc.bands.size(), 1u);
  const double cw = sc.cellWidth, ch = sc.cellHeight, x0 = sc.bands[0].gridX, y0 = sc.bands[0].gridY;
  auto X = [&](double cell) { return x0 + cell * cw; };
  auto Y = [&](double cell) { return y0 + cell * ch; };
  EXPECT_TRUE(HasSegment(sc.lines, X(0.5), Y(0.5), X(5.5), Y(0.5))) << "top border, through the junction";
  EXPECT_TRUE(HasSegment(sc.lines, X(0.5), Y(2.5), X(5.5), Y(2.5))) << "bottom border";
  EXPECT_TRUE(HasSegment(sc.lines, X(0.5), Y(0.5), X(0.5), Y(2.5))) << "left side, corner to corner";
  EXPECT_TRUE(HasSegment(sc.lines, X(5.5), Y(0.5), X(5.5), Y(2.5))) << "right side";
  EXPECT_TRUE(HasSegment(sc.lines, X(3.5), Y(0), X(3.5), Y(0.5))) << "the stem above the box ends at its edge";
  EXPECT_TRUE(HasSegment(sc.lines, X(2.5), Y(2.5), X(2.5), Y(4))) << "stem down through the junction";
  EXPECT_TRUE(HasSegment(sc.lines, X(2.5), Y(3.5), X(3), Y(3.5))) << "half a cell of line before the dots";
  EXPECT_TRUE(HasSegment(sc.lines, X(6), Y(3.5), X(6.5), Y(3.5))) << "and after them";
  EXPECT_TRUE(HasSegment(sc.lines, X(6.5), Y(3), X(6.5), Y(3.5))) << "the corner's arm up";
  ASSERT_EQ(sc.dots.size(), 1u);
  EXPECT_DOUBLE_EQ(sc.dots[0].x1, X(3.25));
  EXPECT_DOUBLE_EQ(sc.dots[0].x2, X(5.75));
  EXPECT_EQ(sc.lines.size(), 9u);

  std::vector<std::string> texts;
  for (const TextRun& t : sc.texts) texts.push_back(t.text);
  EXPECT_EQ(texts, (std::vector<std::string>{"12", "ab c"}));
  EXPECT_DOUBLE_EQ(sc.texts[0].x, X(7));
  EXPECT_DOUBLE_EQ(sc.texts[1].x, X(1));
  EXPECT_DOUBLE_EQ(sc.texts[1].width, 4 * cw) << "four cells of the monospaced font";
  const SceneBand& band = sc.bands[0];
  EXPECT_DOUBLE_EQ(band.w, 2 * (x0 - band.x) + 9 * cw) << "the grid and room for markers each side";
  EXPECT_DOUBLE_EQ(sc.width, 2 * band.x + band.w);
  EXPECT_DOUBLE_EQ(band.y + band.h, y0 + 4 * ch);
  EXPECT_DOUBLE_EQ(sc.height, band.y + band.h + band.x);
}

TEST(VectorScene, TitleBlockAndLegendFollowTheChart) {
  ChartSheet sheet = SheetOf({"┌─┐", "└─┘"});
  sheet.husband = "J\x82R\x99ME DUPONT";  // é, Ö
  sheet.wife = "ANNA";
  sheet.generations = 5;
  SceneStyle style;
  style.date = "1 May 2020";
  auto texts = [&] {
    std::string all;
    for (const TextRun& t : Scene(sheet, style).texts) all += t.text + "\n";
    return all;
  };
  std::string all = texts();
  EXPECT_NE(all.find("chart of JéRÖME DUPONT and ANNA"), std::string::npos) << all;
  EXPECT_NE(all.find("5 generations"), std::string::npos);
  EXPECT_NE(all.find("drawn 1 May 2020"), std::string::npos);
  EXPECT_NE(all.find("dotted line"), std::string::npos);
  EXPECT_EQ(all.find("second marriage"), std::string::npos) << "no mark, no legend line";
  EXPECT_EQ(all.find("record number"), std::string::npos);
  sheet.attribution = sheet.codeNumbers = true;
  all = texts();
  EXPECT_NE(all.find("second marriage"), std::string::npos);
  EXPECT_NE(all.find("record number"), std::string::npos);
  style.titleBlock = false;
  EXPECT_EQ(texts(), "");
}

// The two sections of a wide chart become one: every line and every dotted
// connector that reaches the first section's right edge goes on at the
// second one's left edge, and the boxes of both are listed.
TEST(ChartSheetJoin, SectionsMeetAtTheJoin) {
  ChartRequest req;
  FixtureFiles f(WideFamilies(3, 0, &req));
  req.boxWidth = 60;
  req.generations = 6;
  DeriveFromBoxWidth(req);
  Chart chart = ChartFor(req);
  SilentProgress progress;
  LoadPrintArray(f.files, chart, progress);
  LayOutPrintArray(chart, progress);
  ASSERT_TRUE(HasSecondSection(chart));
  DrawSection(f.files, chart, 1, progress);
  const int join = chart.img.sectionWidth;
  const int firstBoxes = chart.img.boxes;
  const ChartSheet sheet = DrawSheet(f.files, chart, progress);
  EXPECT_EQ(sheet.width, join + chart.img.sectionWidth);
  EXPECT_EQ(sheet.rows.size(), static_cast<size_t>(chart.img.lastUsedRow));
  int crossing = 0;
  const std::string east = Utf8ToCp437("─┌└├┬┴┼"), west = Utf8ToCp437("─┐┘┤┬┴┼");
  for (size_t r = 0; r < sheet.rows.size(); ++r) {
    const char left = sheet.rows[r][static_cast<size_t>(join - 1)], right = sheet.rows[r][static_cast<size_t>(join)];
    const bool out = east.find(left) != std::string::npos || left == boxch::kDot;
    const bool in = west.find(right) != std::string::npos || right == boxch::kDot;
    EXPECT_EQ(out, in) << "row " << r + 1 << ": " << Cp437ToUtf8(sheet.rows[r].substr(static_cast<size_t>(join - 3), 6));
    crossing += out;
  }
  EXPECT_GE(crossing, 2) << "brackets and connectors run across the join";
  // A box wherever the print array has an entry of a drawn slot.
  const int cap = req.sectionCapacity;
  const int lastSlot = chart.usedSlots > 2 * cap ? chart.usedSlots - 1 : chart.usedSlots;
  int entries = 0, entriesFirst = 0;
  for (int slot = 1; slot <= lastSlot; ++slot)
    for (int g = 1; g <= chart.deepest; ++g)
      if (chart.pa.At(slot, 10 * (g - 1) + 1) != ' ') {
        ++entries;
        entriesFirst += slot <= cap;
      }
  int inFirst = 0;
  for (const SheetBox& b : sheet.boxes) {
    inFirst += b.column <= join;
    EXPECT_EQ(sheet.rows[static_cast<size_t>(b.row - 1)][static_cast<size_t>(b.column - 1)], boxch::kTopLeft);
    EXPECT_EQ(Cp437ToUtf8(sheet.rows[static_cast<size_t>(b.row - 1)].substr(static_cast<size_t>(b.column + b.width - 2), 1)), "┐");
    if (b.record > 0) {
      EXPECT_NE(b.name, "");
    }
  }
  EXPECT_EQ(inFirst, entriesFirst);
  EXPECT_EQ(static_cast<int>(sheet.boxes.size()), entries);
  EXPECT_EQ(firstBoxes, cap);

  // A box of the scene is as high as its box of the image from the top
  // border row to the bottom one, found by its bottom-left corner.
  SceneStyle style;
  style.titleBlock = false;
  const VectorScene sc = BuildScene(sheet, TestFont(), style, CellMeasure(0.6));
  ASSERT_EQ(sc.boxes.size(), sheet.boxes.size());
  for (size_t i = 0; i < sheet.boxes.size(); ++i) {
    const SheetBox& b = sheet.boxes[i];
    int bottom = b.row + 1;
    while (bottom <= static_cast<int>(sheet.rows.size()) &&
           sheet.rows[static_cast<size_t>(bottom - 1)][static_cast<size_t>(b.column - 1)] != boxch::kBotLeft)
      ++bottom;
    ASSERT_EQ(bottom - b.row + 1, 7) << "box " << i << " at row " << b.row;
    EXPECT_DOUBLE_EQ(sc.boxes[i].h, (bottom - b.row) * sc.cellHeight) << "box " << i;
  }
}

TEST(PageTiling, TilesCoverTheDrawingWithTheOverlap) {
  struct Case {
    double w, h;
    int rows, columns;
  } cases[] = {
      {100, 100, 1, 1},  // smaller than a tile
      {500, 700, 1, 1},  // exactly one tile
      {501, 700, 1, 2},  // a little more: a second column
      {980, 700, 1, 2},  // two tiles less the overlap
      {981, 1381, 3, 3},
  };
  for (const Case& c : cases) {
    // Page 560 x 780: tiles of 500 x 700 with margins 30 and a label band of 20.
    const TilePlan p = PlanTiles(c.w, c.h, 560, 780, 30, 20, 20);
    // 560 less two margins of 30 leaves 500; 780 less both margins and the label band of 20 leaves
    // 700. Further tiles add 480 across and 680 down, so two columns reach 980 and two rows 1380,
    // and one point more needs a third of each.
    EXPECT_DOUBLE_EQ(p.tileWidth, 500);
    EXPECT_DOUBLE_EQ(p.tileHeight, 700);
    EXPECT_EQ(p.rows, c.rows) << c.w << " x " << c.h;
    EXPECT_EQ(p.columns, c.columns) << c.w << " x " << c.h;
    ASSERT_EQ(p.tiles.size(), static_cast<size_t>(c.rows * c.columns));
    const PageTile& last = p.tiles.back();
    EXPECT_GE(last.x + p.tileWidth, c.w);
    EXPECT_GE(last.y + p.tileHeight, c.h);
    if (c.columns > 1) {
      EXPECT_DOUBLE_EQ(p.tiles[1].x, 480) << "neighbours share 20 points";
    }
  }
  const TilePlan p = PlanTiles(2000, 1000, 560, 780, 30, 20, 20);
  // Four columns reach 1940, too little for 2000, so there are five. Tiles are listed row by row,
  // and index 7 is 1 * 5 + 2, the third tile of the second row.
  EXPECT_EQ(TileLabel(p, p.tiles[7]), "row 2, column 3 of 2 x 5");
}

TEST(ChartFontTest, TheDefaultFontHasEveryLetterAndAMissingOneIsRefused) {
  ChartFont font;
  std::string err;
  ASSERT_TRUE(FindChartFont(kChartFontFamily, &font, &err)) << err;
  EXPECT_NEAR(font.advance, 0.602, 0.01);
  EXPECT_NE(font.file, "");
  // The bold face of the family, for bold printing.
  EXPECT_NE(font.boldFile, "");
  EXPECT_NE(font.boldFile, font.file);
  EXPECT_FALSE(FindChartFont("No Such Font Family", &font, &err));
  EXPECT_NE(err.find("\"No Such Font Family\" is not installed"), std::string::npos) << err;
}

}  // namespace

namespace {

// A sheet of one box of width w at the top-left, with its inside rows.
ChartSheet OneBox(int w, const std::vector<std::pair<BoxRowKind, std::string>>& rows) {
  ChartSheet s;
  s.rows.assign(7, std::string(static_cast<size_t>(w), ' '));
  s.rows[0] = BoxTop(w);
  for (int i = 1; i <= 5; ++i) s.rows[static_cast<size_t>(i)] = BoxSide(w);
  s.rows[6] = BoxBottom(w);
  s.width = s.boxWidth = w;
  SheetBox b;
  b.row = b.column = 1;
  b.width = w - 1;
  b.slot = b.generation = 1;
  b.record = 7;
  int line = 1;
  for (const auto& [kind, text] : rows) b.rows.push_back({line++, kind, 3, Utf8ToCp437(text)});
  s.boxes.push_back(b);
  return s;
}

// The box rectangle runs from the centre of the top border's row to the
// centre of the bottom border's, and from side to side, where the strokes are.
TEST(VectorScene, BoxesLieOnTheirBorders) {
  SceneStyle style;
  style.titleBlock = false;
  const VectorScene sc = Scene(OneBox(18, {{BoxRowKind::Name, "ANNA"}}), style);
  ASSERT_EQ(sc.boxes.size(), 1u);
  const SceneBox& b = sc.boxes[0];
  EXPECT_DOUBLE_EQ(b.h, 6 * sc.cellHeight);
  EXPECT_DOUBLE_EQ(b.w, 16 * sc.cellWidth);
  EXPECT_TRUE(HasSegment(sc.lines, b.x, b.y, b.x + b.w, b.y)) << "the top border";
  EXPECT_TRUE(HasSegment(sc.lines, b.x, b.y + b.h, b.x + b.w, b.y + b.h)) << "the bottom border";
  EXPECT_TRUE(HasSegment(sc.lines, b.x, b.y, b.x, b.y + b.h)) << "the left side";
  EXPECT_TRUE(HasSegment(sc.lines, b.x + b.w, b.y, b.x + b.w, b.y + b.h)) << "the right side";
  EXPECT_EQ(b.shown, "ANNA");
  EXPECT_EQ(b.record, 7);
}

// A text wider than its box is condensed down to the lower bound, then cut
// with a mark; every text stays inside, tagged with its record and kind.
TEST(VectorScene, EveryBoxTextStaysInsideItsBox) {
  struct Case {
    std::string text;
    bool condensed, cut;
  } cases[] = {
      {"b. 1935 d. 1980", false, false},
      {"b. BET 1935-1937", true, false},   // one character over
      {"m. Zoë Castellanos-Rivera y Montenegro", false, true},
  };
  SceneStyle style;
  style.titleBlock = false;
  for (const Case& c : cases) {
    const VectorScene sc = Scene(OneBox(18, {{BoxRowKind::Name, "X"}, {BoxRowKind::Date, c.text}}), style);
    const SceneBox& b = sc.boxes[0];
    const TextRun* row = nullptr;
    for (const TextRun& t : sc.texts)
      if (t.kind == TextKind::Date) row = &t;
    ASSERT_NE(row, nullptr) << c.text;
    EXPECT_EQ(row->record, 7);
    EXPECT_GT(row->x, b.x + sc.lineWidth) << c.text;
    EXPECT_LT(row->x + row->width, b.x + b.w - sc.lineWidth) << c.text;
    const double natural = CellMeasure(0.6).Width(row->text, row->size);
    EXPECT_EQ(row->width < natural - 1e-9, c.condensed || c.cut) << c.text;
    EXPECT_GE(row->width, natural * kMinCondense - 1e-9) << c.text;
    EXPECT_EQ(row->text.size() >= 3 && row->text.compare(row->text.size() - 3, 3, kCutMark) == 0, c.cut) << row->text;
  }
}

// The name row of record 7 from a names file: shown as written, under it
// the stored form in --names both (not for a Latin-script name), the
// stored form alone in --names latin; every name inside its box at the
// narrowest, the default and a wide box, made smaller or cut with a mark,
// never condensed.
TEST(VectorScene, NamesAsWrittenFitTheirBoxInEveryMode) {
  struct Case {
    const char* given;
    const char* surname;
    const char* stored;
    NameMode mode;
    const char* shown;   // the written run ("" none)
    bool storedToo;      // the stored form in its own run
  } cases[] = {
      {"משה", "לוי", "Msh Lwy", NameMode::Both, "משה לוי", true},
      {"משה", "לוי", "Msh Lwy", NameMode::Written, "משה לוי", false},
      {"משה", "לוי", "Msh Lwy", NameMode::Latin, "", true},
      {"磊", "张", "Lei Zhang", NameMode::Both, "张磊", true},  // the surname first
      {"Þórður", "Jónsson", "Thórdur Jónsson", NameMode::Both, "Þórður Jónsson", false},
      {"Ștefan", "Mureșan", "Stefan Muresan", NameMode::Both, "Ștefan Mureșan", false},  // Latin Extended-B
      {"Anna", "Berg", "Anna Berg", NameMode::Both, "", true},  // the same: as today
      // Too long for the narrow box even made smaller: cut with the mark.
      {"Γεώργιος Αλέξανδρος", "Παπαδόπουλος-Οικονόμου", "G. A. PAPADOPOULOS-O", NameMode::Written, "", false},
  };
  SceneStyle style;
  style.titleBlock = false;
  for (const Case& c : cases)
    for (int width : {8, 18, 30}) {
      const std::string file = std::string(kWrittenNamesFormat) + " 1\n7\t" + c.given + "\t" + c.surname + "\t\t\t\t\t" +
                               c.stored + "\n";
      const WrittenNames names = ParseWrittenNames(file);
      style.written = &names;
      style.names = c.mode;
      const VectorScene sc = Scene(OneBox(width, {{BoxRowKind::Name, c.stored}}), style);
      const SceneBox& b = sc.boxes[0];
      std::vector<const TextRun*> runs;
      for (const TextRun& t : sc.texts)
        if (t.kind == TextKind::Name) runs.push_back(&t);
      const std::string label = std::string(c.stored) + " at " + std::to_string(width);
      for (const TextRun* t : runs) {
        EXPECT_GT(t->x, b.x + sc.lineWidth) << label;
        EXPECT_LT(t->x + t->width, b.x + b.w - sc.lineWidth) << label;
        if (t->shaped) {
          EXPECT_NEAR(t->width, CellMeasure(0.6).Width(t->text, t->size), 1e-6) << label;
        }
      }
      const bool stored = std::any_of(runs.begin(), runs.end(), [](const TextRun* t) { return !t->shaped; });
      const TextRun* written = nullptr;
      for (const TextRun* t : runs)
        if (t->shaped) written = t;
      if (*c.shown == '\0' && c.mode == NameMode::Written) {
        // A long name: cut with the mark where the narrow box has no room.
        ASSERT_EQ(runs.size(), 1u) << label;
        if (width == 8) {
          EXPECT_NE(runs[0]->text.find(kCutMark), std::string::npos) << runs[0]->text;
        }
        continue;
      }
      EXPECT_EQ(stored, c.storedToo) << label;
      if (*c.shown == '\0') {
        EXPECT_EQ(written, nullptr) << label;
        continue;
      }
      ASSERT_NE(written, nullptr) << label;
      if (width >= 18) {
        EXPECT_EQ(written->text, c.shown) << label;
      }
      EXPECT_EQ(b.written, c.shown) << label;
    }
}

// Names with the characters XML gives a meaning stay text in the SVG and
// in the page: xmllint reads the SVG, and the page holds no raw "<" of a name.
TEST(ChartSvgTest, NamesWithMarkupCharactersAreEscaped) {
  SceneStyle style;
  style.titleBlock = false;
  ChartSheet sheet = OneBox(40, {{BoxRowKind::Name, "Tom \"T\" <O'Neil> & Co"}});
  sheet.boxes[0].name = Utf8ToCp437("Tom \"T\" <O'Neil> & Co");
  const VectorScene sc = Scene(sheet, style);
  const std::string svg = ChartSvg(sc, true), page = ChartPageHtml(sc);
  for (const std::string* doc : {&svg, &page}) {
    EXPECT_EQ(doc->find("<O'Neil>"), std::string::npos);
    EXPECT_EQ(doc->find("\"T\""), std::string::npos);
    EXPECT_NE(doc->find("Tom &quot;T&quot; &lt;O&#39;Neil&gt; &amp; Co"), std::string::npos);
  }
  FixtureDir dir;
  WriteFileBytes(dir.File("x.svg"), svg);
  if (std::system("command -v xmllint >/dev/null 2>&1") == 0) {
    EXPECT_EQ(std::system(("xmllint --noout " + dir.File("x.svg")).c_str()), 0);
  }
}

// The rows a box's texts come from say what each holds, and a spouse row
// which spouse: married once, the marriage date, the spouse and the
// spouse's dates; married more than once, one "m. " row per spouse.
TEST(ChartSheetBoxes, EachRowSaysWhatItHolds) {
  std::string text = kExampleFamilies;
  text.replace(text.find("P 22 F Wife"), 11, "P 22 F Wife | 1927 | 1999");
  text.replace(text.find("M 5 = 21 + 22 :"), 15, "M 5 = 21 + 22 | 5 MAY 1950 :");
  text += "P 27 F Anne\nP 28 F Beth\nM 9 = 23 + 27\nM 10 = 23 + 28\n";
  FixtureFiles f(text);
  Chart chart = ChartFor(ExampleRequest(30, 4));
  SilentProgress progress;
  LoadPrintArray(f.files, chart, progress);
  LayOutPrintArray(chart, progress);
  const ChartSheet sheet = DrawSheet(f.files, chart, progress);
  struct Row {
    int line;
    BoxRowKind kind;
    const char* text;
    int spouse;
  };
  const std::map<int, std::vector<Row>> want = {
      {21, {{1, BoxRowKind::Name, "HUSBAND", 0}, {2, BoxRowKind::Date, "-", 0}, {3, BoxRowKind::Marriage, "m. 5 MAY 1950", 0},
            {4, BoxRowKind::Spouse, "Wife", 22}, {5, BoxRowKind::Date, "1927 - 1999", 0}}},
      {23, {{1, BoxRowKind::Name, "BROTHER", 0}, {2, BoxRowKind::Date, "-", 0}, {3, BoxRowKind::Spouse, "m. Anne", 27},
            {4, BoxRowKind::Spouse, "m. Beth", 28}}},
  };
  for (const auto& [record, rows] : want) {
    const auto box = std::find_if(sheet.boxes.begin(), sheet.boxes.end(), [&](const SheetBox& b) { return b.record == record; });
    ASSERT_NE(box, sheet.boxes.end()) << record;
    ASSERT_EQ(box->rows.size(), rows.size()) << record;
    for (size_t i = 0; i < rows.size(); ++i) {
      EXPECT_EQ(box->rows[i].line, rows[i].line) << record;
      EXPECT_EQ(box->rows[i].kind, rows[i].kind) << record << ", line " << rows[i].line;
      EXPECT_EQ(box->rows[i].text, rows[i].text) << record << ", line " << rows[i].line;
      EXPECT_EQ(box->rows[i].spouse, rows[i].spouse) << record << ", line " << rows[i].line;
    }
  }
}

// A box of nobody (the empty box of an unknown grandparent) is drawn but is
// no box a page can find or show a person for.
TEST(ChartSvgTest, OnlyBoxesOfAPersonAreListed) {
  SceneStyle style;
  style.titleBlock = false;
  for (int record : {7, 0}) {
    ChartSheet sheet = OneBox(18, {{BoxRowKind::Name, record ? "ANNA" : ""}});
    sheet.boxes[0].record = record;
    const std::string svg = ChartSvg(Scene(sheet, style), true);
    EXPECT_NE(svg.find("<path class=\"lines\""), std::string::npos);
    EXPECT_EQ(svg.find("class=\"box\"") != std::string::npos, record > 0) << record;
    EXPECT_EQ(svg.find("data-record=\"0\""), std::string::npos) << record;
  }
}

}  // namespace
