/*
 * Builds small record sets in a fixture folder, opens them as one DataFiles and checks counts and
 * record reads. A count is one more than the number of records, so three persons give 4 and an
 * empty or closed file gives 1. Reads outside a file return a blank record of full length.
 */
#include "data/data_files.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "data/record_keys.h"
#include "tools/test_fixture.h"

namespace fs = std::filesystem;

TEST(DataFiles, OpensTheSetCountsAndReadsRecords) {
  FixtureDir dir("P 1 M John Adams | 1900\nP 2 F Mary Smith\nP 3 M Paul Adams\nM 1 = 1 + 2 : 3\nL Boston\n");
  DataFiles files;
  OpenDataFiles(files, dir.DataPath());
  EXPECT_EQ(PersonCount(files), 4);
  EXPECT_EQ(MarriageCount(files), 2);
  EXPECT_EQ(MessageCount(files), 1);
  EXPECT_EQ(LocationCount(files), 2);
  std::string paul = ReadPerson(files, 3);
  ASSERT_EQ(paul.size(), 230u);
  EXPECT_EQ(PersonName(paul), Pad("Paul Adams", 40));
  EXPECT_EQ(DecodeKey(FieldOf(paul, person::Parents)), 1);
  std::string m = ReadMarriage(files, 1);
  EXPECT_EQ(DecodeKey(FieldOf(m, marriage::Wife)), 2);
  // Records beyond the end or below 1 read as blanks: every key "no link".
  EXPECT_EQ(ReadPerson(files, 4), std::string(230, ' '));
  EXPECT_EQ(ReadPerson(files, 0), std::string(230, ' '));
  // 32767 is the largest signed 16-bit number, far past the single marriage stored here.
  EXPECT_EQ(ReadMarriage(files, 32767), std::string(98, ' '));
  // Opening again closes and reopens every file.
  OpenDataFiles(files, dir.DataPath());
  EXPECT_EQ(PersonCount(files), 4);
  CloseDataFiles(files);
  EXPECT_FALSE(IsOpen(files.person));
  EXPECT_EQ(PersonCount(files), 1);
}

TEST(DataFiles, MissingFilesAreCreatedEmpty) {
  FixtureDir dir;
  DataFiles files;
  OpenDataFiles(files, dir.DataPath());
  for (const char* name : {"FAMLFILE.DT4", "ALPHFILE.DT4", "MARRFILE.DT4", "MESSFILE.DT4", "LOCATEFL.DT4"}) {
    ASSERT_TRUE(fs::exists(dir.File(name))) << name;
    EXPECT_EQ(fs::file_size(dir.File(name)), 0u) << name;
  }
  EXPECT_EQ(PersonCount(files), 1);
  EXPECT_EQ(MarriageCount(files), 1);
  EXPECT_EQ(MessageCount(files), 1);
  EXPECT_EQ(LocationCount(files), 1);
  EXPECT_EQ(ReadPerson(files, 1), std::string(230, ' '));
  CloseDataFiles(files);
}

TEST(DataFiles, CountRoundsAPartialLastRecord) {
  FixtureDir dir("P 1 M A\nP 2 M B\n");
  // 2 records and 138 bytes more: 460 + 138 = 598, 598 / 230 + 1 = 3.6 -> 4.
  {
    // Append mode keeps the two whole records, and the inner block closes the stream so that all
    // 138 bytes are on disk before the files are opened.
    std::ofstream f(dir.File("FAMLFILE.DT4"), std::ios::binary | std::ios::app);
    f << std::string(138, 'x');
  }
  DataFiles files;
  OpenDataFiles(files, dir.DataPath());
  EXPECT_EQ(PersonCount(files), 4);
  // The count includes record 3, but an incomplete record reads as all blanks, not as its 138 x's
  // with padding.
  EXPECT_EQ(ReadPerson(files, 3), std::string(230, ' '));  // the partial record
  CloseDataFiles(files);
}
