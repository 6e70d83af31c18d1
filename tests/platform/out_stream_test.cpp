/*
 * Checks streams that carry report text and printer bytes, from opening to the contents that reach
 * the target. A test opens a stream by file name or port number, writes, closes and reads the
 * target back, since bytes may wait in memory until a flush or close. A port takes its target from
 * an environment variable: a path, a command after a bar, or a default when unset. Open failures
 * come back as text, write failures as OsError.
 */
#include "platform/out_stream.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/dos_file.h"
#include "temp_folder_test.h"
#include "tools/test_fixture.h"

namespace fs = std::filesystem;

namespace {

// Bytes a printer must receive untouched: line ends, form feed, escape
// codes, a zero byte and code page 437 line characters.
const std::string kRawBytes = std::string("a\r\n\x0c\x1b@\x00\xc4\xb3z", 10);

// Clears both port variables before and after a test, so a setting from the caller's shell or
// another test cannot choose the target. The base fixture makes dir the current folder, which is
// why bare names opened here are read back under dir.
class OutStreamTest : public TempFolderTest {
 protected:
  void SetUp() override {
    TempFolderTest::SetUp();
    unsetenv("VOVOZ4_LPT1");
    unsetenv("VOVOZ4_LPT2");
  }
  void TearDown() override {
    unsetenv("VOVOZ4_LPT1");
    unsetenv("VOVOZ4_LPT2");
    TempFolderTest::TearDown();
  }
};

}  // namespace

TEST_F(OutStreamTest, ReportFilesAreOnlyAppendedTo) {
  {
    // The temporary ofstream closes at the end of this statement, so the old text is on disk
    // before the open. The open below uses upper case and must find this file, not create a second
    // one.
    std::ofstream(dir / "01dec90.txt") << "old chart\r\n";
  }
  OutStream s;
  std::string err;
  ASSERT_TRUE(OpenAppend(s, "01DEC90.TXT", &err)) << err;
  EXPECT_EQ(s.kind, OutStream::File);
  Write(s, "new chart\r\n");
  Close(s);
  EXPECT_FALSE(IsOpen(s));
  EXPECT_EQ(ReadFileBytes(dir / "01dec90.txt"), "old chart\r\nnew chart\r\n");

  ASSERT_TRUE(OpenAppend(s, "FRESH.TXT", &err)) << err;
  Write(s, kRawBytes);
  Close(s);
  EXPECT_EQ(ReadFileBytes(dir / "FRESH.TXT"), kRawBytes);

  // The backslash separates folder from file. A missing folder is reported, not created, and the
  // failed open leaves the stream closed.
  EXPECT_FALSE(OpenAppend(s, "NOFOLDER\\X.TXT", &err));
  EXPECT_EQ(err, "the folder NOFOLDER does not exist");
  EXPECT_FALSE(IsOpen(s));
}

TEST_F(OutStreamTest, NulDiscardsAndCreatesNothing) {
  OutStream s;
  std::string err;
  ASSERT_TRUE(OpenAppend(s, "nul", &err));
  EXPECT_EQ(s.kind, OutStream::Null);
  Write(s, "gone");
  // Discarded bytes still count: the 4 of "gone".
  EXPECT_EQ(s.written, 4);
  Close(s);
  EXPECT_TRUE(fs::is_empty(dir));
}

TEST_F(OutStreamTest, WriteOnAClosedStreamThrows) {
  OutStream s;
  EXPECT_THROW(Write(s, "x"), OsError);
}

TEST_F(OutStreamTest, PrinterToAFilePathIsRawAndAppended) {
  const fs::path target = dir / "printer.out";
  setenv("VOVOZ4_LPT2", target.c_str(), 1);
  EXPECT_EQ(PrinterTarget(2), target.string());
  EXPECT_EQ(PrinterStatus(2), 144);
  // The second open has to append, giving 10 + 10 bytes; truncating would leave only the last
  // round.
  for (int round = 0; round < 2; ++round) {
    OutStream s;
    std::string err;
    ASSERT_TRUE(OpenPrinter(s, 2, &err)) << err;
    Write(s, kRawBytes);
    Close(s);
  }
  EXPECT_EQ(ReadFileBytes(target), kRawBytes + kRawBytes);
}

