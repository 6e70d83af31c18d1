// The vector and web forms of vovoz4-chart, read back with the tools
// people would open them with: poppler for the PDF, xmllint for the SVG
// and a headless chromium for the SVG and the web page.
#include <cairo.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "output/stored_font_metrics.h"
#include "platform/write_faults.h"
#include "tests/chart/chart_test_util.h"
#include "tests/tools/chart_cli_run.h"
#include "tools/chart_cli.h"
#include "tools/test_fixture.h"

namespace {

// Makes s one shell word. Inside single quotes the shell takes characters literally, so just the
// quote itself needs care: the word is closed, an escaped quote added and the word opened again,
// which turns it's into 'it'\''s'.
std::string Quoted(const std::string& s) {
  std::string q = "'";
  for (char c : s) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return q + "'";
}

// Runs a shell command; its standard output in *out, the exit status back.
int Shell(const std::string& cmd, std::string* out = nullptr) {
  // The command runs in the current directory of this process, which is why the fixture's tests
  // can use bare names such as chart.pdf once SetUp has changed directory.
  FILE* p = popen(cmd.c_str(), "r");
  if (!p) return -1;
  std::string text;
  char buf[65536];
  size_t n;
  while ((n = fread(buf, 1, sizeof buf, p)) > 0) text.append(buf, n);
  // The output is read to its end first: a child still writing to a full pipe would never exit,
  // and pclose waits for it.
  int status = pclose(p);
  if (out) *out = text;
  // A command ended by a signal has no exit status and gives -1, like a failed popen.
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// The shell's own lookup finds the tool without running it.
bool Have(const std::string& tool) { return Shell("command -v " + tool + " >/dev/null 2>&1") == 0; }

// A headless chromium with a fresh profile; extra: its own arguments.
std::string Chromium(const std::string& profile, const std::string& extra) {
  // timeout ends a browser that hangs, so a test goes on after two minutes instead of blocking the
  // run. extra is appended as it is: callers quote the paths in it.
  std::string cmd = "timeout 120 chromium --headless --disable-gpu --disable-quic --no-first-run "
                    "--disable-background-networking --disable-component-update --disable-sync "
                    "--user-data-dir=" + Quoted(profile) + " ";
  // Chromium refuses to start as root with its sandbox on.
  if (geteuid() == 0) cmd += "--no-sandbox ";
  return cmd + extra;
}

// The texts inside the boxes of a chart as the text form shows them
// (UTF-8): what lies between two vertical box sides, without dots.
std::vector<std::string> BoxTexts(const std::string& utf8Chart) {
  // Takes each neighbouring pair of sides on a line, so the gap between two boxes is looked at
  // too: │ Ann │   │ Bob │ gives Ann, a blank piece that is dropped, and Bob.
  std::vector<std::string> texts;
  const std::string side = "│";
  size_t start = 0;
  while (start < utf8Chart.size()) {
    size_t end = utf8Chart.find('\n', start);
    if (end == std::string::npos) end = utf8Chart.size();
    const std::string line = utf8Chart.substr(start, end - start);
    start = end + 1;
    for (size_t a = line.find(side); a != std::string::npos;) {
      // The side is three bytes long in UTF-8, so the search moves on by side.size(), not by one.
      size_t b = line.find(side, a + side.size());
      if (b == std::string::npos) break;
      std::string piece = line.substr(a + side.size(), b - a - side.size());
      size_t f = piece.find_first_not_of(' '), l = piece.find_last_not_of(" \r");
      if (f != std::string::npos) {
        piece = piece.substr(f, l - f + 1);
        // A horizontal stroke marks line work caught between two sides, which is no text to look
        // for in the other forms.
        if (piece.find("∙") == std::string::npos && piece.find("─") == std::string::npos) texts.push_back(piece);
      }
      // The right side of this piece is the left side of the next: stepping past it would lose B
      // in │A│B│.
      a = b;
    }
  }
  return texts;
}

// A grey picture: width, height and one byte a pixel.
struct Grey {
  // Rows follow each other without padding, so pixel (x, y) is px[y * w + x]; 0 is black and 255
  // white. A width of 0 stands for a picture that could not be read.
  int w = 0, h = 0;
  std::vector<unsigned char> px;
};

Grey ReadPng(const std::string& path) {
  Grey g;
  // Cairo returns a surface object even when the file is missing or broken, so the status has to
  // be asked, and the surface is destroyed in both cases.
  cairo_surface_t* s = cairo_image_surface_create_from_png(path.c_str());
  if (cairo_surface_status(s) == CAIRO_STATUS_SUCCESS) {
    cairo_surface_flush(s);
    g.w = cairo_image_surface_get_width(s);
    g.h = cairo_image_surface_get_height(s);
    // The stride is the length of a row in bytes and can be more than the pixels need, so rows are
    // found by it and not by the width.
    const int stride = cairo_image_surface_get_stride(s);
    const unsigned char* data = cairo_image_surface_get_data(s);
    const bool a8 = cairo_image_surface_get_format(s) == CAIRO_FORMAT_A8;
    for (int y = 0; y < g.h; ++y)
      for (int x = 0; x < g.w; ++x) {
        const unsigned char* p = data + y * stride + (a8 ? x : 4 * x);
        // An A8 surface holds coverage, where 255 is full ink, so it is inverted. In the other
        // formats a pixel takes four bytes and the fourth is left out; the mean of the three
        // colours does not depend on their order.
        g.px.push_back(a8 ? static_cast<unsigned char>(255 - p[0]) : static_cast<unsigned char>((p[0] + p[1] + p[2]) / 3));
      }
  }
  cairo_surface_destroy(s);
  return g;
}

// The reverse of ReadPng for golden pictures: g.px must hold w * h values. The grey goes into all
// three colour bytes; RGB24 does not use the fourth.
void WritePng(const Grey& g, const std::string& path) {
  cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_RGB24, g.w, g.h);
  cairo_surface_flush(s);
  unsigned char* data = cairo_image_surface_get_data(s);
  const int stride = cairo_image_surface_get_stride(s);
  for (int y = 0; y < g.h; ++y)
    for (int x = 0; x < g.w; ++x) {
      unsigned char* p = data + y * stride + 4 * x;
      p[0] = p[1] = p[2] = g.px[static_cast<size_t>(y * g.w + x)];
    }
  // Cairo has to be told that the pixels were changed behind its back before it uses the surface
  // again.
  cairo_surface_mark_dirty(s);
  cairo_surface_write_to_png(s, path.c_str());
  cairo_surface_destroy(s);
}

// Share of the pixels that are not near white, from row `top` down.
double InkShare(const Grey& g, int top = 0) {
  // A row is g.w values, so top 48 in a picture 1200 wide skips 57,600 of them. An empty picture,
  // or a top below its last row, gives 0, so the blank checks also fail when no picture was
  // written.
  const size_t from = static_cast<size_t>(std::max(top, 0) * g.w);
  if (g.px.size() <= from) return 0;
  size_t dark = 0;
  for (size_t i = from; i < g.px.size(); ++i) dark += g.px[i] < 230;
  return static_cast<double>(dark) / static_cast<double>(g.px.size() - from);
}

// Page sizes in points, as pdfinfo reports them page by page.
std::vector<std::pair<double, double>> PageSizes(const std::string& pdf) {
  // With a page range pdfinfo prints one size line for each page; a last page past the end is cut
  // to the real count. If pdfinfo fails the list stays empty and the callers' page counts fail.
  std::string info;
  Shell("pdfinfo -f 1 -l 9999 " + Quoted(pdf) + " 2>/dev/null", &info);
  std::vector<std::pair<double, double>> sizes;
  size_t at = 0;
  while ((at = info.find(" size:", at)) != std::string::npos) {
    double w = 0, h = 0;
    // "File size:" also matches the search but has no "x" and a second number, so sscanf does not
    // give 2. A "Page size:" line without a page number is left out as well, so that no page
    // counts twice.
    if (std::sscanf(info.c_str() + at + 6, " %lf x %lf", &w, &h) == 2 && info.compare(at - 4, 4, "Page") != 0)
      sizes.emplace_back(w, h);
    at += 6;
  }
  return sizes;
}

// The values of one attribute of every element of a class in an SVG or
// page, in document order.
std::vector<std::string> Attributes(const std::string& doc, const std::string& cls, const std::string& attr) {
  std::vector<std::string> values;
  for (size_t at = doc.find("class=\"" + cls + "\""); at != std::string::npos; at = doc.find("class=\"" + cls + "\"", at + 1)) {
    const size_t end = doc.find('>', at);
    const size_t a = doc.find(" " + attr + "=\"", at);
    if (a == std::string::npos || a > end) {
      values.push_back("");
      continue;
    }
    const size_t from = a + attr.size() + 3;
    values.push_back(doc.substr(from, doc.find('"', from) - from));
  }
  return values;
}

std::vector<double> Numbers(const std::vector<std::string>& values) {
  std::vector<double> n;
  for (const std::string& v : values) n.push_back(std::atof(v.c_str()));
  return n;
}

// The persons the four grandparent couples' families hold down to
// generation g: the eight grandparents and their descendants.
std::set<int> Descendants(const Dt4Data& d, const ChartRequest& req, int g) {
  std::set<int> all, level;
  for (int i = 1; i <= 8; ++i)
    if (req.Grandparent(i) > 0) level.insert(req.Grandparent(i));
  for (int gen = 1; gen <= g && !level.empty(); ++gen) {
    all.insert(level.begin(), level.end());
    std::set<int> next;
    for (int p : level)
      for (int m : d.persons[static_cast<size_t>(p - 1)].marriages)
        for (int c : d.marriages[static_cast<size_t>(m - 1)].children) next.insert(c);
    level = next;
  }
  return all;
}

// Fold checks on an SVG: every line cut by a fold has its two markers with
// the same label (leaving band b, coming into band b + 1), no box crosses a
// band's edge, and the poster has a wall's shape (width to height 1 to 2).
void ExpectGoodFolds(const std::string& svg, const std::string& what) {
  const std::vector<std::string> labels = Attributes(svg, "marker", "data-label");
  const std::vector<std::string> sides = Attributes(svg, "marker", "data-side");
  const std::vector<double> markerBand = Numbers(Attributes(svg, "marker", "data-band"));
  std::map<std::string, std::vector<std::pair<std::string, int>>> byLabel;
  for (size_t i = 0; i < labels.size(); ++i) byLabel[labels[i]].emplace_back(sides[i], static_cast<int>(markerBand[i]));
  for (const auto& [label, ends] : byLabel) {
    ASSERT_EQ(ends.size(), 2u) << what << ": marker " << label;
    EXPECT_EQ(ends[0].first, "out") << what << ": " << label;
    EXPECT_EQ(ends[1].first, "in") << what << ": " << label;
    EXPECT_EQ(ends[1].second, ends[0].second + 1) << what << ": " << label;
  }
  const std::vector<double> bx = Numbers(Attributes(svg, "band", "x")), by = Numbers(Attributes(svg, "band", "y"));
  const std::vector<double> bw = Numbers(Attributes(svg, "band", "width")), bh = Numbers(Attributes(svg, "band", "height"));
  EXPECT_EQ(byLabel.empty(), bx.size() == 1) << what << ": markers where there are folds";
  // The labels run A to Z, then AA, AB, ...
  std::set<std::string> want;
  for (size_t k = 0; k < byLabel.size(); ++k)
    want.insert(k < 26 ? std::string(1, static_cast<char>('A' + k))
                       : std::string{static_cast<char>('A' + k / 26 - 1), static_cast<char>('A' + k % 26)});
  std::set<std::string> got;
  for (const auto& [label, ends] : byLabel) got.insert(label);
  EXPECT_EQ(got, want) << what;
  const std::vector<double> x = Numbers(Attributes(svg, "box", "x")), y = Numbers(Attributes(svg, "box", "y"));
  const std::vector<double> w = Numbers(Attributes(svg, "box", "width")), h = Numbers(Attributes(svg, "box", "height"));
  const std::vector<double> band = Numbers(Attributes(svg, "box", "data-band"));
  ASSERT_FALSE(x.empty()) << what;
  for (size_t i = 0; i < x.size(); ++i) {
    const size_t b = static_cast<size_t>(band[i]) - 1;
    ASSERT_LT(b, bx.size()) << what;
    EXPECT_TRUE(x[i] >= bx[b] && x[i] + w[i] <= bx[b] + bw[b] && y[i] >= by[b] && y[i] + h[i] <= by[b] + bh[b])
        << what << ": box " << i << " crosses the edge of band " << b + 1;
  }
  const size_t open = svg.find("viewBox=\"0 0 ");
  double W = 0, H = 0;
  ASSERT_EQ(std::sscanf(svg.c_str() + open, "viewBox=\"0 0 %lf %lf", &W, &H), 2);
  EXPECT_GE(W / H, 1.0) << what;
  EXPECT_LE(W / H, 2.0) << what;
}

// Each test gets its own directory with the demo families written as a data set in data/, and runs
// inside it. Members are destroyed in reverse order, so cd goes before the directory object it
// depends on.
class VectorForms : public ::testing::Test {
 protected:
  FixtureDir work;
  std::unique_ptr<ScopedChdir> cd;
  void SetUp() override {
    // A skip in SetUp also keeps the test body from running, so the bodies can rely on these four
    // tools. Chromium is not among them: the tests that need it ask for it themselves.
    for (const char* tool : {"pdftotext", "pdfinfo", "pdftoppm", "xmllint"})
      if (!Have(tool)) GTEST_SKIP() << tool << " is not installed (scripts/setup.sh installs it)";
    std::string err;
    Dt4Data demo = ParsedFamilies(ReadFileBytes(std::string(VOVOZ4_SOURCE_DIR) + "/demo/family.txt"));
    ::mkdir(work.File("data").c_str(), 0755);
    ASSERT_TRUE(WriteDt4Set(demo, work.File("data"), &err)) << err;
    cd = std::make_unique<ScopedChdir>(work.path);
    // Epoch 0 is what makes the title read 1 January 1970, whatever day the tests run.
    setenv("SOURCE_DATE_EPOCH", "0", 1);  // the date in the title block
  }
  // The environment belongs to the whole process, so without this the fixed date would reach the
  // tests that run later.
  void TearDown() override { unsetenv("SOURCE_DATE_EPOCH"); }
  // Draws the same person's chart as text, the reference for what the PDF, SVG and printed page
  // must contain. more has to repeat the options that change the chart's content, or the two would
  // differ.
  std::string TextChart(const std::vector<std::string>& more = {}) {
    std::vector<std::string> args = {"data", "40", "--utf8"};
    args.insert(args.end(), more.begin(), more.end());
    CliResult r = Cli(args);
    // An ASSERT cannot be used in a function that returns a value; after a failure the text so far
    // is returned and the callers' checks go on.
    EXPECT_EQ(r.status, 0) << r.err;
    return r.out;
  }
};

// Every text of every box is real text in the PDF: the same texts as the
// text form of the same chart, the title block above them.
TEST_F(VectorForms, PdfHoldsEveryBoxText) {
  for (const std::vector<std::string>& opts : {std::vector<std::string>{}, {"--generations", "5", "--codes", "--attribution"}}) {
    std::vector<std::string> args = {"data", "40", "--pdf", "chart.pdf"};
    args.insert(args.end(), opts.begin(), opts.end());
    CliResult r = Cli(args);
    ASSERT_EQ(r.status, 0) << r.err;
    std::string text;
    ASSERT_EQ(Shell("pdftotext chart.pdf -", &text), 0);
    const std::vector<std::string> pieces = BoxTexts(TextChart(opts));
    // Guards the loop below, which would pass without checking anything if the list were empty.
    ASSERT_GT(pieces.size(), 100u);
    // Each text is looked for on its own, since pdftotext need not give the boxes in the order of
    // the text chart.
    for (const std::string& piece : pieces) EXPECT_NE(text.find(piece), std::string::npos) << piece;
    EXPECT_NE(text.find("m. María Peña"), std::string::npos) << "code page 437 letters become Unicode";
    EXPECT_NE(text.find("Four Family Box Tree chart of Thomas Edward Whitfield and Eleanor Mary Ashby"), std::string::npos);
    EXPECT_NE(text.find("drawn 1 January 1970"), std::string::npos);
  }
  CliResult r = Cli({"data", "40", "--pdf", "bare.pdf", "--no-title"});
  ASSERT_EQ(r.status, 0) << r.err;
  std::string text;
  Shell("pdftotext bare.pdf -", &text);
  EXPECT_EQ(text.find("Four Family Box Tree"), std::string::npos);
  // A box text must still be there: an empty or missing PDF would also have no title.
  EXPECT_NE(text.find("ALICE BRENNAN"), std::string::npos);
}

// A chart wider than the two sections of the page image is drawn whole on
// the sheet forms (the text forms leave people out), folded into bands.
TEST_F(VectorForms, SheetFormsHoldWhatTheTextFormsLeaveOut) {
  ChartRequest wide;
  std::string err;
  ::mkdir(work.File("wide").c_str(), 0755);
  const Dt4Data data = WideFamilies(3, 0, &wide);
  ASSERT_TRUE(WriteDt4Set(data, work.File("wide"), &err)) << err;
  const std::string husband = std::to_string(wide.husband);
  CliResult text = Cli({"wide", husband, "--generations", "6", "--utf8"});
  ASSERT_EQ(text.status, 3) << text.err;
  CliResult sheet = Cli({"wide", husband, "--generations", "6", "--pdf", "wide.pdf", "--svg", "wide.svg"});
  ASSERT_EQ(sheet.status, 0) << sheet.err;
  EXPECT_EQ(sheet.err, "");
  std::string pdfText;
  Shell("pdftotext wide.pdf -", &pdfText);
  const std::vector<std::string> pieces = BoxTexts(text.out);
  ASSERT_GT(pieces.size(), 800u);
  for (const std::string& piece : pieces) EXPECT_NE(pdfText.find(piece), std::string::npos) << piece;
  ASSERT_EQ(PageSizes("wide.pdf").size(), 1u);
  EXPECT_EQ(Shell("xmllint --noout wide.svg"), 0);
  const std::string svg = ReadFileBytes("wide.svg");
  const std::vector<std::string> records = Attributes(svg, "box", "data-record");
  const std::set<int> want = Descendants(data, wide, 6);
  std::set<int> got;
  for (const std::string& r : records) got.insert(std::atoi(r.c_str()));
  EXPECT_EQ(got, want);
  EXPECT_EQ(records.size(), want.size()) << "each person once";
  EXPECT_NE(pdfText.find("6 generations, " + std::to_string(want.size()) + " people, complete"), std::string::npos);
  ExpectGoodFolds(svg, "the wide families");
}

// A data set of its own whose 5- and 6-generation charts overflow the
// text forms' 201 slots: the sheet forms hold every person of the four
// families, and say "complete".
TEST_F(VectorForms, TheWallFamilyIsWholeOnEverySheetForm) {
  const Dt4Data data = ParsedFamilies(ReadFileBytes(std::string(VOVOZ4_SOURCE_DIR) + "/tests/data/wall-family.txt"));
  std::string err;
  ::mkdir(work.File("wall").c_str(), 0755);
  ASSERT_TRUE(WriteDt4Set(data, work.File("wall"), &err)) << err;
  ChartRequest req;
  for (int i = 1; i <= 8; ++i) req.Grandparent(i) = i;
  for (const char* g : {"5", "6"}) {
    EXPECT_EQ(Cli({"wall", "13", "--generations", g}).status, 3) << "the text form leaves people out";
    CliResult r = Cli({"wall", "13", "--generations", g, "--svg", "wall.svg", "--html", "wall.html", "--pdf", "wall.pdf"});
    ASSERT_EQ(r.status, 0) << r.err;
    const std::set<int> want = Descendants(data, req, std::atoi(g));
    for (const char* file : {"wall.svg", "wall.html"}) {
      std::set<int> got;
      for (const std::string& rec : Attributes(ReadFileBytes(file), "box", "data-record")) got.insert(std::atoi(rec.c_str()));
      EXPECT_EQ(got, want) << file << ", " << g << " generations";
    }
    std::string pdfText;
    Shell("pdftotext wall.pdf -", &pdfText);
    EXPECT_NE(pdfText.find(std::string(g) + " generations, " + std::to_string(want.size()) + " people, complete"),
              std::string::npos) << pdfText.substr(0, 300);
    ExpectGoodFolds(ReadFileBytes("wall.svg"), std::string("the wall family, ") + g + " generations");
  }
  // The couple and the four families are marked, and named.
  const std::string svg = ReadFileBytes("wall.svg");
  // Every text of a box lies inside it, at the extent the scene set it to
  // (what the PDF and PNG draw and the SVG's textLength holds).
  std::map<int, std::array<double, 2>> span;
  const std::vector<double> bx = Numbers(Attributes(svg, "box", "x")), bw = Numbers(Attributes(svg, "box", "width"));
  const std::vector<double> rec = Numbers(Attributes(svg, "box", "data-record"));
  for (size_t i = 0; i < bx.size(); ++i) span[static_cast<int>(rec[i])] = {bx[i], bx[i] + bw[i]};
  int rows = 0;
  for (size_t at = svg.find("<text x=\""); at != std::string::npos; at = svg.find("<text x=\"", at + 1)) {
    const std::string tag = svg.substr(at, svg.find('>', at) - at);
    const size_t rec = tag.find("data-record=\"");
    if (rec == std::string::npos) continue;
    ++rows;
    const double x = std::atof(tag.c_str() + 9), w = std::atof(tag.c_str() + tag.find("textLength=\"") + 12);
    const auto& box = span[std::atoi(tag.c_str() + rec + 13)];
    EXPECT_TRUE(x >= box[0] && x + w <= box[1]) << tag << ": in " << box[0] << ".." << box[1];
  }
  EXPECT_GT(rows, 2000);
  EXPECT_EQ(std::count(svg.begin(), svg.end(), '\0'), 0);
  size_t couple = 0;
  for (size_t at = svg.find("data-couple=\"yes\""); at != std::string::npos; at = svg.find("data-couple=\"yes\"", at + 1)) ++couple;
  EXPECT_EQ(couple, 2u);
  std::set<std::string> families;
  for (const std::string& f : Attributes(svg, "box", "data-family")) families.insert(f);
  EXPECT_EQ(families, (std::set<std::string>{"1", "2", "3", "4"}));
  for (const char* who : {"the husband's father's parents", "the husband's mother's parents",
                          "the wife's father's parents", "the wife's mother's parents"})
  {
    std::string escaped;
    for (const char* c = who; *c; ++c) escaped += *c == '\'' ? std::string("&#39;") : std::string(1, *c);
    EXPECT_NE(svg.find(escaped), std::string::npos) << who;
  }
  // --plain: no tints; --bands 1: today's banner.
  ASSERT_EQ(Cli({"wall", "13", "--svg", "plain.svg", "--plain", "--bands", "1"}).status, 0);
  const std::string plain = ReadFileBytes("plain.svg");
  EXPECT_EQ(plain.find("class=\"tints\""), std::string::npos);
  EXPECT_EQ(Attributes(plain, "band", "x").size(), 1u);
  EXPECT_EQ(Attributes(plain, "marker", "data-label").size(), 0u);
}

// What the sheet forms cannot hold (more box columns than the data files can
// number, here from children listed many times over) is said in the chart,
// and a fewer generations only suggested when it holds everyone.
TEST_F(VectorForms, AnIncompleteSheetSaysSoAndSuggestsOnlyWhatHolds) {
  Dt4Data d;
  auto person = [&](char sex) {
    Dt4Person p;
    p.sex = sex;
    p.name = std::string(sex == 'M' ? "MAN " : "WOMAN ") + std::to_string(d.persons.size() + 1);
    d.persons.push_back(p);
    return static_cast<int>(d.persons.size());
  };
  auto marry = [&](int h, int w, std::vector<int> children) {
    Dt4Marriage m;
    m.husband = h;
    m.wife = w;
    m.children = children;
    d.marriages.push_back(m);
    const int n = static_cast<int>(d.marriages.size());
    d.persons[static_cast<size_t>(h - 1)].marriages.push_back(n);
    d.persons[static_cast<size_t>(w - 1)].marriages.push_back(n);
    for (int c : children) d.persons[static_cast<size_t>(c - 1)].parents = n;
  };
  // A man whose one child is listed 24 times, down to generation g.
  auto line = [&](auto&& self, int man, int g) -> void {
    if (g > 6) return;
    const int child = person('M');
    marry(man, person('F'), std::vector<int>(24, child));
    self(self, child, g + 1);
  };
  std::vector<int> gp, parent;
  for (int i = 0; i < 8; ++i) gp.push_back(person(i % 2 ? 'F' : 'M'));
  for (int k = 0; k < 4; ++k) parent.push_back(person(k % 2 ? 'F' : 'M'));
  const int husband = person('M'), wife = person('F');
  marry(parent[0], parent[1], {husband});
  marry(parent[2], parent[3], {wife});
  marry(husband, wife, {});
  for (int k = 0; k < 4; ++k) {
    const int uncle = person('M');
    marry(gp[static_cast<size_t>(2 * k)], gp[static_cast<size_t>(2 * k + 1)], {parent[static_cast<size_t>(k)], uncle});
    line(line, uncle, 3);
  }
  std::string err;
  ::mkdir(work.File("many").c_str(), 0755);
  ASSERT_TRUE(WriteDt4Set(d, work.File("many"), &err)) << err;
  const std::string who = std::to_string(husband);
  CliResult four = Cli({"many", who, "--generations", "4", "--svg", "c.svg"});
  EXPECT_EQ(four.status, 0) << four.err;
  CliResult five = Cli({"many", who, "--generations", "5", "--svg", "c.svg"});
  EXPECT_EQ(five.status, 3);
  EXPECT_NE(five.err.find("persons left out"), std::string::npos) << five.err;
  EXPECT_NE(five.err.find("--generations 4 holds everyone"), std::string::npos) << five.err;
  EXPECT_NE(ReadFileBytes("c.svg").find(", incomplete: "), std::string::npos);
  CliResult six = Cli({"many", who, "--generations", "6", "--svg", "c.svg"});
  EXPECT_EQ(six.status, 3);
  EXPECT_EQ(six.err.find("holds everyone"), std::string::npos) << "5 generations do not hold them either: " << six.err;
}

// Folds on the demo data set, one and two bands of a two-section chart.
TEST_F(VectorForms, FoldsOnTheDemoAndATwoSectionChart) {
  ASSERT_EQ(Cli({"data", "40", "--generations", "5", "--svg", "demo.svg"}).status, 0);
  ExpectGoodFolds(ReadFileBytes("demo.svg"), "the demo");
  ChartRequest req;
  std::string err;
  ::mkdir(work.File("two").c_str(), 0755);
  ASSERT_TRUE(WriteDt4Set(WideFamilies(kFittingFamilies, 0, &req), work.File("two"), &err)) << err;
  ASSERT_EQ(Cli({"two", std::to_string(req.husband), "--generations", "6", "--width", "60", "--svg", "two.svg"}).status, 0);
  ExpectGoodFolds(ReadFileBytes("two.svg"), "a two-section chart");
  for (const char* bands : {"2", "5"}) {
    ASSERT_EQ(Cli({"two", std::to_string(req.husband), "--generations", "6", "--width", "60", "--svg", "two.svg",
                   "--bands", bands}).status, 0);
    const std::string svg = ReadFileBytes("two.svg");
    EXPECT_EQ(Attributes(svg, "band", "x").size(), static_cast<size_t>(std::atoi(bands)));
    EXPECT_GT(Attributes(svg, "marker", "data-label").size(), 0u);
  }
  // A roll poster: as wide as the roll.
  ASSERT_EQ(Cli({"two", std::to_string(req.husband), "--generations", "6", "--pdf", "roll.pdf", "--roll", "36in"}).status, 0);
  const auto sizes = PageSizes("roll.pdf");
  ASSERT_EQ(sizes.size(), 1u);
  EXPECT_NEAR(sizes[0].first, 36 * 72, 1);
}

// Each paper choice: the page count and size, every page rendered, and a
// low-resolution rendering compared with its golden picture (the pages one
// under the other). GENERATE=1 writes the golden pictures anew.
TEST_F(VectorForms, PaperChoicesAndTheirRenderings) {
  struct Case {
    const char* name;
    std::vector<std::string> args;
    int pages;
    double w, h;  // 0: the chart's own size
  } cases[] = {
      {"poster", {}, 1, 0, 0},
      {"A4", {"--paper", "A4"}, 8, 595.28, 841.89},
      {"A4-landscape", {"--paper", "A4", "--orientation", "landscape"}, 6, 841.89, 595.28},
      {"A3", {"--paper", "A3"}, 3, 841.89, 1190.55},
      {"letter", {"--paper", "letter"}, 8, 612, 792},
      {"legal", {"--paper", "legal", "--orientation=Landscape", "--scale", "0.5"}, 1, 1008, 612},
  };
  const std::string golden = std::string(VOVOZ4_SOURCE_DIR) + "/tests/tools/golden/";
  const bool generate = std::getenv("GENERATE") != nullptr;
  for (const Case& c : cases) {
    std::vector<std::string> args = {"data", "40", "--pdf", "paper.pdf"};
    args.insert(args.end(), c.args.begin(), c.args.end());
    CliResult r = Cli(args);
    ASSERT_EQ(r.status, 0) << c.name << ": " << r.err;
    const auto sizes = PageSizes("paper.pdf");
    ASSERT_EQ(static_cast<int>(sizes.size()), c.pages) << c.name;
    for (const auto& [w, h] : sizes) {
      if (c.w == 0) {
        EXPECT_GT(w, 1000) << c.name;
        EXPECT_GT(h, 600) << c.name;
        EXPECT_TRUE(w / h >= 1 && w / h <= 2) << c.name << ": a wall poster's shape";
      } else {
        EXPECT_NEAR(w, c.w, 0.5) << c.name;
        EXPECT_NEAR(h, c.h, 0.5) << c.name;
      }
    }
    Grey all;
    for (int page = 1; page <= c.pages; ++page) {
      ASSERT_EQ(Shell("pdftoppm -r 9 -gray -png -singlefile -f " + std::to_string(page) + " -l " +
                      std::to_string(page) + " paper.pdf page"),
                0)
          << c.name;
      Grey g = ReadPng("page.png");
      ASSERT_GT(g.w, 0) << c.name << " page " << page;
      EXPECT_GT(InkShare(g), 0.002) << c.name << " page " << page << " is blank";
      if (all.w == 0) all.w = g.w;
      ASSERT_EQ(g.w, all.w);
      all.h += g.h;
      all.px.insert(all.px.end(), g.px.begin(), g.px.end());
    }
    const std::string file = golden + "vector-" + c.name + ".png";
    if (generate) {
      WritePng(all, file);
      continue;
    }
    Grey want = ReadPng(file);
    ASSERT_EQ(want.w, all.w) << file;
    ASSERT_EQ(want.h, all.h) << file;
    double sum = 0;
    size_t far = 0;
    for (size_t i = 0; i < all.px.size(); ++i) {
      const int d = std::abs(all.px[i] - want.px[i]);
      sum += d;
      far += d > 96;
    }
    EXPECT_LT(sum / static_cast<double>(all.px.size()), 4.0) << c.name;
    EXPECT_LT(static_cast<double>(far) / static_cast<double>(all.px.size()), 0.01) << c.name;
  }
}

// Every tiled page is labelled on one line under its tile: its place, row
// by row, then the words about the strips (drawn once for all pages and
// painted after the place), a space after it at the font's pitch.
TEST_F(VectorForms, EveryTiledPageSaysWhereItBelongs) {
  ASSERT_EQ(Cli({"data", "40", "--pdf", "paper.pdf", "--paper", "A4"}).status, 0);
  const int rows = 2, columns = 4;
  for (int page = 1; page <= rows * columns; ++page) {
    std::string words;
    ASSERT_EQ(Shell("pdftotext -bbox -f " + std::to_string(page) + " -l " + std::to_string(page) + " paper.pdf -", &words), 0);
    // The words of the label, in the order written, with their left ends.
    auto word = [&](const std::string& w, double* x, double* y) {
      const size_t at = words.find(">" + w + "</word>");
      if (at == std::string::npos) return false;
      const size_t start = words.rfind("<word", at);
      return std::sscanf(words.c_str() + start, "<word xMin=\"%lf\" yMin=\"%lf\"", x, y) == 2;
    };
    const std::string place = "row " + std::to_string((page - 1) / columns + 1) + ", column " +
                              std::to_string((page - 1) % columns + 1) + " of 2 x 4";
    std::string text;
    ASSERT_EQ(Shell("pdftotext -f " + std::to_string(page) + " -l " + std::to_string(page) + " paper.pdf -", &text), 0);
    EXPECT_NE(text.find(place), std::string::npos) << "page " << page << ":\n" << text;
    EXPECT_NE(text.find("(dashed lines and crosses mark the strips shared with the next pages)"), std::string::npos)
        << "page " << page;
    double rowX = 0, rowY = 0, restX = 0, restY = 0;
    ASSERT_TRUE(word("row", &rowX, &rowY)) << "page " << page;
    ASSERT_TRUE(word("(dashed", &restX, &restY)) << "page " << page;
    EXPECT_NEAR(restY, rowY, 0.01) << "page " << page;
    double pitch = 0;
    ASSERT_TRUE(StoredTextWidth(kStoredChartFont, "x", 8, &pitch));
    EXPECT_NEAR(restX - rowX, pitch * static_cast<double>(place.size() + 2), 0.01) << "page " << page;
  }
}

// --verbose names every file written with its size, and a PDF's pages:
// one for a poster, a page for every tile on paper.
TEST_F(VectorForms, VerboseNamesEveryFileWritten) {
  struct Case {
    std::vector<std::string> args;
    const char* pdfPages;
  } cases[] = {
      {{}, "1 page"},
      {{"--paper", "A3"}, "3 pages"},
  };
  for (const Case& c : cases) {
    std::vector<std::string> args = {"data", "40", "--verbose", "--pdf", "v.pdf", "--svg", "v.svg", "--png", "v.png",
                                     "--html", "v.html"};
    args.insert(args.end(), c.args.begin(), c.args.end());
    CliResult r = Cli(args);
    ASSERT_EQ(r.status, 0) << r.err;
    auto size = [](const char* file) { return std::to_string(ReadFileBytes(file).size()) + " bytes written"; };
    EXPECT_EQ(r.err, "v.pdf: " + size("v.pdf") + ", " + c.pdfPages + "\nv.svg: " + size("v.svg") + "\nv.png: " +
                         size("v.png") + "\nv.html: " + size("v.html") + "\n")
        << c.pdfPages;
  }
  // Without --verbose nothing is said.
  EXPECT_EQ(Cli({"data", "40", "--svg", "v.svg"}).err, "");
}

TEST_F(VectorForms, FontAndFileProblemsAreReported) {
  struct Case {
    std::vector<std::string> args;
    std::string message;
  } cases[] = {
      {{"--pdf", "x.pdf", "--font", "No Such Font"}, "vovoz4-chart: the font \"No Such Font\" is not installed"},
      {{"--pdf", "missing/x.pdf"}, "The file missing/x.pdf cannot be used: the folder missing does not exist"},
      {{"--svg", "data/famlfile.dt4"}, "The file data/famlfile.dt4 cannot be used: it is the data file FAMLFILE.DT4"},
      {{"--html", "pipe"}, "The file pipe cannot be used: it is a named pipe (FIFO), not a file"},
      {{"--png", "data"}, "The file data cannot be used: it is a folder, not a file"},
  };
  ASSERT_EQ(Shell("mkfifo pipe"), 0);
  for (const Case& c : cases) {
    std::vector<std::string> args = {"data", "40"};
    args.insert(args.end(), c.args.begin(), c.args.end());
    CliResult r = Cli(args);
    EXPECT_EQ(r.status, 1) << c.message;
    EXPECT_EQ(r.err.rfind(c.message, 0), 0u) << r.err;
    EXPECT_EQ(r.out, "");
  }
  EXPECT_NE(Shell("test -e x.pdf"), 0) << "nothing written when the font is missing";

  // A full disk: the message has the system's reason, and the old file
  // stands (each form is written whole, then renamed into place).
  for (const char* form : {"pdf", "svg", "png", "html"}) {
    const std::string name = std::string("old.") + form;
    WriteFileBytes(name, "old");
    {
      ScopedWriteFault full({name, 1000, 28});
      CliResult r = Cli({"data", "40", std::string("--") + form, name});
      EXPECT_EQ(r.status, 1) << form;
      EXPECT_EQ(r.err, "vovoz4-chart: cannot write " + name + ": No space left on device\n") << form;
    }
    EXPECT_EQ(ReadFileBytes(name), "old") << form;
  }
  EXPECT_EQ(Shell("ls -A | grep -q '^\\.'"), 1) << "a temporary file was left";
}

TEST(VectorOptionsTest, CombinationsThatCannotBeUsedGiveTheUsage) {
  const std::vector<std::vector<std::string>> bad = {
      {"d", "1", "--paper", "A4"},                          // no vector form
      {"d", "1", "--scale", "2"},
      {"d", "1", "--no-title"},
      {"d", "1", "--pdf", "x.pdf", "--orientation", "landscape"},  // poster cannot turn
      {"d", "1", "--pdf", "x.pdf", "--paper", "A4", "--orientation", "sideways"},
      {"d", "1", "--orientation", "portrait"},              // no vector form
      {"d", "1", "--svg", "x.svg", "--paper", "A4"},        // paper is for the PDF
      {"d", "1", "--pdf", "x.pdf", "--paper", "B5"},
      {"d", "1", "--pdf", "x.pdf", "--scale", "0"},
      {"d", "1", "--pdf", "x.pdf", "--scale", "big"},
      {"d", "1", "--pdf", "x.pdf", "--pages", "N"},         // a text form too
      {"d", "1", "--pdf", "x.pdf", "-o", "x.txt"},
      {"d", "1", "--pdf"},
      {"d", "1", "--html="},
      {"d", "1", "--plain"},                                // no vector form
      {"d", "1", "--svg", "x.svg", "--bands", "0"},
      {"d", "1", "--svg", "x.svg", "--bands", "2x"},
      {"d", "1", "--pdf", "x.pdf", "--roll", "36"},          // no unit
      {"d", "1", "--pdf", "x.pdf", "--roll", "0.5in"},
      {"d", "1", "--pdf", "x.pdf", "--roll", "36in", "--scale", "2"},
      {"d", "1", "--pdf", "x.pdf", "--roll", "36in", "--paper", "A4"},
      {"d", "1", "--svg", "x.svg", "--plain=yes"},
  };
  for (const auto& args : bad) {
    CliResult r = Cli(args);
    std::string shown;
    for (const auto& a : args) shown += a + " ";
    EXPECT_EQ(r.status, 2) << shown;
    EXPECT_NE(r.err.find(kChartUsage), std::string::npos) << shown;
  }
  ChartCliOptions o;
  std::string err;
  ASSERT_TRUE(ParseChartArgs({"d", "1", "--pdf=a.pdf", "--paper", "letter", "--orientation", "landscape", "--scale", "0.5"}, &o, &err)) << err;
  EXPECT_EQ(o.vector.pdf, "a.pdf");
  EXPECT_EQ(o.vector.paper, "letter");
  EXPECT_TRUE(o.vector.landscape);
  EXPECT_DOUBLE_EQ(o.vector.scale, 0.5);
  ASSERT_TRUE(ParseChartArgs({"d", "1", "--svg", "a.svg", "--bands=3", "--plain", "--roll", "914mm"}, &o, &err)) << err;
  EXPECT_EQ(o.vector.bands, 3);
  EXPECT_TRUE(o.vector.plain);
  EXPECT_NEAR(o.vector.roll, 914 / 25.4 * 72, 1e-9);
  // --landscape with a paper and pitch number is the print form; given with
  // a vector form it is named as that, not taken for a missing PERSON.
  // Without a number it is the older spelling of --orientation landscape.
  ASSERT_TRUE(ParseChartArgs({"d", "1", "--pdf", "a.pdf", "--paper", "A4", "--landscape"}, &o, &err)) << err;
  EXPECT_TRUE(o.vector.landscape);
  EXPECT_EQ(o.form, OutputForm::LongLines);
  ASSERT_TRUE(ParseChartArgs({"d", "1", "--landscape", "2"}, &o, &err)) << err;
  EXPECT_EQ(o.form, OutputForm::Landscape);
  EXPECT_FALSE(o.vector.landscape);
  const std::string named =
      "--landscape 1-4 is the HP landscape print form; the paper of --pdf is turned with --orientation landscape";
  EXPECT_FALSE(ParseChartArgs({"d", "--pdf", "a.pdf", "--paper", "A4", "--landscape", "3"}, &o, &err));
  EXPECT_EQ(err, named);
  EXPECT_FALSE(ParseChartArgs({"d", "3", "--pdf", "a.pdf", "--paper", "A4", "--landscape", "3"}, &o, &err));
  EXPECT_EQ(err, named);
}

// The SVG is XML, and a browser draws it and finds its text.
// The tests that start a headless chromium: their own suite, so that CTest
// gives them the label "browser" and the unit tests run fast without them.
using InABrowser = VectorForms;

TEST_F(InABrowser, SvgOpens) {
  if (!Have("chromium")) GTEST_SKIP() << "chromium is not installed (scripts/setup.sh installs it)";
  ASSERT_EQ(Cli({"data", "40", "--svg", "chart.svg"}).status, 0);
  EXPECT_EQ(Shell("xmllint --noout chart.svg"), 0);
  std::string dom;
  const std::string url = "file://" + work.File("chart.svg");
  Shell(Chromium(work.File("profile"), "--dump-dom " + Quoted(url) + " 2>/dev/null"), &dom);
  for (const std::string& piece : BoxTexts(TextChart())) EXPECT_NE(dom.find(piece), std::string::npos) << piece;
  Shell(Chromium(work.File("profile"), "--window-size=1200,600 --screenshot=" + Quoted(work.File("svg.png")) + " " +
                                           Quoted(url) + " >/dev/null 2>&1"));
  EXPECT_GT(InkShare(ReadPng(work.File("svg.png"))), 0.005) << "the screenshot is blank";

  // No text of a box leaves it as the browser renders it (its own font,
  // the SVG's geometry): the wall family's long dates and names included.
  const Dt4Data wall = ParsedFamilies(ReadFileBytes(std::string(VOVOZ4_SOURCE_DIR) + "/tests/data/wall-family.txt"));
  std::string err;
  ::mkdir(work.File("wall").c_str(), 0755);
  ASSERT_TRUE(WriteDt4Set(wall, work.File("wall"), &err)) << err;
  ASSERT_EQ(Cli({"wall", "13", "--generations", "5", "--svg", "wall.svg"}).status, 0);
  std::string svg = ReadFileBytes("wall.svg");
  svg.insert(svg.rfind("</svg>"), R"(<script><![CDATA[
(function () {
  var boxes = {}, out = [], n = 0;
  document.querySelectorAll('rect.box').forEach(function (r) { boxes[r.getAttribute('data-record')] = r.getBBox(); });
  document.querySelectorAll('text[data-record]').forEach(function (t) {
    var b = boxes[t.getAttribute('data-record')], e = t.getBBox();
    ++n;
    if (!b || e.x < b.x || e.x + e.width > b.x + b.width || e.y < b.y || e.y + e.height > b.y + b.height)
      out.push(t.textContent);
  });
  document.documentElement.setAttribute('data-t-checked', String(n));
  document.documentElement.setAttribute('data-t-outside', out.join('|'));
})();
]]></script>)");
  WriteFileBytes(work.File("wall-probe.svg"), svg);
  Shell(Chromium(work.File("profile"), "--dump-dom " + Quoted("file://" + work.File("wall-probe.svg")) + " 2>/dev/null"), &dom);
  const size_t checked = dom.find("data-t-checked=\"");
  ASSERT_NE(checked, std::string::npos) << dom.substr(0, 300);
  EXPECT_GT(std::atoi(dom.c_str() + checked + 16), 1500);
  EXPECT_NE(dom.find("data-t-outside=\"\""), std::string::npos) << dom.substr(dom.find("data-t-outside"), 400);
}

