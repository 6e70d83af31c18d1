/*
 * Runs the import in one pass: judges the arguments and the output places, reads the tree into
 * memory, then writes the data set. RunImport is the command line's way in, ImportGedcomIntoFolder
 * the one for bytes already in memory; both write through WriteInto, and only after the reading
 * succeeded. One ImportReport collects counts and warnings on the way, feeding the log during the
 * import and the summary after it. Errors travel as text in err, whose beginning tells a folder
 * error from one in the GEDCOM file.
 */
#include "import/import_command.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <ostream>

#include "import/gedcom.h"
#include "import/gedcom_source.h"
#include "import/gedzip.h"
#include "import/import_summary.h"
#include "import/imported_set.h"
#include "platform/output_rule.h"

namespace fs = std::filesystem;

const CommandText kImportCommand = {
    "vovoz4-import",
    "usage: vovoz4-import [--force] [--strict] [--log FILE] TREE.ged|TREE.gdz DIR\n",
    "Reads a GEDCOM file exported by a genealogy program (or the gedcom.ged of a\n"
    "GEDCOM 7 archive) and writes the data files FAMLFILE.DT4, MARRFILE.DT4,\n"
    "ALPHFILE.DT4, MESSFILE.DT4 and LOCATEFL.DT4 into DIR (created when missing),\n"
    "with GEDIDS.TXT, the GEDCOM ids of the persons and families and their record\n"
    "numbers, GEDNAMES.TXT, each person's name as the file writes it, and a summary\n"
    "of what was imported and cut.\n"
    "\n"
    "  --force     replace data files already in DIR\n"
    "  --strict    refuse the file at the first line that is not GEDCOM, instead of\n"
    "              reading past it with a warning\n"
    "  --log FILE  write every warning, with its GEDCOM line number, into FILE\n"
    "  --help      show this help and exit\n"
    "  --version   show the version and exit\n"
    "\n"
    "Exit status: 0 done, 1 an unreadable or malformed file or a refused folder,\n"
    "2 bad usage.\n"};

namespace {

// Returns the exit status 2 itself, so a caller can print the error and leave in one statement.
int Usage(std::ostream& e, const std::string& why) {
  e << UsageErrorText(kImportCommand, why);
  return 2;
}

// The program name put before err marks a folder failure; RunImport looks for that prefix to
// decide whether the input path belongs in the message.
bool WriteInto(const Dt4Data& data, const GedcomIds& ids, const std::string& dir, const ImportOptions& options,
               std::string* err) {
  if (WriteImportedSet(data, dir, options.force, err, &ids)) return true;
  *err = "vovoz4-import: " + *err;
  return false;
}

}  // namespace

bool ImportGedcomIntoFolder(std::string_view bytes, const std::string& dir, const ImportOptions& options,
                            ImportReport* report, std::string* err) {
  Dt4Data data;
  GedcomIds ids;
  GedcomReadOptions read;
  read.strict = options.strict;
  // The && keeps the folder untouched when reading fails; err then holds the reader's message.
  return ImportGedcom(bytes, &data, report, err, &ids, read) && WriteInto(data, ids, dir, options, err);
}