TEST_F(OutStreamTest, PrinterToACommand) {
  const fs::path target = dir / "piped.out";
  // The bar marks the rest as a shell command, and the single quotes keep a path with spaces in
  // one piece.
  const std::string command = "|cat > '" + target.string() + "'";
  setenv("VOVOZ4_LPT1", command.c_str(), 1);
  EXPECT_EQ(PrinterTarget(1), command);
  EXPECT_EQ(PrinterStatus(1), 144);
  OutStream s;
  std::string err;
  ASSERT_TRUE(OpenPrinter(s, 1, &err)) << err;
  EXPECT_EQ(s.kind, OutStream::Pipe);
  Write(s, kRawBytes);
  Close(s);  // waits for the command
  EXPECT_EQ(ReadFileBytes(target), kRawBytes);

  WriteStandardPrinter("standard");
  EXPECT_EQ(ReadFileBytes(target), "standard");  // "cat >" rewrote it
}

TEST_F(OutStreamTest, CommandThatStopsReadingGivesAnError) {
  // The command exits without reading. Writing to a pipe with no reader raises SIGPIPE, which by
  // default ends the process, so the error has to arrive as an exception instead.
  setenv("VOVOZ4_LPT1", "|true", 1);
  OutStream s;
  std::string err;
  ASSERT_TRUE(OpenPrinter(s, 1, &err)) << err;
  // More than a pipe holds, so the write is still going when "true" exits.
  EXPECT_THROW(Write(s, std::string(1 << 20, 'x')), OsError);
  Close(s);
}

TEST_F(OutStreamTest, FullDeviceGivesDiskFull) {
  if (access("/dev/full", W_OK) != 0) GTEST_SKIP() << "no /dev/full";
  setenv("VOVOZ4_LPT1", "/dev/full", 1);
  OutStream s;
  std::string err;
  ASSERT_TRUE(OpenPrinter(s, 1, &err)) << err;
  // EXPECT_THROW cannot check the message, hence the try block; ADD_FAILURE covers the case where
  // nothing is thrown.
  try {
    Write(s, "x");
    ADD_FAILURE() << "no error";
  } catch (const OsError& e) {
    EXPECT_STREQ(e.what(), "Disk full writing LPT1");
  }
  // The stream keeps the reason without its name, for messages that name it.
  EXPECT_EQ(s.failure, "Disk full");
  // Closing hands back the stored reason and then clears it, so a reused stream does not start
  // with an old failure.
  EXPECT_EQ(CloseChecked(s), "Disk full");
  EXPECT_EQ(s.failure, "");
}

TEST_F(OutStreamTest, BytesAreKeptUntilABlockFillsOrAFlush) {
  const fs::path target = dir / "printer.out";
  setenv("VOVOZ4_LPT1", target.c_str(), 1);
  OutStream s;
  std::string err;
  ASSERT_TRUE(OpenPrinter(s, 1, &err)) << err;
  Write(s, "first");  // the first bytes go out at once
  EXPECT_EQ(ReadFileBytes(target), "first");
  Write(s, kRawBytes);
  EXPECT_EQ(ReadFileBytes(target), "first");
  Flush(s);
  EXPECT_EQ(ReadFileBytes(target), "first" + kRawBytes);
  // The flush emptied the kept bytes, so these kOutBlock - 1 bytes all stay in memory and the file
  // remains at 5 + 10 = 15 bytes until one more arrives.
  const std::string almost(kOutBlock - 1, 'a');
  Write(s, almost);
  EXPECT_EQ(fs::file_size(target), 5 + kRawBytes.size());
  Write(s, "b");  // the block is full
  EXPECT_EQ(ReadFileBytes(target), "first" + kRawBytes + almost + "b");
  Write(s, "tail");
  // Counts bytes accepted, not delivered: 5 + 10, one full block, and the 4 of "tail" still in
  // memory.
  EXPECT_EQ(s.written, static_cast<long>(5 + kRawBytes.size() + kOutBlock + 4));
  Close(s);  // closing hands over the rest
  EXPECT_EQ(ReadFileBytes(target), "first" + kRawBytes + almost + "btail");
}

