/*
 * Tests file access by DOS names on a host file system with case-sensitive names. HostPath maps a
 * name onto an existing entry and the other calls take the same kind of name, so most tests run in
 * a temporary current folder and compare the result with the bytes on disk. Record files are
 * opened with a fixed record length and then read or written by record number, counted from 1. The
 * drive variables are process-wide state, which the fixture clears before and after each test.
 */
#include "platform/dos_file.h"
#include "temp_folder_test.h"
#include "tools/test_fixture.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace fs = std::filesystem;

namespace {

// A temporary folder that is also the current folder for the test, with
// the drive variables cleared.
class DosFileTest : public TempFolderTest {
 protected:
  // The base class must run first because it provides dir. The variables are cleared so that
  // settings from the calling shell cannot redirect a drive, and the two files differ in letter
  // case to exercise the name matching.
  void SetUp() override {
    TempFolderTest::SetUp();
    for (const char* v : {"VOVOZ4_DRIVE_A", "VOVOZ4_DRIVE_B", "VOVOZ4_DRIVE_C"}) unsetenv(v);
    fs::create_directories(dir / "kl");
    WriteFileBytes(dir / "kl" / "famlfile.dt4", "");
    WriteFileBytes(dir / "kl" / "MarrFile.DT4", "");
  }
  // Variables set by a test would otherwise stay in the process and affect the tests after it.
  void TearDown() override {
    for (const char* v : {"VOVOZ4_DRIVE_A", "VOVOZ4_DRIVE_B", "VOVOZ4_DRIVE_C"}) unsetenv(v);
    TempFolderTest::TearDown();
  }
};

}  // namespace

TEST_F(DosFileTest, HostPathMapsNamesOntoExistingEntries) {
  setenv("VOVOZ4_DRIVE_C", dir.c_str(), 1);
  const std::string d = dir.string();
  struct Case {
    std::string dosName, want;
  };
  // Each part of a path is matched separately: in C:\KL\NEW.TXT, KL finds the folder kl, while
  // NEW.TXT finds nothing and keeps its spelling. The rooted cases look at the host's real root,
  // where \TMP finds /tmp.
  const Case cases[] = {
      {"C:\\KL\\FAMLFILE.DT4", d + "/kl/famlfile.dt4"},
      {"c:/kl/FamlFile.dt4", d + "/kl/famlfile.dt4"},
      {"C:\\KL\\MARRFILE.DT4", d + "/kl/MarrFile.DT4"},
      {"C:KL\\famlfile.dt4", d + "/kl/famlfile.dt4"},        // drive-relative goes to the drive folder too
      {"C:\\KL\\NEW.TXT", d + "/kl/NEW.TXT"},                  // no match: kept as written
      {"C:\\KL\\\\FAMLFILE.DT4  ", d + "/kl/famlfile.dt4"},   // doubled separator, trailing blanks
      {"KL\\FAMLFILE.DT4", "kl/famlfile.dt4"},                 // no drive: the current folder
      {"kl/NOPE/X.DT4", "kl/NOPE/X.DT4"},
      {"FOPTIONS.DT4", "FOPTIONS.DT4"},
      {"B:", "."},                                             // no VOVOZ4_DRIVE_B: the current folder
      {"B:DATA", "DATA"},
      {"B:KL\\FAMLFILE.DT4", "kl/famlfile.dt4"},
      {"A:\\KL\\FAMLFILE.DT4", "/KL/FAMLFILE.DT4"},            // rooted without variable: the root
      {"\\TMP", "/tmp"},
  };
  for (const Case& c : cases) EXPECT_EQ(HostPath(c.dosName), c.want) << c.dosName;
}

TEST_F(DosFileTest, FileExistsWithWildcardsAndMissingFolders) {
  setenv("VOVOZ4_DRIVE_B", dir.c_str(), 1);
  struct Case {
    const char* name;
    bool found;
  };
  const Case cases[] = {
      {"KL\\FAMLFILE.DT4", true},  {"kl/famlfile.DT4", true},   {"B:\\KL\\MARRFILE.DT4", true},
      {"KL", true},                {"KL\\*.DT4", true},         {"KL\\FAML????.DT4", true},
      {"kl\\m*", true},            {"KL\\*.*", true},           {"KL\\*.TXT", false},
      {"KL\\FAML???.DT4", false},  {"KL\\MESSFILE.DT4", false}, {"NOFOLDER\\FAMLFILE.DT4", false},
      {"NOFOLDER\\*.*", false},    {"B:", false},               {"", false},
  };
  // FileExists returns 0 when the name is found, hence the comparison.
  for (const Case& c : cases) EXPECT_EQ(FileExists(c.name) == 0, c.found) << c.name;
}

