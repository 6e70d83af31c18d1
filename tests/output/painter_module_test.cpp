// The painter module beside the tests (the build's vovoz4-painter.so) and
// the commands that load it: what they draw is the linked painter's, and
// the forms that do not draw never load it.
#include "output/painter_module.h"

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <string>

#include "output/cairo_chart.h"
#include "output/chart_font.h"
#include "platform/program_folder.h"
#include "tools/test_fixture.h"

namespace {

const std::string kBuild = ProgramFolder();
const std::string kLoadFailure =
    "the module vovoz4-painter.so, which draws PDF and PNG (with cairo, Pango and fontconfig), cannot be loaded: ";

// A small scene: a line, dots, a tint and texts in and out of code page 437.
VectorScene SmallScene() {
  VectorScene sc;
  sc.width = 200;
  sc.height = 80;
  sc.title = "test";
  sc.fontFamily = kChartFontFamily;
  sc.lines.push_back({10, 10, 190, 10});
  sc.dots.push_back({10, 40, 190, 40});
  sc.fills.push_back({20, 50, 40, 20, 0xFFE0A0});
  sc.texts.push_back({20, 30, "MARTIN", 40, 8});
  sc.texts.push_back({100, 30, "\xe5\xbc\xb5\xe4\xbc\x9f", 20, 8});
  return sc;
}

// Runs a shell command: its exit status, its standard error in *err.
int RunCommand(const std::string& cmd, std::string* err) {
  FILE* p = popen((cmd + " 2>&1 >/dev/null").c_str(), "r");
  if (!p) return -1;
  err->clear();
  char buf[4096];
  for (size_t n; (n = fread(buf, 1, sizeof buf, p)) > 0;) err->append(buf, n);
  const int status = pclose(p);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace

TEST(PainterModule, TheModuleDrawsAsTheLinkedPainter) {
  std::string err;
  const PainterModule* module = LoadPainterModule(kBuild + "/" + kPainterFileName, &err);
  ASSERT_NE(module, nullptr) << err;
  const PainterModule* linked = Painter(&err);
  ASSERT_NE(linked, nullptr) << err;
  EXPECT_NE(module, linked) << "the module is its own copy of the painter";

  ChartFont font;
  ASSERT_TRUE(module->findChartFont(kChartFontFamily, &font, &err)) << err;
  EXPECT_FALSE(module->findChartFont("No Such Font Family", &font, &err));
  EXPECT_NE(err.find("is not installed"), std::string::npos) << err;
  ASSERT_TRUE(module->findChartFont(kChartFontFamily, &font, &err)) << err;
  const std::string han = "\xe5\xbc\xb5\xe4\xbc\x9f";
  EXPECT_DOUBLE_EQ(module->makeFontMeasure(font)->Width(han, 8), MakePangoMeasure(font)->Width(han, 8));
  // The measure without the painter: stored widths, the painter for the rest.
  const PainterMeasure measure(StoredChartFont());
  EXPECT_DOUBLE_EQ(measure.Width("MARTIN", 8), MakePangoMeasure(font)->Width("MARTIN", 8));
  EXPECT_DOUBLE_EQ(measure.Width(han, 8), MakePangoMeasure(font)->Width(han, 8));
  // And the faces of a name as written, which the SVG names for the browser.
  const std::string arabic = "\xd9\x84\xd9\x8a\xd9\x84\xd9\x89";
  EXPECT_EQ(measure.Faces(arabic), MakePangoMeasure(font)->Faces(arabic));
  EXPECT_NE(measure.Faces(arabic).find("Arabic"), std::string::npos) << measure.Faces(arabic);
  // And the faces of a text in another script, which the SVG names.
  EXPECT_EQ(measure.Faces(han), MakePangoMeasure(font)->Faces(han));
  EXPECT_NE(measure.Faces(han).find("Noto Sans CJK"), std::string::npos) << measure.Faces(han);
  EXPECT_EQ(measure.failure, "");

  FixtureDir dir;
  const VectorScene sc = SmallScene();
  ASSERT_TRUE(module->writeChartPng(sc, 96, dir.File("module.png"), &err, nullptr)) << err;
  ASSERT_TRUE(WriteChartPng(sc, 96, dir.File("linked.png"), &err)) << err;
  EXPECT_EQ(ReadFileBytes(dir.File("module.png")), ReadFileBytes(dir.File("linked.png")));
  ASSERT_TRUE(module->writeChartPdf(sc, PaperChoice{"A4", false}, dir.File("module.pdf"), &err, nullptr)) << err;
  EXPECT_EQ(ReadFileBytes(dir.File("module.pdf")).substr(0, 5), "%PDF-");
  // The output rule holds in the module too.
  EXPECT_FALSE(module->writeChartPng(sc, 96, dir.File("FAMLFILE.DT4"), &err, nullptr));
  EXPECT_FALSE(module->writeChartPdf(sc, PaperChoice{}, dir.File("none/x.pdf"), &err, nullptr));
}

TEST(PainterModule, AMissingOrBrokenModuleIsNamed) {
  FixtureDir dir;
  WriteFileBytes(dir.File("broken.so"), "not a module");
  for (const std::string& path : {dir.File("vovoz4-painter.so"), dir.File("broken.so")}) {
    std::string err;
    EXPECT_EQ(LoadPainterModule(path, &err), nullptr) << path;
    EXPECT_EQ(err.rfind(kLoadFailure + path, 0), 0u) << err;
  }
}

// The command as built and as copied alone into a folder without the module.
TEST(PainterModule, CommandsLoadThePainterOnlyToDraw) {
  const std::string chart = kBuild + "/vovoz4-chart";
  FixtureDir data(kFourFamilies);
  FixtureDir lone;
  ASSERT_EQ(std::system(("cp " + chart + " " + lone.path + "/").c_str()), 0);
  // (boxes wide enough for the family labels: a label cut with "…" is
  // measured by the painter)
  auto run = [&](const std::string& command, const std::string& form, std::string* err, const std::string& env = "") {
    const std::string file = lone.File((command == chart ? "built." : "chart.") + form);
    return RunCommand(env + command + " " + data.path + " 13 --width 30 --" + form + " " + file, err);
  };
  auto loads = [](const std::string& err) { return err.find("libcairo.so") != std::string::npos; };
  std::string err;
  for (const char* form : {"svg", "html"}) {
    EXPECT_EQ(run(chart, form, &err, "LD_DEBUG=libs "), 0) << form;
    EXPECT_FALSE(loads(err)) << form << " loads cairo";
    EXPECT_EQ(run(lone.File("vovoz4-chart"), form, &err), 0) << form << " without the module: " << err;
  }
  for (const char* form : {"pdf", "png"}) {
    EXPECT_EQ(run(chart, form, &err, "LD_DEBUG=libs "), 0) << form;
    EXPECT_TRUE(loads(err)) << form;
    EXPECT_EQ(run(lone.File("vovoz4-chart"), form, &err), 1) << form;
    EXPECT_EQ(err.rfind("vovoz4-chart: " + kLoadFailure, 0), 0u) << err;
    EXPECT_NE(std::system(("test -e " + lone.File(std::string("chart.") + form)).c_str()), 0) << form;
  }
  // A name as written outside code page 437 is measured by the painter,
  // for SVG too.
  WriteFileBytes(data.File("GEDNAMES.TXT"),
                 "VOVOZ4 WRITTEN NAMES 1\n13\t\xe5\xbc\xb5\xe4\xbc\x9f\t\xe7\x8e\x8b\t\t\t\t\tHarry First\n");
  EXPECT_EQ(run(chart, "svg", &err, "LD_DEBUG=libs "), 0);
  EXPECT_TRUE(loads(err));
  EXPECT_EQ(run(lone.File("vovoz4-chart"), "svg", &err), 1);
  EXPECT_NE(err.find("vovoz4-painter.so"), std::string::npos) << err;
}
