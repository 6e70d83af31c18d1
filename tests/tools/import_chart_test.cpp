// A family imported from GEDCOM draws the same chart as the same family
// written directly with the DT4 writer.
#include <gtest/gtest.h>

#include <string>

#include "import/dt4_writer.h"
#include "import/gedcom.h"
#include "import/imported_set.h"
#include "tools/chart_cli.h"
#include "tools/test_fixture.h"

namespace {

// Husband 7 (parents 5 + 6) and wife 8 (parents 10 + 11); the husband's
// four grandparents are known, the wife's father's parents are not.
const char* kGedcom =
    "0 HEAD\n1 CHAR UTF-8\n"
    "0 @I1@ INDI\n1 NAME Albert /Grant/\n1 SEX M\n1 BIRT\n2 DATE 1850\n1 FAMS @F1@\n"
    "0 @I2@ INDI\n1 NAME Alice /Moor/\n1 SEX F\n1 FAMS @F1@\n"
    "0 @I3@ INDI\n1 NAME Bernard /Kühn/\n1 SEX M\n1 FAMS @F2@\n"
    "0 @I4@ INDI\n1 NAME Berta /Łoś/\n1 SEX F\n1 DEAT\n2 DATE ABT 1931\n1 FAMS @F2@\n"
    "0 @I5@ INDI\n1 NAME Carl /Grant/\n1 SEX M\n1 FAMC @F1@\n1 FAMS @F3@\n"
    "0 @I6@ INDI\n1 NAME Clara /Kühn/\n1 SEX F\n1 FAMC @F2@\n1 FAMS @F3@\n"
    "0 @I7@ INDI\n1 NAME David /Grant/\n1 SEX M\n1 BIRT\n2 DATE 12 MAR 1921\n1 FAMC @F3@\n1 FAMS @F4@\n"
    "0 @I8@ INDI\n1 NAME Edith /Fox/\n1 SEX F\n1 FAMC @F5@\n1 FAMS @F4@\n"
    "0 @I9@ INDI\n1 NAME Frank /Grant/\n1 SEX M\n1 FAMC @F4@\n"
    "0 @I10@ INDI\n1 NAME George /Fox/\n1 SEX M\n1 FAMS @F5@\n"
    "0 @I11@ INDI\n1 NAME Hilda /Ross/\n1 SEX F\n1 FAMC @F6@\n1 FAMS @F5@\n"
    "0 @I12@ INDI\n1 NAME Ivan /Ross/\n1 SEX M\n1 FAMS @F6@\n"
    "0 @I13@ INDI\n1 NAME Ida /Stone/\n1 SEX F\n1 FAMS @F6@\n"
    "0 @F1@ FAM\n1 HUSB @I1@\n1 WIFE @I2@\n1 CHIL @I5@\n"
    "0 @F2@ FAM\n1 HUSB @I3@\n1 WIFE @I4@\n1 CHIL @I6@\n"
    "0 @F3@ FAM\n1 HUSB @I5@\n1 WIFE @I6@\n1 MARR\n2 DATE 1919\n1 CHIL @I7@\n"
    "0 @F4@ FAM\n1 HUSB @I7@\n1 WIFE @I8@\n1 CHIL @I9@\n"
    "0 @F5@ FAM\n1 HUSB @I10@\n1 WIFE @I11@\n1 CHIL @I8@\n"
    "0 @F6@ FAM\n1 HUSB @I12@\n1 WIFE @I13@\n1 CHIL @I11@\n"
    "0 TRLR\n";

// Record numbers repeat the GEDCOM ids (P 7 is @I7@, M 4 is @F4@), so both sets can be compared
// number for number. The empty field in P 4 keeps ABT 1931 in the death place rather than the
// birth place, and the name is spelled Los because that is how the importer stores Łoś.
const char* kFamilyText =
    "P 1 M Albert Grant | 1850\n"
    "P 2 F Alice Moor\n"
    "P 3 M Bernard Kühn\n"
    "P 4 F Berta Los | | ABT 1931\n"
    "P 5 M Carl Grant\n"
    "P 6 F Clara Kühn\n"
    "P 7 M David Grant | 12 MAR 1921\n"
    "P 8 F Edith Fox\n"
    "P 9 M Frank Grant\n"
    "P 10 M George Fox\n"
    "P 11 F Hilda Ross\n"
    "P 12 M Ivan Ross\n"
    "P 13 F Ida Stone\n"
    "M 1 = 1 + 2 : 5\n"
    "M 2 = 3 + 4 : 6\n"
    "M 3 = 5 + 6 | 1919 : 7\n"
    "M 4 = 7 + 8 : 9\n"
    "M 5 = 10 + 11 : 8\n"
    "M 6 = 12 + 13 : 11\n";

// Charts the fixed person David Grant from the set in dir, with the extra options after the name.
// A non-zero exit code is recorded as a failure but does not stop the caller, which still gets
// whatever output there was.
std::string Chart(const std::string& dir, const std::vector<std::string>& extra) {
  std::vector<std::string> args = {dir, "David Grant"};
  args.insert(args.end(), extra.begin(), extra.end());
  std::string out, err;
  EXPECT_EQ(RunChartCommand(args, &out, &err), 0) << err;
  return out;
}

}  // namespace

