/*
 * Turns the ids of an import into tab-separated lines and reads such lines back into two maps from
 * id to record number. The writer pairs records and ids by index, so both lists must be in record
 * order, and the number written is that index plus one.
 */
#include "import/gedcom_ids.h"

#include <fstream>
#include <ostream>

#include "data/records.h"
#include "import/gedcom_fields.h"
#include "platform/dos_file.h"

namespace {

// Signs go only as a pair: "@I1@" gives "I1", a lone "@" stays.
std::string_view Bare(std::string_view xref) {
  if (xref.size() >= 2 && xref.front() == '@' && xref.back() == '@') return xref.substr(1, xref.size() - 2);
  return xref;
}

// Person 3 is persons[2]; 0 or a number past the end gives an empty name, so a damaged marriage
// link still gets its line.
std::string NameOf(const Dt4Data& data, int person) {
  if (person <= 0 || person > static_cast<int>(data.persons.size())) return "";
  return TrimBlanks(data.persons[static_cast<size_t>(person - 1)].name);
}

}  // namespace

void WriteGedcomIds(const Dt4Data& data, const GedcomIds& ids, std::ostream& out) {
  std::string line;
  for (size_t i = 0; i < data.persons.size() && i < ids.persons.size(); ++i) {
    if (ids.persons[i].empty()) continue;
    line = "INDI\t";
    line += Bare(ids.persons[i]);
    line += '\t' + std::to_string(i + 1) + '\t' + NameOf(data, static_cast<int>(i + 1)) + '\n';
    out.write(line.data(), static_cast<std::streamsize>(line.size()));
  }
  for (size_t i = 0; i < data.marriages.size() && i < ids.families.size(); ++i) {
    if (ids.families[i].empty()) continue;
    const Dt4Marriage& m = data.marriages[i];
    line = "FAM\t";
    line += Bare(ids.families[i]);
    line += '\t' + std::to_string(i + 1) + '\t' + NameOf(data, m.husband) + " & " +
           NameOf(data, m.wife) + '\n';
    out.write(line.data(), static_cast<std::streamsize>(line.size()));
  }
}

GedcomIdIndex ReadGedcomIds(const std::string& dataPath) {
  GedcomIdIndex ids;
  const std::string dosName = dataPath + kGedcomIdsFile;
  if (FileExists(dosName) != 0) return ids;
  std::ifstream in(HostPath(dosName), std::ios::binary);
  if (!in) return ids;
  // Set before any line is read, so even an empty file counts as found.
  ids.found = true;
  for (std::string line; std::getline(in, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    const std::vector<std::string> f = SplitAt(line, '\t');
    int n = 0;
    if (f.size() < 3 || f[1].empty() || !ParseRecordNumber(f[2], &n)) continue;
    // With emplace, a repeated id keeps its first record number.
    if (f[0] == "INDI") ids.person.emplace(f[1], n);
    if (f[0] == "FAM") ids.family.emplace(f[1], n);
  }
  return ids;
}
