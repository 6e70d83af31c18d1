#include "tools/preview.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>

#include "platform/out_stream.h"
#include "platform/scripted_backend.h"
#include "screens/program.h"
#include "screens/sideways_print.h"
#include "tools/test_fixture.h"

namespace {

std::string Bytes(std::initializer_list<int> v) {
  std::string s;
  for (int b : v) s += static_cast<char>(b);
  return s;
}

// ----- The stream interpreter on hand-written bytes -----

TEST(PreviewStream, BitImagesPinsAndLineSpacing) {
  std::string s = Bytes({27, '3', 18, 27, 'L', 2, 0, 0x80, 0x01, 13, 10, 27, 'L', 1, 0, 0x80, 13, 10});
  s += Bytes({27, '2', 27, 'K', 2, 0, 0xFF, 0x40, 13, 10});
  s += Bytes({32, 32, 27, 'L', 1, 0, 0x80});
  PreviewResult r = RenderPrinterStream(s);
  ASSERT_EQ(r.pages.size(), 1u);
  const PreviewPage& p = r.pages[0];
  EXPECT_EQ(p.width, 960);  // 8 inches at 120 columns per inch
  // Bit 7 on the top pin, bit 0 seven pins (21/216 inch) lower.
  EXPECT_TRUE(p.At(0, 0));
  EXPECT_TRUE(p.At(1, 21));
  EXPECT_FALSE(p.At(1, 0));
  // ESC "3" 18: the next line 18/216 inch lower.
  EXPECT_TRUE(p.At(0, 18));
  // ESC "2" (36/216) after the second line: third line at 36; ESC "K"
  // columns are 1/60 inch apart, every second grid column.
  for (int pin = 0; pin < 8; ++pin) EXPECT_TRUE(p.At(0, 36 + 3 * pin)) << pin;
  EXPECT_TRUE(p.At(2, 39));
  EXPECT_FALSE(p.At(1, 39));
  // Two blanks of 1/10 inch before the last line.
  EXPECT_TRUE(p.At(24, 72));
  EXPECT_FALSE(p.At(23, 72));
  long dots = 0;
  for (bool d : p.dots) dots += d;
  EXPECT_EQ(dots, 2 + 1 + 8 + 1 + 1);
  EXPECT_EQ(r.bitImageColumns, 2 + 1 + 2 + 1);
  EXPECT_EQ(SkippedSummary(r), "nothing");
}

TEST(PreviewStream, FormFeedsSkippedBytesAndLineEnds) {
  std::string s = Bytes({27, '@', 15}) + "ab" + Bytes({27, 'L', 1, 0, 0x80, 12});
  s += Bytes({27, '!', 8, 27, '*', 0, 2, 0, 0xFF, 0xFF, 27, 'L', 1, 0, 0x01, 12, 12});
  s += Bytes({27, 'L', 5, 0, 0x80});  // truncated
  PreviewResult r = RenderPrinterStream(s);
  ASSERT_EQ(r.pages.size(), 3u);
  EXPECT_EQ(r.emptyPages, 1);
  // Text still takes its place on the line: "ab" moves the head 2/10 inch.
  EXPECT_TRUE(r.pages[0].At(24, 0));
  // The data of ESC "*" is stepped over, not drawn.
  EXPECT_TRUE(r.pages[1].At(0, 21));
  EXPECT_FALSE(r.pages[1].At(0, 0));
  EXPECT_TRUE(r.pages[2].At(0, 0));
  EXPECT_EQ(r.skipped["ESC \"@\""], 1);
  EXPECT_EQ(r.skipped["ESC \"!\""], 1);
  EXPECT_EQ(r.skipped["ESC \"*\""], 1);
  EXPECT_EQ(r.skipped["control byte 15"], 1);
  EXPECT_EQ(r.skipped["text characters"], 2);
  EXPECT_EQ(r.skipped["truncated bit image"], 1);

  // A carriage return alone only returns the head, unless the printer's
  // auto line feed is on.
  std::string cr = Bytes({27, '3', 18, 27, 'L', 1, 0, 0x80, 13, 27, 'L', 1, 0, 0x80});
  EXPECT_FALSE(RenderPrinterStream(cr).pages[0].At(0, 18));
  PreviewOptions autoLf;
  autoLf.autoLineFeed = true;
  EXPECT_TRUE(RenderPrinterStream(cr, autoLf).pages[0].At(0, 18));
  // LF CR line ends feed once.
  std::string lfcr = Bytes({27, '3', 18, 27, 'L', 1, 0, 0x80, 10, 13, 27, 'L', 1, 0, 0x80});
  EXPECT_TRUE(RenderPrinterStream(lfcr).pages[0].At(0, 18));
}

TEST(PreviewStream, PageFileNames) {
  EXPECT_EQ(PreviewPageName("page.png", 0, 1), "page.png");
  EXPECT_EQ(PreviewPageName("page.png", 0, 3), "page-1.png");
  EXPECT_EQ(PreviewPageName("out/page.png", 2, 3), "out/page-3.png");
  EXPECT_EQ(PreviewPageName("a.b/page", 1, 2), "a.b/page-2");
}

// ----- Sideways printouts through the preview -----

// A program on a scripted console printing sideways into a fresh file.
struct PrintRig {
  TestConsole t;
  Program p;
  Chart chart;
  OutputState out;
  FixtureDir dir;
  std::string path = dir.File("chart.prn");

