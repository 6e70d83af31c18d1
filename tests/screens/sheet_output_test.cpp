#include "screens/sheet_output.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <memory>
#include <string>

#include "chart/chart_progress.h"
#include "chart/layout.h"
#include "chart/print_array.h"
#include "platform/scripted_backend.h"
#include "tests/chart/chart_test_util.h"
#include "tools/test_fixture.h"

namespace fs = std::filesystem;

namespace {

// The program's folder with the data set of the example families in DATA
// below it, the data path a user would type.
struct SheetRig {
  FixtureDir work;
  ScopedChdir cd{work.path};
  std::unique_ptr<FixtureFiles> data;
  SheetRig() {
    fs::create_directory("DATA");
    data = std::make_unique<FixtureFiles>(kExampleFamilies);
    for (const auto& e : fs::directory_iterator(data->dir.path)) fs::copy_file(e.path(), "DATA" / e.path().filename());
  }
  // WriteSheetFile on the laid-out example chart; returns the screen.
  std::string Write(SheetForm form, const std::string& name) {
    Chart chart = ChartFor(ExampleRequest(18));
    SilentProgress progress;
    LoadPrintArray(data->files, chart, progress);
    LayOutPrintArray(chart, progress);
    TestConsole t;
    t.backend.Type("{Enter}");
    WriteSheetFile(t.con, data->files, data->dir.path + "/", chart, form, name, progress);
    return ScreenText(t.con);
  }
};

}  // namespace

// The names the prompt refuses for a sheet form, and those it takes.
TEST(SheetFileRefusal, DataFilesFoldersAndDevicesAreRefused) {
  SheetRig rig;
  fs::create_directory("CHARTS.PDF");
  ASSERT_EQ(mkfifo("PIPE.SVG", 0600), 0);
  WriteFileBytes("OLD.PDF", "an older chart");
  fs::create_symlink("DATA/FAMLFILE.DT4", "LINK.PDF");
  struct Case {
    const char* name;
    const char* why;  // "" = taken
  } cases[] = {
      {"CHART.PDF", ""},
      {"OLD.PDF", ""},
      {"data\\chart.html", ""},
      {"LINK.PDF", "it is the data file FAMLFILE.DT4"},
      {"CHARTS.PDF", "it is a folder"},
      {"PIPE.SVG", "it is a named pipe (FIFO)"},
      {"NOSUCH\\CHART.PNG", "the folder NOSUCH does not exist"},
  };
  for (const Case& c : cases) {
    const std::string why = SheetFileRefusal(c.name);
    if (*c.why == '\0')
      EXPECT_EQ(why, "") << c.name;
    else
      EXPECT_EQ(why.rfind(c.why, 0), 0u) << c.name << ": " << why;
  }
  // The probe leaves nothing behind.
  EXPECT_EQ(std::distance(fs::directory_iterator("."), fs::directory_iterator()), 5);
}

TEST(SheetFormOfTarget, OnlyReportFilesNamedForAForm) {
  OutputTarget tgt;
  SheetForm form;
  tgt.reportName = "CHART.SVG            ";
  for (Destination d : {Destination::DiskPages, Destination::DiskLongLines}) {
    tgt.destination = d;
    ASSERT_TRUE(SheetFormOfTarget(tgt, &form));
    EXPECT_EQ(form, SheetForm::Svg);
  }
  for (Destination d : {Destination::Printer, Destination::Display}) {
    tgt.destination = d;
    EXPECT_FALSE(SheetFormOfTarget(tgt, &form));
  }
  tgt.destination = Destination::DiskPages;
  tgt.reportName = "01DEC90.TXT          ";
  EXPECT_FALSE(SheetFormOfTarget(tgt, &form));
}

// An existing file is replaced by the whole new one, the screen says what
// went where, and nothing else is left in the folder.
TEST(WriteSheetFile, ReplacesTheFileAndSaysWhere) {
  SheetRig rig;
  WriteFileBytes("CHART.SVG", "an older chart");
  const std::string screen = rig.Write(SheetForm::Svg, "CHART.SVG");
  const std::string svg = ReadFileBytes("CHART.SVG");
  EXPECT_EQ(svg.rfind("<?xml", 0), 0u);
  EXPECT_NE(svg.find("HUSBAND"), std::string::npos);
  EXPECT_NE(screen.find("Wall chart written to CHART.SVG, "), std::string::npos) << screen;
  EXPECT_NE(screen.find("in the folder " + fs::canonical(".").string()), std::string::npos) << screen;
  EXPECT_NE(screen.find("Push a key to go back to the menu."), std::string::npos);
  EXPECT_EQ(std::distance(fs::directory_iterator("."), fs::directory_iterator()), 2);  // DATA and CHART.SVG
}

// A file that cannot be written is reported by the name typed (not the
// temporary one beside it).
TEST(WriteSheetFile, AFileThatCannotBeWrittenIsReported) {
  SheetRig rig;
  const std::string screen = rig.Write(SheetForm::Pdf, "NOSUCH\\CHART.PDF");
  EXPECT_NE(screen.find("The chart could not be written to NOSUCH\\CHART.PDF: "), std::string::npos)
      << screen;
  EXPECT_NE(screen.find("The file NOSUCH\\CHART.PDF is unchanged."), std::string::npos) << screen;
}
