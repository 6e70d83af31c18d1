#include "screens/sideways_print.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "output/sideways_font.h"
#include "platform/out_stream.h"
#include "platform/scripted_backend.h"
#include "screens/sideways_rig.h"
#include "tools/test_fixture.h"

namespace {

std::string Bytes(std::initializer_list<int> v) {
  std::string s;
  for (int b : v) s += static_cast<char>(b);
  return s;
}

TEST(SidewaysGlyphs, IndexTableAndFontAgree) {
  EXPECT_EQ(GlyphIndex(0, 'L'), 0);
  EXPECT_EQ(GlyphIndex(31, 'L'), 0);
  EXPECT_EQ(GlyphIndex('A', 'L'), 'A' - 32);
  EXPECT_EQ(GlyphIndex(168, 'K'), 136);
  EXPECT_EQ(GlyphIndex(169, 'L'), 0);
  EXPECT_EQ(GlyphIndex(255, 'L'), 0);
  // Every letter glyph is listed under its own code, in order.
  for (int k = 0; k < kFirstLineGlyph; ++k) EXPECT_EQ(kLetterGlyphs[k].code, k + 32);
  // Every line and shadow glyph is what GlyphIndex picks for its image
  // code (at its density, or at both).
  for (const LineGlyph& g : kLineGlyphs) {
    if (g.density != 'K') {
      EXPECT_EQ(GlyphIndex(g.code, 'L'), g.index) << g.code;
    }
    if (g.density != 'L') {
      EXPECT_EQ(GlyphIndex(g.code, 'K'), g.index) << g.code;
    }
    EXPECT_EQ(&GlyphValues(g.index), &g.values);
  }
  // Spot checks against the table: the vertical line and the letter A.
  EXPECT_EQ(GlyphValues(GlyphIndex(179, 'L')), Glyph({8, 8, 8, 8, 8, 8, 8, 8, 8, 8, 8}));
  EXPECT_EQ(GlyphValues(GlyphIndex('A', 'L')),
            Glyph({0x00, 0x00, 0x11, 0x11, 0x11, 0x1F, 0x11, 0x11, 0x11, 0x0A, 0x04}));
}

// ----- Set-up questions -----

struct SetUpCase {
  const char* shadow;
  const char* width;
  int deepest;
  const char* height;  // nullptr: the question must not be asked
  bool shadows;
  int mode;
  bool tall;
};

TEST(SidewaysSetUp, AnswersChooseShadowsWidthAndHeight) {
  const SetUpCase cases[] = {
      {"", "1", 4, nullptr, true, 1, false},
      {"n", "2", 5, nullptr, false, 2, false},
      {"N", "3", 6, nullptr, false, 3, false},
      {"y", "0", 4, nullptr, true, 1, false},
      {"no", "4", 4, nullptr, true, 1, false},  // only "N" itself turns them off
      {"Y", "x", 4, nullptr, true, 1, false},
      {"", "", 4, nullptr, true, 1, false},
      {"", "2.4", 4, nullptr, true, 2, false},
      {"", "2.5", 4, nullptr, true, 2, false},   // halves to even
      {"", "2.51", 4, nullptr, true, 3, false},
      {"", "3.5", 4, nullptr, true, 1, false},   // 4
      {"", "  +3", 4, nullptr, true, 3, false},
      {"", "3 ", 4, nullptr, true, 3, false},
      {"", "-2", 4, nullptr, true, 1, false},
      {"", "1", 3, "1", true, 1, true},
      {"", "1", 3, "2", true, 1, false},
      {"", "1", 2, "", true, 1, false},
      {"", "1", 3, "0.6", true, 1, true},
  };
  for (const SetUpCase& c : cases) {
    SCOPED_TRACE(std::string("shadow '") + c.shadow + "' width '" + c.width + "' deepest " +
                 std::to_string(c.deepest));
    SidewaysRig rig(18, 10 * c.deepest - 3, 0);
    rig.chart.deepest = c.deepest;
    rig.t.backend.Type(std::string(c.shadow) + "{Enter}" + c.width + "{Enter}");
    if (c.height) rig.t.backend.Type(std::string(c.height) + "{Enter}");
    SetUpSideways(*rig.p.con, rig.chart, rig.out);
    EXPECT_TRUE(rig.t.backend.script.empty());
    EXPECT_EQ(rig.out.plan.sideways.shadows, c.shadows);
    EXPECT_EQ(rig.out.plan.sideways.mode, c.mode);
    EXPECT_EQ(rig.out.plan.sideways.tall, c.tall);
    EXPECT_TRUE(rig.out.plan.sideways.ready);
    bool asked = ScreenText(rig.t.con).find(" 1 = tall letters   2 = short letters ") != std::string::npos;
    EXPECT_EQ(asked, c.height != nullptr);
  }
}

TEST(SidewaysSetUp, ScreenShowsThePromptsInOrder) {
  SidewaysRig rig(18, 29, 0);
  rig.chart.deepest = 3;
  rig.t.con.row = 5;
  rig.t.backend.Type("n{Enter}2{Enter}1{Enter}");
  SetUpSideways(*rig.p.con, rig.chart, rig.out);
  // The shadow question overwrites "One moment . . ." on the same row.
  auto startsRow = [&](int row, const std::string& text) { return ScreenRow(rig.t.con, row).substr(0, text.size()) == text; };
  EXPECT_TRUE(startsRow(5, " Do you want shadow boxes?  Y or n n          "));
  EXPECT_TRUE(startsRow(6, std::string(80, ' ')));
  EXPECT_TRUE(startsRow(7, " 1 = regular width letters   2 = compressed width   3 = VERY compressed  2 "));
  EXPECT_TRUE(startsRow(8, std::string(80, ' ')));
  EXPECT_TRUE(startsRow(9, " 1 = tall letters   2 = short letters 1 "));
  EXPECT_EQ(rig.out.plan.sideways.margin, "  ");  // 31 - 29
}

TEST(SidewaysSetUp, MarginFromLetterHeightAndLastUsedRow) {
  EXPECT_EQ(SidewaysMargin(false, 57), "     ");
  EXPECT_EQ(SidewaysMargin(true, 29), "  ");
  EXPECT_EQ(SidewaysMargin(false, 59), "   ");
  EXPECT_EQ(SidewaysMargin(true, 31), "");
  EXPECT_EQ(SidewaysMargin(true, 57), "");
}

// ----- The printer stream -----

TEST(SidewaysPrint, ShortLettersLastRow57) {
  SidewaysRig rig(18, 57, 18);
  rig.out.plan.sideways = {false, 1, false, SidewaysMargin(false, 57), true};
  std::string s = rig.Print();
  // n = 14 x 57 = 798 = 3 x 256 + 30.
  std::string line = "     " + Bytes({27, 'L', 30, 3}) + std::string(798, '\0') + Bytes({27, '3', 18, 13, 10});
  std::string expected = Bytes({27, '3', 18});
  for (int x = 1; x <= 18; ++x) expected += line;
  expected += Bytes({27, '2', 13});
  EXPECT_EQ(s, expected);
  EXPECT_NE(ScreenText(rig.t.con).find("Printing.      Push Esc to cancel printing "), std::string::npos);
  EXPECT_NE(ScreenText(rig.t.con).find(" 18 of 18 "), std::string::npos);
}

TEST(SidewaysPrint, ThreeGenerationsTallLetters) {
  SidewaysRig rig(12, 29, 24);
  rig.out.plan.sideways = {false, 1, true, SidewaysMargin(true, 29), true};
  rig.p.opt.num[opt::CRLF] = 1;  // LF CR
  std::string s = rig.Print();
  // n = 14 x 29 = 406 = 256 + 150.
  std::string head = Bytes({27, '3', 18}) + "  " + Bytes({27, 'K', 150, 1});
  ASSERT_GE(s.size(), head.size());
  EXPECT_EQ(s.substr(0, head.size()), head);
  size_t lineLen = 2 + 4 + 406 + 3 + 2;
  EXPECT_EQ(s.size(), 3 + 24 * lineLen + 3);
  EXPECT_EQ(s.substr(3 + lineLen - 5, 5), Bytes({27, '3', 18, 10, 13}));
}

TEST(SidewaysPrint, ModeOneSpacingRepeatsLineGlyphsOnly) {
  SidewaysRig rig(8, 4, 8);
  rig.out.plan.sideways = {false, 1, false, "", true};
  // Column 1 from row 4 (sent first) to row 1: a vertical line, a letter,
  // a horizontal line and the shadow corner 244.
  rig.Put(4, 1, 179);
  rig.Put(3, 1, 'E');
  rig.Put(2, 1, 196);
  rig.Put(1, 1, 244);
  std::string s = rig.Print();
  std::string expected = Bytes({27, '3', 18, 27, 'L', 56, 0});
  expected += std::string(11, 8) + std::string(3, 8);
  expected += Bytes({0, 0, 0x1F, 0x10, 0x10, 0x10, 0x1E, 0x10, 0x10, 0x10, 0x1F, 0, 0, 0});
  expected += Bytes({0, 0, 0, 0, 0, 0xFF, 0, 0, 0, 0, 0, 0, 0, 0});
  expected += Bytes({0, 0, 0, 0, 0, 0, 0, 0, 0, 0x0F, 0x08, 8, 8, 8});
  expected += Bytes({27, '3', 18, 13, 10});
  EXPECT_EQ(s.substr(0, expected.size()), expected);
}

TEST(SidewaysPrint, ControlByteValuesInGraphicsReachThePortUnchanged) {
  SidewaysRig rig(8, 1, 8);
  rig.out.plan.sideways = {false, 1, false, "", true};
  rig.Put(1, 1, '&');  // 0D
  rig.Put(1, 2, '"');  // 0A
  rig.Put(1, 3, 145);  // 1A
  rig.Put(1, 4, 'W');  // 1B
  std::string s = rig.Print();
  for (int x = 0; x < 4; ++x) {
    const Glyph& g = GlyphValues(GlyphIndex(static_cast<unsigned char>(rig.chart.img.row[1][x]), 'L'));
    std::string glyph(g.begin(), g.end());
    size_t at = 3 + x * (4 + 14 + 5) + 4;
    EXPECT_EQ(s.substr(at, 11), glyph) << "column " << x + 1;
  }
  EXPECT_NE(s.find('\x1A'), std::string::npos);
}

// Splits a mode 2/3 stream into its passes: every pass is the bytes after
// a graphics header up to the following ESC "3" n CR LF.
struct Pass {
  std::string data;
  int spacing;
};
std::vector<Pass> Passes(const std::string& s, size_t headerLen, size_t dataLen) {
  std::vector<Pass> passes;
  size_t i = 3;  // after the opening ESC "3" Grfsp
  while (i + headerLen + dataLen + 5 <= s.size()) {
    Pass pass{s.substr(i + headerLen, dataLen), static_cast<unsigned char>(s[i + headerLen + dataLen + 2])};
    passes.push_back(pass);
    i += headerLen + dataLen + 5;
  }
  EXPECT_EQ(s.substr(i), Bytes({27, '2', 13}));
  return passes;
}

TEST(SidewaysPrint, CompressedModesPrintPairsInTwoPasses) {
  struct Case {
    int mode, grfsp, pairSpacing;
  } cases[] = {{2, 18, 22}, {3, 18, 17}, {3, 0, 0}, {2, 255, 255}};
  for (const Case& c : cases) {
    SCOPED_TRACE("mode " + std::to_string(c.mode) + " Grfsp " + std::to_string(c.grfsp));
    SidewaysRig rig(18, 1, 540);  // 30 boxes of 18
    rig.p.opt.num[opt::Grfsp] = static_cast<int16_t>(c.grfsp);
    rig.out.plan.sideways = {false, c.mode, false, SidewaysMargin(false, 1), true};
    std::string s = rig.Print();
    EXPECT_EQ(s.substr(0, 3), Bytes({27, '3', static_cast<char>(c.grfsp)}));
    std::vector<Pass> passes = Passes(s, 61 + 4, 14);
    ASSERT_EQ(passes.size(), 540u);  // 270 pairs of two passes
    for (size_t k = 0; k < passes.size(); ++k) EXPECT_EQ(passes[k].spacing, k % 2 ? c.pairSpacing : 1);
    // Only odd columns start a print line; the count reaches 540.
    EXPECT_NE(ScreenText(rig.t.con).find(" 540 of 540 "), std::string::npos);
  }
}

// Combined bytes, worked out by hand from the font table.
//
// Mode 2, 217 (v: 00 00 00 00 00 F8 08 08 08 08 08) with A (u: 00 00 11 11
// 11 1F 11 11 11 0A 04). Pass A takes bits 7,5,3,1: v gives 128,64,32,16,
// u gives 8,4,2,1.
//   v F8 = 1111 1000: bits 7,5,3 -> 224; v 08: bit 3 -> 32.
//   u 11 = 0001 0001: none; u 1F: bits 3,1 -> 2+1 = 3; u 0A = 0000 1010:
//   bits 3,1 -> 3; u 04: none.
//   bytes: 0 0 0 0 0 227 32 32 32 35 32; only v is a line glyph: padding
//   P1 = v's part of the 11th byte = 32.
// Pass B takes bits 6,4,2,0:
//   v F8: bits 6,4 -> 128+64 = 192; v 08: none.
//   u 11: bits 4,0 -> 4+1 = 5; u 1F: bits 4,2,0 -> 4+2+1 = 7; u 0A: none;
//   u 04: bit 2 -> 2.
//   bytes: 0 0 5 5 5 199 5 5 5 0 2; padding P1 = 0.
// Mode 3, T (v: 00 00 04 04 04 04 04 04 04 04 1F) with 179 (u: all 08),
// u weights 16,8,4,2.
//   Pass A: v 04: none; v 1F: bits 3,1 -> 32+16 = 48. u 08: bit 3 -> 4.
//   bytes: 4 x 10, then 52; only u is a line glyph: padding P2 + H = 4 + 0.
//   Pass B: v 04: bit 2 -> 32; v 1F: bits 4,2,0 -> 64+32+16 = 112; u 08: none.
//   bytes: 0 0 32 x 8 112; padding 0.
// Mode 3, 196 with 196: value 6 is FF in both. Pass A: v 240; u 16+8+4+2,
// but v's bit 1 and u's bit 7 share a pin, so u adds 14: 254. Pass B the
// same with v's bit 0 and u's bit 6: 254. Both line glyphs, 11th values 00:
// padding 0.
// Mode 2, 179 with 196: pass A v 08 -> 32 everywhere, u FF at value 6 -> 15:
// 32 x 5, 47, 32 x 5; padding P1 + P2 = 32 + 0. Pass B: v none, u 15 at
// value 6; padding 0.
TEST(SidewaysPrint, CombinedAndPaddingBytesByHand) {
  struct Case {
    int c1, c2, mode;
    std::vector<int> a;
    int padA;
    std::vector<int> b;
    int padB;
  } cases[] = {
      {217, 'A', 2, {0, 0, 0, 0, 0, 227, 32, 32, 32, 35, 32}, 32, {0, 0, 5, 5, 5, 199, 5, 5, 5, 0, 2}, 0},
      {'T', 179, 3, {4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 52}, 4, {0, 0, 32, 32, 32, 32, 32, 32, 32, 32, 112}, 0},
      {196, 196, 3, {0, 0, 0, 0, 0, 254, 0, 0, 0, 0, 0}, 0, {0, 0, 0, 0, 0, 254, 0, 0, 0, 0, 0}, 0},
      {179, 196, 2, {32, 32, 32, 32, 32, 47, 32, 32, 32, 32, 32}, 32, {0, 0, 0, 0, 0, 15, 0, 0, 0, 0, 0}, 0},
      {'A', 'T', 2, {}, 0, {}, 0},  // two letters: padding 0 (bytes not checked)
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.c1) + " with " + std::to_string(c.c2) + " mode " + std::to_string(c.mode));
    SidewaysRig rig(8, 1, 8);
    rig.out.plan.sideways = {false, c.mode, false, "", true};
    rig.Put(1, 1, c.c1);
    rig.Put(1, 2, c.c2);
    std::vector<Pass> passes = Passes(rig.Print(), 4, 14);
    ASSERT_EQ(passes.size(), 8u);
    auto expect = [](const std::vector<int>& v, int pad) {
      std::string s;
      for (int b : v) s += static_cast<char>(b);
      return s + std::string(3, static_cast<char>(pad));
    };
    if (!c.a.empty()) {
      EXPECT_EQ(passes[0].data, expect(c.a, c.padA));
      EXPECT_EQ(passes[1].data, expect(c.b, c.padB));
    } else {
      EXPECT_EQ(passes[0].data.substr(11), std::string(3, '\0'));
      EXPECT_EQ(passes[1].data.substr(11), std::string(3, '\0'));
    }
    // The blank pairs that follow print nothing.
    EXPECT_EQ(passes[2].data, std::string(14, '\0'));
  }
}

