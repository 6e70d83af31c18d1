#include "shell/start_up.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>

#include "data/options.h"
#include "data/records.h"
#include "platform/dos_file.h"
#include "platform/scripted_backend.h"
#include "shell/program.h"
#include "tools/test_fixture.h"

namespace fs = std::filesystem;

namespace {

// A data set of n persons, n / 2 couples, 3 message lines and 2 locations.
std::string BigFamily(int persons) {
  std::string text;
  for (int i = 1; i <= persons; ++i) text += "P " + std::to_string(i) + (i % 2 ? " M" : " F") + " Person Number\n";
  for (int i = 1; i + 1 <= persons && i < 20; i += 2)
    text += "M = " + std::to_string(i) + " + " + std::to_string(i + 1) + "\n";
  text += "T first line\nT second line\nT third line\nL Boston\nL Salem\n";
  return text;
}

// The program runs in its own folder (FOPTIONS.DT4 and ALTKEYS.DT4 live
// there), with drive C mapped to a folder holding the data set and a copy
// of it in C:\KL, drive D mapped to an empty folder and LPT1 to a file.
class StartUpTest : public ::testing::Test {
 protected:
  FixtureDir data{BigFamily(1234)};
  FixtureDir work, emptyDrive;
  std::unique_ptr<ScopedChdir> cd;
  TestConsole t;
  Program p;

  void SetUp() override {
    fs::create_directory(data.File("KL"));
    for (const char* f : {"FAMLFILE.DT4", "MARRFILE.DT4", "ALPHFILE.DT4", "MESSFILE.DT4", "LOCATEFL.DT4"})
      fs::copy_file(data.File(f), data.File(std::string("KL/") + f));
    setenv("VOVOZ4_DRIVE_C", data.path.c_str(), 1);
    setenv("VOVOZ4_DRIVE_D", emptyDrive.path.c_str(), 1);
    setenv("VOVOZ4_LPT1", work.File("lpt1.out").c_str(), 1);
    setenv("VOVOZ4_LPT2", work.File("lpt2.out").c_str(), 1);
    cd = std::make_unique<ScopedChdir>(work.path);
    InitProgram(p, t.con);
  }
  void TearDown() override {
    CloseDataFiles(p.data);
    Close(p.out);
    cd.reset();
    for (const char* v : {"VOVOZ4_DRIVE_C", "VOVOZ4_DRIVE_D", "VOVOZ4_LPT1", "VOVOZ4_LPT2"}) unsetenv(v);
  }