TEST(IsNulDevice, AnyLetterCaseAndPrefix) {
  struct Case {
    const char* name;
    bool nul;
  };
  // The last part of the path decides, with its extension or colon left off, so C:\TMP\NUL is the
  // device and NUL\X is not.
  const Case cases[] = {{"NUL", true},       {"nul", true},      {"Nul   ", true},    {"C:NUL", true},
                        {"C:\\TMP\\NUL", true}, {"NUL:", true},   {"nul.txt", true},   {"NULL", false},
                        {"NUL1", false},     {"XNUL", false},    {"", false},         {"NUL\\X", false}};
  for (const Case& c : cases) EXPECT_EQ(IsNulDevice(c.name), c.nul) << c.name;
}

TEST(RecordCount, LengthOverRecordLengthPlusOneRoundedHalvesToEven) {
  struct Case {
    long length;
    int recLen;
    int want;
  };
  // One is added before rounding, and the order matters for halves: 15 / 10 + 1 is 2.5 and rounds
  // to 2, whereas rounding 1.5 first would give 3.
  const Case cases[] = {
      {0, 10, 1},      // empty file
      {20, 10, 3},     // exact
      {24, 10, 3},     // 3.4
      {26, 10, 4},     // 3.6
      {15, 10, 2},     // 2.5: halves go to even
      {25, 10, 4},     // 3.5
      {1504, 43, 36},  // ALTKEYS.DT4 one byte short
      {1505, 43, 36},
  };
  for (const Case& c : cases) EXPECT_EQ(RecordCount(c.length, c.recLen), c.want) << c.length << "/" << c.recLen;
}

TEST_F(DosFileTest, ReadOnlyRecordFileReadsBlanksBeyondItsRecordsAndNeverWrites) {
  const std::string bytes = "AAAAABBBBBCC";  // two records of 5 and a partial third
  WriteFileBytes(dir / "data.dt4", bytes);
  RecordFile f;
  OpenRecordFile(f, "DATA.DT4", 5, OpenMode::ReadOnlyOrCreate);
  ASSERT_TRUE(IsOpen(f));
  // The length is in bytes and includes the partial record.
  EXPECT_EQ(FileLength(f), 12);
  struct Case {
    int n;
    std::string want;
  };
  // Record 3 has two bytes on disk but reads as blanks, not as "CC" with padding. Numbers of zero
  // or below also give a blank record instead of an error.
  const Case cases[] = {{1, "AAAAA"}, {2, "BBBBB"}, {3, "     "}, {4, "     "}, {0, "     "}, {-7, "     "}};
  for (const Case& c : cases) EXPECT_EQ(ReadRecord(f, c.n), c.want) << "record " << c.n;
  // The bulk read follows the same rule for the partial record and beyond.
  EXPECT_EQ(ReadRecords(f, 1, 4), "AAAAABBBBB          ");
  // The arguments are the first record and the number of records.
  EXPECT_EQ(ReadRecords(f, 2, 1), "BBBBB");
  EXPECT_THROW(WriteRecord(f, 1, "XXXXX"), OsError);
  CloseRecordFile(f);
  EXPECT_FALSE(IsOpen(f));
  EXPECT_EQ(ReadFileBytes(dir / "data.dt4"), bytes);
}

TEST_F(DosFileTest, MissingDataFileIsCreatedEmpty) {
  RecordFile f;
  OpenRecordFile(f, "KL\\LOCATEFL.DT4", 40, OpenMode::ReadOnlyOrCreate);
  EXPECT_TRUE(fs::exists(dir / "kl" / "LOCATEFL.DT4"));
  EXPECT_EQ(FileLength(f), 0);
  // An empty file still counts as one record, 0 / 40 + 1, and reading that record gives blanks.
  EXPECT_EQ(RecordCount(FileLength(f), 40), 1);
  EXPECT_EQ(ReadRecord(f, 1), std::string(40, ' '));
  CloseRecordFile(f);
  // Opening creates the file but not the folder it belongs in.
  EXPECT_THROW(OpenRecordFile(f, "NOFOLDER\\X.DT4", 40, OpenMode::ReadOnlyOrCreate), OsError);
}

