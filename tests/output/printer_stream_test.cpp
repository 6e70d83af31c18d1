#include "output/printer_stream.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <random>

#include "platform/out_stream.h"
#include "platform/write_faults.h"
#include "platform/scripted_backend.h"
#include "screens/sideways_print.h"
#include "screens/sideways_rig.h"
#include "output/page_render.h"
#include "tools/test_fixture.h"

namespace {

std::string Bytes(std::initializer_list<int> v) {
  std::string s;
  for (int b : v) s += static_cast<char>(b);
  return s;
}

// A page's dots seen at 120 columns per inch (the ESC "L" density), the
// head's left edge at column 0.
struct PreviewPage {
  PrintedPage page;
  int width = 0, height = 0;
  PreviewPage() = default;
  explicit PreviewPage(const PrintedPage& p) : page(p), width(p.dotCols / 2 + 1), height(p.dotRows) {}
  bool At(int x, int y) const { return page.Dot(2 * x, y); }
};

long DotsOf(const PrintedPage& p) {
  long n = 0;
  for (bool d : p.dots) n += d;
  return n;
}

// ----- The Epson bit images -----

TEST(PrinterStream, BitImagesPinsAndLineSpacing) {
  std::string s = Bytes({27, '3', 18, 27, 'L', 2, 0, 0x80, 0x01, 13, 10, 27, 'L', 1, 0, 0x80, 13, 10});
  s += Bytes({27, '2', 27, 'K', 2, 0, 0xFF, 0x40, 13, 10});
  s += Bytes({32, 32, 27, 'L', 1, 0, 0x80});
  StreamSummary sum;
  std::vector<PrintedPage> pages = PrintedPages(s, {}, &sum);
  ASSERT_EQ(pages.size(), 1u);
  PreviewPage p(pages[0]);
  EXPECT_EQ(pages[0].width, 8.5);
  EXPECT_EQ(pages[0].length, 11);
  // Bit 7 on the top pin, bit 0 seven pins (21/216 inch) lower.
  EXPECT_TRUE(p.At(0, 0));
  EXPECT_TRUE(p.At(1, 21));
  EXPECT_FALSE(p.At(1, 0));
  // ESC "3" 18: the next line 18/216 inch lower.
  EXPECT_TRUE(p.At(0, 18));
  // ESC "2" (36/216) after the second line: third line at 36; ESC "K"
  // columns are 1/60 inch apart, every second column at 120 per inch.
  for (int pin = 0; pin < 8; ++pin) EXPECT_TRUE(p.At(0, 36 + 3 * pin)) << pin;
  EXPECT_TRUE(p.At(2, 39));
  EXPECT_FALSE(p.At(1, 39));
  // Two blanks of 1/10 inch before the last line.
  EXPECT_TRUE(p.At(24, 72));
  EXPECT_FALSE(p.At(23, 72));
  EXPECT_EQ(DotsOf(pages[0]), 2 + 1 + 8 + 1 + 1);
  EXPECT_EQ(pages[0].dotCount, DotsOf(pages[0]));
  EXPECT_EQ(sum.bitImageColumns, 2 + 1 + 2 + 1);
  EXPECT_EQ(SkippedSummary(sum), "nothing skipped");
}

// ESC "Z" (240 dots per inch, the finest density) and ESC "A" n (n/72
// inch line spacing, bit 7 ignored): read wrongly, the dots fall on other
// columns and the lines at other heights.
TEST(PrinterStream, QuadrupleDensityImagesAndSeventySecondsSpacing) {
  std::string s = Bytes({27, 'Z', 3, 0, 0x80, 0x80, 0x80, 'X', 13});
  s += Bytes({27, 'A', 12, 10, 27, 'Z', 2, 0, 0x80, 0x00, 27, 'A', 0x80 | 6, 10, 'Y'});
  StreamSummary sum;
  std::vector<PrintedPage> pages = PrintedPages(s, {}, &sum);
  ASSERT_EQ(pages.size(), 1u);
  const PrintedPage& p = pages[0];
  // Three adjacent columns 1/240 inch apart, then the letter right after.
  EXPECT_TRUE(p.Dot(0, 0) && p.Dot(1, 0) && p.Dot(2, 0));
  EXPECT_FALSE(p.Dot(3, 0));
  ASSERT_EQ(p.text.size(), 2u);
  EXPECT_NEAR(p.text[0].x, 0.25 + 3.0 / 240, 1e-9);
  // ESC "A" 12: the next line 12/72 inch (36 dot rows) lower; ESC "A" 0x86:
  // 6/72 inch more.
  EXPECT_TRUE(p.Dot(0, 36));
  EXPECT_FALSE(p.Dot(1, 36));
  EXPECT_NEAR(p.text[1].y, 12.0 / 72 + 6.0 / 72, 1e-9);
  EXPECT_NEAR(p.text[1].height, 6.0 / 72, 1e-9);
  EXPECT_EQ(sum.bitImageColumns, 5);
  EXPECT_EQ(SkippedSummary(sum), "nothing skipped");
}

// The Epson commands this printer does not follow are stepped over with
// exactly their parameters: what follows prints.
TEST(PrinterStream, UnfollowedEpsonCommandsTakeTheirParameters) {
  struct Case {
    const char* commands;
    size_t params;
  } cases[] = {{":", 3}, {"$\\ef?", 2}, {"-SUxkpsaIRwqtr%/ijNQ", 1}, {"<", 0}};
  for (const Case& c : cases)
    for (const char* cmd = c.commands; *cmd; ++cmd) {
      SCOPED_TRACE(std::string(1, *cmd));
      StreamSummary sum;
      const std::vector<PrintedPage> pages = PrintedPages(Bytes({27, *cmd}) + std::string(c.params, 'p') + "X", {}, &sum);
      ASSERT_EQ(pages.size(), 1u);
      ASSERT_EQ(pages[0].text.size(), 1u);
      EXPECT_EQ(pages[0].text[0].text, "X");
      EXPECT_EQ(sum.skipped[std::string("ESC \"") + *cmd + "\""], 1);
      EXPECT_EQ(sum.skippedBytes, static_cast<long>(2 + c.params));
    }
}

// Every 8-pin bit-image command at its density: six columns, then a letter
// right after them.
TEST(PrinterStream, EveryBitImageDensity) {
  struct Case {
    std::string command;
    int dpi;
  } cases[] = {
      {Bytes({27, 'K'}), 60},         {Bytes({27, 'L'}), 120},        {Bytes({27, 'Y'}), 120},
      {Bytes({27, 'Z'}), 240},        {Bytes({27, '*', 0}), 60},      {Bytes({27, '*', 1}), 120},
      {Bytes({27, '*', 2}), 120},     {Bytes({27, '*', 3}), 240},     {Bytes({27, '*', 4}), 80},
      {Bytes({27, '*', 5}), 72},      {Bytes({27, '*', 6}), 90},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.dpi);
    StreamSummary sum;
    const std::vector<PrintedPage> pages = PrintedPages(c.command + Bytes({6, 0, 1, 1, 1, 1, 1, 1, 'X'}), {}, &sum);
    ASSERT_EQ(pages.size(), 1u);
    ASSERT_EQ(pages[0].text.size(), 1u);
    EXPECT_NEAR(pages[0].text[0].x, 0.25 + 6.0 / c.dpi, 1e-9);
    EXPECT_EQ(sum.bitImageColumns, 6);
    EXPECT_EQ(SkippedSummary(sum), "nothing skipped");
  }
}

