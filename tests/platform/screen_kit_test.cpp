/*
 * Checks packed screen images and the effects that put pages on the console. Small hand-built
 * images pin down the format and its refusals, and the encoder is then checked by round trips and
 * against the stored images. Decoded stored images are compared with the expected texts, positions
 * and colours. The painting, reveal, roll-in and save tests draw on a console with a scripted
 * backend, whose clock adds up the requested pauses so that timing can be compared exactly.
 */
#include "platform/screen_kit.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/cp437.h"
#include "platform/scripted_backend.h"

namespace {

// The image in a heap block of exactly its size, so that a read past its
// end shows under AddressSanitizer.
struct ExactBytes {
  std::vector<char> bytes;
  explicit ExactBytes(const std::string& s) : bytes(s.begin(), s.end()) {}
  // The view points into this object's own bytes, so the object must outlive it; the tests keep it
  // in a named variable for that reason.
  std::string_view view() const { return {bytes.data(), bytes.size()}; }
};

// Takes numbers rather than a literal, so zero bytes are kept and values above 127 can be written
// plainly.
std::string Bytes(std::initializer_list<int> v) {
  std::string s;
  for (int b : v) s += static_cast<char>(b);
  return s;
}

// Header of a 4 x 1 image at row 2, column 3.
std::string Header4x1() { return Bytes({2, 3, 4, 1, 0}); }
// An attribute plane of four 7s (method 0).
std::string Attr7x4() { return Bytes({0, 4, 0, 7, 7, 7, 7}); }

std::string Repeat(const std::string& s, int n) {
  std::string out;
  for (int i = 0; i < n; ++i) out += s;
  return out;
}

std::string PlaneText(const std::vector<uint8_t>& p) { return std::string(p.begin(), p.end()); }

// One row of a decoded image as UTF-8 text.
std::string ImageRow(const DecodedImage& img, int row) {
  std::string s;
  // Rows count from 1 and c from 0; each character is converted on its own, so the result can be
  // longer in bytes than the image is wide.
  for (int c = 0; c < img.width; ++c) s += Utf8(Cp437ToUnicode(img.chars[(row - 1) * img.width + c]));
  return s;
}

uint8_t ImageAttr(const DecodedImage& img, int row, int col) {
  // Row and column both count from 1: row 3, column 50 of an 80-column image is index 2 * 80 + 49
  // = 209.
  return img.attrs[(row - 1) * img.width + (col - 1)];
}

DecodedImage Decode(std::string_view image) {
  DecodedImage img;
  std::string err;
  // A failed expectation does not stop the test: the decoder's message is reported and the image
  // is returned as it stands.
  EXPECT_TRUE(DecodeScreenImage(image, &img, &err)) << err;
  return img;
}

}  // namespace

