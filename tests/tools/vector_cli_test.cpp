// The vector and web forms of vovoz4-chart, read back with the tools
// people would open them with: poppler for the PDF, xmllint for the SVG
// and a headless chromium for the SVG and the web page.
#include <cairo.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "tests/chart/chart_test_util.h"
#include "tests/tools/chart_cli_run.h"
#include "tools/chart_cli.h"
#include "tools/test_fixture.h"

namespace {

std::string Quoted(const std::string& s) {
  std::string q = "'";
  for (char c : s) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return q + "'";
}

// Runs a shell command; its standard output in *out, the exit status back.
int Shell(const std::string& cmd, std::string* out = nullptr) {
  FILE* p = popen(cmd.c_str(), "r");
  if (!p) return -1;
  std::string text;
  char buf[65536];
  size_t n;
  while ((n = fread(buf, 1, sizeof buf, p)) > 0) text.append(buf, n);
  int status = pclose(p);
  if (out) *out = text;
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

bool Have(const std::string& tool) { return Shell("command -v " + tool + " >/dev/null 2>&1") == 0; }

// A headless chromium with a fresh profile; extra: its own arguments.
std::string Chromium(const std::string& profile, const std::string& extra) {
  std::string cmd = "timeout 120 chromium --headless --disable-gpu --disable-quic --no-first-run "
                    "--disable-background-networking --disable-component-update --disable-sync "
                    "--user-data-dir=" + Quoted(profile) + " ";
  if (geteuid() == 0) cmd += "--no-sandbox ";
  return cmd + extra;
}

// The texts inside the boxes of a chart as the text form shows them
// (UTF-8): what lies between two vertical box sides, without dots.
std::vector<std::string> BoxTexts(const std::string& utf8Chart) {
  std::vector<std::string> texts;
  const std::string side = "│";
  size_t start = 0;
  while (start < utf8Chart.size()) {
    size_t end = utf8Chart.find('\n', start);
    if (end == std::string::npos) end = utf8Chart.size();
    const std::string line = utf8Chart.substr(start, end - start);
    start = end + 1;
    for (size_t a = line.find(side); a != std::string::npos;) {
      size_t b = line.find(side, a + side.size());
      if (b == std::string::npos) break;
      std::string piece = line.substr(a + side.size(), b - a - side.size());
      size_t f = piece.find_first_not_of(' '), l = piece.find_last_not_of(" \r");
      if (f != std::string::npos) {
        piece = piece.substr(f, l - f + 1);
        if (piece.find("∙") == std::string::npos && piece.find("─") == std::string::npos) texts.push_back(piece);
      }
      a = b;
    }
  }
  return texts;
}

// A grey picture: width, height and one byte a pixel.
struct Grey {
  int w = 0, h = 0;
  std::vector<unsigned char> px;
};

Grey ReadPng(const std::string& path) {
  Grey g;
  cairo_surface_t* s = cairo_image_surface_create_from_png(path.c_str());
  if (cairo_surface_status(s) == CAIRO_STATUS_SUCCESS) {
    cairo_surface_flush(s);
    g.w = cairo_image_surface_get_width(s);
    g.h = cairo_image_surface_get_height(s);
    const int stride = cairo_image_surface_get_stride(s);
    const unsigned char* data = cairo_image_surface_get_data(s);
    const bool a8 = cairo_image_surface_get_format(s) == CAIRO_FORMAT_A8;
    for (int y = 0; y < g.h; ++y)
      for (int x = 0; x < g.w; ++x) {
        const unsigned char* p = data + y * stride + (a8 ? x : 4 * x);
        g.px.push_back(a8 ? static_cast<unsigned char>(255 - p[0]) : static_cast<unsigned char>((p[0] + p[1] + p[2]) / 3));
      }
  }
  cairo_surface_destroy(s);
  return g;
}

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
  cairo_surface_mark_dirty(s);
  cairo_surface_write_to_png(s, path.c_str());
  cairo_surface_destroy(s);
}

// Share of the pixels that are not near white, from row `top` down.
double InkShare(const Grey& g, int top = 0) {
  const size_t from = static_cast<size_t>(std::max(top, 0) * g.w);
  if (g.px.size() <= from) return 0;
  size_t dark = 0;
  for (size_t i = from; i < g.px.size(); ++i) dark += g.px[i] < 230;
  return static_cast<double>(dark) / static_cast<double>(g.px.size() - from);
}

// Page sizes in points, as pdfinfo reports them page by page.
std::vector<std::pair<double, double>> PageSizes(const std::string& pdf) {
  std::string info;
  Shell("pdfinfo -f 1 -l 9999 " + Quoted(pdf) + " 2>/dev/null", &info);
  std::vector<std::pair<double, double>> sizes;
  size_t at = 0;
  while ((at = info.find(" size:", at)) != std::string::npos) {
    double w = 0, h = 0;
    if (std::sscanf(info.c_str() + at + 6, " %lf x %lf", &w, &h) == 2 && info.compare(at - 4, 4, "Page") != 0)
      sizes.emplace_back(w, h);
    at += 6;
  }
  return sizes;
}

class VectorForms : public ::testing::Test {
 protected:
  FixtureDir work;
  std::unique_ptr<ScopedChdir> cd;
  void SetUp() override {
    for (const char* tool : {"pdftotext", "pdfinfo", "pdftoppm", "xmllint"})
      if (!Have(tool)) GTEST_SKIP() << tool << " is not installed (scripts/setup.sh installs it)";
    std::string err;
    Dt4Data demo = ParsedFamilies(ReadFileBytes(std::string(VOVOZ4_SOURCE_DIR) + "/demo/family.txt"));
    ::mkdir(work.File("data").c_str(), 0755);
    ASSERT_TRUE(WriteDt4Set(demo, work.File("data"), &err)) << err;
    cd = std::make_unique<ScopedChdir>(work.path);
    setenv("SOURCE_DATE_EPOCH", "0", 1);  // the date in the title block
  }
  void TearDown() override { unsetenv("SOURCE_DATE_EPOCH"); }
  std::string TextChart(const std::vector<std::string>& more = {}) {
    std::vector<std::string> args = {"data", "40", "--utf8"};
    args.insert(args.end(), more.begin(), more.end());
    CliResult r = Cli(args);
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
    ASSERT_GT(pieces.size(), 100u);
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
  EXPECT_NE(text.find("ALICE BRENNAN"), std::string::npos);
}

// The two sections of a chart wider than one page image are one page.
TEST_F(VectorForms, BothSectionsOnOnePage) {
  ChartRequest wide;
  std::string err;
  ::mkdir(work.File("wide").c_str(), 0755);
  ASSERT_TRUE(WriteDt4Set(WideFamilies(3, 0, &wide), work.File("wide"), &err)) << err;
  const std::string husband = std::to_string(wide.husband);
  // The wide families do not fit in two sections: drawn, but incomplete (3).
  CliResult text = Cli({"wide", husband, "--generations", "6", "--utf8"});
  ASSERT_EQ(text.status, 3) << text.err;
  ASSERT_EQ(Cli({"wide", husband, "--generations", "6", "--pdf", "wide.pdf", "--svg", "wide.svg"}).status, 3);
  std::string pdfText;
  Shell("pdftotext wide.pdf -", &pdfText);
  const std::vector<std::string> pieces = BoxTexts(text.out);
  ASSERT_GT(pieces.size(), 800u);
  for (const std::string& piece : pieces) EXPECT_NE(pdfText.find(piece), std::string::npos) << piece;
  const auto sizes = PageSizes("wide.pdf");
  ASSERT_EQ(sizes.size(), 1u);
  EXPECT_GT(sizes[0].first, 200 * 18 * 5.4) << "about 200 box columns";
  EXPECT_EQ(Shell("xmllint --noout wide.svg"), 0);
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
      {"A4", {"--paper", "A4"}, 6, 595.28, 841.89},
      {"A4-landscape", {"--paper", "A4", "--orientation", "landscape"}, 4, 841.89, 595.28},
      {"A3", {"--paper", "A3"}, 4, 841.89, 1190.55},
      {"letter", {"--paper", "letter"}, 6, 612, 792},
      {"legal", {"--paper", "legal", "--orientation=Landscape", "--scale", "0.5"}, 2, 1008, 612},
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
        EXPECT_GT(w, 2000) << c.name;
        EXPECT_GT(h, 400) << c.name;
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

TEST_F(VectorForms, FontAndFileProblemsAreReported) {
  struct Case {
    std::vector<std::string> args;
    std::string message;
  } cases[] = {
      {{"--pdf", "x.pdf", "--font", "No Such Font"}, "vovoz4-chart: the font \"No Such Font\" is not installed"},
      {{"--pdf", "missing/x.pdf"}, "vovoz4-chart: cannot write missing/x.pdf: No such file or directory"},
      {{"--svg", "missing/x.svg"}, "vovoz4-chart: cannot write missing/x.svg: No such file or directory"},
      {{"--html", "missing/x.html"}, "vovoz4-chart: cannot write missing/x.html: No such file or directory"},
      {{"--png", "missing/x.png"}, "vovoz4-chart: cannot write missing/x.png: No such file or directory"},
      {{"--pdf", "/dev/full"}, "vovoz4-chart: cannot write /dev/full: No space left on device"},
      {{"--svg", "/dev/full"}, "vovoz4-chart: cannot write /dev/full: No space left on device"},
  };
  for (const Case& c : cases) {
    std::vector<std::string> args = {"data", "40"};
    args.insert(args.end(), c.args.begin(), c.args.end());
    CliResult r = Cli(args);
    EXPECT_EQ(r.status, 1) << c.message;
    EXPECT_EQ(r.err.rfind(c.message, 0), 0u) << r.err;
    EXPECT_EQ(r.out, "");
  }
  EXPECT_NE(Shell("test -e x.pdf"), 0) << "nothing written when the font is missing";
}

TEST(VectorOptionsTest, CombinationsThatCannotBeUsedGiveTheUsage) {
  const std::vector<std::vector<std::string>> bad = {
      {"d", "1", "--paper", "A4"},                          // no vector form
      {"d", "1", "--scale", "2"},
      {"d", "1", "--no-title"},
      {"d", "1", "--pdf", "x.pdf", "--orientation", "landscape"},  // poster cannot turn
      {"d", "1", "--pdf", "x.pdf", "--paper", "A4", "--orientation", "sideways"},
      {"d", "1", "--orientation", "portrait"},              // no vector form
      {"d", "1", "--pdf", "x.pdf", "--paper", "A4", "--landscape"},  // the print form's choice is missing
      {"d", "1", "--svg", "x.svg", "--paper", "A4"},        // paper is for the PDF
      {"d", "1", "--pdf", "x.pdf", "--paper", "B5"},
      {"d", "1", "--pdf", "x.pdf", "--scale", "0"},
      {"d", "1", "--pdf", "x.pdf", "--scale", "big"},
      {"d", "1", "--pdf", "x.pdf", "--pages", "N"},         // a text form too
      {"d", "1", "--pdf", "x.pdf", "-o", "x.txt"},
      {"d", "1", "--pdf"},
      {"d", "1", "--html="},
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
  // --landscape has one meaning, the print form with its paper and pitch
  // choice; given with a vector form it is named as that, not taken for a
  // missing PERSON.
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
}

// The web page: no script error, a search in the address ends on that
// person's box highlighted and in view, two zoom levels draw the chart, and
// nothing in the file points anywhere else.
TEST_F(InABrowser, WebPageFindsAPersonAndDrawsTheChart) {
  if (!Have("chromium")) GTEST_SKIP() << "chromium is not installed (scripts/setup.sh installs it)";
  ASSERT_EQ(Cli({"data", "40", "--html", "chart.html"}).status, 0);
  const std::string page = ReadFileBytes(work.File("chart.html"));
  for (const char* net : {"http:", "https:", "ftp:", "ws:", "wss:", "://", " src=", "href=", "url(", "@import",
                          "fetch(", "XMLHttpRequest", "<link"})
    EXPECT_EQ(page.find(net), std::string::npos) << net;
  const std::string url = "file://" + work.File("chart.html");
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
                                                              Quoted(url + "#q=" + c.query) + " 2>" +
                                                              Quoted(work.File("console.txt")));
    Shell(cmd, &dom);
    const std::string console = ReadFileBytes(work.File("console.txt"));
    EXPECT_EQ(console.find("Uncaught"), std::string::npos) << console;
    const size_t body = dom.find("<body");
    ASSERT_NE(body, std::string::npos) << dom.substr(0, 500);
    const std::string bodyTag = dom.substr(body, dom.find('>', body) - body);
    EXPECT_NE(bodyTag.find("data-ready=\"yes\""), std::string::npos) << bodyTag;
    EXPECT_EQ(bodyTag.find("data-errors"), std::string::npos) << bodyTag;
    EXPECT_NE(bodyTag.find("data-in-view=\"yes\""), std::string::npos) << c.query << ": " << bodyTag;
    const size_t found = bodyTag.find("data-found=\"box-");
    ASSERT_NE(found, std::string::npos) << c.query << ": " << bodyTag;
    const std::string id = bodyTag.substr(found + 12, bodyTag.find('"', found + 12) - found - 12);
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
  mark('chosen', b.getAttribute('data-found'));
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
  box.dispatchEvent(new PointerEvent('pointerenter', {pointerType: 'mouse', clientX: 50, clientY: 80}));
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

  // Printing prints the whole chart, whatever part the window shows.
  Shell(Chromium(work.File("profile"), "--no-pdf-header-footer --print-to-pdf=" + Quoted(work.File("printed.pdf")) +
                                           " " + Quoted(url + "#q=kowal&z=400") + " >/dev/null 2>&1"));
  std::string printed;
  Shell("pdftotext " + Quoted(work.File("printed.pdf")) + " -", &printed);
  EXPECT_EQ(PageSizes(work.File("printed.pdf")).size(), 1u);
  for (const std::string& piece : BoxTexts(TextChart())) EXPECT_NE(printed.find(piece), std::string::npos) << piece;
  if (std::getenv("GENERATE"))
    WriteFileBytes(std::string(VOVOZ4_SOURCE_DIR) + "/docs/chart-page.png", ReadFileBytes(work.File("zoom2.png")));
}

}  // namespace
