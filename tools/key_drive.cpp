// The whole program on the scripted console, driven by a key stream.
#include "tools/key_drive.h"

#include <dirent.h>
#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <stdexcept>

#include "data/options.h"
#include "import/dt4_writer.h"
#include "platform/console.h"
#include "platform/dos_file.h"
#include "platform/scripted_backend.h"
#include "platform/text.h"
#include "shell/start_up.h"
#include "tools/test_fixture.h"

namespace fs = std::filesystem;

namespace {

// Person 16 is in marriages 8 and 9, so the set holds someone with two spouses to choose from,
// while person 15 is in none of the marriages spelled out here.
const std::string kDemoFamilies =
    std::string(kFourFamilyPersons) +
    "P 15 M Lone Single\nP 16 M Twice First\nP 17 F Una Third\nP 18 F Vera Third\n" +
    kGrandparentMarriages +
    "M 5 = 9 + 10 : 13 16\nM 6 = 11 + 12 : 14 17 18\nM 7 = 13 + 14\nM 8 = 16 + 17\nM 9 = 16 + 18\n";

// Directory order is unspecified, so the names are sorted to make two snapshots comparable. The
// names go into the string as well, so an added, removed or renamed file shows up like a changed
// byte.
std::string DataBytes(const std::string& dir) {
  std::vector<std::string> names;
  for (const auto& e : fs::directory_iterator(dir)) names.push_back(e.path().filename().string());
  std::sort(names.begin(), names.end());
  std::string all;
  for (const std::string& n : names) all += n + "\n" + ReadFileBytes(dir + "/" + n) + "\n";
  return all;
}

// Keys in rough proportion to how the program is used: many answers and
// menu letters, some movement and function keys, a few macros.
const int kExtendedKeys[] = {
    Ext(scan::F1),   Ext(scan::F2),  Ext(scan::F5),      Ext(scan::F6),    Ext(scan::F7),
    Ext(scan::F8),   Ext(scan::F9),  Ext(scan::F10),     Ext(scan::Home),  Ext(scan::Up),
    Ext(scan::PgUp), Ext(scan::Left), Ext(scan::Right),  Ext(scan::End),   Ext(scan::Down),
    Ext(scan::PgDn), Ext(scan::Ins), Ext(scan::Del),     Ext(scan::CtrlF1), Ext(scan::AltF2),
    Ext(scan::AltF10), Ext(scan::CtrlLeft), Ext(scan::CtrlRight), Ext(scan::AltEquals), Ext(scan::ShiftTab),
    Ext(16), Ext(17), Ext(30), Ext(31), Ext(48), Ext(50),  // Alt-Q, Alt-W, Alt-A, Alt-S, Alt-B, Alt-M
};
const char kCharacters[] = "BBBEOSPDNYRHCWLAFG123456 0789yn.:-*?abcmst";

}  // namespace

// Changes the current folder and the environment of the whole process, so RemoveKeySandbox has to
// follow; the old folder is noted first for that purpose.
KeySandbox MakeKeySandbox() {
  KeySandbox box;
  box.oldCwd = fs::current_path().string();
  box.root = MakeTempDir();
  box.run = box.root + "/run";
  box.data = box.run + "/DATA";
  fs::create_directories(box.data);
  Dt4Data set;
  std::string err;
  if (!ParseFamilyText(kDemoFamilies, &set, &err) || !WriteDt4Set(set, box.data, &err))
    throw std::runtime_error("the key sandbox's data set: " + err);
  // The baseline for CheckKeyContracts, taken before any key is played.
  box.dataBytes = DataBytes(box.data);
  fs::current_path(box.run);
  setenv("VOVOZ4_LPT1", (box.run + "/LPT1.OUT").c_str(), 1);
  setenv("VOVOZ4_LPT2", (box.run + "/LPT2.OUT").c_str(), 1);
  // Every drive letter, like both printer variables, points into the run folder, the one place
  // where CheckKeyContracts accepts new files.
  for (char d = 'A'; d <= 'Z'; ++d) setenv((std::string("VOVOZ4_DRIVE_") + d).c_str(), box.run.c_str(), 1);
  return box;
}