// A stream read a few bytes at a time gives the pages and counts of the
// whole stream at once: commands, images and skipped data that straddle
// the reads, and a sink that stops it, read no further than needed.
TEST(PrinterStream, AStreamIsReadAsItIsPrinted) {
  std::string s = Bytes({27, '3', 18});
  for (int k = 0; k < 40; ++k) s += Bytes({27, 'L', 4, 0, 0xFF, 0x81, 0x81, 0xFF, 'a', 27, 'B', 8, 16, 0, 13, 10});
  s += "\f" + Bytes({27, '&', 'l', '1', 'O'}) + "landscape" + Bytes({27, '*', 'b', '3', 'W', 1, 2, 3}) + "\f";
  StreamSummary whole;
  const std::vector<PrintedPage> want = PrintedPages(s, {}, &whole);
  for (size_t step : {size_t{1}, size_t{3}, size_t{7}}) {
    std::vector<PrintedPage> got;
    StreamSummary sum = InterpretPrinterStream(MemorySource(s, step), {}, [&](const PrintedPage& p) {
      got.push_back(p);
      return true;
    });
    ASSERT_EQ(got.size(), want.size()) << step;
    for (size_t k = 0; k < got.size(); ++k) {
      EXPECT_EQ(got[k].dots, want[k].dots) << step;
      ASSERT_EQ(got[k].text.size(), want[k].text.size()) << step;
      for (size_t t = 0; t < got[k].text.size(); ++t) EXPECT_EQ(got[k].text[t].text, want[k].text[t].text);
    }
    EXPECT_EQ(sum.bytes, static_cast<long long>(s.size()));
    EXPECT_EQ(SkippedSummary(sum), SkippedSummary(whole)) << step;
  }
}