TEST(ScreenImageDecode, EveryMethodAndCountsOfZero) {
  struct Case {
    const char* what;
    // A plane is a method byte, a two-byte length with the low byte first, and that many bytes of
    // data.
    std::string charPlane;
    std::string want;
  };
  // Each plane must yield exactly 4 cells. In method 1 a byte of 128 or more is a run of that byte
  // less 128, with its count next: 'a', 128 + 'b', 3 gives "abbb". Method 2 data opens with an
  // escape word. If its high byte is 0, the low byte alone starts a run of count and value, so
  // 0xFF, 3, 0xFE gives three 0xFE. Otherwise both bytes must appear in order, and the low byte by
  // itself is an ordinary character.
  const Case cases[] = {
      {"method 0 stores the plane", Bytes({0, 4, 0, 'a', 200, 0, 'd'}), Bytes({'a', 200, 0, 'd'})},
      {"method 1 literal and run", Bytes({1, 3, 0, 'a', 128 + 'b', 3}), "abbb"},
      {"method 1 run of count 0 is nothing", Bytes({1, 6, 0, 128 + 'x', 0, 'a', 'b', 'c', 'd'}), "abcd"},
      {"method 2 escape byte", Bytes({2, 6, 0, 0xFF, 0, 'a', 0xFF, 3, 0xFE}), "a\xFE\xFE\xFE"},
      {"method 2 run of count 0 is nothing", Bytes({2, 9, 0, 0xFF, 0, 0xFF, 0, 'z', 'a', 'b', 'c', 'd'}),
       "abcd"},
      {"method 5 behaves as method 2", Bytes({5, 5, 0, 0, 0, 0, 4, 219}), "\xDB\xDB\xDB\xDB"},
      {"escape word: run is both bytes, count, value",
       Bytes({3, 8, 0, 0xAB, 0xCD, 0xAB, 0xCD, 2, 'q', 'x', 0xAB}), "qqx\xAB"},
      {"escape word: the low byte alone is a literal", Bytes({2, 6, 0, 0xAB, 0xCD, 0xAB, 'a', 'b', 'c'}),
       "\xAB" "abc"},
      {"escape word: run of count 0", Bytes({2, 10, 0, 0x01, 0x02, 0x01, 0x02, 0, 'z', 'a', 'b', 'c', 'd'}),
       "abcd"},
  };
  for (const Case& c : cases) {
    ExactBytes image(Header4x1() + c.charPlane + Attr7x4());
    DecodedImage img;
    std::string err;
    // Stops the test on a failure, because the checks below read the decoded planes.
    ASSERT_TRUE(DecodeScreenImage(image.view(), &img, &err)) << c.what << ": " << err;
    EXPECT_EQ(PlaneText(img.chars), c.want) << c.what;
    // Four 7s here also show that the second plane was found right after the first, by the first
    // one's length.
    EXPECT_EQ(PlaneText(img.attrs), std::string(4, '\x07')) << c.what;
    EXPECT_EQ(img.row, 2);
    EXPECT_EQ(img.col, 3);
  }
}

TEST(ScreenImageDecode, DamagedImagesAreRefused) {
  struct Case {
    const char* what;
    // The complete image this time, header included, so that the cuts can fall anywhere.
    std::string image;
  };
  // A run must end inside its own plane: in the method 1 case the run byte is the plane's last,
  // and the attribute plane behind it must not supply the count. The amount has to fit as well.
  // Three characters are too few for 4 cells, a run of 200 is too many, and a width of 81 exceeds
  // the 80 columns.
  const Case cases[] = {
      {"header cut short", Bytes({1, 1, 4})},
      {"length beyond the end", Header4x1() + Bytes({0, 9, 0, 'a', 'b', 'c', 'd'})},
      {"method 1 run without its count", Header4x1() + Bytes({1, 4, 0, 'a', 'b', 'c', 128 + 'd'}) + Attr7x4()},
      {"method 2 run cut short", Header4x1() + Bytes({2, 6, 0, 0, 0, 'a', 'b', 0, 2}) + Attr7x4()},
      {"escape word run cut short", Header4x1() + Bytes({2, 6, 0, 1, 2, 'a', 'b', 1, 2}) + Attr7x4()},
      {"method 2 without escape word", Header4x1() + Bytes({2, 1, 0, 0}) + Attr7x4()},
      {"too little data", Header4x1() + Bytes({0, 3, 0, 'a', 'b', 'c'}) + Attr7x4()},
      {"too much data", Header4x1() + Bytes({1, 2, 0, 128 + 'a', 200}) + Attr7x4()},
      {"attribute plane missing", Header4x1() + Bytes({0, 4, 0, 'a', 'b', 'c', 'd'})},
      {"larger than the screen", Bytes({1, 1, 81, 25, 0})},
  };
  for (const Case& c : cases) {
    ExactBytes image(c.image);
    DecodedImage img;
    std::string err;
    EXPECT_FALSE(DecodeScreenImage(image.view(), &img, &err)) << c.what;
    // A refusal must come with a reason as well as a false result.
    EXPECT_FALSE(err.empty()) << c.what;
  }
}

TEST(ScreenImageDecode, EveryCutOfAStoredImageIsRefused) {
  for (std::string_view stored : {TitleImage(), ExplanationImage(), OptionScreen1Image(), OptionScreen2Image()}) {
    // n stops one short of the full size, so each length tried, from 0 up, lacks at least the last
    // byte.
    for (size_t n = 0; n < stored.size(); ++n) {
      ExactBytes cut{std::string(stored.substr(0, n))};
      // Both output pointers may be null when only the verdict is wanted.
      EXPECT_FALSE(DecodeScreenImage(cut.view(), nullptr, nullptr)) << "cut at " << n;
    }
  }
}