// Leaves the sandbox folder before deleting it. Clearing root keeps a second call from deleting
// again, and the error code keeps a failed deletion from throwing.
void RemoveKeySandbox(KeySandbox& box) {
  if (!box.oldCwd.empty()) fs::current_path(box.oldCwd);
  unsetenv("VOVOZ4_LPT1");
  unsetenv("VOVOZ4_LPT2");
  for (char d = 'A'; d <= 'Z'; ++d) unsetenv((std::string("VOVOZ4_DRIVE_") + d).c_str());
  std::error_code ec;
  if (!box.root.empty()) fs::remove_all(box.root, ec);
  box.root.clear();
}

void ResetRunFolder(const KeySandbox& box, StartState state) {
  std::error_code ec;
  for (const auto& e : fs::directory_iterator(box.run)) {
    if (e.path().filename() == "DATA") continue;
    fs::remove_all(e.path(), ec);
  }
  // A first run is simply the absence of an options file, which the loop above has just removed.
  if (state == StartState::FirstRun) return;
  Options o;
  FirstRunValues(o, true);
  // NOWHERE cannot exist at this point, since the loop keeps nothing but DATA; that state starts
  // with options naming a missing data folder.
  o.pathF = Pad(state == StartState::Ready ? "DATA" : "NOWHERE", 42);
  WriteFileBytes(box.run + "/" + kOptionsFileName, OptionsFileImage(o));
}

// The low seven bits pick the key; anyRead needs the top bit and a low half of 0x0F, so 8 of the
// 256 byte values set it. 0x8F is v = 15, Esc with anyRead; 0x41 is v = 65, which passes the 24
// fixed values and 31 extended keys and gives character 10, R.
DriveKey KeyForByte(uint8_t b) {
  const bool anyRead = (b & 0x80) != 0 && (b & 0x0F) == 0x0F;
  const int v = b & 0x7F;
  if (v < 14) return {key::Enter, anyRead};
  if (v < 20) return {key::Esc, anyRead};
  if (v < 22) return {key::Tab, anyRead};
  if (v < 24) return {key::Backspace, anyRead};
  if (v < 24 + static_cast<int>(std::size(kExtendedKeys)))
    return {kExtendedKeys[v - 24], anyRead};
  // The remainder wraps the 73 values left over the 42 characters, and the - 1 leaves out the
  // terminating zero. Repeating a letter in the table makes it more frequent.
  return {static_cast<unsigned char>(kCharacters[(v - 24 - std::size(kExtendedKeys)) % (sizeof kCharacters - 1)]),
          anyRead};
}

// A run ends in one of three recorded ways: the program returned, the script ran out, or an
// OsError came through. Any other exception passes to the caller.
DriveResult DriveProgram(const std::vector<DriveKey>& keys) {
  DriveResult r;
  ScriptedBackend backend;
  for (const DriveKey& k : keys) backend.script.push_back(ScriptedKey{k.key, k.anyRead});
  Console con;
  ConInit(con, &backend);
  try {
    RunProgram(con);
    r.stopped = true;
  } catch (const ScriptEnded&) {
    r.keysUsedUp = true;
  } catch (const OsError& e) {
    r.osError = e.what();
  }
  // Counts the keys taken off the script, however the run ended: 10 given and 3 left makes 7.
  r.keys = static_cast<long>(keys.size() - backend.script.size());
  return r;
}

// The count includes the dot entries and the descriptor opendir itself uses, so only a comparison
// of two counts means anything. It is 0 when the folder cannot be opened.
int OpenDescriptorCount() {
  int n = 0;
  if (DIR* d = opendir("/proc/self/fd")) {
    while (readdir(d)) ++n;
    closedir(d);
  }
  return n;
}

// openFds must come from OpenDescriptorCount before the run. The first broken rule is returned,
// and an empty string means all three hold.
std::string CheckKeyContracts(const KeySandbox& box, int openFds) {
  if (DataBytes(box.data) != box.dataBytes) return "a data file changed";
  for (const auto& e : fs::directory_iterator(box.root))
    if (e.path().filename() != "run") return "a file was written outside the run folder: " + e.path().string();
  int now = OpenDescriptorCount();
  if (now != openFds) return "descriptors open: " + std::to_string(now) + " after, " + std::to_string(openFds) + " before";
  return "";
}
