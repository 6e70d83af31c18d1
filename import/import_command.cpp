#include "import/import_command.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <ostream>

#include "import/gedcom.h"
#include "import/import_summary.h"
#include "import/imported_set.h"

namespace fs = std::filesystem;

namespace {

int Usage(std::ostream& e) {
  e << "usage: vovoz4-import [--force] [--log FILE] TREE.ged DIR\n"
       "Reads a GEDCOM file exported by a genealogy program and writes the data files\n"
       "FAMLFILE.DT4, MARRFILE.DT4, ALPHFILE.DT4, MESSFILE.DT4 and LOCATEFL.DT4 into DIR.\n"
       "--force replaces data files already in DIR.\n"
       "--log FILE writes every warning, with its GEDCOM line number, into FILE.\n";
  return 2;
}

}  // namespace

bool ImportGedcomIntoFolder(const std::string& bytes, const std::string& dir, const ImportOptions& options,
                            ImportReport* report, std::string* err) {
  Dt4Data data;
  GedcomIds ids;
  if (!ImportGedcom(bytes, &data, report, err, &ids)) return false;
  if (!WriteImportedSet(data, dir, options.force, err, &ids)) {
    *err = "vovoz4-import: " + *err;
    return false;
  }
  return true;
}

int RunImport(const std::vector<std::string>& args, std::ostream& out, std::ostream& errOut) {
  ImportOptions options;
  std::string logPath;
  std::vector<std::string> files;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    if (a == "--force") options.force = true;
    else if (a == "--log" && i + 1 < args.size()) logPath = args[++i];
    else if (a.size() > 1 && a[0] == '-') return Usage(errOut);
    else files.push_back(a);
  }
  if (files.size() != 2) return Usage(errOut);
  const std::string& path = files[0];
  const std::string& dir = files[1];

  std::ifstream in(path, std::ios::binary);
  if (fs::is_directory(path)) {
    errOut << "vovoz4-import: cannot read " << path << ": it is a folder\n";
    return 1;
  }
  if (!in) {
    errOut << "vovoz4-import: cannot read " << path << ": " << std::strerror(errno) << "\n";
    return 1;
  }
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (in.bad()) {
    errOut << "vovoz4-import: cannot read " << path << "\n";
    return 1;
  }
  ImportReport report;
  std::ofstream log;
  if (!logPath.empty()) {
    log.open(logPath, std::ios::binary | std::ios::trunc);
    if (!log) {
      errOut << "vovoz4-import: cannot write " << logPath << ": " << std::strerror(errno) << "\n";
      return 1;
    }
    report.log = &log;
    report.logName = path;
  }
  std::string err;
  if (!ImportGedcomIntoFolder(bytes, dir, options, &report, &err)) {
    errOut << (err.rfind("vovoz4-import: ", 0) == 0 ? "" : path + ":") << err << "\n";
    return 1;
  }
  if (log.is_open()) log.close();
  if (!logPath.empty() && !log) {
    errOut << "vovoz4-import: cannot write " << logPath << "\n";
    return 1;
  }
  PrintImportSummary(report, path, dir, logPath, out);
  return 0;
}