TEST(PrinterStream, FormFeedsSkippedBytesAndLineEnds) {
  std::string s = Bytes({27, '@', 15}) + "ab" + Bytes({27, 'L', 1, 0, 0x80, 12});
  s += Bytes({27, '!', 8, 27, '*', 7, 2, 0, 0xFF, 0xFF, 27, 'L', 1, 0, 0x01, 12, 12});
  s += Bytes({1, 27, 'L', 5, 0, 0x80});  // truncated
  StreamSummary sum;
  std::vector<PrintedPage> pages = PrintedPages(s, {}, &sum);
  ASSERT_EQ(pages.size(), 3u);
  EXPECT_EQ(sum.blankPages, 1);
  EXPECT_EQ(pages[2].number, 4);
  // Condensed text (SI) takes 2/17.1 inch: the image starts after it.
  ASSERT_EQ(pages[0].text.size(), 1u);
  EXPECT_EQ(pages[0].text[0].text, "ab");
  EXPECT_NEAR(pages[0].text[0].advance, 7.0 / 120, 1e-9);
  EXPECT_TRUE(pages[0].Dot(28, 0));
  // The data of an ESC "*" mode this printer lacks is stepped over, not drawn.
  EXPECT_TRUE(pages[1].Dot(0, 21));
  EXPECT_FALSE(pages[1].Dot(0, 0));
  EXPECT_TRUE(pages[2].Dot(0, 0));
  EXPECT_EQ(sum.skipped["ESC \"*\" mode 7"], 1);
  EXPECT_EQ(sum.skipped["control byte 1"], 1);
  EXPECT_EQ(sum.skipped["truncated bit image"], 1);
  EXPECT_EQ(sum.skippedBytes, 2 + 5 + 1);
  EXPECT_EQ(SkippedSummary(sum), "8 bytes skipped: 1 ESC \"*\" mode 7, 1 control byte 1, 1 truncated bit image");

  // A carriage return alone only returns the head, unless the printer's
  // auto line feed is on.
  std::string cr = Bytes({27, '3', 18, 27, 'L', 1, 0, 0x80, 13, 27, 'L', 1, 0, 0x80});
  EXPECT_FALSE(PrintedPages(cr)[0].Dot(0, 18));
  PrinterSettings autoLf;
  autoLf.autoLineFeed = true;
  EXPECT_TRUE(PrintedPages(cr, autoLf)[0].Dot(0, 18));
  // LF CR line ends feed once.
  std::string lfcr = Bytes({27, '3', 18, 27, 'L', 1, 0, 0x80, 10, 13, 27, 'L', 1, 0, 0x80});
  EXPECT_TRUE(PrintedPages(lfcr)[0].Dot(0, 18));
}