TEST(ScreenImageEncode, PlanesRoundTripThroughEveryMethod) {
  std::vector<uint8_t> plane;
  // Fills 80 x 25 cells with awkward data. The 700 spaces exceed what a one-byte count can hold,
  // so they need at least three runs, such as 255 + 255 + 190. The zeros that follow are the value
  // the stored images use as their escape byte. Values stay below 128, because method 1 uses the
  // higher ones to mark runs.
  for (int i = 0; i < 2000; ++i) plane.push_back(static_cast<uint8_t>(i < 700 ? 32 : (i % 7 == 0 ? 0 : i % 97)));
  for (int method : {0, 1, 2}) {
    DecodedImage img{1, 1, 80, 25, plane, std::vector<uint8_t>(2000, 7)};
    // The method under test codes the characters; the last argument keeps the attributes at method
    // 1 throughout.
    std::string coded = EncodeScreenImage(img, method, 1);
    DecodedImage back = Decode(coded);
    EXPECT_EQ(back.chars, plane) << "method " << method;
    EXPECT_EQ(back.attrs, img.attrs) << "method " << method;
  }
}

TEST(StoredImages, UseTheirPlaneMethodsAndMatchThisEncoder) {
  struct Case {
    const char* name;
    std::string_view image;
    int charMethod;
  };
  const Case cases[] = {{"title", TitleImage(), 2},
                        {"explanation", ExplanationImage(), 1},
                        {"options 1", OptionScreen1Image(), 2},
                        {"options 2", OptionScreen2Image(), 2}};
  for (const Case& c : cases) {
    DecodedImage img = Decode(c.image);
    EXPECT_EQ(img.row, 1) << c.name;
    EXPECT_EQ(img.col, 1) << c.name;
    EXPECT_EQ(img.width, 80) << c.name;
    EXPECT_EQ(img.height, 25) << c.name;
    ASSERT_GT(c.image.size(), 8u);
    // The header takes bytes 0 to 4, so the character plane's method is byte 5.
    EXPECT_EQ(static_cast<uint8_t>(c.image[5]), c.charMethod) << c.name;
    if (c.charMethod == 2) {
      // Bytes 6 and 7 hold the plane's length, which puts the escape word at 8 and 9.
      EXPECT_EQ(c.image[8], 0) << c.name << ": escape word low byte";
      EXPECT_EQ(c.image[9], 0) << c.name << ": escape word high byte";
    }
    // The generator and the program's encoder agree byte for byte, which
    // also shows the attribute plane is coded with method 1.
    EXPECT_EQ(EncodeScreenImage(img, c.charMethod, 1), std::string(c.image)) << c.name;
  }
}

TEST(StoredImages, TitleHasTheBoxAndTextsInWhiteOnBlack) {
  DecodedImage img = Decode(TitleImage());
  const std::string blank(80, ' ');
  for (int r = 1; r <= 25; ++r) {
    std::string row = ImageRow(img, r);
    // Rows 9 to 12 hold the box, and the default case demands blanks elsewhere, so a stray
    // character on another row fails too.
    switch (r) {
      case 9:
        // 29 blanks, a corner, 18 lines, a corner and 31 blanks make 80 columns, with the box in
        // columns 30 to 49.
        EXPECT_EQ(row, std::string(29, ' ') + "┌" + Repeat("─", 18) + "┐" + std::string(31, ' '));
        break;
      case 10:
        EXPECT_EQ(row, std::string(29, ' ') + "│     Kinloom      │" + std::string(31, ' '));
        break;
      case 11:
        EXPECT_EQ(row, std::string(29, ' ') + "│   Version 4.5C   │" + std::string(31, ' '));
        break;
      case 12:
        EXPECT_EQ(row, std::string(29, ' ') + "└" + Repeat("─", 18) + "┘" + std::string(31, ' '));
        break;
      default:
        EXPECT_EQ(row, blank) << "row " << r;
    }
  }
  // Row 11, column 34 is index 10 * 80 + 33 = 833.
  EXPECT_EQ(img.chars[(11 - 1) * 80 + 33], 'V');  // "Version" starts in column 34
  for (uint8_t a : img.attrs) ASSERT_EQ(a, 7);
}

