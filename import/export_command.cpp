/*
 * Turns a command line into one run of the GEDCOM export and an exit status. RunExport settles the
 * options first, then checks the directory and the output target, and only then opens the data
 * files. ExportGedcom builds the whole text in memory from the open files and the optional id and
 * name tables. That text goes to the target file or to the stream for standard output, and a
 * summary line ends a successful run.
 */
#include "import/export_command.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <ostream>

#include <unistd.h>

#include "data/data_files.h"
#include "data/written_names.h"
#include "import/gedcom_export.h"
#include "import/gedcom_ids.h"
#include "platform/dos_file.h"
#include "platform/output_rule.h"

namespace fs = std::filesystem;

const CommandText kExportCommand = {
    "vovoz4-export",
    "usage: vovoz4-export [-o FILE.ged] [--gedcom 5.5.1|7] DIR\n",
    "Writes the DT4 data set in DIR (FAMLFILE.DT4, MARRFILE.DT4, MESSFILE.DT4,\n"
    "LOCATEFL.DT4) as one GEDCOM file in UTF-8: every person, marriage, place and\n"
    "message line, with the GEDCOM ids of GEDIDS.TXT when the set was imported.\n"
    "What GEDCOM has no place for is kept in this program's own tags, so that\n"
    "vovoz4-import gives the same data files back.\n"
    "\n"
    "  -o FILE            write the GEDCOM file FILE (replaced only once complete)\n"
    "                     instead of standard output\n"
    "  --gedcom 5.5.1|7   the GEDCOM version: 5.5.1 (the default) or 7.0\n"
    "  --help             show this help and exit\n"
    "  --version          show the version and exit\n"
    "\n"
    "Exit status: 0 done (damaged records are exported as far as they go, each\n"
    "with a warning), 1 no data set in DIR or the file cannot be written, 2 bad\n"
    "usage.\n"};

namespace {

// Returns the status as well as printing, so that a caller can report and leave in one statement:
// return Usage(...).
int Usage(std::ostream& e, const std::string& why) {
  e << UsageErrorText(kExportCommand, why);
  return 2;
}

}  // namespace

int RunExport(const std::vector<std::string>& args, std::ostream& gedcomOut, std::ostream& out,
              std::ostream& errOut) {
  CommandLine cl;
  std::string why;
  // The GEDCOM version is checked below, where 7.0 is also taken for 7.
  const std::vector<OptionSpec> specs = {{"-o", "FILE"}, {.name = "--gedcom", .value = "VERSION", .offered = {"5.5.1", "7"}}};
  if (!ParseCommandLine(args, specs, &cl, &why)) return Usage(errOut, why);
  // The comma operator writes the text and then yields 0. These three come before the operand
  // checks, so --help works without a DIR.
  if (cl.completion) return out << CompletionText(specs), 0;
  if (cl.help) return out << HelpText(kExportCommand), 0;
  if (cl.version) return out << VersionText(kExportCommand.name), 0;
  if (cl.operands.empty()) return Usage(errOut, "DIR is needed");
  if (cl.operands.size() > 1) return Usage(errOut, "unexpected argument " + cl.operands[1]);
  GedcomExportOptions options;
  const std::string version = cl.Value("--gedcom", "5.5.1");
  // The version is set only for 7; with 5.5.1 the default of the options stands, and the summary
  // names 5.5.1 for whatever is not V7.
  if (version == "7" || version == "7.0") options.version = GedcomVersion::V7;
  else if (version != "5.5.1") return Usage(errOut, "--gedcom takes 5.5.1 or 7, not " + version);
  // Kept apart from the target text, so that -o with an empty name is a usage error and not a
  // silent switch to standard output.
  const bool toFile = cl.Has("-o");
  const std::string target = cl.Value("-o");
  if (toFile && target.empty()) return Usage(errOut, "-o needs a file name");

  std::string dataPath = cl.operands[0];
  // File names are appended directly: "set" becomes "set/", giving "set/FAMLFILE.DT4". The test
  // for empty guards back().
  if (!dataPath.empty() && dataPath.back() != '/') dataPath += '/';
  // FileExists gives 0 when the file is there, so a nonzero result means no data set.
  if (!fs::is_directory(cl.operands[0]) || FileExists(dataPath + "FAMLFILE.DT4") != 0) {
    errOut << "vovoz4-export: " << cl.operands[0] << " holds no data set (no FAMLFILE.DT4)\n";
    return 1;
  }
  if (toFile) {
    const std::string refused = OutputRefusal(target, OutputWay::Replace);  // before any work
    if (!refused.empty()) {
      errOut << "vovoz4-export: will not write " << target << ": " << refused << "\n";
      return 1;
    }
  }
  DataFiles files;
  try {
    OpenExistingDataFiles(files, dataPath);
  } catch (const OsError& e) {
    errOut << "vovoz4-export: " << e.what() << "\n";
    return 1;
  }
  const GedcomIdIndex ids = ReadGedcomIds(dataPath);
  // The options hold pointers to these locals, which must therefore live until ExportGedcom
  // returns.
  if (ids.found) options.ids = &ids;
  const WrittenNames written = ReadWrittenNames(dataPath);
  if (written.found) options.namesAsWritten = &written;
  GedcomExportReport report;
  const std::string gedcom = ExportGedcom(files, options, &report);
  CloseDataFiles(files);

  // Printed before the write, so the warnings appear even if it fails; they leave the exit status
  // alone.
  for (const std::string& w : report.warnings) errOut << "vovoz4-export: warning: " << w << "\n";
  std::string err;
  if (toFile) {
    if (!WriteOutputFile(target, gedcom, &err)) {
      errOut << "vovoz4-export: " << err << "\n";
      return 1;
    }
  } else {
    // The flush forces buffered text out, so that a failed write shows in the stream state tested
    // next.
    gedcomOut << gedcom << std::flush;
    if (!gedcomOut) {
      errOut << "vovoz4-export: cannot write the standard output\n";
      return 1;
    }
  }
  (toFile ? out : errOut) << (toFile ? target : std::string("standard output")) << ": " << report.persons
                          << " persons, " << report.families << " families, " << report.locations
                          << " places, " << report.messages << " message lines (GEDCOM "
                          << (options.version == GedcomVersion::V7 ? "7.0" : "5.5.1") << ")"
                          << (report.warnings.empty() ? "" : ", " + std::to_string(report.warnings.size()) + " warnings")
                          << "\n";
  return 0;
}