// The web page: no script error, a search in the address ends on that
// person's box highlighted and in view, two zoom levels draw the chart, and
// nothing in the file points anywhere else.
TEST_F(InABrowser, WebPageFindsAPersonAndDrawsTheChart) {
  if (!Have("chromium")) GTEST_SKIP() << "chromium is not installed (scripts/setup.sh installs it)";
  ASSERT_EQ(Cli({"data", "40", "--html", "chart.html"}).status, 0);
  const std::string page = ReadFileBytes(work.File("chart.html"));
  for (const char* net : {"http:", "https:", "ftp:", "ws:", "wss:", "://", " src=", "url(", "@import",
                          "fetch(", "XMLHttpRequest", "<link"})
    EXPECT_EQ(page.find(net), std::string::npos) << net;
  for (size_t at = page.find("href="); at != std::string::npos; at = page.find("href=", at + 1))
    EXPECT_EQ(page.compare(at, 7, "href=\"#"), 0) << "only references inside the page: " << page.substr(at, 30);
  const std::string url = "file://" + work.File("chart.html");
  // The page holds no test hooks: a probe added to a copy reads what the
  // page shows (the highlighted box, whether it is in the window).
  EXPECT_EQ(page.find("data-ready"), std::string::npos);
  EXPECT_EQ(page.find("data-found"), std::string::npos);
  std::string probed = page;
  probed.insert(probed.rfind("</body>"), R"(<script>
(function () {
  var b = document.body, hit = document.querySelector('rect.box.hit');
  b.setAttribute('data-t-found', hit ? hit.id : '');
  if (hit) {
    var r = hit.getBoundingClientRect(), v = document.getElementById('view').getBoundingClientRect();
    b.setAttribute('data-t-in-view', r.left >= v.left && r.right <= v.right && r.top >= v.top && r.bottom <= v.bottom ? 'yes' : 'no');
  }
})();
</script>)");
  WriteFileBytes(work.File("probed.html"), probed);
  struct Case {
    const char* query;
    const char* name;  // the stored name of the first match
  } cases[] = {
      {"sOFia", "Sofía Whitfield"},       // case and accents ignored
      {"kowal", "Sarah Kowalski"},
      {"Eleanor%20Mary", "Eleanor Mary Ashby"},
  };
  for (const Case& c : cases) {
    std::string dom;
    const std::string cmd = Chromium(work.File("profile"), "--enable-logging=stderr --v=0 --virtual-time-budget=5000 "
                                                          "--window-size=1200,800 --dump-dom " +
                                                              Quoted("file://" + work.File("probed.html") + "#q=" + c.query) +
                                                              " 2>" + Quoted(work.File("console.txt")));
    Shell(cmd, &dom);
    const std::string console = ReadFileBytes(work.File("console.txt"));
    EXPECT_EQ(console.find("Uncaught"), std::string::npos) << console;
    const size_t body = dom.find("<body");
    ASSERT_NE(body, std::string::npos) << dom.substr(0, 500);
    const std::string bodyTag = dom.substr(body, dom.find('>', body) - body);
    EXPECT_NE(bodyTag.find("data-t-in-view=\"yes\""), std::string::npos) << c.query << ": " << bodyTag;
    const size_t found = bodyTag.find("data-t-found=\"box-");
    ASSERT_NE(found, std::string::npos) << c.query << ": " << bodyTag;
    const std::string id = bodyTag.substr(found + 14, bodyTag.find('"', found + 14) - found - 14);
    const size_t rect = dom.find("id=\"" + id + "\"");
    ASSERT_NE(rect, std::string::npos);
    const std::string tag = dom.substr(dom.rfind('<', rect), dom.find('>', rect) - dom.rfind('<', rect));
    EXPECT_NE(tag.find("class=\"box hit\""), std::string::npos) << tag;
    EXPECT_NE(tag.find(std::string("data-name=\"") + c.name + "\""), std::string::npos) << tag;
  }
  // Two zoom levels, and the README's picture of the page (written into
  // docs/ with GENERATE=1) on a found person.
  Grey shots[3];
  const char* zooms[] = {"fit", "250", "100&q=Kowalski"};
  for (int i = 0; i < 3; ++i) {
    const std::string shot = work.File("zoom" + std::to_string(i) + ".png");
    Shell(Chromium(work.File("profile"), "--virtual-time-budget=5000 --window-size=1200,800 --screenshot=" +
                                             Quoted(shot) + " " + Quoted(url + "#z=" + zooms[i]) + " >/dev/null 2>&1"));
    shots[i] = ReadPng(shot);
    // Below the tool bar: the chart.
    EXPECT_GT(InkShare(shots[i], 48), 0.001) << "zoom " << zooms[i] << ": the screenshot is blank";
  }
  EXPECT_TRUE(shots[0].px != shots[1].px) << "two zoom levels, two pictures";
  // What a user does, scripted into a copy of the page: typing part of a
  // name lists the matches and choosing one highlights it; the zoom keys,
  // the wheel and the buttons change the view; hovering shows the entry.
  std::string driven = page;
  const std::string script = R"(<script>
(function () {
  var b = document.body, svg = document.getElementById('chart'), q = document.getElementById('q');
  function mark(k, v) { b.setAttribute('data-t-' + k, String(v)); }
  q.value = 'WHITF';
  q.dispatchEvent(new Event('input'));
  var hits = document.querySelectorAll('#hits button');
  mark('hits', hits.length);
  mark('listed', !document.getElementById('hits').hidden);
  hits[1].click();
  mark('chosen', document.querySelector('rect.box.hit').id);
  mark('hash', location.hash);
  var v0 = svg.getAttribute('viewBox');
  document.dispatchEvent(new KeyboardEvent('keydown', {key: '+', bubbles: true}));
  var v1 = svg.getAttribute('viewBox');
  document.dispatchEvent(new KeyboardEvent('keydown', {key: 'ArrowRight', bubbles: true}));
  var v2 = svg.getAttribute('viewBox');
  document.getElementById('view').dispatchEvent(new WheelEvent('wheel', {deltaY: 200, clientX: 200, clientY: 200, bubbles: true, cancelable: true}));
  var v3 = svg.getAttribute('viewBox');
  document.getElementById('fit').click();
  var v4 = svg.getAttribute('viewBox');
  // Two fingers moving apart zoom in.
  var view = document.getElementById('view');
  function touch(type, id, x) {
    view.dispatchEvent(new PointerEvent(type, {pointerId: id, pointerType: 'touch', clientX: x, clientY: 300, bubbles: true}));
  }
  var before = document.getElementById('zoomlevel').textContent;
  touch('pointerdown', 11, 500); touch('pointerdown', 12, 600);
  touch('pointermove', 12, 800);
  touch('pointerup', 12, 800); touch('pointerup', 11, 500);
  mark('pinch', before + ' ' + document.getElementById('zoomlevel').textContent);
  document.getElementById('actual').click();
  mark('views', [v0, v1, v2, v3, v4].join('|'));
  mark('level', document.getElementById('zoomlevel').textContent);
  var box = document.querySelector('rect.box[data-name^="Sof"]');
  box.dispatchEvent(new PointerEvent('pointerover', {pointerType: 'mouse', clientX: 50, clientY: 80, bubbles: true}));
  mark('tip', document.getElementById('tip').hidden ? '' : document.getElementById('tip').textContent);
})();
</script>)";
  driven.insert(driven.rfind("</body>"), script);
  WriteFileBytes(work.File("driven.html"), driven);
  std::string dom;
  Shell(Chromium(work.File("profile"), "--virtual-time-budget=5000 --window-size=1200,800 --dump-dom " +
                                           Quoted("file://" + work.File("driven.html")) + " 2>/dev/null"),
        &dom);
  auto attr = [&](const std::string& name) {
    const size_t at = dom.find("data-t-" + name + "=\"");
    if (at == std::string::npos) return std::string("(none)");
    const size_t from = at + name.size() + 9;
    return dom.substr(from, dom.find('"', from) - from);
  };
  EXPECT_GE(std::atoi(attr("hits").c_str()), 10) << "every box with Whitfield in its name";
  EXPECT_EQ(attr("listed"), "true");
  EXPECT_EQ(attr("chosen").rfind("box-", 0), 0u) << attr("chosen");
  EXPECT_EQ(attr("hash"), "#q=WHITF");
  std::vector<std::string> views;
  for (std::string rest = attr("views"); !rest.empty();) {
    const size_t bar = rest.find('|');
    views.push_back(rest.substr(0, bar));
    rest = bar == std::string::npos ? "" : rest.substr(bar + 1);
  }
  ASSERT_EQ(views.size(), 5u) << attr("views");
  for (int i = 1; i < 5; ++i) EXPECT_NE(views[static_cast<size_t>(i)], views[static_cast<size_t>(i - 1)]) << "step " << i;
  EXPECT_EQ(attr("level"), "100 %");
  int fitLevel = 0, pinched = 0;
  ASSERT_EQ(std::sscanf(attr("pinch").c_str(), "%d %% %d", &fitLevel, &pinched), 2) << attr("pinch");
  EXPECT_NEAR(pinched, fitLevel * 3, 3) << "fingers 100 then 300 pixels apart";
  EXPECT_NE(attr("tip").find("Sofía Whitfield"), std::string::npos) << attr("tip");
  EXPECT_NE(attr("tip").find("b. 1988"), std::string::npos) << attr("tip");

  // Printing prints the whole chart in pieces of whole box columns, a
  // piece to a page, whatever part the window shows, every box text at a
  // readable size.
  Shell(Chromium(work.File("profile"), "--no-pdf-header-footer --print-to-pdf=" + Quoted(work.File("printed.pdf")) +
                                           " " + Quoted(url + "#q=kowal&z=400") + " >/dev/null 2>&1"));
  std::string printed;
  Shell("pdftotext " + Quoted(work.File("printed.pdf")) + " -", &printed);
  EXPECT_GE(PageSizes(work.File("printed.pdf")).size(), 2u);
  for (const std::string& piece : BoxTexts(TextChart())) EXPECT_NE(printed.find(piece), std::string::npos) << piece;
  std::string words;
  Shell("pdftotext -bbox " + Quoted(work.File("printed.pdf")) + " -", &words);
  double smallest = 1e9;
  for (size_t at = words.find("<word "); at != std::string::npos; at = words.find("<word ", at + 1)) {
    double x0, y0, x1, y1;
    if (std::sscanf(words.c_str() + at, "<word xMin=\"%lf\" yMin=\"%lf\" xMax=\"%lf\" yMax=\"%lf\"", &x0, &y0, &x1, &y1) == 4)
      smallest = std::min(smallest, y1 - y0);
  }
  EXPECT_GE(smallest, 5.0) << "the smallest printed text, in points";
  if (std::getenv("GENERATE"))
    WriteFileBytes(std::string(VOVOZ4_SOURCE_DIR) + "/docs/chart-page.png", ReadFileBytes(work.File("zoom2.png")));
}

}  // namespace
