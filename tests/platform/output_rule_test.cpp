#include "platform/output_rule.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/out_stream.h"
#include "platform/write_faults.h"
#include "temp_folder_test.h"

namespace fs = std::filesystem;

namespace {

// The current folder holds FOPTIONS.DT4 (ALTKEYS.DT4 is missing), the data
// set "data" (its five files in lower case), another set "other", links of
// every kind to them, a named pipe, devices made in the test's own folder,
// a read-only file and a folder.
class OutputRuleTest : public TempFolderTest {
 protected:
  bool devices = false;
  void SetUp() override {
    TempFolderTest::SetUp();
    fs::create_directory(dir / "data");
    for (const char* n : {"famlfile.dt4", "marrfile.dt4", "alphfile.dt4", "messfile.dt4", "locatefl.dt4"})
      WriteAll(dir / "data" / n, std::string("records of ") + n);
    fs::create_directory(dir / "other");
    WriteAll(dir / "other" / "FAMLFILE.DT4", "another set");
    WriteAll(dir / "FOPTIONS.DT4", "options");
    WriteAll(dir / "old.txt", "old");
    WriteAll(dir / "ro.txt", "read-only");
    fs::permissions(dir / "ro.txt", fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    fs::create_directory(dir / "sub");
    fs::create_directory(dir / "folder");
    fs::create_symlink(dir / "data" / "famlfile.dt4", dir / "LINK.TXT");
    fs::create_symlink("data/marrfile.dt4", dir / "RELLINK.TXT");
    fs::create_symlink("ALTKEYS.DT4", dir / "DANGLING.TXT");  // the macro file does not exist yet
    fs::create_symlink("old.txt", dir / "TOOLD.TXT");
    fs::create_symlink(dir / "data", dir / "datalink");
    fs::create_hard_link(dir / "data" / "messfile.dt4", dir / "HARD.TXT");
    fs::create_hard_link(dir / "data" / "famlfile.dt4", dir / "data" / "hard.txt");
    ASSERT_EQ(mkfifo("fifo", 0644), 0);
    // Devices of the test's own (never the system's /dev): the full and
    // the null device. Making them needs the privilege to.
    fs::create_directory(dir / "dev");
    devices = mknod("dev/full", S_IFCHR | 0666, makedev(1, 7)) == 0 &&
              mknod("dev/null", S_IFCHR | 0666, makedev(1, 3)) == 0;
  }
};

}  // namespace

TEST_F(OutputRuleTest, RefusesProtectedFilesDevicesAndFilesThatCannotBeWritten) {
  using W = OutputWay;
  const char* const data = "it is the data file ";
  struct Case {
    const char* name;
    W way;
    std::string reason;  // "" = may be written
  } cases[] = {
      // The data files of any set, by name in any letter case, new or not.
      {"data/famlfile.dt4", W::Replace, std::string(data) + "FAMLFILE.DT4 of a data set"},
      {"data/LOCATEFL.DT4", W::Append, std::string(data) + "LOCATEFL.DT4 of a data set"},
      {"other/FAMLFILE.DT4", W::Replace, std::string(data) + "FAMLFILE.DT4 of a data set"},
      {"nowhere/AlphFile.Dt4", W::Replace, std::string(data) + "ALPHFILE.DT4 of a data set"},
      {"sub/../data/marrfile.dt4", W::Device, std::string(data) + "MARRFILE.DT4 of a data set"},
      {"datalink/messfile.dt4", W::Replace, std::string(data) + "MESSFILE.DT4 of a data set"},
      // The settings files, the missing one too, anywhere.
      {"FOPTIONS.DT4", W::Replace, "it is the options file FOPTIONS.DT4"},
      {"foptions.dt4", W::Append, "it is the options file FOPTIONS.DT4"},
      {"sub/../FOPTIONS.DT4", W::Device, "it is the options file FOPTIONS.DT4"},
      {"sub/altkeys.dt4", W::Replace, "it is the macro file ALTKEYS.DT4"},
      // Links: symbolic (absolute, relative, dangling) and hard.
      {"LINK.TXT", W::Replace, std::string(data) + "FAMLFILE.DT4 of a data set"},
      {"RELLINK.TXT", W::Append, std::string(data) + "MARRFILE.DT4 of a data set"},
      {"DANGLING.TXT", W::Device, "it is the macro file ALTKEYS.DT4"},
      {"data/hard.txt", W::Replace, std::string(data) + "FAMLFILE.DT4 of a data set (another name of it)"},
      {"HARD.TXT", W::Append, "it has 2 names (hard links), and may be a data file under another name"},
      // What is not a regular file: written in place only by a printer port.
      {"fifo", W::Replace, "it is a named pipe (FIFO), not a file"},
      {"fifo", W::Append, "it is a named pipe (FIFO), not a file"},
      {"fifo", W::Device, ""},
      {"folder", W::Device, "it is a folder, not a file"},
      {"ro.txt", W::Replace, "it is read-only"},
      {"ro.txt", W::Append, "it is read-only"},
      {"missing/x.pdf", W::Replace, "the folder missing does not exist"},
      // Plain files, new or old, and a link to one.
      {"old.txt", W::Replace, ""},
      {"old.txt", W::Append, ""},
      {"TOOLD.TXT", W::Replace, ""},
      {"new.pdf", W::Replace, ""},
      {"data/FAMLFILE.TXT", W::Replace, ""},
      // A new data set's own files.
      {"data/famlfile.dt4", W::DataSet, ""},
      {"fifo", W::DataSet, "it is a named pipe (FIFO), not a file"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(OutputRefusal(c.name, c.way), c.reason) << c.name << " way " << static_cast<int>(c.way);
  if (!devices) GTEST_SKIP() << "no privilege to make devices";
  EXPECT_EQ(OutputRefusal("dev/full", W::Replace), "it is a character device, not a file");
  EXPECT_EQ(OutputRefusal("dev/full", W::Append), "it is a character device, not a file");
  EXPECT_EQ(OutputRefusal("dev/full", W::Device), "");
  EXPECT_EQ(OutputRefusal("dev/null", W::Replace), "");  // the null device takes anything
}

TEST_F(OutputRuleTest, AFileIsReplacedOnlyByACompleteOne) {
  // Written whole: the old file stands until the new one is complete, and
  // keeps its permissions; through a link the target is replaced.
  fs::permissions(dir / "old.txt", fs::perms::owner_read | fs::perms::owner_write);
  std::string err;
  {
    OutputFile f;
    ASSERT_TRUE(f.Open("TOOLD.TXT", &err)) << err;
    ASSERT_TRUE(f.Write("new "));
    EXPECT_EQ(ReadAll("old.txt"), "old");
    ASSERT_TRUE(f.Write("bytes"));
    ASSERT_TRUE(f.Commit(&err)) << err;
  }
  EXPECT_EQ(ReadAll("old.txt"), "new bytes");
  EXPECT_TRUE(fs::is_symlink("TOOLD.TXT"));
  EXPECT_EQ(fs::status("old.txt").permissions(), fs::perms::owner_read | fs::perms::owner_write);

  // A failed write leaves the old file and no temporary file.
  {
    ScopedWriteFault full({"old.txt", 3, 28});
    EXPECT_FALSE(WriteOutputFile("old.txt", "longer than three", &err));
  }
  EXPECT_EQ(err, "cannot write old.txt: No space left on device");
  EXPECT_EQ(ReadAll("old.txt"), "new bytes");
  // A file never committed is never there; a refused one is never made.
  { OutputFile f; ASSERT_TRUE(f.Open("later.pdf", &err)); f.Write("x"); }
  EXPECT_FALSE(WriteOutputFile("folder", "x", &err));
  EXPECT_EQ(err, "folder cannot be used: it is a folder, not a file");
  EXPECT_FALSE(WriteOutputFile("ro.txt", "x", &err));
  EXPECT_EQ(ReadAll("ro.txt"), "read-only");
  int entries = 0;
  for (const auto& e : fs::directory_iterator(dir)) entries += e.path().filename().string()[0] == '.';
  EXPECT_EQ(entries, 0) << "a temporary file was left";
  EXPECT_FALSE(fs::exists("later.pdf"));

  // The first page of a stream may turn out to be page 1 of several.
  OutputFile page;
  ASSERT_TRUE(page.Open("page.png", &err));
  page.Write("png");
  EXPECT_FALSE(page.Rename("FOPTIONS.DT4", &err));
  ASSERT_TRUE(page.Rename("page-1.png", &err));
  ASSERT_TRUE(page.Commit(&err)) << err;
  EXPECT_EQ(ReadAll("page-1.png"), "png");
  EXPECT_FALSE(fs::exists("page.png"));
}

TEST_F(OutputRuleTest, ReportFilesAndPrinterPortsKeepOffProtectedFiles) {
  const std::string before = ReadAll("data/famlfile.dt4") + ReadAll("FOPTIONS.DT4") + ReadAll("data/messfile.dt4");
  OutStream s;
  std::string err;
  for (const char* name : {"DATA\\FAMLFILE.DT4", "foptions.dt4", "LINK.TXT", "HARD.TXT", "FIFO"}) {
    EXPECT_FALSE(OpenAppend(s, name, &err)) << name;
    EXPECT_TRUE(err.rfind("it is", 0) == 0 || err.rfind("it has 2 names", 0) == 0) << err;
  }
  ASSERT_TRUE(OpenAppend(s, "old.txt", &err)) << err;
  Write(s, " and more");
  EXPECT_EQ(CloseChecked(s), "");
  EXPECT_EQ(ReadAll("old.txt"), "old and more");  // appended, as report files are

  // A printer port naming a protected file fails the printer check and
  // does not open; one naming a FIFO or a plain file is written in place.
  for (const char* target : {"data/famlfile.dt4", "FOPTIONS.DT4", "RELLINK.TXT"}) {
    setenv("VOVOZ4_LPT1", target, 1);
    EXPECT_EQ(PrinterStatus(1), 2) << target;
    EXPECT_FALSE(OpenPrinter(s, 1, &err)) << target;
    EXPECT_NE(err.find("it is the"), std::string::npos) << err;
  }
  setenv("VOVOZ4_LPT1", "LPT1.PRN", 1);
  EXPECT_EQ(PrinterStatus(1), 144);
  EXPECT_TRUE(OpenPrinter(s, 1, &err)) << err;
  Close(s);
  unsetenv("VOVOZ4_LPT1");
  EXPECT_EQ(ReadAll("data/famlfile.dt4") + ReadAll("FOPTIONS.DT4") + ReadAll("data/messfile.dt4"), before);
}
