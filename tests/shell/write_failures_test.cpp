// Writes that fail on purpose (a full disk at a chosen byte), at every
// place the program writes: nothing already there is lost, and the program
// goes on.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include "data/data_files.h"
#include "data/options.h"
#include "import/dt4_writer.h"
#include "import/imported_set.h"
#include "platform/dos_file.h"
#include "platform/scripted_backend.h"
#include "platform/write_faults.h"
#include "screens/field_editor.h"
#include "shell/chart_run.h"
#include "shell/program.h"
#include "tests/chart/chart_test_util.h"
#include "tools/test_fixture.h"

namespace fs = std::filesystem;

namespace {

// The chart of Winnie Third with the offered answers, regular print.
const char* const kChartKeys = "14{Enter}{Enter}{Enter}{Enter}{Enter}{Enter}n{Enter}R{Enter}N{Enter}";

// Each test gets its own working folder, made the current one, and a separate folder with the four
// families data. The members are destroyed in reverse order, so cd goes before the folders it was
// set up on.
class WriteFailures : public ::testing::Test {
 protected:
  FixtureDir work;
  FixtureDir data{kFourFamilies};
  std::unique_ptr<ScopedChdir> cd;

  void SetUp() override {
    cd = std::make_unique<ScopedChdir>(work.path);
    setenv("VOVOZ4_LPT1", work.File("lpt1.out").c_str(), 1);
  }
  void TearDown() override {
    ClearWriteFaults();
    unsetenv("VOVOZ4_LPT1");
  }

  // One chart to the destination; returns the screen after RunChart.
  std::string Chart(char destination, const std::string& keys) {
    // Console and Program are new on each call, so two calls with the same keys differ only in the
    // fault. Start-up is skipped, so the report name, open data files and counts that it would set
    // are filled in here.
    TestConsole t;
    Program p;
    InitProgram(p, t.con);
    p.reportName = Pad("CHART.TXT", 21);
    OpenDataFiles(p.data, data.DataPath());
    p.personCount = PersonCount(p.data);
    p.marriageCount = MarriageCount(p.data);
    p.destination = static_cast<Destination>(destination);
    t.backend.Type(keys);
    EXPECT_NO_THROW(RunChart(p));
    // An empty script proves that the dialogue took every key, with the fault as without it.
    EXPECT_TRUE(t.backend.script.empty());
    EXPECT_FALSE(IsOpen(p.out));
    CloseDataFiles(p.data);
    std::string screen;
    // The rows are joined with single spaces, without their first column, so that a message
    // running over several rows can be found as one text.
    for (int row = 10; row <= 13; ++row) screen += TrimRight(ScreenRow(t.con, row).substr(1)) + " ";
    return screen;
  }

  // Every name in the working folder (hidden temporary files included).
  std::string Listing() const {
    std::string names;
    for (const auto& e : fs::directory_iterator(work.path)) names += e.path().filename().string() + " ";
    return names;
  }
};

}  // namespace

TEST_F(WriteFailures, ReportFileAndPrinterPortKeepWhatWasWrittenAndTheMenuComesBack) {
  // Destination A has one more Enter in front, which accepts the offered report file name; the
  // printer asks for none.
  struct Case {
    char destination;
    std::string file, keys, message;
  } cases[] = {
      {'A', "CHART.TXT", std::string("{Enter}") + kChartKeys,
       "The chart could not be written to CHART.TXT: Disk full. The part written before stays in the file."},
      {'P', "lpt1.out", kChartKeys, "The printer LPT1 (" + work.File("lpt1.out") + ") stopped: Disk full"},
  };
  for (const Case& c : cases) {
    WriteFileBytes(work.File(c.file), "before\r\n");
    Chart(c.destination, c.keys);
    const std::string whole = ReadFileBytes(work.File(c.file));
    // The chart must be longer than the fault position, or the second run would finish without
    // failing.
    ASSERT_GT(whole.size(), 1000u);

    WriteFileBytes(work.File(c.file), "before\r\n");
    std::string screen;
    {
      // The 500 bytes count from the start of this run's output, not of the file: 8 old bytes plus
      // 500 new ones leave 508.
      ScopedWriteFault fault({c.file, 500});
      screen = Chart(c.destination, c.keys);
    }
    EXPECT_NE(screen.find(c.message), std::string::npos) << screen;
    // The old contents and the first 500 bytes of the chart stay.
    EXPECT_TRUE(ReadFileBytes(work.File(c.file)) == whole.substr(0, 8 + 500)) << c.file;
  }
}

