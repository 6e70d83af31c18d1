// vovoz4-dt4: writes a DT4 data set from a family text.
//
//   vovoz4-dt4 [--force] FAMILY.txt DIR
//
// The family text format is described at the top of dt4_writer.cpp. DIR is
// created when missing. Existing data files in DIR (in any letter case) are
// left alone unless --force is given.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>
#include <vector>

#include "import/dt4_writer.h"
#include "import/imported_set.h"
#include "platform/command_line.h"
#include "platform/cp437.h"
#include "platform/output_rule.h"

namespace fs = std::filesystem;

namespace {

const CommandText kDt4 = {
    "vovoz4-dt4",
    "usage: vovoz4-dt4 [--force] FAMILY.txt DIR\n",
    "Writes FAMLFILE.DT4, MARRFILE.DT4, ALPHFILE.DT4, MESSFILE.DT4 and LOCATEFL.DT4\n"
    "into DIR (created when missing) from a family text.\n"
    "\n"
    "  --force    replace data files already in DIR\n"
    "  --help     show this help and exit\n"
    "  --version  show the version and exit\n"};

}  // namespace

int main(int argc, char** argv) {
  CommandLine cl;
  int status = 0;
  if (!StartCommand(kDt4, argc, argv, {{"--force"}}, &cl, &status)) return EndCommand("vovoz4-dt4", status);
  if (cl.operands.size() < 2) return ReportUsageError(kDt4, "FAMILY.txt and DIR are needed");
  if (cl.operands.size() > 2) return ReportUsageError(kDt4, "unexpected argument " + cl.operands[2]);
  const bool force = cl.Has("--force");
  const std::string& textPath = cl.operands[0];
  const fs::path dir = cl.operands[1];

  // The folder is judged before any work (data files already there, a
  // device or a read-only file in a data file's place).
  if (std::string why = ImportedSetRefusal(dir.string(), force); !why.empty()) {
    std::cerr << "vovoz4-dt4: " << Utf8ForTerminal(why) << "\n";
    return 1;
  }
  std::ifstream in(textPath, std::ios::binary);
  if (!in) {
    std::cerr << "vovoz4-dt4: cannot read " << Utf8ForTerminal(textPath) << "\n";
    return 1;
  }
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  Dt4Data data;
  std::string err;
  if (!ParseFamilyText(text, &data, &err)) {
    std::cerr << Utf8ForTerminal(textPath) << ": " << err << "\n";
    return 1;
  }

  // The new set replaces the old one only once it is whole: a failure on
  // the way leaves the old files as they were.
  if (!WriteImportedSet(data, dir.string(), force, &err)) {
    std::cerr << "vovoz4-dt4: " << Utf8ForTerminal(err) << "\n";
    return 1;
  }

  int persons = 0, marriages = 0;
  for (const Dt4Person& p : data.persons) persons += p.blank ? 0 : 1;
  for (const Dt4Marriage& m : data.marriages) marriages += m.blank ? 0 : 1;
  std::printf("%s\n", Utf8ForTerminal(dir.string()).c_str());
  std::printf("  FAMLFILE.DT4  %5zu records, %d persons\n", data.persons.size(), persons);
  std::printf("  ALPHFILE.DT4  %5zu index entries\n", data.persons.size());
  std::printf("  MARRFILE.DT4  %5zu records, %d marriages\n", data.marriages.size(), marriages);
  std::printf("  MESSFILE.DT4  %5zu message lines\n", data.messages.size());
  std::printf("  LOCATEFL.DT4  %5zu locations\n", data.locations.size());
  return EndCommand("vovoz4-dt4", 0);
}
