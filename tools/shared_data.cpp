#include "tools/shared_data.h"

#include <fstream>
#include <iterator>

#include "data/written_names.h"
#include "import/gedcom_ids.h"
#include "platform/dos_file.h"
#include "platform/output_rule.h"
#include "platform/temp_file.h"

namespace {

bool ReadWhole(const std::string& hostPath, std::string* bytes) {
  std::ifstream in(hostPath, std::ios::binary);
  if (!in) return false;
  bytes->assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return !in.bad();
}

// Each line of text (with its line end) as keep(line) gives it back.
template <typename Keep>
std::string KeptLines(const std::string& text, Keep keep) {
  std::string kept;
  size_t at = 0;
  while (at < text.size()) {
    size_t end = text.find('\n', at);
    end = end == std::string::npos ? text.size() : end + 1;
    kept += keep(std::string_view(text.data() + at, end - at));
    at = end;
  }
  return kept;
}

// Whether the record number at the start of s is a hidden person's.
bool HiddenPerson(std::string_view s, const std::vector<bool>& living) {
  int n = 0;
  for (size_t i = 0; i < s.size() && s[i] >= '0' && s[i] <= '9' && n <= 32767; ++i) n = n * 10 + (s[i] - '0');
  return n >= 1 && static_cast<size_t>(n) < living.size() && living[static_cast<size_t>(n)];
}

// The names file of an import without the hidden persons' lines: one line
// per person, starting with its record number and a tab.
std::string WithoutHiddenLines(const std::string& text, const std::vector<bool>& living) {
  return KeptLines(text, [&](std::string_view line) {
    const size_t tab = line.find('\t');
    return tab != std::string_view::npos && HiddenPerson(line.substr(0, tab), living) ? std::string_view() : line;
  });
}

// The GEDCOM ids of an import (GEDIDS.TXT: kind, id, record number and the
// names, tab-separated) without the hidden persons' lines, and without the
// names that follow the record number on every line: a family's line names
// its husband and wife.
std::string WithoutHiddenIds(const std::string& text, const std::vector<bool>& living) {
  return KeptLines(text, [&](std::string_view line) {
    const size_t a = line.find('\t'), b = a == std::string_view::npos ? a : line.find('\t', a + 1);
    if (b == std::string_view::npos) return std::string();
    const size_t c = line.find_first_of("\t\r\n", b + 1);
    if (line.substr(0, a) == "INDI" && HiddenPerson(line.substr(b + 1), living)) return std::string();
    return std::string(line.substr(0, c)) + "\t\n";
  });
}

}  // namespace

bool ReadSharedData(const std::string& dataPath, LivingMode mode, int thisYear, SharedData* out, std::string* why) {
  std::string images[5];
  for (int i = 0; i < 5; ++i)
    if (!ReadWhole(HostPath(dataPath + kDataFileNames[i]), &images[i]))
      return *why = dataPath + kDataFileNames[i] + " cannot be read", false;
  out->living = LivingPersons(images[0], images[1], thisYear);
  out->withheld = 0;
  if (mode != LivingMode::Show) {
    for (size_t n = 1; n < out->living.size(); ++n) out->withheld += out->living[n] ? 1 : 0;
    WithholdLiving(mode, out->living, &images[0], &images[1], &images[2]);
    images[3].assign(images[3].size(), ' ');
  }
  out->files.clear();
  for (int i = 0; i < 5; ++i) out->files.emplace_back(kDataFileNames[i], std::move(images[i]));
  // The names as written, when the import left them beside the data files;
  // a hidden person's line stays out.
  std::string names;
  if (ReadWhole(HostPath(dataPath + kWrittenNamesFile), &names)) {
    if (mode == LivingMode::Hide) names = WithoutHiddenLines(names, out->living);
    out->files.emplace_back(kWrittenNamesFile, std::move(names));
  }
  std::string ids;
  if (ReadWhole(HostPath(dataPath + kGedcomIdsFile), &ids)) {
    if (mode == LivingMode::Hide) ids = WithoutHiddenIds(ids, out->living);
    out->files.emplace_back(kGedcomIdsFile, std::move(ids));
  }
  return true;
}

bool SharedCopy::Write(const SharedData& data, std::string* why) {
  int e = 0;
  if (!folder.Create("", "vovoz4-shared-", &e)) return *why = "no temporary folder: " + OsErrorText(e), false;
  path = folder.path + "/";
  // The copy is a data set of its own: the data file names are its own.
  for (const auto& [name, bytes] : data.files)
    if (!WriteOutputFile(path + name, bytes, why, OutputWay::DataSet)) return false;
  return true;
}
