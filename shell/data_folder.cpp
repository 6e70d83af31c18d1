/*
 * Finds the installed demo data set and the user's own copy of it, checks a folder named by the
 * user, and makes the copy when it is missing. A folder counts as a data set when it holds the
 * person file, and the copying relies on this: that file goes last, so its presence marks a
 * finished copy. Failures come back as text for the caller to print, through an err string or as
 * the returned refusal.
 */
#include "shell/data_folder.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <system_error>
#include <vector>

#include "data/options.h"
#include "platform/dos_file.h"
#include "platform/output_rule.h"
#include "platform/program_folder.h"
#include "platform/text.h"

#ifndef VOVOZ4_DEMO_FROM_BIN
#define VOVOZ4_DEMO_FROM_BIN "../share/vovoz4/demo"
#endif

namespace {

constexpr const char* kPersonFile = "FAMLFILE.DT4";

bool IsFolder(const std::string& path) {
  struct stat st;
  return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// A host folder name with the separator after it.
std::string InFolder(const std::string& folder) {
  // An empty folder stays empty, so that a name added to it is relative to the current folder and
  // not to the root.
  return folder.empty() || folder.back() == '/' ? folder : folder + "/";
}

// FileExists gives 0 for a file that is there.
bool HasPersonFile(const std::string& folder) { return FileExists(InFolder(folder) + kPersonFile) == 0; }

bool MakeFolders(const std::string& folder, std::string* err) {
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  // The second test catches a path that exists but is no folder without an error being set;
  // ENOTDIR then supplies the text.
  if (ec || !IsFolder(folder)) {
    *err = "cannot make the folder " + folder + ": " + (ec ? ec.message() : std::string(std::strerror(ENOTDIR)));
    return false;
  }
  return true;
}

// Reads a whole file; false with the reason in *err.
bool ReadWhole(const std::string& path, std::string* bytes, std::string* err) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return *err = "cannot read " + path + ": " + std::strerror(errno), false;
  bytes->assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  // Reaching the end of the file is no failure; a read error sets bad.
  return !in.bad() || (*err = "cannot read " + path, false);
}

}  // namespace

std::string InstalledDemoFolder() {
  const std::string bin = ProgramFolder();
  if (bin.empty()) return "/usr/share/vovoz4/demo";
  // A build folder holds its own demo data set beside the program.
  if (HasPersonFile(bin + "/demo-data")) return bin + "/demo-data";
  std::string demo = bin + "/" + VOVOZ4_DEMO_FROM_BIN;
  // bin/../share/... is shown as share/... of the prefix.
  char* real = ::realpath(demo.c_str(), nullptr);
  // realpath gives null when the folder does not exist; the unresolved path is then returned.
  if (real) {
    demo = real;
    std::free(real);
  }
  return demo;
}

std::string UserDemoFolder() {
  const char* xdg = std::getenv("XDG_DATA_HOME");
  // A relative XDG_DATA_HOME is passed over and HOME is tried; /data gives /data/vovoz4/demo.
  if (xdg && xdg[0] == '/') return InFolder(xdg) + "vovoz4/demo";
  const char* home = std::getenv("HOME");
  if (home && home[0]) return InFolder(home) + ".local/share/vovoz4/demo";
  return "";
}

std::string DataFolderRefusal(const std::string& folder) {
  const std::string demo = "The demo data set is in " + InstalledDemoFolder() + "; vovoz4 --demo starts on a copy of it.";
  if (!IsFolder(folder)) return folder + " is not a folder. " + demo;
  if (!HasPersonFile(folder)) return folder + " holds no data set (no " + kPersonFile + "). " + demo;
  return "";
}

// The demo folder's data files, the person file last: it is what makes
// the folder a data set.
bool DemoFileNames(const std::string& from, std::vector<std::string>* names, std::string* err) {
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator(from, ec)) {
    const std::string name = entry.path().filename().string();
    // The size test leaves out a file named just .DT4.
    if (entry.is_regular_file() && name.size() > 4 && SameIgnoringAsciiCase(name.substr(name.size() - 4), ".DT4"))
      names->push_back(name);
  }
  // A folder that cannot be opened makes the loop run zero times, so the error is looked at after
  // it.
  if (ec) return *err = "cannot read the folder " + from + ": " + ec.message(), false;
  // Names for which the test is true move to the front, which leaves the person file at the end.
  std::stable_partition(names->begin(), names->end(),
                        [](const std::string& n) { return !SameIgnoringAsciiCase(n, kPersonFile); });
  return true;
}

bool PrepareDemoFolder(const std::string& from, const std::string& to, bool colour, std::string* err) {
  if (to.empty()) return *err = "no folder for the demo data set: set HOME or XDG_DATA_HOME", false;
  if (!MakeFolders(to, err)) return false;
  try {
    // Without the person file, an earlier copy was cut short or never begun, and all the files are
    // copied again.
    if (!HasPersonFile(to)) {
      if (!HasPersonFile(from))
        return *err = "the demo data set is not installed (no " + InFolder(from) + kPersonFile + ")", false;
      std::vector<std::string> names;
      if (!DemoFileNames(from, &names, err)) return false;
      for (const std::string& name : names) {
        std::string bytes;
        if (!ReadWhole(InFolder(from) + name, &bytes, err)) return false;
        // The user's copy is a new data set: written whole, under the output rule.
        if (!WriteOutputFile(InFolder(to) + name, bytes, err, OutputWay::DataSet)) return false;
      }
    }
    // This stands outside the copying, so a finished copy that has lost its options file gets a
    // new one too.
    if (FileExists(InFolder(to) + kOptionsFileName) != 0) {
      Options o;
      FirstRunValues(o, colour);
      ReplaceFileContents(InFolder(to) + kOptionsFileName, OptionsFileImage(o));
    }
  } catch (const OsError& e) {
    return *err = e.what(), false;
  }
  return true;
}
