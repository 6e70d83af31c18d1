// A data set of any bytes, in whole records, exported as GEDCOM and
// imported again: the data files come back byte for byte (the alpha index
// as an import makes it from the names), and every warning names a record.
//
// Input: four bytes give the number of person, marriage, message and
// location records (a few of each) and the version; the records take the
// bytes that follow, then blanks.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>

#include "data/data_files.h"
#include "data/records.h"
#include "fuzz/fuzz_support.h"
#include "import/dt4_writer.h"
#include "import/gedcom.h"
#include "import/gedcom_export.h"
#include "import/imported_set.h"

namespace {

// The next record of len bytes from the input, blank-padded.
std::string Take(const uint8_t*& at, const uint8_t* end, int len) {
  std::string rec(static_cast<size_t>(len), ' ');
  for (size_t i = 0; i < rec.size() && at < end; ++i) rec[i] = static_cast<char>(*at++);
  return rec;
}

bool Blank(const std::string& rec) { return rec.find_first_not_of(' ') == std::string::npos; }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 4) return 0;
  const std::string& folder = FuzzRunFolder();
  const FuzzDescriptorGuard descriptors;
  FuzzEmptyFolder(folder);
  const int persons = data[0] % 12, marriages = data[1] % 8, messages = data[2] % 4, locations = data[3] % 4;
  GedcomExportOptions options;
  options.version = data[0] & 0x80 ? GedcomVersion::V7 : GedcomVersion::V551;
  const uint8_t* at = data + 4;
  const uint8_t* end = data + size;
  std::string faml, alph, marr, mess, loc;
  for (int i = 0; i < persons; ++i) {
    const std::string rec = Take(at, end, kPersonLen);
    faml += rec;
    alph += Blank(rec) ? std::string(kIndexLen, ' ') : IndexEntry(TrimRight(FieldView(rec, person::Name)));
  }
  for (int i = 0; i < marriages; ++i) marr += Take(at, end, kMarriageLen);
  for (int i = 0; i < messages; ++i) mess += Take(at, end, kMessageLen);
  for (int i = 0; i < locations; ++i) loc += Take(at, end, kLocationLen);
  const std::string set = folder + "/SET", back = folder + "/BACK";
  const std::string files[][2] = {{"FAMLFILE.DT4", faml}, {"ALPHFILE.DT4", alph}, {"MARRFILE.DT4", marr},
                                  {"MESSFILE.DT4", mess}, {"LOCATEFL.DT4", loc}};
  std::filesystem::create_directory(set);
  for (const auto& [name, bytes] : files) WriteFileBytes(set + "/" + name, bytes);

  DataFiles open;
  OpenExistingDataFiles(open, set + "/");
  GedcomExportReport report;
  const std::string gedcom = ExportGedcom(open, options, &report);
  CloseDataFiles(open);
  for (const std::string& w : report.warnings)
    if (w.rfind("person ", 0) != 0 && w.rfind("marriage ", 0) != 0) FuzzFail("a warning naming no record: " + w);

  Dt4Data imported;
  GedcomIds ids;
  ImportReport importReport;
  std::string err;
  if (!ImportGedcom(gedcom, &imported, &importReport, &err, &ids)) FuzzFail("the export does not import: " + err);
  if (!WriteImportedSet(imported, back, true, &err, &ids)) FuzzFail("the import was not written: " + err);
  for (const auto& [name, bytes] : files)
    if (ReadFileBytes(back + "/" + name) != bytes) FuzzFail(name + " does not come back byte for byte");
  descriptors.Check();
  return 0;
}