TEST(StoredImages, TextsStandAtTheirRowsAndColumns) {
  struct Case {
    // The getter itself is stored, and the loop calls it when the case runs.
    std::string_view (*image)();
    int row, col;
    const char* text;
  };
  const Case cases[] = {
      {ExplanationImage, 1, 28, "Creating new options file"},
      {ExplanationImage, 13, 1, "in the B: drive, then below type  B:  and push enter."},
      {ExplanationImage, 20, 1, "For example:       C:\\KL\\"},
      {ExplanationImage, 23, 25, "Data Path is:"},
      {OptionScreen1Image, 1, 20, "Options - Screen 1"},
      {OptionScreen1Image, 3, 1, "Form Color . . . . . . . . . . ."},
      {OptionScreen1Image, 3, 48, "0=████    8=████"},
      {OptionScreen1Image, 10, 48, "7=████   15=████"},
      {OptionScreen1Image, 14, 1, "Use √ field? (0=No 1=Yes)  . . ."},
      {OptionScreen1Image, 17, 1, "Push Enter if 1 char (0=No 1=Yes)"},
      {OptionScreen1Image, 20, 63, "Example:  B:"},
      {OptionScreen1Image, 24, 2, "Push F1 if OK  - or use TAB & SHIFT TAB to move to field to change"},
      {OptionScreen2Image, 1, 12, "Printer Options - Screen 2"},
      {OptionScreen2Image, 3, 1, "ASCII code for vertical  (IBM=179)        │"},
      {OptionScreen2Image, 5, 43, "└        in the Tree routine."},
      {OptionScreen2Image, 7, 43, "┬"},
      {OptionScreen2Image, 9, 48, "You can also use RARUDAVE"},
      {OptionScreen2Image, 12, 1, "Compress print . . . . . . . CHR$ (   ) (   ) (   ) (   ) (   ) (   ) (   )"},
      {OptionScreen2Image, 15, 1, "Bold print off . . . . . . . CHR$ (   ) (   ) (   ) (   ) (   ) (   ) (   )"},
      {OptionScreen2Image, 20, 41, "<--- 0=CRLF  1=LFCR  2=CR  3=LF"},
      {OptionScreen2Image, 25, 2, "Push F1 if OK  - or use TAB & SHIFT TAB to move to field to change"},
  };
  for (const Case& c : cases) {
    DecodedImage img = Decode(c.image());
    // The expected text is UTF-8, where a line character takes several bytes. In code page 437 it
    // takes one, so the size of want is a number of columns.
    std::string want = Utf8ToCp437(c.text);
    // Takes the rest of the row from the given column. It is then cut to the length of the
    // expected text and turned back to UTF-8, which keeps a failure message readable.
    std::string got(img.chars.begin() + (c.row - 1) * 80 + (c.col - 1), img.chars.begin() + c.row * 80);
    EXPECT_EQ(Cp437ToUtf8(got.substr(0, want.size())), c.text) << "row " << c.row << " col " << c.col;
  }
  // The check mark is code page 437 character 251.
  EXPECT_EQ(Decode(OptionScreen1Image()).chars[(14 - 1) * 80 + 4], 251);
}

TEST(StoredImages, OptionScreen1ColourSamples) {
  DecodedImage img = Decode(OptionScreen1Image());
  // Rows 3 to 10 show two samples each: colour n in columns 50 to 53 and colour n + 8 in columns
  // 60 to 63. Row 5, for instance, has colours 2 and 10.
  for (int n = 0; n < 8; ++n) {
    int row = 3 + n;
    for (int c = 50; c <= 53; ++c) {
      EXPECT_EQ(img.chars[(row - 1) * 80 + c - 1], 219);
      EXPECT_EQ(ImageAttr(img, row, c), n) << "row " << row << " col " << c;
    }
    for (int c = 60; c <= 63; ++c) {
      EXPECT_EQ(img.chars[(row - 1) * 80 + c - 1], 219);
      EXPECT_EQ(ImageAttr(img, row, c), n + 8) << "row " << row << " col " << c;
    }
    // Column 48 holds the first label's digit and column 59 the second label's equals sign; both
    // keep the normal attribute, so only the blocks are coloured.
    EXPECT_EQ(ImageAttr(img, row, 48), 7);
    EXPECT_EQ(ImageAttr(img, row, 59), 7);
  }
  // Everything else is white on black.
  int coloured = 0;
  for (uint8_t a : img.attrs) coloured += a != 7;
  // 16 samples of 4 cells less the 4 of colour 7 leaves 60.
  EXPECT_EQ(coloured, 16 * 4 - 4);  // colour 7's own blocks are attribute 7 as well
}

