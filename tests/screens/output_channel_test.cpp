#include "screens/output_channel.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>

#include "chart/chart_model.h"
#include "data/data_files.h"
#include "data/records.h"
#include "output/epson_download.h"
#include "platform/scripted_backend.h"
#include "data/data_set.h"
#include "data/settings.h"
#include "screens/output_target.h"
#include "screens/screen_side.h"
#include "shell/program.h"
#include "shell/chart_run.h"
#include "tools/test_fixture.h"

namespace {

bool Exists(const std::string& path) {
  struct stat st;
  return stat(path.c_str(), &st) == 0;
}

// Each test runs in its own folder with both printer ports mapped to files
// there.
class OutputChannelTest : public ::testing::Test {
 protected:
  FixtureDir dir;
  std::unique_ptr<ScopedChdir> cd;
  TestConsole t;
  Program p;  // RunChart (the shell) is driven too
  std::string lpt1, lpt2;

  void SetUp() override {
    cd = std::make_unique<ScopedChdir>(dir.path);
    lpt1 = dir.File("lpt1.out");
    lpt2 = dir.File("lpt2.out");
    setenv("VOVOZ4_LPT1", lpt1.c_str(), 1);
    setenv("VOVOZ4_LPT2", lpt2.c_str(), 1);
    InitProgram(p, t.con);
    p.reportName = Pad("01DEC90.TXT", 21);
  }
  void TearDown() override {
    Close(p.out);
    unsetenv("VOVOZ4_LPT1");
    unsetenv("VOVOZ4_LPT2");
  }
  // Opens the channel with the given keys for the file name field.
  bool Open(char destination, const std::string& keys = "") {
    p.destination = static_cast<Destination>(destination);
    t.backend.Type(keys);
    return OpenOutputChannel(p, p, p);
  }
};

TEST_F(OutputChannelTest, ReportFileCreatedThenAppendedNeverTruncated) {
  ASSERT_TRUE(Open('A', "{Enter}"));
  EXPECT_EQ(ScreenRow(t.con, 1), std::string(80, ' '));  // cleared for the dialogue
  EXPECT_EQ(p.out.kind, OutStream::File);
  EXPECT_TRUE(Exists(dir.File("01DEC90.TXT")));
  Write(p.out, "first\r\n");
  Close(p.out);
  ASSERT_TRUE(Open('B', "{Enter}"));
  Write(p.out, "second\r\n");
  Close(p.out);
  EXPECT_EQ(ReadFileBytes(dir.File("01DEC90.TXT")), "first\r\nsecond\r\n");
}

TEST_F(OutputChannelTest, FileNamePromptAndTypedName) {
  p.destination = Destination::DiskPages;
  t.backend.Type("chart");  // overwrites the start of the field; no Enter yet
  EXPECT_THROW(OpenOutputChannel(p, p, p), ScriptEnded);
  EXPECT_EQ(ScreenRow(t.con, 2), Pad(" Output will go to file: chart90.TXT", 80));
  Close(p.out);
  ASSERT_TRUE(Open('A', "chart01.txt{Enter}"));
  EXPECT_EQ(p.reportName, Pad("chart01.txt", 21));  // kept for the next chart
  EXPECT_TRUE(Exists(dir.File("chart01.txt")));
}

TEST_F(OutputChannelTest, NulInAnyCaseDiscardsAndCreatesNoFile) {
  for (const char* keys : {"NUL        {Enter}", "nul        {Enter}", "Nul        {Enter}"}) {
    ASSERT_TRUE(Open('A', keys));
    EXPECT_EQ(p.out.kind, OutStream::Null) << keys;
    Write(p.out, "discarded");
  }
  EXPECT_FALSE(Exists(dir.File("NUL")));
  EXPECT_FALSE(Exists(dir.File("nul")));
}

TEST_F(OutputChannelTest, FileThatCannotBeOpenedIsNamedAndAskedAgain) {
  std::filesystem::create_directory(dir.File("FOLDER"));
  std::string existing = dir.File("KEEP.TXT");
  std::ofstream(existing) << "old";
  // A folder, then a name in a folder that does not exist, then a good one.
  ASSERT_TRUE(Open('A', "FOLDER               {Enter}NOWHERE\\X.TXT{Enter}KEEP.TXT             {Enter}"));
  EXPECT_EQ(t.backend.bells, 2);
  EXPECT_EQ(p.out.kind, OutStream::File);
  Write(p.out, "+new");
  Close(p.out);
  EXPECT_EQ(ReadFileBytes(existing), "old+new");
}

TEST_F(OutputChannelTest, MessageForANameThatCannotBeUsed) {
  std::filesystem::create_directory(dir.File("FOLDER"));
  struct Case {
    const char* keys;
    const char* row4;
    const char* row5;
  } cases[] = {
      {"FOLDER               {Enter}", " The file FOLDER cannot be used: ", " Type another file name."},
      // Esc blanks the field: an empty name, then one of blanks only.
      {"{Esc}{Enter}", " No file name was typed.", " Type a file name, or NUL to write no file."},
      {"{Esc}      {Enter}", " No file name was typed.", " Type a file name, or NUL to write no file."},
  };
  for (const Case& c : cases) {
    TestConsole screen;
    struct : DataSet, Settings, ScreenSide, OutputTarget {} q;
    InitScreenSide(q, q, screen.con);
    q.reportName = p.reportName;
    q.destination = Destination::DiskPages;
    screen.backend.Type(c.keys);
    EXPECT_THROW(OpenOutputChannel(q, q, q), ScriptEnded) << c.keys;  // asked again
    EXPECT_EQ(screen.backend.bells, 1) << c.keys;
    const std::string row4 = TrimRight(ScreenRow(screen.con, 4));
    EXPECT_EQ(row4.substr(0, std::strlen(c.row4)), c.row4) << c.keys;
    EXPECT_EQ(row4.find("  "), std::string::npos) << row4;
    EXPECT_EQ(TrimRight(ScreenRow(screen.con, 5)), c.row5) << c.keys;
    Close(q.out);
  }
}

TEST_F(OutputChannelTest, ScreenAndPrinterDestinations) {
  p.opt.num[opt::CRLF] = 3;
  ASSERT_TRUE(Open('D'));
  EXPECT_EQ(p.out.kind, OutStream::Screen);
  EXPECT_EQ(ChannelLineEnd(p, p.opt), "\r");
  struct Case {
    int lpt;
    bool toSecond;
  } cases[] = {{0, false}, {1, false}, {2, true}, {3, false}};
  for (const Case& c : cases) {
    p.opt.num[opt::LPT] = static_cast<int16_t>(c.lpt);
    ASSERT_TRUE(Open('P'));
    EXPECT_EQ(ChannelLineEnd(p, p.opt), "\n");
    Write(p.out, "x");
    Close(p.out);
  }
  EXPECT_EQ(ReadFileBytes(lpt1), "xxx");
  EXPECT_EQ(ReadFileBytes(lpt2), "x");
}

TEST_F(OutputChannelTest, PrinterThatCannotBeOpenedSendsBackToTheMenu) {
  // A long target is shown whole, wrapped onto the next rows.
  const std::string target = dir.File("no/such/folder/" + std::string(60, 'q') + "/lpt");
  setenv("VOVOZ4_LPT1", target.c_str(), 1);
  EXPECT_FALSE(Open('P'));
  EXPECT_NE(ScreenRow(t.con, 10).find("The printer LPT1 cannot be used: "), std::string::npos);
  std::string rows;
  for (int row = 10; row <= 13; ++row) rows += TrimRight(ScreenRow(t.con, row).substr(1));
  EXPECT_NE(rows.find("(" + target + ")"), std::string::npos) << ScreenText(t.con);
}

TEST_F(OutputChannelTest, ReadinessPromptOnlyWhenNotReady) {
  EXPECT_TRUE(IsReadyStatus(144));
  for (int s : {0, 16, 80, 88, 144, 200, 208}) EXPECT_TRUE(IsReadyStatus(s)) << s;
  for (int s : {2, 8, 24, 48, 136, 216}) EXPECT_FALSE(IsReadyStatus(s)) << s;

  CheckPrinterReady(*p.con, p.opt);  // LPT1 can be written: no prompt, no key read
  EXPECT_EQ(ScreenRow(t.con, 20), std::string(80, ' '));

  // LPT  2 names the second port, which cannot be reached: status 2.
  setenv("VOVOZ4_LPT2", dir.File("no/such/folder/lpt").c_str(), 1);
  p.opt.num[opt::LPT] = 2;
  t.backend.Type("abc");
  EXPECT_THROW(CheckPrinterReady(*p.con, p.opt), ScriptEnded);
  EXPECT_EQ(ScreenRow(t.con, 20).substr(23, 41), "Be sure printer is ready - push Enter abc");
  t.backend.Type("{Enter}");
  ConCls(t.con);
  CheckPrinterReady(*p.con, p.opt);
  EXPECT_EQ(ScreenRow(t.con, 20), std::string(80, ' '));  // the prompt blanked afterwards
}

TEST_F(OutputChannelTest, EpsonDownloadGoesToTheFirstPortWhateverLptSays) {
  p.opt.num[opt::LPT] = 2;
  SendEpsonDownload();
  std::string sent = ReadFileBytes(lpt1);
  EXPECT_EQ(sent, EpsonDownloadBytes());
  EXPECT_EQ(sent.size(), 2471u);
  EXPECT_FALSE(Exists(lpt2));
}

// A refused request leaves a new report file empty and an old one as it
// was: nothing reaches the channel.
TEST_F(OutputChannelTest, RefusedRequestWritesNothing) {
  FixtureDir data("P 1 M Lone Single\nP 2 F Some Wife\nP 3 M Her Husband\nM 1 = 3 + 2\n");
  OpenDataFiles(p.data, data.DataPath());
  p.personCount = PersonCount(p.data);
  p.marriageCount = MarriageCount(p.data);
  std::ofstream(dir.File("OLD.TXT")) << "old";
  struct Case {
    const char* keys;
    const char* file;
    const char* content;
  } cases[] = {
      {"NEW.TXT              {Enter}1{Enter}", "NEW.TXT", ""},     // no spouse
      {"OLD.TXT              {Enter}2{Enter}", "OLD.TXT", "old"},  // no parents
      {"OLD.TXT              {Enter}ab{Enter}", "OLD.TXT", "old"}, // invalid number
      {"OLD.TXT              {Enter}{Enter}", "OLD.TXT", "old"},   // empty entry
  };
  for (const Case& c : cases) {
    p.destination = Destination::DiskPages;
    t.backend.Type(c.keys);
    RunChart(p);
    Close(p.out);
    EXPECT_TRUE(t.backend.script.empty()) << c.keys;
    EXPECT_EQ(ReadFileBytes(dir.File(c.file)), c.content) << c.keys;
  }
  CloseDataFiles(p.data);
}

// The road of one chart into a report file as long lines: the request, the
// graphic-lines question and the rows of the chart, appended to the file.
TEST_F(OutputChannelTest, ChartWrittenToAReportFile) {
  FixtureDir data(kFourFamilies);
  OpenDataFiles(p.data, data.DataPath());
  p.personCount = PersonCount(p.data);
  p.marriageCount = MarriageCount(p.data);
  std::ofstream(dir.File("CHART.TXT")) << "before\r\n";
  p.destination = Destination::DiskLongLines;
  // File name, the person, five answers as offered, then "n" for the
  // graphic-lines question.
  t.backend.Type("CHART.TXT            {Enter}14{Enter}{Enter}{Enter}{Enter}{Enter}{Enter}n{Enter}");
  RunChart(p);
  Close(p.out);
  EXPECT_TRUE(t.backend.script.empty());
  std::string file = ReadFileBytes(dir.File("CHART.TXT"));
  EXPECT_EQ(file.rfind("before\r\n", 0), 0u);  // appended, not truncated
  EXPECT_NE(file.find("WINNIE"), std::string::npos);
  EXPECT_NE(file.find("HARRY"), std::string::npos);
  EXPECT_EQ(file.find('\xC4'), std::string::npos);  // "n": no IBM line characters
  CloseDataFiles(p.data);
}

// A printer that fails while the chart is written ends the chart with a
// message naming the port, its target and the reason; RunChart returns to
// the menu.
TEST_F(OutputChannelTest, PrinterThatFailsEndsTheChartNotTheProgram) {
  FixtureDir data(kFourFamilies);
  struct Case {
    std::string target;
    std::string message;
  } cases[] = {
      {"|nosuchlp -d NAME -o raw", "The printer LPT1 (|nosuchlp -d NAME -o raw) stopped: nosuchlp: not found"},
      {"|cat > /dev/null; echo jammed >&2; exit 1", "The printer LPT1 (|cat > /dev/null; echo jammed >&2; exit 1) stopped: jammed"},
      {"/dev/full", "The printer LPT1 (/dev/full) stopped: Disk full"},
  };
  for (const Case& c : cases) {
    if (c.target == "/dev/full" && access("/dev/full", W_OK) != 0) continue;
    setenv("VOVOZ4_LPT1", c.target.c_str(), 1);
    OpenDataFiles(p.data, data.DataPath());
    p.personCount = PersonCount(p.data);
    p.marriageCount = MarriageCount(p.data);
    p.destination = Destination::Printer;
    int bells = t.backend.bells;
    // The person, five answers as offered, no graphic lines, regular print
    // in normal size; the message waits.
    size_t waits = t.backend.waitsMs.size();
    t.backend.Type("14{Enter}{Enter}{Enter}{Enter}{Enter}{Enter}n{Enter}R{Enter}N{Enter}");
    ASSERT_NO_THROW(RunChart(p)) << c.target;
    EXPECT_TRUE(t.backend.script.empty());
    EXPECT_FALSE(IsOpen(p.out));
    std::string screen;
    for (int row = 10; row <= 12; ++row) screen += TrimRight(ScreenRow(t.con, row));
    EXPECT_EQ(screen.find(" " + c.message), 0u) << ScreenText(t.con);
    EXPECT_GT(t.backend.bells, bells);
    EXPECT_GT(t.backend.waitsMs.size(), waits);
    CloseDataFiles(p.data);
  }
}

// A name search without result starts again from the output channel: the
// file name is asked again.
TEST_F(OutputChannelTest, SearchWithoutResultAsksTheFileNameAgain) {
  FixtureDir data("P 1 M Adam First\n");
  OpenDataFiles(p.data, data.DataPath());
  p.personCount = PersonCount(p.data);
  p.marriageCount = MarriageCount(p.data);
  p.destination = Destination::DiskPages;
  t.backend.Type("{Enter}Nobody Here{Enter}");
  EXPECT_THROW(RunChart(p), ScriptEnded);
  EXPECT_EQ(ScreenRow(t.con, 2).substr(0, 25), " Output will go to file: ");
  CloseDataFiles(p.data);
}

}  // namespace
