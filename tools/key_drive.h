// Driving the whole program on the scripted console with a stream of keys,
// for the fuzz target and the long random-key runs (vovoz4-keys).
//
// A run happens in a sandbox folder: the program's own folder ("run", the
// current folder while it runs, with its FOPTIONS.DT4, ALTKEYS.DT4, report
// files and the printer ports LPT1/LPT2 mapped to files there, and every
// DOS drive letter mapped to it) and the demo data set in "run/DATA",
// whose files must never change. Keys hold no "/" or "\", so every name
// the program is given stays inside the run folder.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct KeySandbox {
  std::string root;  // the sandbox folder
  std::string run;   // root/run, the program's folder
  std::string data;  // run/DATA
  std::string dataBytes;  // the data files' contents, in name order, when made
  std::string oldCwd;
};

// How a run starts: with no settings at all (the first-run screens), with
// settings whose data path is right, or whose data path is wrong.
enum class StartState { FirstRun, Ready, BadPath };

struct DriveResult {
  long keys = 0;             // keys read
  bool keysUsedUp = false;   // the program was still waiting for keys
  bool stopped = false;      // the user chose S
  std::string osError;       // the program would have ended on this error
};

// Makes the sandbox under $TMPDIR and enters its run folder. Throws
// std::runtime_error when it cannot.
KeySandbox MakeKeySandbox();
// Goes back to the old folder, removes the sandbox and unsets the printer
// and drive variables MakeKeySandbox set.
void RemoveKeySandbox(KeySandbox& box);

// Puts the run folder into a start state: FOPTIONS.DT4 and ALTKEYS.DT4 as
// the state says, report and printer files removed.
void ResetRunFolder(const KeySandbox& box, StartState state);

// A key for a byte of a key script: letters, digits and the answers the
// program asks for, Enter, Esc, Tab, Backspace, the F-keys, arrows, paging,
// Ins/Del, the Alt-letter macros, Alt-F2 and Alt-F10. Bit 7 of the byte
// marks a key delivered to polls too (an Esc while loading).
struct DriveKey {
  int key;
  bool anyRead;
};
DriveKey KeyForByte(uint8_t b);

// Runs the program from its start until it stops or the keys are used up.
DriveResult DriveProgram(const std::vector<DriveKey>& keys);

// The contracts a run must keep; "" when kept, otherwise which was broken:
// the data files byte-identical, nothing in the sandbox outside the run
// folder, no descriptor left open (openFds: the count before the run).
std::string CheckKeyContracts(const KeySandbox& box, int openFds);
// The number of open file descriptors of this process.
int OpenDescriptorCount();