TEST_F(DosFileTest, OnlyAPlainFileIsARecordFile) {
  // A folder or a named pipe in a file's place is refused at once (opening
  // a pipe for reading would otherwise wait for a writer).
  fs::create_directory(dir / "kl" / "MESSFILE.DT4");
  ASSERT_EQ(mkfifo((dir / "kl" / "LOCATEFL.DT4").c_str(), 0666), 0);
  for (const char* name : {"KL\\MESSFILE.DT4", "KL\\LOCATEFL.DT4"})
    for (OpenMode mode : {OpenMode::ReadOnlyOrCreate, OpenMode::ReadWrite}) {
      RecordFile f;
      try {
        OpenRecordFile(f, name, 60, mode);
        ADD_FAILURE() << name << " opened";
      } catch (const OsError& e) {
        // The message carries the DOS name as the caller wrote it, not the host path.
        EXPECT_NE(std::string(e.what()).find(std::string("opening ") + name), std::string::npos) << e.what();
      }
      EXPECT_FALSE(IsOpen(f));
    }
}

TEST_F(DosFileTest, ReadWriteRecordFilePadsCutsAndExtends) {
  RecordFile f;
  OpenRecordFile(f, "ALTKEYS.DT4", 4, OpenMode::ReadWrite);
  // Record 2 is written before record 1 exists, so the file has to grow past the gap, which the
  // next write fills.
  WriteRecord(f, 2, "ab");
  WriteRecord(f, 1, "wxyz-cut");
  EXPECT_EQ(FileLength(f), 8);
  EXPECT_EQ(ReadRecord(f, 2), "ab  ");
  EXPECT_THROW(WriteRecord(f, 0, "zz"), OsError);
  CloseRecordFile(f);
  // Short data is padded with blanks to 4 bytes and long data cut to 4, and the records follow
  // each other with no separator.
  EXPECT_EQ(ReadFileBytes(dir / "ALTKEYS.DT4"), "wxyzab  ");
}

TEST_F(DosFileTest, DeleteDosFile) {
  EXPECT_TRUE(DeleteDosFile("KL\\FAMLFILE.DT4"));
  EXPECT_FALSE(fs::exists(dir / "kl" / "famlfile.dt4"));
  // A file that is already gone gives false, not an exception.
  EXPECT_FALSE(DeleteDosFile("KL\\FAMLFILE.DT4"));
}

TEST_F(DosFileTest, ReplaceFileContentsWritesTheWholeFile) {
  WriteFileBytes(dir / "foptions.dt4", "old contents");
  ReplaceFileContents("FOPTIONS.DT4", "new");
  // The upper-case name replaces the contents of the existing lower-case file.
  EXPECT_EQ(ReadFileBytes(dir / "foptions.dt4"), "new");
  ReplaceFileContents("KL\\NEWFILE.DT4", "made");
  EXPECT_EQ(ReadFileBytes(dir / "kl" / "NEWFILE.DT4"), "made");
}

TEST_F(DosFileTest, ReplaceFileContentsLeavesTheOldFileWhenItFails) {
  WriteFileBytes(dir / "FOPTIONS.DT4", "old contents");
  // A file size limit makes the write fail part-way, as a full disk would.
  struct rlimit old;
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &old), 0);
  // SIGXFSZ would by default end the process; ignored, it lets the write return an error instead.
  auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
  struct rlimit small = old;
  // 16 bytes is far below the 1122 to be written. Just the soft limit is lowered, because an
  // ordinary process could not raise the hard limit again.
  small.rlim_cur = 16;
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
  std::string message;
  try {
    ReplaceFileContents("FOPTIONS.DT4", std::string(1122, 'x'));
  } catch (const OsError& e) {
    message = e.what();
  }
  // The limit holds for the whole process, so it is lifted before the checks, whose output may
  // itself go to a file.
  setrlimit(RLIMIT_FSIZE, &old);
  std::signal(SIGXFSZ, oldHandler);
  EXPECT_NE(message.find("writing FOPTIONS.DT4"), std::string::npos) << message;
  EXPECT_EQ(ReadFileBytes(dir / "FOPTIONS.DT4"), "old contents");
  int entries = 0;
  // Counts what lies beside the fixture's kl folder; the old file should be the one entry left.
  for (const auto& e : fs::directory_iterator(dir)) entries += e.path().filename() != "kl";
  EXPECT_EQ(entries, 1) << "the temporary file is removed";
}

TEST_F(DosFileTest, ReplaceFileContentsInAMissingFolderThrows) {
  // The missing folder is not created, and the failure is reported as an OsError.
  EXPECT_THROW(ReplaceFileContents("NOFOLDER\\FOPTIONS.DT4", "x"), OsError);
}