int RunImport(const std::vector<std::string>& args, std::ostream& out, std::ostream& errOut) {
  CommandLine cl;
  std::string why;
  const std::vector<OptionSpec> specs = {{"--force"}, {"--strict"}, {"--log", "FILE"}};
  if (!ParseCommandLine(args, specs, &cl, &why)) return Usage(errOut, why);
  // The comma operator prints first and then yields 0 as the exit status. These three options are
  // answered before the operands are counted, so they work without a file or folder.
  if (cl.completion) return out << CompletionText(specs), 0;
  if (cl.help) return out << HelpText(kImportCommand), 0;
  if (cl.version) return out << VersionText(kImportCommand.name), 0;
  const std::vector<std::string>& files = cl.operands;
  if (files.size() < 2) return Usage(errOut, "TREE.ged and DIR are needed");
  if (files.size() > 2) return Usage(errOut, "unexpected argument " + files[2]);
  ImportOptions options;
  options.force = cl.Has("--force");
  options.strict = cl.Has("--strict");
  const std::string logPath = cl.Value("--log");
  // An empty logPath means "no log" further down, so an empty name given with --log has to be
  // caught here or it would be ignored silently.
  if (cl.Has("--log") && logPath.empty()) return Usage(errOut, "--log needs a file name");
  const std::string& path = files[0];
  const std::string& dir = files[1];

  // POSIX systems can open a folder for reading and fail only at the read, so it is told apart
  // here with a clear message.
  if (fs::is_directory(path)) {
    errOut << "vovoz4-import: cannot read " << path << ": it is a folder\n";
    return 1;
  }
  FileSource file(path);
  if (!file.IsOpen()) {
    errOut << "vovoz4-import: cannot read " << path << ": " << std::strerror(errno) << "\n";
    return 1;
  }
  // Up to four bytes decide between archive and plain GEDCOM. The source is rewound afterwards,
  // because the plain import reads from this same object and would otherwise miss its first line's
  // beginning.
  char magic[4] = {};
  size_t got = file.Read(magic, sizeof magic);
  if (file.Failed() || !file.Rewind()) {
    errOut << "vovoz4-import: cannot read " << path << "\n";
    return 1;
  }
  // Every output is judged before any work: the data set's folder and the
  // log (never a data or settings file, a device or a read-only file).
  if (std::string why = ImportedSetRefusal(dir, options.force); !why.empty()) {
    errOut << "vovoz4-import: " << why << "\n";
    return 1;
  }
  ImportReport report;
  OutputFile logFile;
  // The log stream writes through logBuf into logFile, so they are declared in this order and
  // destroyed in the reverse one.
  OutputFileBuf logBuf(logFile);
  std::ostream log(&logBuf);
  if (!logPath.empty()) {
    std::string why;
    if (!logFile.Open(logPath, &why)) {
      errOut << "vovoz4-import: " << why << "\n";
      return 1;
    }
    // Set only when a log was asked for; with the null default, Log returns at once. With logName
    // the path, a line reads "tree.ged:12: text".
    report.log = &log;
    report.logName = path;
  }
  std::string err;
  GedcomReadOptions read;
  read.strict = options.strict;
  Dt4Data data;
  GedcomIds ids;
  bool ok;
  if (got == 0) {
    // Starts with a line number like the reader's errors, so the output becomes "tree.ged:1: empty
    // file: not a GEDCOM file".
    err = "1: empty file: not a GEDCOM file";
    ok = false;
  } else if (LooksLikeZip(std::string_view(magic, got))) {
    // entry owns the source being read, so the import has to finish inside this block.
    GedzipEntry entry;
    ok = OpenGedzipFile(path, &entry, &err);
    if (ok) {
      ReportGedzipEntry(entry, &report);
      ok = ImportGedcomSource(*entry.source, &data, &report, &err, &ids, read);
    }
  } else {
    ok = ImportGedcomSource(file, &data, &report, &err, &ids, read);
  }
  ok = ok && WriteInto(data, ids, dir, options, &err);
  // The log holds the warnings of a failed import too.
  std::string logErr;
  // Pushes out what the stream still holds before the log is committed.
  log.flush();
  const bool logged = logPath.empty() || logFile.Commit(&logErr);
  if (!ok) {
    // An err of "12: text" is printed as "tree.ged:12: text"; one that already starts with the
    // program name is printed unchanged.
    errOut << (err.rfind("vovoz4-import: ", 0) == 0 ? "" : path + ":") << err << "\n";
    return 1;
  }
  // An import error is reported ahead of a log error. Here the data files are already in place,
  // but the status is 1 and no summary is printed.
  if (!logged) {
    errOut << "vovoz4-import: " << logErr << "\n";
    return 1;
  }
  PrintImportSummary(report, path, dir, logPath, out);
  return 0;
}