TEST(StoredImages, OptionScreen2BracketsAreCyan) {
  DecodedImage img = Decode(OptionScreen2Image());
  for (int row = 1; row <= 25; ++row) {
    for (int col = 1; col <= 80; ++col) {
      // Seven pairs stand 6 columns apart: opening brackets at 35, 41 and so on to 71, closing
      // ones at 39, 45 and so on to 75. Column 45 is a closing one, since 45 - 39 is a multiple of
      // 6 and 45 - 35 is not.
      bool bracket = row >= 12 && row <= 15 && col >= 35 && col <= 75 && ((col - 35) % 6 == 0 || (col - 39) % 6 == 0);
      if (bracket) {
        EXPECT_EQ(img.chars[(row - 1) * 80 + col - 1], (col - 35) % 6 == 0 ? '(' : ')');
      }
      // Checks each cell of the screen, so cyan spilling onto the blanks between the brackets
      // fails as well.
      EXPECT_EQ(ImageAttr(img, row, col), bracket ? 3 : 7) << "row " << row << " col " << col;
    }
  }
}

TEST(PaintScreenImage, DefaultPositionIsTheImagesOwn) {
  TestConsole t;
  ScreenKit kit;
  // Marks the last cell beforehand, so that the blank painted over it can be told from a cell that
  // was left alone.
  ConCell(t.con, 0, 25, 80) = Cell{'x', 0x1E};
  // Row 0 and column 0 ask for the position in the image's header.
  PaintScreenImage(t.con, kit, OptionScreen1Image(), 0, 0);
  // Offset 19 is column 20, and the title is 18 characters long.
  EXPECT_EQ(ScreenRow(t.con, 1).substr(19, 18), "Options - Screen 1");
  EXPECT_EQ(ConCell(t.con, 0, 25, 80), (Cell{' ', 7}));  // full screen: blanks overwrite
  EXPECT_EQ(ConCell(t.con, 0, 3, 50), (Cell{219, 0}));
}

TEST(PaintScreenImage, AtAPositionAndIntoEachKindOfTarget) {
  // A 4 x 1 image "abcd" painted at row 5, column 10.
  std::string image = Header4x1() + Bytes({0, 4, 0, 'a', 'b', 'c', 'd'}) + Bytes({0, 4, 0, 1, 2, 3, 4});
  TestConsole t;
  ScreenKit kit;
  PaintScreenImage(t.con, kit, image, 5, 10);
  EXPECT_EQ(ScreenRow(t.con, 5).substr(9, 4), "abcd");
  EXPECT_EQ(ConCell(t.con, 0, 5, 13), (Cell{'d', 4}));

  PaintScreenImage(t.con, kit, image, 0, 0);  // its default: row 2, column 3
  EXPECT_EQ(ScreenRow(t.con, 2).substr(2, 4), "abcd");

  PageBuffer buffer;
  SetPaintTarget(kit, &buffer);
  // Row 25, column 80 is cell 24 * 80 + 79 = 1999, so 'b' lands in cell 2000. The buffer must have
  // room beyond the visible 2000 cells for this.
  PaintScreenImage(t.con, kit, image, 25, 80);  // runs on past the last cell
  // A buffer cell holds the character in its low byte and the attribute in the next one: 97 + 256
  // = 353 here.
  EXPECT_EQ(buffer.cells[1999], 'a' | (1 << 8));
  EXPECT_EQ(buffer.cells[2000], 'b' | (2 << 8));
  EXPECT_EQ(ScreenRow(t.con, 25), std::string(80, ' '));

  // Painting on page 2 must leave the visible page alone, which the two checks below compare.
  SetPaintTargetPage(kit, 2);
  PaintScreenImage(t.con, kit, image, 1, 1);
  EXPECT_EQ(ConRowText(t.con, 2, 1).substr(0, 4), "abcd");
  EXPECT_EQ(ScreenRow(t.con, 1), std::string(80, ' '));

  SetPaintTarget(kit, nullptr);
  // Dropping one byte leaves 3 attributes where the plane's length says 4. The whole image is
  // refused, so not even its intact characters appear.
  std::string damaged = image.substr(0, image.size() - 1);
  PaintScreenImage(t.con, kit, damaged, 1, 1);  // paints nothing
  EXPECT_EQ(ScreenRow(t.con, 1), std::string(80, ' '));
}

