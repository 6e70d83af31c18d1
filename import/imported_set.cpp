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
#include "platform/output_rule.h"
#include "platform/temp_file.h"

namespace fs = std::filesystem;

std::string ImportedSetRefusal(const std::string& dir, bool force) {
  std::error_code ec;
  if (!fs::exists(dir, ec)) {
    // A new folder under a protected name would stand in that file's place.
    std::string name = dir;
    while (name.size() > 1 && name.back() == '/') name.pop_back();
    if (IsProtectedName(BaseOfPath(name))) return dir + " cannot be used: " + OutputRefusal(name, OutputWay::Replace);
    return "";
  }
  if (!fs::is_directory(dir, ec)) return dir + " is not a folder";
  std::vector<std::string> existing = ExistingDt4Files(dir);
  if (!existing.empty() && !force) {
    std::string names;
    for (const std::string& n : existing) names += (names.empty() ? "" : ", ") + n;
    return dir + " already holds data files (" + names + "); give --force to replace them";
  }
  // Every name the set takes is judged by the output rule: a device, a
  // named pipe, a folder or a read-only file in its place is refused.
  std::vector<std::string> names(std::begin(kDataFileNames), std::end(kDataFileNames));
  names.push_back(kGedcomIdsFile);
  names.push_back(kWrittenNamesFile);
  for (const std::string& n : names) {
    const std::string path = (fs::path(dir) / n).string();
    const std::string why = OutputRefusal(path, OutputWay::DataSet);
    if (!why.empty()) return path + " cannot be used: " + why;
  }
  return "";
}

bool WriteImportedSet(const Dt4Data& data, const std::string& dir, bool force, std::string* err,
                      const GedcomIds* ids) {
  if (std::string why = ImportedSetRefusal(dir, force); !why.empty()) {
    *err = why;
    return false;
  }
  std::error_code ec;
  fs::create_directories(dir, ec);
  if (!fs::is_directory(dir)) {
    *err = "cannot make the folder " + dir + (ec ? ": " + ec.message() : "");
    return false;
  }
  const std::vector<std::string> existing = ExistingDt4Files(dir);
  // The new files are written into a hidden folder beside the old ones and
  // renamed into place only when every one of them is complete.
  TempDir tmp;
  int e = 0;
  if (!tmp.Create(dir, ".vovoz4-import-", &e)) {
    *err = "cannot write into " + dir + ": " + std::strerror(e);
    return false;
  }
  const fs::path staged(tmp.path);
  bool ok = WriteDt4Set(data, tmp.path, err);
  // A file beside the data files, written into the hidden folder too.
  auto stage = [&](const char* name, auto write) {
    std::ofstream f(staged / name, std::ios::binary | std::ios::trunc);
    write(f);
    f.close();
    if (!f) {
      *err = "cannot write " + (fs::path(dir) / name).string() + ": " + std::strerror(errno);
      ok = false;
    }
  };
  if (ok && ids) stage(kGedcomIdsFile, [&](std::ostream& f) { WriteGedcomIds(data, *ids, f); });
  const bool names = ids && !ids->names.empty();
  if (ok && names) stage(kWrittenNamesFile, [&](std::ostream& f) { WriteWrittenNames(ids->names, data, f); });
  for (size_t i = 0; ok && i < std::size(kDataFileNames); ++i) {
    fs::rename(staged / kDataFileNames[i], fs::path(dir) / kDataFileNames[i], ec);
    if (ec) {
      *err = "cannot rename into " + dir + ": " + ec.message();
      ok = false;
    }
  }
  // A cross-reference or names file of an earlier import would name the
  // wrong records: each is replaced by this import's or removed, and a
  // failure to do either is this import's failure.
  auto place = [&](const char* name, bool made) {
    if (!ok) return;
    if (made) fs::rename(staged / name, fs::path(dir) / name, ec);
    else fs::remove(fs::path(dir) / name, ec);
    if (ec) {
      *err = std::string("cannot ") + (made ? "rename into " : "remove an earlier ") +
             (made ? dir : (fs::path(dir) / name).string()) + ": " + ec.message();
      ok = false;
    }
  };
  place(kGedcomIdsFile, ids != nullptr);
  place(kWrittenNamesFile, names);
  if (!ok) return false;
  // Old files named in another letter case would shadow the new ones.
  for (const std::string& n : existing)
    if (std::find(std::begin(kDataFileNames), std::end(kDataFileNames), n) == std::end(kDataFileNames))
      fs::remove(fs::path(dir) / n, ec);
  return true;
}
