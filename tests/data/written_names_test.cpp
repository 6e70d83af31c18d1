#include "data/written_names.h"

#include <gtest/gtest.h>

#include "tools/test_fixture.h"

// The reader takes any version's first fields, CR LF, cut-off lines and
// bytes that are not UTF-8; it skips lines it cannot place.
TEST(WrittenNamesFile, ReaderTakesWhatItCanPlace) {
  const WrittenNames n = ParseWrittenNames(
      "VOVOZ4 WRITTEN NAMES 2\r\n"
      "1\t\xd0\x98\xd0\xb2\xd0\xb0\xd0\xbd\t\xd0\x9f\xd0\xb5\xd1\x82\xd1\x80\xd0\xbe\xd0\xb2\t\t\t\t\tIvan Petrov\tlater\r\n"
      "3\tSarah\tLevi\t\tSarah\tLevi\t\tSarah Levi\n"
      "4\tCut\n"
      "5\tBad \xFF byte\tX\t\t\t\t\tBad ? byte X\n"
      "0\tno record\n"
      "32768\tpast the last record\n"
      "7a\tnot a number\n"
      "a line of another kind\n"
      "1\tthe first line of a record counts\n"
      "6\tJos\xc3\xa9\t\t\t\t\t\tJos\xc3\xa9\n");
  ASSERT_TRUE(n.found);
  ASSERT_NE(n.Of(1), nullptr);
  EXPECT_EQ(n.Of(1)->given, "\xd0\x98\xd0\xb2\xd0\xb0\xd0\xbd");
  EXPECT_EQ(n.Of(1)->cp437, "Ivan Petrov");
  EXPECT_FALSE(n.Of(1)->Romanised());
  EXPECT_EQ(n.Of(2), nullptr);
  EXPECT_EQ(n.Of(3)->romanSurname, "Levi");
  EXPECT_TRUE(n.Of(3)->Romanised());
  EXPECT_EQ(n.Of(4)->given, "Cut");
  EXPECT_EQ(n.Of(4)->surname, "");
  EXPECT_EQ(n.Of(5)->given, "Bad \xEF\xBF\xBD byte");
  EXPECT_EQ(n.Of(6)->cp437, "Jos\x82");  // code page 437 in the record, UTF-8 in the file
  EXPECT_EQ(n.Of(7), nullptr);
  EXPECT_EQ(n.Of(0), nullptr);
  EXPECT_EQ(n.Of(40000), nullptr);
}

TEST(WrittenNamesFile, AFileOfAnotherFormatOrNoneIsNotRead) {
  for (const char* bytes : {"", "INDI\tI1\t1\tAnna\n", "VOVOZ4 WRITTEN NAMES\n1\tA\n", "VOVOZ4 WRITTEN NAMES x\n1\tA\n"}) {
    const WrittenNames n = ParseWrittenNames(bytes);
    EXPECT_FALSE(n.found) << bytes;
    EXPECT_EQ(n.Of(1), nullptr) << bytes;
  }
  FixtureDir dir;
  EXPECT_FALSE(HasWrittenNames(dir.DataPath()));
  EXPECT_FALSE(ReadWrittenNames(dir.DataPath()).found);
  // The file's name in any letter case.
  WriteFileBytes(dir.File("gednames.txt"), "VOVOZ4 WRITTEN NAMES 1\n2\tAnna\tBerg\n");
  EXPECT_TRUE(HasWrittenNames(dir.DataPath()));
  EXPECT_EQ(ReadWrittenNames(dir.DataPath()).Of(2)->surname, "Berg");
}
