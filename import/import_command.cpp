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

const CommandText kImportCommand = {
    "vovoz4-import",
    "usage: vovoz4-import [--force] [--log FILE] TREE.ged DIR\n",
    "Reads a GEDCOM file exported by a genealogy program and writes the data files\n"
    "FAMLFILE.DT4, MARRFILE.DT4, ALPHFILE.DT4, MESSFILE.DT4 and LOCATEFL.DT4 into DIR\n"
    "(created when missing), with a summary of what was imported and cut.\n"
    "\n"
    "  --force     replace data files already in DIR\n"
    "  --log FILE  write every warning, with its GEDCOM line number, into FILE\n"
    "  --help      show this help and exit\n"
    "  --version   show the version and exit\n"
    "\n"
    "Exit status: 0 done, 1 an unreadable or malformed file or a refused folder,\n"
    "2 bad usage.\n"};

namespace {

int Usage(std::ostream& e, const std::string& why) {
  e << UsageErrorText(kImportCommand, why);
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
  CommandLine cl;
  std::string why;
  if (!ParseCommandLine(args, {{"--force"}, {"--log", "FILE"}}, &cl, &why)) return Usage(errOut, why);
  if (cl.help) return out << HelpText(kImportCommand), 0;
  if (cl.version) return out << VersionText(kImportCommand.name), 0;
  const std::vector<std::string>& files = cl.operands;
  if (files.size() < 2) return Usage(errOut, "TREE.ged and DIR are needed");
  if (files.size() > 2) return Usage(errOut, "unexpected argument " + files[2]);
  ImportOptions options;
  options.force = cl.Has("--force");
  const std::string logPath = cl.Value("--log");
  if (cl.Has("--log") && logPath.empty()) return Usage(errOut, "--log needs a file name");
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