// The held weight H of the padding rule (mode 3, the 11th values of a letter
// and a line glyph sharing a pin) never arises with this font: no line
// glyph has bit 7 or bit 6 in its 11th value.
TEST(SidewaysPrint, NoLineGlyphEndsOnTheSharedPins) {
  for (const LineGlyph& g : kLineGlyphs) EXPECT_EQ(g.values[10] & 0xC0, 0) << g.index;
}

TEST(SidewaysPrint, EscBeforeAPrintLineInterrupts) {
  SidewaysRig rig(8, 2, 16);
  rig.p.destination = Destination::Printer;
  rig.out.plan.sideways = {false, 1, false, "", true};
  // Another key is dropped before column 1; Esc comes before column 2.
  rig.t.backend.Type("{x!}{Esc!}");
  EXPECT_THROW(WriteChartToChannel(*rig.p.con, rig.p, rig.p, rig.files, rig.chart, rig.out, rig.progress), ChartEnded);
  std::string s = rig.Written();
  std::string line = Bytes({27, 'L', 28, 0}) + std::string(28, '\0') + Bytes({27, '3', 18, 13, 10});
  ASSERT_GE(s.size(), 3 + line.size());
  EXPECT_EQ(s.substr(0, 3 + line.size()), Bytes({27, '3', 18}) + line);
  EXPECT_EQ(s.find(Bytes({27, 'L'}), 3 + line.size()), std::string::npos);
  EXPECT_NE(s.find("- PRINTOUT INTERRUPTED -"), std::string::npos);
}

