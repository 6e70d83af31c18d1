// The whole program on the scripted console, driven by a fuzzed key script
// from one of its start states (the first byte): menu, option screens,
// first-run setup, the dialogue, the viewer, the output questions, the
// macros. Data files stay byte-identical, nothing is written outside the
// run folder, no descriptor is left open.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "fuzz/fuzz_support.h"
#include "tools/key_drive.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // One sandbox for the fuzzer's life, removed when it ends.
  static struct Sandbox {
    KeySandbox box = MakeKeySandbox();
    ~Sandbox() { RemoveKeySandbox(box); }
  } sandbox;
  KeySandbox& box = sandbox.box;
  if (size < 1 || size > 4000) return 0;
  const StartState states[] = {StartState::FirstRun, StartState::Ready, StartState::BadPath, StartState::Ready};
  ResetRunFolder(box, states[data[0] & 3]);
  std::vector<DriveKey> keys;
  for (size_t i = 1; i < size; ++i) keys.push_back(KeyForByte(data[i]));
  const int fds = OpenDescriptorCount();
  DriveProgram(keys);
  std::string why = CheckKeyContracts(box, fds);
  if (!why.empty()) FuzzFail(why);
  return 0;
}
