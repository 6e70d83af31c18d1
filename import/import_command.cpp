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
  e << "usage: vovoz4-import [--force] TREE.ged DIR\n"
       "Reads a GEDCOM file exported by a genealogy program and writes the data files\n"
       "FAMLFILE.DT4, MARRFILE.DT4, ALPHFILE.DT4, MESSFILE.DT4 and LOCATEFL.DT4 into DIR.\n"
       "--force replaces data files already in DIR.\n";
  return 2;
}

}  // namespace

int RunImport(const std::vector<std::string>& args, std::ostream& out, std::ostream& errOut) {
  bool force = false;
  std::vector<std::string> files;
  for (const std::string& a : args) {
    if (a == "--force") force = true;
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
  Dt4Data data;
  ImportReport report;
  std::string err;
  if (!ImportGedcom(bytes, &data, &report, &err)) {
    errOut << path << ":" << err << "\n";
    return 1;
  }
  if (!WriteImportedSet(data, dir, force, &err)) {
    errOut << "vovoz4-import: " << err << "\n";
    return 1;
  }
  PrintImportSummary(report, path, dir, out);
  return 0;
}