TEST(PrinterStream, PinsBelowThePageEndPrintOnTheNextPage) {
  // 131 lines of 18/216 inch: the 132nd starts 18 rows above the 11-inch end.
  std::string s = Bytes({27, '3', 18}) + std::string(131, '\n') + Bytes({27, 'L', 1, 0, 0xFF});
  std::vector<PrintedPage> pages = PrintedPages(s);
  ASSERT_EQ(pages.size(), 2u);
  EXPECT_EQ(pages[0].dotRows, 11 * 216);
  for (int pin = 0; pin < 6; ++pin) EXPECT_TRUE(pages[0].Dot(0, 2358 + 3 * pin)) << pin;
  EXPECT_TRUE(pages[1].Dot(0, 0));
  EXPECT_TRUE(pages[1].Dot(0, 3));
  EXPECT_EQ(pages[0].dotCount + pages[1].dotCount, 8);
}

// ----- Text -----

TEST(PrinterStream, EpsonPitchesFromThePrinterCodes) {
  struct Case {
    std::string codes;
    double cpi;
  } cases[] = {
      {"", 10},
      {Bytes({18, 0, 0, 0, 0, 0, 0}), 10},  // the regular group as the options send it
      {Bytes({15, 0, 0, 0, 0, 0, 0}), 120.0 / 7},  // the compressed group
      {Bytes({15, 18}), 10},
      {Bytes({27, 'M'}), 12},
      {Bytes({27, 'M', 15}), 20},
      {Bytes({27, 'g'}), 15},
      {Bytes({27, 'W', 1}), 5},
      {Bytes({14}), 5},
      {Bytes({27, '!', 4}), 120.0 / 7},
      {Bytes({27, '!', 1}), 12},
      {Bytes({27, '!', 32}), 5},
      {Bytes({27, '!', 33}), 6},
      {Bytes({15, 27, '@'}), 10},
  };
  for (const Case& c : cases) {
    std::vector<PrintedPage> pages = PrintedPages(c.codes + "AB");
    ASSERT_EQ(pages.size(), 1u);
    ASSERT_EQ(pages[0].text.size(), 1u);
    EXPECT_NEAR(pages[0].text[0].advance, 1 / c.cpi, 1e-9) << testing::PrintToString(c.codes);
  }
  // SO widens one line only; bold by ESC "E" and the master select.
  std::vector<PrintedPage> p = PrintedPages(Bytes({14}) + "A\r\nB" + Bytes({27, 'E'}) + "C");
  ASSERT_EQ(p[0].text.size(), 3u);
  EXPECT_NEAR(p[0].text[0].advance, 0.2, 1e-9);
  EXPECT_NEAR(p[0].text[1].advance, 0.1, 1e-9);
  EXPECT_FALSE(p[0].text[1].bold);
  EXPECT_TRUE(p[0].text[2].bold);
  // Whatever ends the line ends SO's width, and DC4 ends it at once.
  for (int end : {10, 11, 12, 20}) {
    p = PrintedPages(Bytes({14, 'A', end, 'B'}));
    ASSERT_FALSE(p.empty()) << end;
    EXPECT_NEAR(p.back().text.back().advance, 0.1, 1e-9) << end;
  }
  // Tab stops every eight characters of the pitch; a backspace steps back one.
  struct Head {
    std::string bytes;
    double x;  // of the last letter, from the paper's edge
  } heads[] = {
      {"A\tB", 0.25 + 0.8},
      {"ABCDEFGH\tI", 0.25 + 1.6},
      {Bytes({27, 'M'}) + "A\tB", 0.25 + 8.0 / 12},
      {"AB\bC", 0.25 + 0.1},
  };
  for (const Head& h : heads) {
    p = PrintedPages(h.bytes);
    ASSERT_EQ(p.size(), 1u);
    EXPECT_NEAR(p[0].text.back().x + p[0].text.back().advance * (p[0].text.back().text.size() - 1), h.x, 1e-9)
        << testing::PrintToString(h.bytes);
  }
}