TEST_F(WriteFailures, SettingsFilesKeepTheirOldContents) {
  Options o;
  FirstRunValues(o, true);
  WriteOptions(o);
  const std::string options = ReadFileBytes(work.File("FOPTIONS.DT4"));
  // With a changed value, a file that was overwritten after all would differ from the old bytes.
  o.num[opt::CRLF] = 3;
  // The complete file has 1122 bytes, so 1121 lets everything but the last byte through.
  for (long at : {0L, 100L, 1121L}) {
    ScopedWriteFault fault({"FOPTIONS.DT4", at});
    EXPECT_THROW(WriteOptions(o), OsError) << at;
    EXPECT_EQ(ReadFileBytes(work.File("FOPTIONS.DT4")), options) << at;
  }

  // A macro definition: with the file complete and with no file at all.
  for (bool present : {true, false}) {
    fs::remove(work.File("ALTKEYS.DT4"));
    TestConsole t;
    Program p;
    InitProgram(p, t.con);
    FirstRunValues(p.opt, true);
    // The file was just removed, so loading creates the complete one; the other pass leaves it
    // absent.
    if (present) LoadAltKeys(p);
    const std::string macros = ReadFileBytes(work.File("ALTKEYS.DT4"));
    {
      ScopedWriteFault fault({"ALTKEYS.DT4", 600});
      t.backend.Type("{Alt-F10}{Alt-B}{Enter}");
      EditAt(p, p, 5, 10, "Smith");
    }
    EXPECT_EQ(t.backend.waitsMs.size(), 1u) << "the message waits";
    EXPECT_EQ(ReadFileBytes(work.File("ALTKEYS.DT4")), macros) << present;
    // In the pass without a file, a failed write must not leave even an empty one.
    EXPECT_EQ(fs::exists(work.File("ALTKEYS.DT4")), present);
    EXPECT_EQ(p.keys.Entry(33).substr(0, 6), "Smith<");  // kept for this run
  }
  // The leading dot matches leftover temporary names but not FOPTIONS.DT4 itself.
  EXPECT_EQ(Listing().find(".FOPTIONS"), std::string::npos) << Listing();
  EXPECT_EQ(Listing().find(".ALTKEYS"), std::string::npos) << Listing();
}

TEST_F(WriteFailures, AnImportThatFailsLeavesNoHalfDataSet) {
  const Dt4Data set = ParsedFamilies(kFourFamilies);
  const std::string dir = work.File("tree");
  std::string err;
  ASSERT_TRUE(WriteImportedSet(ParsedFamilies("P 1 M Old Tree\n"), dir, false, &err)) << err;
  std::map<std::string, std::string> old;
  for (const auto& e : fs::directory_iterator(dir)) old[e.path().filename().string()] = ReadFileBytes(e.path());
  // Failing at a different file each time shows that the set is replaced as a whole, whichever
  // file breaks it.
  for (const char* file : {"FAMLFILE.DT4", "ALPHFILE.DT4", "MARRFILE.DT4"}) {
    {
      ScopedWriteFault fault({file, 50});
      EXPECT_FALSE(WriteImportedSet(set, dir, true, &err)) << file;
    }
    EXPECT_NE(err.find("No space left"), std::string::npos) << err;
    std::map<std::string, std::string> now;
    for (const auto& e : fs::directory_iterator(dir)) now[e.path().filename().string()] = ReadFileBytes(e.path());
    EXPECT_TRUE(now == old) << file << ": the old set is whole and nothing else is there";
  }
  // Into an empty folder: no data file at all.
  {
    ScopedWriteFault fault({"MARRFILE.DT4", 0});
    EXPECT_FALSE(WriteImportedSet(set, work.File("fresh"), false, &err));
  }
  // is_empty throws for a missing folder, so the import must have created this one before failing.
  EXPECT_TRUE(fs::is_empty(work.File("fresh")));
}