  PrintRig(int boxWidth, int lastUsedRow, int sectionWidth, bool shadows = false, int mode = 1) {
    InitProgram(p, t.con);
    p.opt.num[opt::Grfsp] = 18;
    p.lineEnd = "\r\n";
    chart.req.boxWidth = boxWidth;
    chart.img.lastUsedRow = lastUsedRow;
    chart.img.sectionWidth = sectionWidth;
    out.plan.sideways = {shadows, mode, false, SidewaysMargin(false, lastUsedRow), true};
  }
  void Put(int r, int x, int code) { chart.img.row[r][x - 1] = static_cast<char>(code); }
  void Text(int r, int x, const std::string& s) {
    for (size_t i = 0; i < s.size(); ++i) Put(r, x + static_cast<int>(i), static_cast<unsigned char>(s[i]));
  }
  std::string Stream() {
    std::string err;
    EXPECT_TRUE(OpenAppend(p.out, path, &err)) << err;
    PrintSideways(p, chart, out);
    Close(p.out);
    return ReadFileBytes(path);
  }
  PreviewPage Render() {
    PreviewResult r = RenderPrinterStream(Stream());
    EXPECT_EQ(SkippedSummary(r), "nothing");
    EXPECT_EQ(r.pages.size(), 1u);
    return r.pages.empty() ? PreviewPage{} : r.pages[0];
  }
  // Paper geometry of mode 1 with short letters: the print line of chart
  // column x starts 18/216 inch below the one before; image row r occupies
  // 14 dot columns after the margin, the last used row first.
  int LineTop(int x) const { return 18 * (x - 1); }
  int RowStart(int r) const {
    return 12 * static_cast<int>(out.plan.sideways.margin.size()) + 14 * (chart.img.lastUsedRow - r);
  }
};

void DrawBox(PrintRig& rig, int r, int c, int w) {
  rig.Put(r, c, 218);
  for (int x = c + 1; x <= c + w - 3; ++x) rig.Put(r, x, 196);
  rig.Put(r, c + w - 2, 191);
  for (int rr = r + 1; rr <= r + 5; ++rr) rig.Put(rr, c, 179), rig.Put(rr, c + w - 2, 179);
  rig.Put(r + 6, c, 192);
  for (int x = c + 1; x <= c + w - 3; ++x) rig.Put(r + 6, x, 196);
  rig.Put(r + 6, c + w - 2, 217);
}

TEST(PreviewSideways, VerticalLineIsUnbrokenAlongThePrintLine) {
  PrintRig rig(8, 5, 8);
  for (int r = 1; r <= 5; ++r) rig.Put(r, 1, 179);
  PreviewPage page = rig.Render();
  // The stroke is bit 3: the fifth pin, 12/216 inch below the line's top.
  int y = rig.LineTop(1) + 12;
  int from = rig.RowStart(5), to = rig.RowStart(1) + 13;
  EXPECT_EQ(from, 57 * 12);
  for (int x = from; x <= to; ++x) EXPECT_TRUE(page.At(x, y)) << "gap at dot column " << x - from;
  EXPECT_FALSE(page.At(from - 1, y));
  EXPECT_FALSE(page.At(to + 1, y));
  // The print line carries nothing else, the next one nothing at all.
  for (int yy = 0; yy < 18 * 8 + 24; ++yy)
    for (int x = 0; x < page.width; ++x) {
      if (yy != y) {
        ASSERT_FALSE(page.At(x, yy)) << x << "," << yy;
      }
    }
}

TEST(PreviewSideways, LettersInConsecutiveRowsHaveThreeEmptyColumnsBetween) {
  PrintRig rig(8, 2, 8);
  rig.Put(2, 1, 'E');  // top row ends with 1F: its last dot column is set
  rig.Put(1, 1, 'g');  // a descender: its first dot column is set
  PreviewPage page = rig.Render();
  auto columnInked = [&](int x) {
    for (int y = rig.LineTop(1); y < rig.LineTop(1) + 24; ++y)
      if (page.At(x, y)) return true;
    return false;
  };
  int eLast = rig.RowStart(2) + 10, gFirst = rig.RowStart(1);
  EXPECT_TRUE(columnInked(eLast));
  EXPECT_TRUE(columnInked(gFirst));
  EXPECT_EQ(gFirst - eLast - 1, 3);
  for (int x = eLast + 1; x < gFirst; ++x) EXPECT_FALSE(columnInked(x)) << x;
}

TEST(PreviewSideways, ShadowFallsBelowAndRightOfTheBox) {
  const int w = 12;
  auto render = [&](bool shadows) {
    PrintRig rig(w, 7, w, shadows);
    DrawBox(rig, 1, 1, w);
    rig.Text(3, 3, "ADAM");
    return rig.Render();
  };
  PreviewPage plain = render(false), shadow = render(true);
  PrintRig geo(w, 7, w);
  // Turned back to the chart: paper down is chart right, paper left is
  // chart down. The box outline in the plain printout:
  int leftLine = geo.LineTop(1) + 12, rightLine = geo.LineTop(w - 1) + 12;
  int bottomLine = geo.RowStart(7) + 5, topLine = geo.RowStart(1) + 5;
  ASSERT_TRUE(plain.At(bottomLine, leftLine + 9));
  ASSERT_TRUE(plain.At(topLine, leftLine + 9));
  ASSERT_TRUE(plain.At(bottomLine + 20, rightLine));

  int right = 0, below = 0;
  for (int y = 0; y < shadow.height; ++y) {
    for (int x = 0; x < shadow.width; ++x) {
      if (!shadow.At(x, y) || plain.At(x, y)) continue;
      EXPECT_GE(y, leftLine) << "shadow left of the box";
      EXPECT_LE(x, topLine) << "shadow above the box";
      if (y > rightLine) ++right;
      if (x < bottomLine) {
        ++below;
        EXPECT_GT(y, leftLine + 3) << "the shadow under the box is offset to the right";
      }
    }
  }
  EXPECT_GT(right, 20);
  EXPECT_GT(below, 20);
}

// A small chart of three boxes with names, a join line and a stem, printed
// with shadows in each letter width and written as PNG; with
// VOVOZ4_PREVIEW_DIR set the streams and pictures are kept there for a look.
TEST(PreviewSideways, SampleChartToPng) {
  struct Variant {
    const char* name;
    int mode;
    bool tall;
  } variants[] = {{"sample_mode1", 1, false}, {"sample_mode2", 2, false}, {"sample_mode3_tall", 3, true}};
  for (const Variant& v : variants) {
    SCOPED_TRACE(v.name);
    const int w = 18;
    PrintRig rig(w, 17, 3 * w, true, v.mode);
    rig.out.plan.sideways.tall = v.tall;
    rig.out.plan.sideways.margin = SidewaysMargin(v.tall, 17);
    auto box = [&](int r, int col, const std::string& name, const std::string& dates, bool stemUp) {
      int c = (col - 1) * w + 1, centre = col * w - w / 2;
      DrawBox(rig, r, c, w);
      rig.Put(r, centre, stemUp ? 193 : 196);
      if (r == 1) rig.Put(r + 6, centre, 194);
      rig.Text(r + 1, c + 1, name);
      rig.Text(r + 2, c + 1, dates);
    };
    box(1, 1, "SMITH John", "1820 d. 1890", false);
    box(1, 3, "JONES Mary", "1825 d. 1901", false);
    box(11, 2, "SMITH William", "1850 d. 1930", true);
    // Row 8: the couple's join line, dropping at the child's centre.
    rig.Put(8, 9, 192);
    for (int x = 10; x < 45; ++x) rig.Put(8, x, 196);
    rig.Put(8, 27, 194);
    rig.Put(8, 45, 217);
    rig.Put(9, 27, 179);
    rig.Put(10, 27, 179);
    std::string stream = rig.Stream();
    PreviewResult r = RenderPrinterStream(stream);
    ASSERT_EQ(r.pages.size(), 1u);
    const char* keep = std::getenv("VOVOZ4_PREVIEW_DIR");
    std::string base = (keep ? std::string(keep) : rig.dir.path) + "/" + v.name;
    std::ofstream(base + ".prn", std::ios::binary) << stream;
    std::string png = base + ".png", err;
#ifdef VOVOZ4_HAVE_PNG
    ASSERT_TRUE(WritePreviewPng(r.pages[0], png, &err)) << err;
    std::string bytes = ReadFileBytes(png);
    ASSERT_GT(bytes.size(), 24u);
    EXPECT_EQ(bytes.substr(0, 8), "\x89PNG\r\n\x1a\n");
    auto be32 = [&](size_t at) {
      return (static_cast<unsigned char>(bytes[at]) << 24) | (static_cast<unsigned char>(bytes[at + 1]) << 16) |
             (static_cast<unsigned char>(bytes[at + 2]) << 8) | static_cast<unsigned char>(bytes[at + 3]);
    };
    // 216 pixels per inch: an 8-inch page is 1729 pixels wide.
    EXPECT_EQ(be32(16), (r.pages[0].width - 1) * 9 / 5 + 3);
    EXPECT_EQ(be32(20), static_cast<unsigned>(r.pages[0].height + 2));
#else
    EXPECT_FALSE(WritePreviewPng(r.pages[0], png, &err));
#endif
  }
}

}  // namespace
