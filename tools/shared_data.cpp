#include "tools/shared_data.h"

#include <stdlib.h>

#include <filesystem>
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

// The names file of an import: one line per person, starting with its
// record number and a tab.
std::string WithoutHiddenLines(const std::string& text, const std::vector<bool>& living) {
  std::string kept;
  size_t at = 0;
  while (at < text.size()) {
    size_t end = text.find('\n', at);
    end = end == std::string::npos ? text.size() : end + 1;
    const std::string_view line(text.data() + at, end - at);
    const size_t tab = line.find('\t');
    int n = 0;
    for (size_t i = 0; tab != std::string_view::npos && i < tab && line[i] >= '0' && line[i] <= '9' && n <= 32767; ++i)
      n = n * 10 + (line[i] - '0');
    if (n < 1 || static_cast<size_t>(n) >= living.size() || !living[static_cast<size_t>(n)]) kept.append(line);
    at = end;
  }
  return kept;
}

// The GEDCOM ids of an import (GEDIDS.TXT: kind, id, record number and the
// names, tab-separated) without the hidden persons' lines, and without the
// names that follow the record number on every line: a family's line names
// its husband and wife.
std::string WithoutHiddenIds(const std::string& text, const std::vector<bool>& living) {
  std::string kept;
  size_t at = 0;
  while (at < text.size()) {
    size_t end = text.find('\n', at);
    end = end == std::string::npos ? text.size() : end + 1;
    const std::string_view line(text.data() + at, end - at);
    at = end;
    const size_t a = line.find('\t'), b = a == std::string_view::npos ? a : line.find('\t', a + 1);
    if (b == std::string_view::npos) continue;
    const size_t c = line.find_first_of("\t\r\n", b + 1);
    const std::string_view number = line.substr(b + 1, c == std::string_view::npos ? std::string_view::npos : c - b - 1);
    int n = 0;
    for (size_t i = 0; i < number.size() && number[i] >= '0' && number[i] <= '9' && n <= 32767; ++i)
      n = n * 10 + (number[i] - '0');
    if (line.substr(0, a) == "INDI" && n >= 1 && static_cast<size_t>(n) < living.size() && living[static_cast<size_t>(n)])
      continue;
    kept.append(line.substr(0, c));
    kept += "\t\n";
  }
  return kept;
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

SharedCopy::~SharedCopy() {
  std::error_code ec;
  if (!path.empty()) std::filesystem::remove_all(path, ec);
}

bool SharedCopy::Write(const SharedData& data, std::string* why) {
  std::string dir = TempFolder() + "/vovoz4-shared-XXXXXX";
  if (!mkdtemp(dir.data())) return *why = "no temporary folder: " + OsErrorText(errno), false;
  path = dir + "/";
  // The copy is a data set of its own: the data file names are its own.
  for (const auto& [name, bytes] : data.files)
    if (!WriteOutputFile(path + name, bytes, why, OutputWay::DataSet)) return false;
  return true;
}
