// The chart command finds a person of an imported tree by the name as the
// family writes it, its romanised form, the code page 437 form and the
// GEDCOM id.
#include "tools/person_lookup.h"

#include <gtest/gtest.h>

#include <sstream>

#include "chart_cli_run.h"
#include "data/data_set.h"
#include "tools/couple_chart.h"
#include "platform/utf8.h"
#include "import/import_command.h"
#include "tools/test_fixture.h"

namespace {

struct MultiScript : ::testing::Test {
  FixtureDir work;
  std::string dir = work.File("data");
  void SetUp() override {
    std::ostringstream o, e;
    ASSERT_EQ(RunImport({std::string(VOVOZ4_SOURCE_DIR) + "/tests/import/multi_script.ged", dir}, o, e), 0) << e.str();
  }
};

}  // namespace

struct Case {
  const char* text;
  const char* first;  // the first line listed
  size_t lines;
};
const Case kFormsOfNames[] = {
      {"Смирнов", "1     Ivan Smirnov  (12 MAR 1950 -)  m. 2 Sarah Levi\n", 1},  // as written
      {"иван смирнов", "1     Ivan Smirnov", 1},                                  // letter case
      {"Ivan Smirnov", "1     Ivan Smirnov", 1},                                  // code page 437
      {"שרה", "2     Sarah Levi", 1},                                           // right to left
      {"לוי", "2     Sarah Levi", 2},                                           // and Moshe
      {"sarah levi", "2     Sarah Levi", 1},                                    // ROMN
      {"Economou", "18    Maria Economou", 1},                                  // a second NAME
      {"Οικονόμου", "18    Maria Economou", 1},
      {"οικονομου", "18    Maria Economou", 1},                                  // without accents
      {"Taro", "16    Taro Yamada", 1},                                         // TRAN, written Tarō
      {"tarō", "16    Taro Yamada", 1},
      {"山田", "16    Taro Yamada", 1},
      {"山田太郎", "16    Taro Yamada", 1},                                     // as shown, the surname first
      {"김서연", "10    Seoyeon Gim", 1},
      {"Þórður", "15    Th\xC3\xB3rdur J\xC3\xB3nsson", 1},
      {"thordur", "15    Th\xC3\xB3rdur", 1},
      {"Łucja Żyńska", "14    Lucja Wasowska-Zynska", 1},
      {"Nguyễn", "13    Van An Nguy\xC3\xAAn", 1},
      {"@I5@", "5     Msh Lwy", 1},    // a GEDCOM id
      {"F4", "7     Ge\xC3\xB3rgios", 1},  // a family's husband
      {"i5", "5     Msh Lwy", 1},    // in other letter case
};

TEST_F(MultiScript, ListFindsEveryFormOfTheName) {
  for (const Case& c : kFormsOfNames) {
    const CliResult r = Cli({dir, "--list", c.text});
    EXPECT_EQ(r.status, 0) << c.text << r.err;
    EXPECT_EQ(r.out.rfind(c.first, 0), 0u) << c.text << "\n" << r.out;
    EXPECT_EQ(static_cast<size_t>(std::count(r.out.begin(), r.out.end(), '\n')), c.lines) << c.text << "\n" << r.out;
  }
  EXPECT_EQ(Cli({dir, "--list", "Петрова"}).err, "No match found\n");
}

TEST_F(MultiScript, PersonIsFoundByTheNameAsWritten) {
  const CliResult byNumber = Cli({dir, "1"});
  ASSERT_EQ(byNumber.status, 0) << byNumber.err;
  for (const char* person : {"Иван Смирнов", "смирнов", "Ivan Smirnov"}) {
    const CliResult r = Cli({dir, person});
    EXPECT_EQ(r.status, 0) << person << r.err;
    EXPECT_TRUE(r.out == byNumber.out) << person;
  }
  const CliResult wife = Cli({dir, "2"});
  for (const char* person : {"שרה לוי", "Sarah Levi"}) EXPECT_TRUE(Cli({dir, person}).out == wife.out) << person;
  EXPECT_EQ(Cli({dir, "Кто-то"}).err, "No match found\n");
}

// Without the names file the search is the name index's and the record's
// alone, as before it.
TEST_F(MultiScript, WithoutTheNamesFileOnlyTheRecordNamesAreSearched) {
  const CliResult before = Cli({dir, "Ivan Smirnov"});
  ASSERT_EQ(std::remove((dir + "/GEDNAMES.TXT").c_str()), 0);
  EXPECT_TRUE(Cli({dir, "Ivan Smirnov"}).out == before.out);
  EXPECT_EQ(Cli({dir, "--list", "שרה"}).status, 1);  // only Sarah Levi's ROMN holds her
  EXPECT_EQ(Cli({dir, "Смирнов"}).status, 1);
  EXPECT_EQ(Cli({dir, "--list", "ivan"}).out, "1     Ivan Smirnov  (12 MAR 1950 -)  m. 2 Sarah Levi\n");
}

// The family-tree page's engine has no ICU: it folds with a table of the
// same fold, made with ICU when the page is written. The table must fold
// every character as ICU folds it, and the engine's search (the keys and
// the table) find what --list finds.
TEST_F(MultiScript, TheFoldTableFoldsAsIcuDoes) {
  const TableNameFold table(NameFoldTable());
  const NameFold& icu = IcuNameFold();
  std::u32string all;
  for (char32_t c = 1; c < 0x30000; ++c)
    if (c < 0xD800 || c >= 0xE000) all += c;
  for (char32_t c = 0xE0000; c < 0xE0200; ++c) all += c;
  size_t differ = 0;
  std::string shown;
  for (const char32_t c : all) {
    const std::string one = Utf8(c);
    if (table.Written(one) != icu.Written(one) && ++differ < 10) shown += one + " ";
  }
  EXPECT_EQ(differ, 0u) << shown;
  // Whole names and typed text, as written and romanised.
  const std::string names = ReadFileBytes(dir + "/GEDNAMES.TXT");
  for (const std::string& text : {names, std::string("Łucja Żyńska ŒUVRE straße Ǆemal ﬁn Ⅻ “quoted”"),
                                 std::string("e\xCC\x81 A\xCC\x8A \xE1\x84\x80\xE1\x85\xA1")})
    EXPECT_EQ(table.Written(text), icu.Written(text)) << text;
  for (const char* typed : {"Sofía", "ŁUKASZ", "Wąsowska-Żyńska", "straße", "Nguyễn", "Œuvre", "Thórdur"})
    EXPECT_EQ(FoldedName(table.TypedCp437(typed)), FoldedName(icu.TypedCp437(typed))) << typed;

  DataSet ds;
  std::string why, notes;
  ASSERT_TRUE(OpenChartData(ds, dir + "/", &why, &notes)) << why;
  const std::string persons = ReadRecords(ds.data.person, 1, ds.personCount - 1);
  const WrittenNames written = ReadWrittenNames(dir + "/");
  const std::vector<NameKey> keys = BuildNameKeys(persons, ds.personCount, &written, table);
  for (const Case& c : kFormsOfNames) {
    std::vector<int> listed;
    for (const std::string& line : ListPersons(ds.data, c.text, written, GedcomIdIndex{})) listed.push_back(std::stoi(line));
    EXPECT_EQ(PersonsNamed(keys, TypedWords(c.text, table)), listed) << c.text;
  }
  CloseDataFiles(ds.data);
}
