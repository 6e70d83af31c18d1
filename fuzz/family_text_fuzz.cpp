// A family text of any content: parsed, and when it parses, written as a
// data set whose person and marriage files have whole records.
#include <cstddef>
#include <cstdint>
#include <string>

#include "data/records.h"
#include "fuzz/fuzz_support.h"
#include "import/dt4_writer.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string& folder = FuzzRunFolder();
  const FuzzDescriptorGuard descriptors;
  FuzzEmptyFolder(folder);
  Dt4Data set;
  std::string err;
  if (ParseFamilyText(std::string(reinterpret_cast<const char*>(data), size), &set, &err)) {
    if (set.persons.size() > 5000) return 0;  // a set this large is slow, not wrong
    if (!WriteDt4Set(set, folder, &err)) FuzzFail("a parsed set was not written: " + err);
    if (ReadFileBytes(folder + "/FAMLFILE.DT4").size() % kPersonLen != 0) FuzzFail("a partial person record");
    if (ReadFileBytes(folder + "/MARRFILE.DT4").size() % kMarriageLen != 0) FuzzFail("a partial marriage record");
  } else if (err.empty()) {
    FuzzFail("a refused family text without a message");
  }
  descriptors.Check();
  return 0;
}