// ----- Shadows -----

TEST(SidewaysShadows, PrepareShadowsWritesTheShadowCodes) {
  ChartImage img;
  img.lastUsedRow = 29;
  const int w = 12, c = 13;  // box column 2
  DrawBox(img, 1, c, w, true);
  img.row[8][c + w / 2 - 2] = static_cast<char>(179);  // stem down from the box
  DrawBox(img, 21, c, w, true);
  img.row[28][c + w / 2 - 2] = static_cast<char>(179);  // below the last box: r is not < 29 - 10
  ChartImage before = img;
  PrepareShadows(img, c, w);
  auto at = [&](const ChartImage& i, int r, int x) { return static_cast<unsigned char>(i.row[r][x - 1]); };
  for (int r : {1, 21}) {
    SCOPED_TRACE("box at row " + std::to_string(r));
    EXPECT_EQ(at(img, r + 6, c), 244);
    EXPECT_EQ(at(img, r + 6, c + 1), 248);
    for (int x = c + 2; x <= c + w - 3; ++x) {
      int want = (r == 1 && x == c + w / 2 - 1) ? 250 : 245;
      EXPECT_EQ(at(img, r + 6, x), want) << "column " << x;
    }
    EXPECT_EQ(at(img, r + 6, c + w - 2), 243);
    EXPECT_EQ(at(img, r + 6, c + w - 1), ' ');
    for (int rr = r + 1; rr <= r + 5; ++rr) {
      EXPECT_EQ(at(img, rr, c + w - 2), 246);
      EXPECT_EQ(at(img, rr, c), 179);
    }
    EXPECT_EQ(img.row[r], before.row[r]);  // the top border stays
  }
  // Nothing else changed: the rows between the boxes, the other columns.
  for (int r = 8; r <= 20; ++r) EXPECT_EQ(img.row[r], before.row[r]) << r;
  EXPECT_EQ(img.row[28], before.row[28]);
  // A column without a box corner (or a second run) changes nothing more.
  ChartImage again = img;
  PrepareShadows(img, c, w);
  PrepareShadows(img, 1, w);
  for (int r = 0; r < kImageRows; ++r) EXPECT_EQ(img.row[r], again.row[r]);
}

