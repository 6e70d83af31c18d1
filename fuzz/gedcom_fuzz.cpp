// A GEDCOM file (or GEDZIP archive) of any content imported into a data
// set: the import either fails with a message and writes nothing, or
// writes a whole set the chart command can read; the summary and the
// warnings are printable on a terminal once made safe for it.
#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

#include "fuzz/fuzz_support.h"
#include "import/import_command.h"
#include "platform/cp437.h"
#include "tools/chart_cli.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string& folder = FuzzRunFolder();
  const FuzzDescriptorGuard descriptors;
  FuzzEmptyFolder(folder);
  ImportOptions options;
  ImportReport report;
  std::string err;
  const std::string dir = folder + "/SET";
  bool ok = ImportGedcomIntoFolder(std::string_view(reinterpret_cast<const char*>(data), size), dir, options,
                                   &report, &err);
  const std::string listing = FuzzListing(dir);
  if (!ok) {
    const std::string top = FuzzListing(folder);
    if (!top.empty() && top.rfind("SET ", 0) != 0) FuzzFail("a failed import wrote " + top);
    if (listing.find(".DT4") != std::string::npos) FuzzFail("a failed import left data files");
    if (!FuzzPrintable(Utf8ForTerminal(err))) FuzzFail("the import's message is not printable");
  } else {
    for (const char* name : {"FAMLFILE.DT4", "MARRFILE.DT4", "ALPHFILE.DT4", "MESSFILE.DT4", "LOCATEFL.DT4"})
      if (listing.find(std::string(name) + " ") == std::string::npos) FuzzFail(std::string("no ") + name);
    // The new set opens in the chart command: the list of names, and the
    // chart of the first person as text for a terminal.
    const std::vector<std::string> runs[] = {{dir, "--list", "a"}, {dir, "1", "--utf8"}};
    for (const std::vector<std::string>& args : runs) {
      std::string out, cerr;
      if (RunChartCommand(args, &out, &cerr) == 2) FuzzFail("a usage error: " + cerr);
      if (!FuzzPrintable(out) || !FuzzPrintable(cerr)) FuzzFail("the chart command wrote a control byte");
    }
  }
  descriptors.Check();
  return 0;
}
