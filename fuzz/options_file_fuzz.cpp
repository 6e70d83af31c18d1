// FOPTIONS.DT4 of any content: read by the program as it reads it at
// start-up, written back, and read again to the same options; the
// written file is always exactly 1122 bytes.
#include <cstddef>
#include <cstdint>
#include <string>

#include "data/options.h"
#include "fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string& folder = FuzzRunFolder();
  const FuzzDescriptorGuard descriptors;
  FuzzEmptyFolder(folder);
  WriteFileBytes(std::string(kOptionsFileName), std::string(reinterpret_cast<const char*>(data), size));
  if (OptionsLengthOk()) {
    Options o;
    ReadOptions(o);
    WriteOptions(o);
    if (ReadFileBytes(kOptionsFileName).size() != 1122) FuzzFail("FOPTIONS.DT4 written with another length");
    Options again;
    ReadOptions(again);
    if (OptionsFileImage(again) != OptionsFileImage(o)) FuzzFail("options read back differ");
  } else {
    Options o;
    ParseOptionsImage(o, std::string_view(reinterpret_cast<const char*>(data), size));
    if (OptionsFileImage(o).size() != 1122) FuzzFail("an options image of another length");
  }
  if (FuzzListing(folder) != "FOPTIONS.DT4 " + std::to_string(ReadFileBytes(kOptionsFileName).size()) + "\n")
    FuzzFail("a file other than FOPTIONS.DT4 in the run folder: " + FuzzListing(folder));
  descriptors.Check();
  return 0;
}