TEST_F(OutStreamTest, AFailedFlushKeepsTheBytesForTheNextTry) {
  if (access("/dev/full", W_OK) != 0) GTEST_SKIP() << "no /dev/full";
  setenv("VOVOZ4_LPT1", "/dev/full", 1);
  OutStream s;
  std::string err;
  ASSERT_TRUE(OpenPrinter(s, 1, &err)) << err;
  EXPECT_THROW(Write(s, "x"), OsError);
  // Nothing has reached the port yet, so every write still goes out at once.
  EXPECT_THROW(Write(s, "y"), OsError);
  // A write that throws has already queued its bytes, so repeating it after the error would queue
  // them twice.
  EXPECT_EQ(s.kept, "xy");
  EXPECT_THROW(Flush(s), OsError);
  Close(s);  // does not throw, keeps nothing
  EXPECT_TRUE(s.kept.empty());
}

TEST_F(OutStreamTest, UnsetPortGoesToAFileInTheCurrentFolder) {
  struct stat st;
  // With this device present the port may not fall back to a file, and the test could print on
  // real hardware.
  if (stat("/dev/lp0", &st) == 0) GTEST_SKIP() << "this machine has /dev/lp0";
  EXPECT_EQ(PrinterTarget(1), "LPT1.PRN");
  EXPECT_EQ(PrinterStatus(1), 144);
  WriteStandardPrinter(kRawBytes);
  WriteStandardPrinter("more");
  EXPECT_EQ(ReadFileBytes(dir / "LPT1.PRN"), kRawBytes + "more");
  if (stat("/dev/lp1", &st) != 0) {
    EXPECT_EQ(PrinterTarget(2), "LPT2.PRN");
  }
}

TEST_F(OutStreamTest, UnreachableTargetIsNotReady) {
  setenv("VOVOZ4_LPT1", (dir / "nofolder" / "printer.out").c_str(), 1);
  // The status is 2 here, against 144 for targets that can be opened, and the open below fails in
  // step with it.
  EXPECT_EQ(PrinterStatus(1), 2);
  OutStream s;
  std::string err;
  EXPECT_FALSE(OpenPrinter(s, 1, &err));
  EXPECT_NE(err.find("LPT1"), std::string::npos) << err;
  EXPECT_THROW(WriteStandardPrinter("x"), OsError);
}

// A command that exits with 0 gives an empty reason, whatever it printed. Otherwise text from its
// error output wins, with a trailing blank line ignored; without such text the exit status or
// signal is named. In the last case $$ is the shell's own process id, so the shell kills itself.
TEST_F(OutStreamTest, PipeCommandsTellWhyTheyFailed) {
  struct Case {
    const char* command;
    const char* why;  // CloseChecked's answer
  } cases[] = {
      {"|cat > /dev/null", ""},
      {"|echo request id is 7; cat > /dev/null", ""},  // its output never reaches the screen
      {"|nosuchlp -d NAME -o raw", "nosuchlp: not found"},
      {"|cat > /dev/null; echo 'paper jam' >&2; echo >&2; exit 1", "paper jam"},
      {"|cat > /dev/null; exit 4", "the command ended with exit status 4"},
      {"|kill -9 $$", "the command was ended by signal 9"},
  };
  for (const Case& c : cases) {
    setenv("VOVOZ4_LPT1", c.command, 1);
    OutStream s;
    std::string err;
    ASSERT_TRUE(OpenPrinter(s, 1, &err)) << err;
    EXPECT_EQ(StreamTitle(s), std::string("LPT1 (") + c.command + ")");
    try {
      Write(s, "a chart\r\n");
    } catch (const OsError&) {
      // The command may be gone already: the close says why.
    }
    EXPECT_EQ(CloseChecked(s), c.why) << c.command;
    EXPECT_FALSE(IsOpen(s));
  }
  // The standard printer (the Epson download) names the port and the reason.
  setenv("VOVOZ4_LPT1", "|cat > /dev/null; echo offline >&2; exit 2", 1);
  try {
    WriteStandardPrinter("codes");
    ADD_FAILURE() << "no error";
  } catch (const OsError& e) {
    // The message joins the stream title, " stopped: " and the reason taken from the command's
    // error output.
    EXPECT_EQ(std::string(e.what()), "LPT1 (|cat > /dev/null; echo offline >&2; exit 2) stopped: offline");
  }
}
