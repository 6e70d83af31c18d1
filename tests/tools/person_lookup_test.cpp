// The chart command finds a person of an imported tree by the name as the
// family writes it, its romanised form, the code page 437 form and the
// GEDCOM id.
#include "tools/person_lookup.h"

#include <gtest/gtest.h>

#include <sstream>

#include "chart_cli_run.h"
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

TEST_F(MultiScript, ListFindsEveryFormOfTheName) {
  struct Case {
    const char* text;
    const char* first;  // the first line listed
    size_t lines;
  } cases[] = {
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
      {"Þórður", "15    Th\xC3\xB3rdur J\xC3\xB3nsson", 1},
      {"thordur", "15    Th\xC3\xB3rdur", 1},
      {"Łucja Żyńska", "14    Lucja Wasowska-Zynska", 1},
      {"Nguyễn", "13    Van An Nguy\xC3\xAAn", 1},
      {"@I5@", "5     Msh Lwy", 1},    // a GEDCOM id
      {"F4", "7     Ge\xC3\xB3rgios", 1},  // a family's husband
  };
  for (const Case& c : cases) {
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