  // Writes FOPTIONS.DT4 with the first-run values and the given changes.
  void WriteOptionsFile(const std::string& pathF, int outpt = 1) {
    Options o;
    FirstRunValues(o, true);
    o.pathF = Pad(pathF, 42);
    o.num[opt::Outpt] = static_cast<int16_t>(outpt);
    std::ofstream(work.File("FOPTIONS.DT4"), std::ios::binary) << OptionsFileImage(o);
  }
  // Runs the whole shell on the keys; true when it stopped through S.
  bool RunShellOn(const std::string& keys) {
    t.backend.Type(keys);
    try {
      RunShell(p);
    } catch (const ScriptEnded&) {
      return false;
    }
    return true;
  }
  // Rows as code page 437 bytes, so that columns are byte positions.
  std::string Row(int r) const { return ConRowText(t.con, 0, r); }
  std::string Trimmed(int r) const { return TrimRight(Row(r)); }
};

TEST(ReportName, FromTheSystemDate) {
  struct Case {
    const char* date;
    const char* name;
  } cases[] = {
      {"12-01-1990", "01DEC90.TXT"}, {"01-31-2001", "31JAN01.TXT"}, {"06-15-2024", "15JUN24.TXT"},
      {"13-01-2024", "01***24.TXT"},  // a month the table lacks still gives 21 characters
  };
  for (const Case& c : cases) EXPECT_EQ(ReportNameFor(c.date), std::string(c.name) + std::string(10, ' ')) << c.date;
}

TEST_F(StartUpTest, TitleScreenAndStartPrompts) {
  WriteOptionsFile("C:\\");
  t.backend.Type("");
  EXPECT_THROW(StartProgram(p), ScriptEnded);  // at the start prompt
  EXPECT_EQ(Row(11).substr(32, 14), "Box Tree Chart");
  EXPECT_EQ(Row(13).substr(31, 16), "4 Family version");
  EXPECT_EQ(Row(24).substr(29, 19), "Push enter to start");
  EXPECT_EQ(p.reportName, "01DEC90.TXT" + std::string(10, ' '));

  // No options file: the first-run prompt on row 24.
  fs::remove(work.File("FOPTIONS.DT4"));
  TestConsole t2;
  Program q;
  InitProgram(q, t2.con);
  EXPECT_THROW(StartProgram(q), ScriptEnded);
  EXPECT_EQ(TrimRight(ScreenRow(t2.con, 24)),
            "If you have only 1 disk drive, insert data disk now, then push enter to start");
}

// A data folder given on the command line is the data path of the run;
// the options file keeps its own until the option screens save them, which
// show the folder as the PATH field. A PATH typed there then holds.
TEST_F(StartUpTest, DataFolderOfTheRun) {
  WriteOptionsFile("D:\\");  // the empty drive: no data set there
  const std::string folder = data.File("KL");
  auto storedPath = [&] {
    Options o;
    ParseOptionsImage(o, ReadFileBytes(work.File("FOPTIONS.DT4")));
    return TrimRight(o.pathF);
  };
  p.runFolder = folder;
  ASSERT_TRUE(RunShellOn("{Enter}S"));
  EXPECT_EQ(Trimmed(21), "   1234 names in file");
  EXPECT_EQ(p.dataPath, folder + "/");
  EXPECT_EQ(storedPath(), "D:\\");

  // Saved unchanged: the folder goes into the file and stays the data path.
  CloseDataFiles(p.data);
  Program q;
  InitProgram(q, t.con);
  q.runFolder = folder;
  t.backend.Type("{Enter}O");
  EXPECT_THROW(RunShell(q), ScriptEnded);
  EXPECT_EQ(ConRowText(t.con, 0, 18).substr(35, folder.size()), folder);
  CloseDataFiles(q.data);
  Program saved;
  InitProgram(saved, t.con);
  saved.runFolder = folder;
  t.backend.Type("{Enter}O{F1}{F1}S");
  RunShell(saved);
  EXPECT_EQ(storedPath(), folder);
  EXPECT_EQ(saved.dataPath, folder + "/");
  CloseDataFiles(saved.data);

  // Another PATH saved: that one holds for the rest of the run.
  WriteOptionsFile("D:\\");
  Program r;
  InitProgram(r, t.con);
  r.runFolder = folder;
  t.backend.Type("{Enter}O{Shift-Tab}{Esc}C:\\KL{F1}{F1}S");
  RunShell(r);
  EXPECT_EQ(storedPath(), "C:\\KL");
  EXPECT_EQ(r.dataPath, "C:\\KL\\");
  EXPECT_EQ(Trimmed(21), "   1234 names in file");
  CloseDataFiles(r.data);
}

TEST_F(StartUpTest, MenuAfterStartUp) {
  WriteOptionsFile("C:\\");
  ASSERT_TRUE(RunShellOn("{Enter}S"));
  EXPECT_EQ(Trimmed(21), "   1234 names in file");
  EXPECT_EQ(Row(21).substr(2, 19), " 1234 names in file");
  EXPECT_EQ(Row(22).substr(2, 13), " 10 marriages");
  EXPECT_EQ(Row(23).substr(2, 16), " 3 message lines");
  EXPECT_EQ(Row(24).substr(2, 12), " 2 locations");
  EXPECT_EQ(Row(12).substr(27, 21), "B - Box tree printout");
  EXPECT_EQ(Row(13).substr(27, 23), "E - Epson printer setup");
  EXPECT_EQ(Row(14).substr(27, 11), "O - Options");
  EXPECT_EQ(Row(15).substr(27, 8), "S - Stop");
  EXPECT_EQ(Row(22).substr(52, 22), "Output will be sent to");
  EXPECT_EQ(Row(23).substr(60, 7), "PRINTER");
  EXPECT_EQ(Row(24).substr(50, 27), "(Press F9 to change output)");
  EXPECT_EQ(Trimmed(2), "            VOVOZ4 version 1.3  December 1, 1990  Four family version");
  EXPECT_EQ(Trimmed(8), "  For sideways printing you will need a graphics printer (IBM Epson Star etc.)");
  // Stopped: the menu stays, the cursor at row 24, column 1 in light grey on black.
  EXPECT_EQ(t.con.row, 24);
  EXPECT_EQ(t.con.col, 1);
  EXPECT_EQ(t.con.fg, 7);
  EXPECT_EQ(t.con.bg, 0);
  EXPECT_FALSE(IsOpen(p.data.person));
  EXPECT_EQ(p.dataPath, "C:\\");
}

TEST_F(StartUpTest, F9CyclesTheDestination) {
  struct Case {
    int presses;
    const char* shown;
    int column;
    char destination;
    const char* word;
  } cases[] = {
      {0, "PRINTER", 61, 'P', "  PRINT"},
      {1, "SCREEN", 61, 'D', "DISPLAY"},
      {2, "   DISK as pages  ", 55, 'A', "  PRINT"},
      {3, "DISK as long lines", 55, 'B', "  PRINT"},
      {4, "PRINTER", 61, 'P', "  PRINT"},
  };
  WriteOptionsFile("C:\\");
  for (const Case& c : cases) {
    TestConsole tc;
    Program q;
    InitProgram(q, tc.con);
    std::string keys = "{Enter}";
    for (int i = 0; i < c.presses; ++i) keys += i % 2 ? "{PgDn}" : "{F9}";
    tc.backend.Type(keys + "S");
    RunShell(q);
    std::string row23 = ScreenRow(tc.con, 23);
    EXPECT_EQ(row23.substr(c.column - 1, std::string(c.shown).size()), c.shown) << c.presses;
    EXPECT_EQ(TrimRight(row23.substr(49)), TrimRight(std::string(c.column - 50, ' ') + c.shown)) << c.presses;
    EXPECT_EQ(q.destination, static_cast<Destination>(c.destination));
    EXPECT_EQ(q.destWord, c.word);
    EXPECT_EQ(ScreenRow(tc.con, 21).substr(2, 19), " 1234 names in file");  // the choices stay
    EXPECT_EQ(tc.backend.bells, 0);
  }
}

TEST_F(StartUpTest, OutptTwoForcesTheScreenAfterTheOptionScreens) {
  WriteOptionsFile("C:\\", 2);
  // Start on "D"; F9 to "A"; the option screens (F1, F1) bring "D" back.
  ASSERT_TRUE(RunShellOn("{Enter}{F9}O{F1}{F1}S"));
  EXPECT_EQ(p.destination, Destination::Display);
  EXPECT_EQ(Row(23).substr(60, 6), "SCREEN");
}

TEST_F(StartUpTest, OtherDestinationKeptAcrossTheOptionScreens) {
  WriteOptionsFile("C:\\", 1);
  ASSERT_TRUE(RunShellOn("{Enter}{F9}{F9}O{F1}{F1}S"));
  EXPECT_EQ(p.destination, Destination::DiskPages);
}

TEST_F(StartUpTest, ChoicesInEitherCaseAndTheBell) {
  WriteOptionsFile("C:\\");
  ASSERT_TRUE(RunShellOn("{Enter}x {Enter}e{Enter}s"));
  // "x", a typed blank and Enter on the blank field: three bells; "e" with
  // an empty answer sends nothing; "s" stops.
  EXPECT_EQ(t.backend.bells, 3);
  EXPECT_FALSE(fs::exists(work.File("lpt1.out")));
}

TEST_F(StartUpTest, EpsonSetupScreen) {
  WriteOptionsFile("C:\\");
  EXPECT_FALSE(RunShellOn("{Enter}E"));  // stops inside the question
  EXPECT_EQ(Trimmed(2), " Some Epson printers, such as the FX, can not print the IBM extended graphic");
  EXPECT_EQ(Trimmed(3), " character set.  This routine can program the FX so that the box lines will");
  EXPECT_EQ(Trimmed(4), " print properly.  (This is not needed for sideways, only for regular)");
  EXPECT_EQ(Trimmed(6), " Do you want to program the Epson printer now?  Y or N");
  // In the menu colours (FormF 3 on FormB 1), not the data colour the
  // choice field leaves behind.
  EXPECT_EQ(ConCell(t.con, 0, 2, 2).attr, ConAttr(3, 1));
  EXPECT_EQ(ConCell(t.con, 0, 1, 1).attr, ConAttr(3, 1));
}

TEST_F(StartUpTest, EpsonAnswerYes) {
  // The download goes to the standard printer even with LPT 2 chosen.
  Options o;
  FirstRunValues(o, true);
  o.pathF = Pad("C:\\", 42);
  o.num[opt::LPT] = 2;
  std::ofstream(work.File("FOPTIONS.DT4"), std::ios::binary) << OptionsFileImage(o);
  t.backend.Type("{Enter}Ey{Enter}");
  EXPECT_THROW(RunShell(p), ScriptEnded);  // back at the menu choice
  EXPECT_EQ(ReadFileBytes(work.File("lpt1.out")).size(), 2471u);
  EXPECT_FALSE(fs::exists(work.File("lpt2.out")));
  EXPECT_EQ(Row(15).substr(27, 8), "S - Stop");  // the menu again
}

TEST_F(StartUpTest, DataPaths) {
  struct Case {
    const char* pathF;
    const char* dataPath;
    bool bad;
  } cases[] = {
      {"c", "C:", false},        {"c:\\kl", "C:\\KL\\", false}, {"C:\\", "C:\\", false},
      {"D:", "D:", true},        {"\\KL", "\\KL", true},        {"C:\\KL\\", "C:\\KL\\", false},
  };
  for (const Case& c : cases) {
    WriteOptionsFile(c.pathF);
    TestConsole tc;
    Program q;
    InitProgram(q, tc.con);
    // Start prompt; on a bad path the script ends at "Push enter".
    tc.backend.Type("{Enter}S");
    bool stopped = true;
    try {
      RunShell(q);
    } catch (const ScriptEnded&) {
      stopped = false;
    }
    EXPECT_EQ(q.dataPath, c.dataPath) << c.pathF;
    EXPECT_EQ(stopped, !c.bad) << c.pathF;
    if (c.bad) {
      EXPECT_EQ(TrimRight(ScreenRow(tc.con, 22)), std::string(" path=") + c.dataPath) << c.pathF;
      EXPECT_EQ(TrimRight(ScreenRow(tc.con, 23)), "Directory or path does not exist or does not contain data files.");
      EXPECT_EQ(TrimRight(ScreenRow(tc.con, 24)), "Please correct PATH line on option screen 1.  Push enter S");
    } else {
      EXPECT_EQ(ScreenRow(tc.con, 21).substr(2, 19), " 1234 names in file") << c.pathF;
    }
    CloseDataFiles(q.data);
  }
}

TEST_F(StartUpTest, BadPathLoopsThroughTheOptionScreens) {
  WriteOptionsFile("D:");
  // Enter at the message, F1 F1 through the screens, the same bad path again.
  t.backend.Type("{Enter}{Enter}{F1}{F1}");
  EXPECT_THROW(RunShell(p), ScriptEnded);
  EXPECT_EQ(TrimRight(Row(24)), "Please correct PATH line on option screen 1.  Push enter");
  EXPECT_EQ(TrimRight(Row(22)), " path=D:");
}

TEST_F(StartUpTest, EmptyPathUsesTheCurrentFolder) {
  WriteOptionsFile("");
  ASSERT_TRUE(RunShellOn("{Enter}S"));
  EXPECT_EQ(p.dataPath, "");
  EXPECT_EQ(Row(21).substr(2, 16), " 0 names in file");
  EXPECT_EQ(Row(24).substr(2, 12), " 0 locations");
  EXPECT_TRUE(fs::exists(work.File("FAMLFILE.DT4")));  // created empty
  EXPECT_EQ(fs::file_size(work.File("FAMLFILE.DT4")), 0u);
}

TEST_F(StartUpTest, ShortOptionsFileRunsFirstRunSetup) {
  std::ofstream(work.File("FOPTIONS.DT4"), std::ios::binary) << std::string(1121, ' ');
  // Start prompt, colour answer, data path typed, then the menu.
  ASSERT_TRUE(RunShellOn("{Enter}C{Enter}c:\\kl{Enter}S"));
  EXPECT_EQ(fs::file_size(work.File("FOPTIONS.DT4")), 1122u);
  EXPECT_EQ(p.dataPath, "C:\\KL\\");
  EXPECT_EQ(Row(21).substr(2, 19), " 1234 names in file");
}

TEST_F(StartUpTest, DataFileThatCannotBeReadIsReported) {
  // A folder in place of MARRFILE.DT4 in an otherwise good data folder.
  FixtureDir broken("P 1 M Only One\n");
  fs::remove(broken.File("MARRFILE.DT4"));
  fs::create_directory(broken.File("MARRFILE.DT4"));
  setenv("VOVOZ4_DRIVE_E", broken.path.c_str(), 1);
  WriteOptionsFile("E:\\");
  t.backend.Type("{Enter}");
  EXPECT_THROW(RunShell(p), ScriptEnded);  // at "Push enter"
  unsetenv("VOVOZ4_DRIVE_E");
  std::string screen = ScreenText(t.con);
  EXPECT_NE(screen.find("The data files cannot be read: "), std::string::npos) << screen;
  EXPECT_NE(screen.find("MARRFILE.DT4"), std::string::npos) << screen;
  EXPECT_EQ(TrimRight(Row(24)), "Please correct PATH line on option screen 1.  Push enter");
}

TEST_F(StartUpTest, UnusableMacroFileLeavesNoMacrosButKeepsAltEquals) {
  WriteOptionsFile("C:\\");
  fs::create_directory(work.File("ALTKEYS.DT4"));
  p.keys.altEquals = "Jones<";  // defined earlier in the run
  p.keys.Entry(33) = "Smith<" + std::string(34, ' ');
  ASSERT_TRUE(RunShellOn("{Enter}S"));
  EXPECT_EQ(std::count(t.backend.waitsMs.begin(), t.backend.waitsMs.end(), 3000), 1);  // the message
  EXPECT_EQ(p.keys.altEquals, "Jones<");
  EXPECT_EQ(p.keys.Entry(33), "");
  EXPECT_EQ(Row(21).substr(2, 19), " 1234 names in file");
}

TEST_F(StartUpTest, OptionsFileThatIsAFolderEndsWithAClearError) {
  fs::create_directory(work.File("FOPTIONS.DT4"));
  t.backend.Type("{Enter}");
  try {
    RunShell(p);
    FAIL() << "no error";
  } catch (const OsError& e) {
    EXPECT_NE(std::string(e.what()).find("FOPTIONS.DT4"), std::string::npos) << e.what();
  }
}

TEST_F(StartUpTest, GenealogyFilesAreNeverWritten) {
  WriteOptionsFile("C:\\");
  std::string before = ReadFileBytes(data.File("FAMLFILE.DT4")) + ReadFileBytes(data.File("MARRFILE.DT4")) +
                       ReadFileBytes(data.File("ALPHFILE.DT4")) + ReadFileBytes(data.File("MESSFILE.DT4")) +
                       ReadFileBytes(data.File("LOCATEFL.DT4"));
  // Every choice: F9, a wrong key, E with N, O through both screens, B left
  // at once with an empty entry (destination "D"), then S.
  ASSERT_TRUE(RunShellOn("{Enter}{F9}xEn{Enter}O{F1}{F1}B{Enter}S"));
  std::string after = ReadFileBytes(data.File("FAMLFILE.DT4")) + ReadFileBytes(data.File("MARRFILE.DT4")) +
                      ReadFileBytes(data.File("ALPHFILE.DT4")) + ReadFileBytes(data.File("MESSFILE.DT4")) +
                      ReadFileBytes(data.File("LOCATEFL.DT4"));
  EXPECT_EQ(after, before);
}

}  // namespace