TEST(PrinterStream, TextRunsKeepLineCharactersAndPositions) {
  std::string box = "\xda\xc4\xc4\xbf\r\n\xb3" "AB" "\xb3\r\n";
  std::vector<PrintedPage> p = PrintedPages(box + "\f");
  ASSERT_EQ(p.size(), 1u);
  ASSERT_EQ(p[0].text.size(), 2u);
  EXPECT_EQ(p[0].text[0].text, "\xda\xc4\xc4\xbf");
  EXPECT_EQ(p[0].text[1].text, "\xb3" "AB" "\xb3");
  EXPECT_NEAR(p[0].text[0].x, 0.25, 1e-9);
  EXPECT_NEAR(p[0].text[1].y, 1 / 6.0, 1e-9);
  EXPECT_NEAR(p[0].text[1].height, 1 / 6.0, 1e-9);
  // Blanks inside a line join the run; leading and trailing ones do not.
  p = PrintedPages("  A  B   ");
  ASSERT_EQ(p[0].text.size(), 1u);
  EXPECT_EQ(p[0].text[0].text, "A  B");
  EXPECT_NEAR(p[0].text[0].x, 0.45, 1e-9);
  // A line past 8 inches needs the wide carriage; past 13.6 inches the
  // characters are lost, as on the printer.
  p = PrintedPages(std::string(100, 'x'));
  EXPECT_EQ(p[0].width, 14.875);
  StreamSummary sum;
  p = PrintedPages(std::string(140, 'x'), {}, &sum);
  EXPECT_EQ(p[0].text[0].text.size(), 136u);
  EXPECT_EQ(sum.skipped["characters past the right margin"], 4);
  EXPECT_EQ(PrintedPages(std::string(80, 'x'))[0].width, 8.5);
}

TEST(PrinterStream, HpLandscapeSetUp) {
  struct Case {
    std::string setup;
    double width, length, cpi, lpi;
  } cases[] = {
      {"\x1b&l1O\x1b&l8D\x1b(s20H", 11, 8.5, 20, 8},
      {"\x1b&l1O\x1b&l7D\x1b(s16H", 11, 8.5, 16, 7},
      {"\x1b&l1O\x1b&l6D\x1b(s20H\x1b&l3A", 14, 8.5, 20, 6},
      {"\x1b&l1o8D\x1b(s16.66H", 11, 8.5, 16.66, 8},  // combined parameters
      {"\x1b&l0O\x1b&l26A", 8.27, 11.69, 10, 6},
      // Every orientation (2 and 3 upside down) and paper size.
      {"\x1b&l2O", 8.5, 11, 10, 6},
      {"\x1b&l3O", 11, 8.5, 10, 6},
      {"\x1b&l3O\x1b&l6A", 17, 11, 10, 6},
      {"\x1b&l1A", 7.25, 10.5, 10, 6},
      {"\x1b&l2A", 8.5, 11, 10, 6},
      {"\x1b&l27A", 11.69, 16.54, 10, 6},
      // The pitch as a motion index in 1/120 inch, or a spacing choice.
      {"\x1b&k10H", 8.5, 11, 12, 6},
      {"\x1b&k4S", 8.5, 11, 12, 6},
      {"\x1b&k2S", 8.5, 11, 16.67, 6},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.setup.substr(1));
    StreamSummary sum;
    std::vector<PrintedPage> p = PrintedPages(c.setup + "A\r\nB\r\n\f", {}, &sum);
    ASSERT_EQ(p.size(), 1u);
    EXPECT_TRUE(sum.pcl);
    EXPECT_EQ(SkippedSummary(sum), "nothing skipped");
    EXPECT_NEAR(p[0].width, c.width, 1e-9);
    EXPECT_NEAR(p[0].length, c.length, 1e-9);
    ASSERT_EQ(p[0].text.size(), 2u);
    EXPECT_NEAR(p[0].text[0].advance, 1 / c.cpi, 1e-9);
    EXPECT_NEAR(p[0].text[0].y, 0.5, 1e-9);  // the default top margin
    EXPECT_NEAR(p[0].text[1].y - p[0].text[0].y, 1 / c.lpi, 1e-9);
  }
  // PCL sequences the printer does not know are skipped whole, with their data.
  StreamSummary sum;
  std::vector<PrintedPage> p = PrintedPages("\x1b&l1O\x1b*b3WxyzA\x1b&z5QB", {}, &sum);
  ASSERT_EQ(p.size(), 1u);
  EXPECT_EQ(p[0].text[0].text, "AB");
  EXPECT_EQ(sum.skipped["ESC *b#W data"], 1);
  EXPECT_EQ(sum.skipped["ESC &z#Q"], 1);
}

