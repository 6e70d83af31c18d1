// The chart command on a fuzzed data set (the five data files cut from the
// input): the data files are never changed, the command never crashes or
// hangs, and what it writes for a terminal (--utf8, --list, its messages)
// holds no control byte.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "fuzz/fuzz_support.h"
#include "tools/chart_cli.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string& folder = FuzzRunFolder();
  const FuzzDescriptorGuard descriptors;
  FuzzEmptyFolder(folder);
  FuzzedDataProvider in(data, size);
  const std::string dir = folder + "/SET";
  std::filesystem::create_directory(dir);
  const char* const names[] = {"FAMLFILE.DT4", "MARRFILE.DT4", "ALPHFILE.DT4", "MESSFILE.DT4", "LOCATEFL.DT4"};
  const uint8_t choice = in.ConsumeIntegral<uint8_t>();
  const std::string person = std::to_string(in.ConsumeIntegralInRange<int>(0, 40));
  for (const char* name : names) WriteFileBytes(dir + "/" + name, in.ConsumeRandomLengthString(40000));
  const std::string before = FuzzListing(dir);
  std::string bytesBefore;
  for (const char* name : names) bytesBefore += ReadFileBytes(dir + "/" + name);

  // The list of names (--list TEXT, no person, no form), or a chart of the
  // person in one of the forms.
  const bool list = choice & 16;
  std::vector<std::string> args;
  bool terminal = false;
  if (list) {
    const std::string text = choice & 1 ? "First" : std::string(1, static_cast<char>('A' + std::stoi(person) % 26));
    args = {dir, "--list", text};
  } else {
    args = {dir, choice & 1 ? "First" : person};
    const char* const forms[][2] = {{"--long", ""}, {"--pages", "N"}, {"--landscape", "2"}, {"--sideways", ""}};
    const auto& form = forms[(choice >> 1) & 3];
    args.push_back(form[0]);
    if (*form[1]) args.push_back(form[1]);
    terminal = (choice & 8) && ((choice >> 1) & 3) != 3;
    if (terminal) args.push_back("--utf8");
    if (choice & 32) args.insert(args.end(), {"--generations", "6", "--codes"});
    if (choice & 64) args.insert(args.end(), {"--spouse", "2"});
  }
  std::string out, err;
  if (RunChartCommand(args, &out, &err) == 2) FuzzFail("a usage error: " + err);

  if (FuzzListing(dir) != before) FuzzFail("the data folder changed");
  std::string bytesAfter;
  for (const char* name : names) bytesAfter += ReadFileBytes(dir + "/" + name);
  if (bytesAfter != bytesBefore) FuzzFail("a data file changed");
  if (!FuzzPrintable(err)) FuzzFail("a control byte in a message");
  if ((terminal || list) && !FuzzPrintable(out)) FuzzFail("a control byte for the terminal");
  if (FuzzListing(folder) != "SET 0\n") FuzzFail("a file written beside the data set: " + FuzzListing(folder));
  descriptors.Check();
  return 0;
}