TEST(RevealFromCentre, RectanglesFor80x25) {
  std::vector<RevealRect> want;
  // A rectangle is top row, left column, height and width. It grows by one row above and below and
  // by 4 columns on either side: k = 1 gives 11, 36, 4, 10. The tenth still spans only rows 3 to
  // 22 and columns 4 to 77, so a last one covers the full screen.
  for (int k = 0; k < 10; ++k) want.push_back({12 - k, 40 - 4 * k, 2 + 2 * k, 2 + 8 * k});
  want.push_back({1, 1, 25, 80});
  EXPECT_EQ(RevealRectangles(25, 80), want);
  EXPECT_EQ(want[1], (RevealRect{11, 36, 4, 10}));
  EXPECT_EQ(want[9], (RevealRect{3, 4, 20, 74}));
}

TEST(RevealFromCentre, CopiesNonEmptyCellsWithElevenPauses) {
  TestConsole t;
  // Fills row 1 so that a source cell which is empty can be seen to leave the screen's own
  // character in place.
  for (int c = 1; c <= 80; ++c) ConCell(t.con, 0, 1, c) = Cell{'o', 0x17};
  PageBuffer source;
  source.cells[0] = 'A' | (0x1F << 8);                      // row 1, column 1
  // This cell lies in the first rectangle, while the two corner cells are reached only by the
  // last, full-screen one.
  source.cells[12 * 80 + 40] = 'M' | (0x07 << 8);           // row 13, column 41
  source.cells[24 * 80 + 79] = 219 | (0x04 << 8);           // row 25, column 80
  RevealFromCentre(t.con, source, 240);
  EXPECT_EQ(ConCell(t.con, 0, 1, 1), (Cell{'A', 0x1F}));
  EXPECT_EQ(ConCell(t.con, 0, 1, 2), (Cell{'o', 0x17}));    // empty source cell: unchanged
  EXPECT_EQ(ConCell(t.con, 0, 13, 41), (Cell{'M', 0x07}));
  EXPECT_EQ(ConCell(t.con, 0, 25, 80), (Cell{219, 0x04}));
  // 40 x 240 turns a step at 1000 turns a millisecond: 9.6 ms, with the
  // parts of a millisecond carried on.
  EXPECT_EQ(t.backend.clockMs, 11 * 9600 / 1000);
}

// The reveal and the roll-in are paced by one figure: a reveal step (40 x 240
// turns) lasts 1.2 times a roll row (8 x 1000 turns).
TEST(RevealFromCentre, StepLastsOnePointTwoRollRows) {
  TestConsole reveal, roll;
  RevealFromCentre(reveal.con, PageBuffer{}, 240);
  RollPageIn(roll.con, Page(kRows * kCols, Cell{}), MachineSpeed());
  // Divides by the number of pauses in each effect: 105 / 11 is about 9.55 and 200 / 25 is 8, a
  // ratio of about 1.193. The tolerance of 0.01 allows for the lost part of a millisecond.
  const double step = reveal.backend.clockMs / 11.0, row = roll.backend.clockMs / 25.0;
  EXPECT_NEAR(step / row, 1.2, 0.01);
}

TEST(RevealFromCentre, EmptySourceLeavesTheScreen) {
  TestConsole t;
  ConPrintAt(t.con, 12, 30, "unchanged");
  std::string before = ScreenText(t.con);
  RevealFromCentre(t.con, PageBuffer{}, 240);
  EXPECT_EQ(ScreenText(t.con), before);
}