// ----- Bounds: a page never outgrows its paper -----

TEST(PrinterStream, HostileStreamsStayWithinThePaper) {
  std::string dot = Bytes({27, 'L', 1, 0, 0x80});
  std::string line = "SMITH John 1820 d. 1890 \xb3 SMITH John 1820 d. 1890 \xb3\r\n";
  std::string report;
  while (report.size() < 820 * 1024) report += line;
  std::string overprint;
  for (int k = 0; k < 150000; ++k) overprint += "AB\r";
  std::string feeds;
  for (int k = 0; k < 3000; ++k) feeds += Bytes({27, 'J', 255});
  struct Case {
    const char* name;
    std::string bytes;
    PrinterSettings settings;
    int pages, blankAtLeast;
  } cases[] = {
      {"5,000 line feeds of 255/216 inch, then letters and a dot",
       Bytes({27, '3', 255}) + std::string(5000, '\n') + std::string(5000, 'A') + dot, {}, 1, 500},
      {"an 820 KB report without a form feed", report, {}, static_cast<int>((report.size() / line.size() + 65) / 66), 0},
      {"immediate feeds", feeds + dot, {}, 1, 300},
      {"a bit image of 65,535 columns", Bytes({27, 'L', 255, 255}) + std::string(65535, '\xff'), {}, 1, 0},
      {"a page length out of range", Bytes({27, 'C', 0, 200}) + "A" + std::string(100, '\n') + "A", {}, 2, 0},
      {"the longest page the stream can ask for", Bytes({27, 'C', 0, 22}) + "A" + std::string(100, '\n') + "A", {}, 1, 0},
      {"overprinting", overprint, {}, 1, 0},
      {"a PCL cursor far away", "\x1b&l1O\x1b&a99999R\x1b*p-99999XA", {}, 1, 0},
      {"a PCL value past any number", "\x1b&l1O\x1b*" + std::string(60, '7') + "p1X\x1b&l" + std::string(40, '9') + "EA", {}, 1, 0},
      {"100-inch continuous paper", Bytes({27, '3', 255}) + std::string(5000, '\n') + dot, {false, 100}, 1, 50},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    StreamSummary sum;
    size_t dotsMax = 0, textMax = 0;
    int pages = 0;
    InterpretPrinterStream(c.bytes, c.settings, [&](const PrintedPage& p) {
      ++pages;
      EXPECT_LE(p.length, std::max(22.0, c.settings.paperLength));
      EXPECT_LE(p.width, 14.875);
      EXPECT_LE(p.dotRows, static_cast<int>(p.length * kDotsPerInchY));
      EXPECT_LE(p.dotCols, static_cast<int>(13.6 * kDotsPerInchX));
      size_t chars = 0;
      for (const PrintedText& t : p.text) {
        chars += t.text.size();
        EXPECT_GE(t.y, -1e-9);
        EXPECT_LT(t.y, p.length);
      }
      dotsMax = std::max(dotsMax, p.dots.size());
      textMax = std::max(textMax, chars);
      return true;
    });
    sum = InterpretPrinterStream(c.bytes, c.settings, [](const PrintedPage&) { return true; });
    EXPECT_EQ(pages, c.pages);
    EXPECT_GE(sum.blankPages, c.blankAtLeast);
    EXPECT_LE(textMax, 100000u);
  }
}