TEST(ImportedChart, EqualsTheChartOfTheSameFamilyWrittenDirectly) {
  // Two folders, so that neither set can overwrite the other.
  FixtureDir imported, direct;
  std::string err;
  Dt4Data fromGedcom;
  ImportReport report;
  ASSERT_TRUE(ImportGedcom(kGedcom, &fromGedcom, &report, &err)) << err;
  ASSERT_TRUE(WriteImportedSet(fromGedcom, imported.path, false, &err)) << err;
  Dt4Data written;
  ASSERT_TRUE(ParseFamilyText(kFamilyText, &written, &err)) << err;
  ASSERT_TRUE(WriteDt4Set(written, direct.path, &err)) << err;

  // Each entry is one argument list; an option and its value are separate strings, as on a command
  // line.
  for (const std::vector<std::string>& form :
       {std::vector<std::string>{"--long"}, {"--generations", "3", "--codes"}, {"--pages", "N", "--width", "12"}}) {
    std::string a = Chart(imported.path, form), b = Chart(direct.path, form);
    // Two empty charts would compare equal, so equality alone would prove nothing.
    EXPECT_FALSE(a.empty());
    EXPECT_EQ(a, b) << form[0];
  }
}

// The importer's cross-reference finds the couple by GEDCOM id, and --list
// finds the names as imported (Łoś was written Los).
TEST(ImportedChart, FoundByGedcomIdAndByPartOfTheName) {
  FixtureDir imported;
  std::string err;
  Dt4Data data;
  ImportReport report;
  // Filled by the import and passed on to the writer. The chart command below receives only the
  // folder path, so it can resolve an id only through what was written there.
  GedcomIds ids;
  ASSERT_TRUE(ImportGedcom(kGedcom, &data, &report, &err, &ids)) << err;
  ASSERT_TRUE(WriteImportedSet(data, imported.path, false, &err, &ids)) << err;
  const std::string byName = Chart(imported.path, {});
  // Husband, wife and marriage of the same couple: all three must give the chart found by David's
  // name. I8 also covers an id typed without the @ signs.
  for (const char* id : {"@I7@", "I8", "@F4@"}) {
    std::string out;
    EXPECT_EQ(RunChartCommand({imported.path, id}, &out, &err), 0) << id << err;
    EXPECT_EQ(out, byName) << id;
  }
  std::string out;
  ASSERT_EQ(RunChartCommand({imported.path, "--list", "łoś"}, &out, &err), 0) << err;
  // The lower-case query with its Polish letters matches the stored Los. The dash stands for the
  // missing birth date, and the spouse comes from marriage 2 (3 + 4).
  EXPECT_EQ(out, "4     Berta Los  (- ABT 1931)  m. 3 Bernard Kühn\n");
}

// A family with one partner in the file (Edith Fox's mother without a
// husband) is imported with an unknown partner, so that the chart that
// reaches it draws, with a blank box where the husband would be: the same
// chart as the family written with a "*UNKNOWN" person.
TEST(ImportedChart, AFamilyWithOnePartnerDrawsWithABlankBox) {
  std::string ged = kGedcom, text = kFamilyText;
  for (const char* line : {"1 HUSB @I10@\n", "1 FAMS @F5@\n"}) {
    size_t at = ged.find(line, ged.find("George /Fox/") - 20);
    ASSERT_NE(at, std::string::npos);
    ged.erase(at, std::string(line).size());
  }
  text.replace(text.find("M 5 = 10 + 11"), 13, "M 5 = 14 + 11");
  text += "P 14 M *UNKNOWN\n";
  FixtureDir imported, direct;
  std::string err;
  Dt4Data fromGedcom, written;
  ImportReport report;
  ASSERT_TRUE(ImportGedcom(ged, &fromGedcom, &report, &err)) << err;
  EXPECT_EQ(report.unknownPartners, 1);
  ASSERT_TRUE(WriteImportedSet(fromGedcom, imported.path, false, &err)) << err;
  ASSERT_TRUE(ParseFamilyText(text, &written, &err)) << err;
  ASSERT_TRUE(WriteDt4Set(written, direct.path, &err)) << err;
  const std::string chart = Chart(imported.path, {"--codes"});
  EXPECT_EQ(chart, Chart(direct.path, {"--codes"}));
  EXPECT_EQ(chart.find("UNKNOWN"), std::string::npos);
}
