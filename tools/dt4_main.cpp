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
#include "platform/cp437.h"

namespace fs = std::filesystem;

namespace {

int Usage() {
  std::cerr << "usage: vovoz4-dt4 [--force] FAMILY.txt DIR\n"
               "Writes FAMLFILE.DT4, MARRFILE.DT4, ALPHFILE.DT4, MESSFILE.DT4 and LOCATEFL.DT4\n"
               "into DIR from the family text. --force replaces data files already there.\n";
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  bool force = false;
  std::vector<std::string> args;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    if (a == "--force") {
      force = true;
    } else if (a == "-h" || a == "--help" || (a.size() > 1 && a[0] == '-')) {
      return Usage();
    } else {
      args.push_back(a);
    }
  }
  if (args.size() != 2) return Usage();
  const std::string& textPath = args[0];
  const fs::path dir = args[1];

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

  std::error_code ec;
  fs::create_directories(dir, ec);
  if (!fs::is_directory(dir)) {
    std::cerr << "vovoz4-dt4: " << Utf8ForTerminal(dir.string()) << " is not a folder\n";
    return 1;
  }
  std::vector<std::string> existing = ExistingDt4Files(dir.string());
  if (!existing.empty()) {
    if (!force) {
      std::cerr << "vovoz4-dt4: " << Utf8ForTerminal(dir.string()) << " already holds";
      for (const std::string& f : existing) std::cerr << " " << Utf8ForTerminal(f);
      std::cerr << "; use --force to replace them\n";
      return 1;
    }
    // Remove them first, so that a file named in another letter case is not
    // left beside the new one.
    for (const std::string& f : existing) fs::remove(dir / f, ec);
  }
  if (!WriteDt4Set(data, dir.string(), &err)) {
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
  return 0;
}
