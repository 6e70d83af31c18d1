// The public GEDCOM test files beside the source tree (../shared/gedcom-corpus,
// skipped when absent): every file imports with the counts its set's
// EXPECTED.tsv gives, without a "?" its NAME lines do not hold, and for every
// file with a couple whose four grandparent families are known, the chart of
// that couple draws.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "data/records.h"
#include "import/gedcom.h"
#include "import/imported_set.h"
#include "tools/chart_cli.h"
#include "tools/test_fixture.h"

namespace fs = std::filesystem;

namespace {

struct Expected {
  std::string file;
  int persons = 0, families = 0, questionMarks = 0;
};

std::vector<Expected> ReadExpected(const fs::path& tsv) {
  std::vector<Expected> rows;
  std::ifstream in(tsv);
  for (std::string line; std::getline(in, line);) {
    if (line.empty() || line[0] == '#') continue;
    std::istringstream fields(line);
    Expected e;
    std::getline(fields, e.file, '\t');
    fields >> e.persons >> e.families >> e.questionMarks;
    rows.push_back(e);
  }
  return rows;
}

// A person with a parents' marriage that has both partners.
bool HasParents(const Dt4Data& d, int p) {
  int m = d.persons[static_cast<size_t>(p - 1)].parents;
  return m > 0 && d.marriages[static_cast<size_t>(m - 1)].husband > 0 && d.marriages[static_cast<size_t>(m - 1)].wife > 0;
}

// The husband and the spouse number of a couple of two persons of the file
// whose four parents all have parents; {0, 0} when there is none.
std::pair<int, int> CoupleWithFourFamilies(const Dt4Data& d) {
  for (const Dt4Marriage& m : d.marriages) {
    if (m.husband == 0 || m.wife == 0) continue;
    const Dt4Person& h = d.persons[static_cast<size_t>(m.husband - 1)];
    const Dt4Person& w = d.persons[static_cast<size_t>(m.wife - 1)];
    if (IsUnknownName(Pad(h.name, 40)) || IsUnknownName(Pad(w.name, 40))) continue;
    if (!HasParents(d, m.husband) || !HasParents(d, m.wife)) continue;
    bool four = true;
    for (int child : {m.husband, m.wife}) {
      const Dt4Marriage& parents = d.marriages[static_cast<size_t>(d.persons[static_cast<size_t>(child - 1)].parents - 1)];
      four = four && HasParents(d, parents.husband) && HasParents(d, parents.wife);
    }
    if (!four) continue;
    const int number = static_cast<int>(&m - d.marriages.data()) + 1;
    auto at = std::find(h.marriages.begin(), h.marriages.end(), number);
    if (at != h.marriages.end()) return {m.husband, static_cast<int>(at - h.marriages.begin()) + 1};
  }
  return {0, 0};
}

}  // namespace

TEST(GedcomCorpus, EveryFileImportsWithItsCountsAndItsChartsDraw) {
  const fs::path root = fs::path(VOVOZ4_SOURCE_DIR) / ".." / "shared" / "gedcom-corpus";
  if (!fs::is_directory(root)) GTEST_SKIP() << "no GEDCOM test files beside the source tree";
  int files = 0, charts = 0;
  for (const char* set : {"set1", "set2"}) {
    for (const Expected& e : ReadExpected(root / set / "EXPECTED.tsv")) {
      const std::string label = std::string(set) + "/" + e.file;
      ++files;
      Dt4Data d;
      ImportReport report;
      GedcomIds ids;
      std::string err;
      ASSERT_TRUE(ImportGedcom(ReadFileBytes((root / set / e.file).string()), &d, &report, &err, &ids)) << label << ": " << err;
      EXPECT_EQ(static_cast<int>(d.persons.size()) - report.unknownPartners, std::min(e.persons, kMaxRecordNumber)) << label;
      EXPECT_EQ(static_cast<int>(d.marriages.size()), std::min(e.families, kMaxRecordNumber)) << label;
      int questionMarks = 0;
      for (const Dt4Person& p : d.persons) questionMarks += static_cast<int>(std::count(p.name.begin(), p.name.end(), '?'));
      EXPECT_LE(questionMarks, e.questionMarks) << label;

      const auto [husband, spouse] = CoupleWithFourFamilies(d);
      if (husband == 0) continue;
      FixtureDir dir;
      ASSERT_TRUE(WriteImportedSet(d, dir.path, true, &err, &ids)) << label << ": " << err;
      std::string out, chartErr;
      const int status = RunChartCommand({dir.path, std::to_string(husband), "--spouse", std::to_string(spouse)}, &out, &chartErr);
      EXPECT_TRUE(status == 0 || status == 3) << label << ": person " << husband << ": " << chartErr;
      ++charts;
    }
  }
  EXPECT_GT(files, 100);
  EXPECT_GT(charts, 0);
  std::cout << "[          ] " << files << " files imported, " << charts << " charts drawn\n";
}