TEST(PrinterStream, TruncatedAndGarbageStreamsGiveWhatCouldBeRead) {
  std::string stream = Bytes({27, '3', 18});
  for (int k = 0; k < 300; ++k) stream += Bytes({27, 'L', 4, 0, 0xFF, 0x81, 0x81, 0xFF, 13, 10});
  stream += "\f";
  for (size_t cut : {stream.size() / 2, stream.size() - 3, size_t{2}, size_t{1}}) {
    SCOPED_TRACE(cut);
    StreamSummary sum;
    std::vector<PrintedPage> p = PrintedPages(stream.substr(0, cut), {}, &sum);
    if (cut > 3) {
      EXPECT_FALSE(p.empty());
    }
    if (cut <= 2) {
      EXPECT_EQ(sum.skipped["incomplete ESC sequence"], 1);
    }
  }
  std::mt19937 rng(12);
  std::string garbage;
  for (int k = 0; k < 200000; ++k) garbage += static_cast<char>(rng() & 0xFF);
  StreamSummary sum;
  std::vector<PrintedPage> p = PrintedPages(garbage, {}, &sum);
  EXPECT_FALSE(p.empty());
  EXPECT_GT(sum.skippedBytes, 0);
  EXPECT_LE(sum.skippedBytes, static_cast<long>(garbage.size()));
  // The sink can stop the stream (a page that could not be written).
  int seen = 0;
  StreamSummary stopped = InterpretPrinterStream(std::string(10, 'A') + "\f" + std::string(10, 'B') + "\f", {},
                                                 [&](const PrintedPage&) { return ++seen < 1; });
  EXPECT_TRUE(stopped.stopped);
  EXPECT_EQ(seen, 1);
}

TEST(PrinterStream, PageFileNames) {
  EXPECT_EQ(PageFileName("page.png", 0, 1), "page.png");
  EXPECT_EQ(PageFileName("page.png", 0, 3), "page-1.png");
  EXPECT_EQ(PageFileName("out/page.png", 2, 3), "out/page-3.png");
  EXPECT_EQ(PageFileName("a.b/page", 1, 2), "a.b/page-2");
}

// ----- Sideways printouts through the preview -----

// A sideways print whose settings are given, read back through the preview.
struct PrintRig : SidewaysRig {
  PrintRig(int boxWidth, int lastUsedRow, int sectionWidth, bool shadows = false, int mode = 1)
      : SidewaysRig(boxWidth, lastUsedRow, sectionWidth) {
    out.plan.sideways = {shadows, mode, false, SidewaysMargin(false, lastUsedRow), true};
  }
  PreviewPage Render() {
    StreamSummary sum;
    std::vector<PrintedPage> pages = PrintedPages(Print(), {}, &sum);
    EXPECT_EQ(SkippedSummary(sum), "nothing skipped");
    EXPECT_EQ(pages.size(), 1u);
    return pages.empty() ? PreviewPage{} : PreviewPage(pages[0]);
  }
  // Paper geometry of mode 1 with short letters: the print line of chart
  // column x starts 18/216 inch below the one before; image row r occupies
  // 14 dot columns after the margin, the last used row first.
  int LineTop(int x) const { return 18 * (x - 1); }
  int RowStart(int r) const {
    return 12 * static_cast<int>(out.plan.sideways.margin.size()) + 14 * (chart.img.lastUsedRow - r);
  }
};