namespace {
// Records the first two screen rows at every pause of a paced effect.
struct RecordingBackend : ScriptedBackend {
  // Pause reads through this pointer, so it must be set before the first paced effect runs.
  const Console* con = nullptr;
  std::vector<std::pair<std::string, std::string>> rows;
  void Pause(int ms) override {
    // The base call keeps the scripted clock running, which the test reads at the end.
    ScriptedBackend::Pause(ms);
    rows.push_back({ConRowText(*con, con->visualPage, 1), ConRowText(*con, con->visualPage, 2)});
  }
};
}  // namespace

TEST(RollPageIn, ScreenMovesDownWhileTheSourceComesInLastRowFirst) {
  RecordingBackend backend;
  Console con;
  ConInit(con, &backend);
  backend.con = &con;
  for (int r = 1; r <= 25; ++r) ConPrintAt(con, r, 1, "old " + std::to_string(r));
  Page source(kRows * kCols, Cell{});
  for (int r = 1; r <= 25; ++r) {
    std::string text = "new " + std::to_string(r);
    // Only the text cells are set; the rest of each row keeps the default cell, and the final page
    // comparison covers those too.
    for (size_t i = 0; i < text.size(); ++i) source[(r - 1) * kCols + i] = Cell{static_cast<uint8_t>(text[i]), 0x1E};
  }
  RollPageIn(con, source, MachineSpeed());
  // One record per row rolled in; the test stops here if there are fewer, because the records are
  // indexed below.
  ASSERT_EQ(backend.rows.size(), 25u);
  EXPECT_EQ(backend.rows[0].first.substr(0, 6), "new 25");
  // The blank after the 1 tells row 1 from rows 10 to 19.
  EXPECT_EQ(backend.rows[0].second.substr(0, 6), "old 1 ");
  // The second step puts source row 24 on top and moves row 25 down to the second line, so the
  // page arrives in its final order.
  EXPECT_EQ(backend.rows[1].first.substr(0, 6), "new 24");
  EXPECT_EQ(backend.rows[1].second.substr(0, 6), "new 25");
  EXPECT_EQ(con.pages[0], source);
  EXPECT_EQ(backend.clockMs, 25 * 8);
}

TEST(SaveScreen, RestoresWhatWasSaved) {
  TestConsole t;
  // Foreground 14 on background 1 makes the attribute 1 * 16 + 14 = 0x1E, which is checked in the
  // buffer below.
  ConColor(t.con, 14, 1);
  ConPrintAt(t.con, 1, 1, "saved text");
  ConPrintAt(t.con, 25, 70, "bottom row");
  std::vector<uint8_t> buffer;
  // 4000 bytes are 2000 cells of two bytes each, the character first and then its attribute.
  SaveScreen(t.con, buffer, 4000);
  ASSERT_EQ(buffer.size(), 4000u);
  EXPECT_EQ(buffer[0], 's');
  EXPECT_EQ(buffer[1], 0x1E);
  // Keeps a copy of the page, since the screen is cleared before the restore.
  Page saved = t.con.pages[0];
  ConCls(t.con);
  RestoreScreen(t.con, buffer, 4000);
  EXPECT_EQ(t.con.pages[0], saved);

  // A shorter count restores only the first cells.
  ConCls(t.con);
  // The count is in bytes: 8 bytes restore 4 cells, giving "save" with the cleared blanks behind
  // it.
  RestoreScreen(t.con, buffer, 8);
  EXPECT_EQ(ScreenRow(t.con, 1).substr(0, 6), "save  ");
}

TEST(StoredImages, GeneratedDataMatchesTheLayouts) {
  // The layouts are checked by a Python script, so a machine without python3 skips this test
  // instead of failing it.
  if (std::system("python3 --version > /dev/null 2>&1") != 0) GTEST_SKIP() << "no python3";
  // The single quotes keep a source folder with spaces in its path as one argument.
  std::string cmd = std::string("python3 '") + VOVOZ4_SOURCE_DIR + "/tools/encode_images.py' --check";
  EXPECT_EQ(std::system(cmd.c_str()), 0) << "run tools/encode_images.py after changing platform/images/*";
}
