#include "tools/key_drive.h"

#include <gtest/gtest.h>

#include <random>

#include "tools/test_fixture.h"

// A few short runs of random keys from each start state keep every
// contract: this is the machinery vovoz4-keys and the whole-program fuzz
// target stand on.
TEST(KeyDrive, RandomKeysKeepTheContracts) {
  KeySandbox box = MakeKeySandbox();
  std::mt19937 rng(5);
  long keys = 0;
  for (StartState state : {StartState::FirstRun, StartState::Ready, StartState::BadPath}) {
    for (int run = 0; run < 4; ++run) {
      ResetRunFolder(box, state);
      std::vector<DriveKey> script(300);
      for (DriveKey& k : script) k = KeyForByte(static_cast<uint8_t>(rng()));
      int fds = OpenDescriptorCount();
      DriveResult r = DriveProgram(script);
      EXPECT_TRUE(r.osError.empty()) << r.osError;
      EXPECT_EQ(CheckKeyContracts(box, fds), "");
      keys += r.keys;
    }
  }
  EXPECT_GT(keys, 1000);
  // A broken contract is seen: a changed data file.
  WriteFileBytes(box.data + "/FAMLFILE.DT4", "changed");
  EXPECT_EQ(CheckKeyContracts(box, OpenDescriptorCount()), "a data file changed");
  RemoveKeySandbox(box);
}