TEST(PrinterStreamSideways, VerticalLineIsUnbrokenAlongThePrintLine) {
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

TEST(PrinterStreamSideways, LettersInConsecutiveRowsHaveThreeEmptyColumnsBetween) {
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

TEST(PrinterStreamSideways, ShadowFallsBelowAndRightOfTheBox) {
  const int w = 12;
  auto render = [&](bool shadows) {
    PrintRig rig(w, 7, w, shadows);
    DrawBox(rig.chart.img, 1, 1, w, false);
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
TEST(PrinterStreamSideways, SampleChartToPng) {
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
      DrawBox(rig.chart.img, r, c, w, false);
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
    std::string stream = rig.Print();
    std::vector<PrintedPage> pages = PrintedPages(stream);
    ASSERT_EQ(pages.size(), 1u);
    const char* keep = std::getenv("VOVOZ4_PREVIEW_DIR");
    std::string base = (keep ? std::string(keep) : rig.dir.path) + "/" + v.name;
    std::ofstream(base + ".prn", std::ios::binary) << stream;
    std::string png = base + ".png", err;
#ifdef VOVOZ4_HAVE_PNG
    ASSERT_TRUE(WritePagePng(pages[0], png, &err)) << err;
    std::string bytes = ReadFileBytes(png);
    ASSERT_GT(bytes.size(), 24u);
    EXPECT_EQ(bytes.substr(0, 8), "\x89PNG\r\n\x1a\n");
    auto be32 = [&](size_t at) {
      return (static_cast<unsigned char>(bytes[at]) << 24) | (static_cast<unsigned char>(bytes[at + 1]) << 16) |
             (static_cast<unsigned char>(bytes[at + 2]) << 8) | static_cast<unsigned char>(bytes[at + 3]);
    };
    // 216 pixels per inch on letter paper.
    EXPECT_EQ(be32(16), 1836u);
    EXPECT_EQ(be32(20), 2376u);
#else
    EXPECT_FALSE(WritePagePng(pages[0], png, &err));
#endif
  }
}

}  // namespace

// A disk that fills while a page is written: the system's reason, and the
// file that was there before stands, for the PDF and the PNG alike.
// Letters are text in the PDF; line, shade and block characters and the
// couple dots are drawn, never set as letters of the font.
TEST(PageRender, OnlyLettersAreTextInThePdf) {
  if (std::system("command -v pdftotext >/dev/null 2>&1") != 0) GTEST_SKIP() << "no pdftotext";
  FixtureDir dir;
  std::string printed;
  for (int c = 176; c <= 223; ++c) printed += static_cast<char>(c);
  const std::vector<PrintedPage> pages = PrintedPages("AB" + printed + "\xf9\xfa" "CD\f");
  ASSERT_EQ(pages.size(), 1u);
  std::string err;
  PdfPrintout pdf;
  ASSERT_TRUE(PdfOpen(pdf, dir.File("p.pdf"), -1, "test", &err)) << err;
  ASSERT_TRUE(PdfAddPage(pdf, pages[0], &err)) << err;
  ASSERT_TRUE(PdfClose(pdf, "", &err)) << err;
  ASSERT_EQ(std::system(("pdftotext " + dir.File("p.pdf") + " " + dir.File("p.txt")).c_str()), 0);
  std::string text = ReadFileBytes(dir.File("p.txt"));
  text.erase(std::remove_if(text.begin(), text.end(), [](char c) { return c == ' ' || c == '\n' || c == '\f'; }),
             text.end());
  EXPECT_EQ(text, "ABCD");
}

TEST(PageRender, AFullDiskLeavesTheOldFile) {
  FixtureDir dir;
  const std::vector<PrintedPage> pages = PrintedPages(Bytes({27, 'L', 2, 0, 0xFF, 0xFF}) + "SMITH John\f");
  ASSERT_EQ(pages.size(), 1u);
  const std::string pdfName = dir.File("old.pdf"), pngName = dir.File("old.png");
  WriteFileBytes(pdfName, "old");
  WriteFileBytes(pngName, "old");
  std::string err;
  {
    ScopedWriteFault full({"old.pdf", 200, 28});
    PdfPrintout pdf;
    ASSERT_TRUE(PdfOpen(pdf, pdfName, -1, "test", &err)) << err;
    const bool added = PdfAddPage(pdf, pages[0], &err);
    EXPECT_FALSE(added && PdfClose(pdf, "", &err));
    EXPECT_EQ(err, "cannot write " + pdfName + ": No space left on device");
  }
#ifdef VOVOZ4_HAVE_PNG
  {
    ScopedWriteFault full({"old.png", 200, 28});
    EXPECT_FALSE(WritePagePng(pages[0], pngName, &err));
    EXPECT_EQ(err, "cannot write " + pngName + ": No space left on device");
  }
#endif
  EXPECT_EQ(ReadFileBytes(pdfName), "old");
  EXPECT_EQ(ReadFileBytes(pngName), "old");
}