TEST(SidewaysShadows, ShadowsArePrintedForEveryBoxColumnAndTheImageStays) {
  SidewaysRig rig(12, 7, 24);
  rig.out.plan.sideways = {true, 1, false, SidewaysMargin(false, 7), true};
  DrawBox(rig.chart.img, 1, 1, 12, true);
  DrawBox(rig.chart.img, 1, 13, 12, true);
  const ChartImage before = rig.chart.img;
  const std::string s = rig.Print();
  // Print line of column x: margin (55), header (4), rows 7..1 of 14 bytes,
  // ESC "3" n CR LF; the stream opens with ESC "3" n.
  auto glyphAt = [&](int x, int r) { return s.substr(3 + (x - 1) * 162 + 59 + (7 - r) * 14, 11); };
  auto glyphOf = [](int code) {
    const Glyph& g = GlyphValues(GlyphIndex(code, 'L'));
    return std::string(g.begin(), g.end());
  };
  EXPECT_EQ(glyphAt(1, 7), glyphOf(244));
  EXPECT_EQ(glyphAt(13, 7), glyphOf(244));
  EXPECT_EQ(glyphAt(23, 3), glyphOf(246));
  // The writer shadows its own copy: the chart image is as drawn.
  for (int r = 0; r < kImageRows; ++r) EXPECT_EQ(rig.chart.img.row[r], before.row[r]) << r;
}

}  // namespace
