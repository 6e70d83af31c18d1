#include "import/imported_set.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "import/gedcom_names.h"

namespace fs = std::filesystem;

bool WriteImportedSet(const Dt4Data& data, const std::string& dir, bool force, std::string* err,
                      const GedcomIds* ids) {
  static const char* const kNames[] = {"FAMLFILE.DT4", "ALPHFILE.DT4", "MARRFILE.DT4", "MESSFILE.DT4",
                                       "LOCATEFL.DT4"};
  std::error_code ec;
  fs::create_directories(dir, ec);
  if (!fs::is_directory(dir)) {
    *err = "cannot make the folder " + dir + (ec ? ": " + ec.message() : "");
    return false;
  }
  std::vector<std::string> existing = ExistingDt4Files(dir);
  if (!existing.empty() && !force) {
    std::string names;
    for (const std::string& n : existing) names += (names.empty() ? "" : ", ") + n;
    *err = dir + " already holds data files (" + names + "); give --force to replace them";
    return false;
  }
  // The new files are written into a hidden folder beside the old ones and
  // renamed into place only when every one of them is complete.
  std::string tmpl = (fs::path(dir) / ".vovoz4-import-XXXXXX").string();
  std::vector<char> buf(tmpl.begin(), tmpl.end());
  buf.push_back('\0');
  if (mkdtemp(buf.data()) == nullptr) {
    *err = "cannot write into " + dir + ": " + std::strerror(errno);
    return false;
  }
  fs::path tmp(buf.data());
  bool ok = WriteDt4Set(data, tmp.string(), err);
  if (ok && ids) {
    std::ofstream f(tmp / kGedcomIdsFile, std::ios::binary | std::ios::trunc);
    WriteGedcomIds(data, *ids, f);
    f.close();
    if (!f) {
      *err = "cannot write " + (fs::path(dir) / kGedcomIdsFile).string() + ": " + std::strerror(errno);
      ok = false;
    }
  }
  const bool names = ids && !ids->names.empty();
  if (ok && names) {
    std::ofstream f(tmp / kWrittenNamesFile, std::ios::binary | std::ios::trunc);
    WriteWrittenNames(ids->names, data, f);
    f.close();
    if (!f) {
      *err = "cannot write " + (fs::path(dir) / kWrittenNamesFile).string() + ": " + std::strerror(errno);
      ok = false;
    }
  }
  for (size_t i = 0; ok && i < std::size(kNames); ++i) {
    fs::rename(tmp / kNames[i], fs::path(dir) / kNames[i], ec);
    if (ec) {
      *err = "cannot rename into " + dir + ": " + ec.message();
      ok = false;
    }
  }
  // A cross-reference of an earlier import would name the wrong records.
  if (ok && ids) fs::rename(tmp / kGedcomIdsFile, fs::path(dir) / kGedcomIdsFile, ec);
  else if (ok) fs::remove(fs::path(dir) / kGedcomIdsFile, ec);
  // So would the names of an earlier import.
  if (ok && names) fs::rename(tmp / kWrittenNamesFile, fs::path(dir) / kWrittenNamesFile, ec);
  else if (ok) fs::remove(fs::path(dir) / kWrittenNamesFile, ec);
  fs::remove_all(tmp, ec);
  if (!ok) return false;
  // Old files named in another letter case would shadow the new ones.
  for (const std::string& n : existing)
    if (std::find(std::begin(kNames), std::end(kNames), n) == std::end(kNames)) fs::remove(fs::path(dir) / n, ec);
  return true;
}

