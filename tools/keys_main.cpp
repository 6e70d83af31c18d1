// vovoz4-keys: drives the whole program on the scripted console with random
// keys, weighted the way the program is used (answers and menu letters,
// Enter and Esc, F-keys, arrows, Alt-key macros), restarting it from one of
// its start states (first run, ready, a bad data path) each time it stops
// or a run's keys are used up, and reports keys per second, the program's
// exits and any broken contract (a changed data file, a file outside the
// run folder, a descriptor left open). A run that takes longer than a
// minute is a hang: the command says so and ends with status 3.
//
//   vovoz4-keys [KEYS] [--seed N] [--run-keys N]
//
// KEYS defaults to 1000000; --run-keys is the most keys of one run (each
// run takes a random number up to it, default 3000). Exit status 0 all
// contracts kept, 1 one was broken, 2 usage, 3 a hang.
#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>

#include "platform/command_line.h"
#include "platform/output_rule.h"
#include "tools/key_drive.h"

namespace {

volatile sig_atomic_t gRun = 0;

void Hang(int) {
  char msg[96];
  int n = std::snprintf(msg, sizeof msg, "vovoz4-keys: run %d took longer than 60 s: a hang\n", static_cast<int>(gRun));
  if (n > 0) (void)!write(STDERR_FILENO, msg, static_cast<size_t>(n));
  _exit(3);
}

bool Number(const char* s, long* v) {
  char* end = nullptr;
  *v = std::strtol(s, &end, 10);
  return end != s && *end == '\0' && *v > 0;
}

const CommandText kKeys = {
    "vovoz4-keys",
    "usage: vovoz4-keys [KEYS] [--seed N] [--run-keys N]\n",
    "Drives the whole program on a scripted console with KEYS random keys\n"
    "(default 1000000), restarting it on every exit, and reports keys per second,\n"
    "the program's exits and any changed data file, file written outside its run\n"
    "folder or descriptor left open.\n"
    "\n"
    "  --seed N      the random seed (default 1)\n"
    "  --run-keys N  the most keys of one run (default 3000)\n"
    "  --help        show this help and exit\n"
    "  --version     show the version and exit\n"};

}  // namespace

int main(int argc, char** argv) {
  CommandLine cl;
  int status = 0;
  if (!StartCommand(kKeys, argc, argv, {{"--seed", "N"}, {"--run-keys", "N"}}, &cl, &status)) return status;
  long total = 1000000, seed = 1, runKeys = 3000;
  if (cl.operands.size() > 1) return ReportUsageError(kKeys, "unexpected argument " + cl.operands[1]);
  if (!cl.operands.empty() && !Number(cl.operands[0].c_str(), &total))
    return ReportUsageError(kKeys, "KEYS is a number of keys");
  if (cl.Has("--seed") && !Number(cl.Value("--seed").c_str(), &seed))
    return ReportUsageError(kKeys, "--seed takes a positive number");
  if (cl.Has("--run-keys") && !Number(cl.Value("--run-keys").c_str(), &runKeys))
    return ReportUsageError(kKeys, "--run-keys takes a positive number");
  ::signal(SIGALRM, Hang);
  std::mt19937_64 rng(static_cast<uint64_t>(seed));
  KeySandbox box = MakeKeySandbox();
  long keys = 0, runs = 0, stops = 0, usedUp = 0, osErrors = 0, broken = 0;
  const StartState states[] = {StartState::FirstRun, StartState::Ready, StartState::Ready, StartState::BadPath};
  auto start = std::chrono::steady_clock::now();
  while (keys < total) {
    StartState state = states[rng() % 4];
    ResetRunFolder(box, state);
    std::vector<DriveKey> script(1 + rng() % static_cast<uint64_t>(runKeys));
    for (DriveKey& k : script) k = KeyForByte(static_cast<uint8_t>(rng()));
    int fds = OpenDescriptorCount();
    gRun = static_cast<sig_atomic_t>(runs + 1);
    alarm(60);
    DriveResult r = DriveProgram(script);
    alarm(0);
    ++runs;
    keys += r.keys;
    if (r.stopped) ++stops;
    if (r.keysUsedUp) ++usedUp;
    if (!r.osError.empty()) {
      ++osErrors;
      std::fprintf(stderr, "run %ld: the program would end: %s\n", runs, r.osError.c_str());
    }
    std::string why = CheckKeyContracts(box, fds);
    if (!why.empty()) {
      ++broken;
      std::fprintf(stderr, "run %ld (seed %ld): %s\n", runs, seed, why.c_str());
      RemoveKeySandbox(box);
      box = MakeKeySandbox();
    }
  }
  double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  RemoveKeySandbox(box);
  std::printf("%ld keys in %.1f s: %.0f keys per second\n", keys, seconds, keys / seconds);
  std::printf("%ld runs: %ld stopped with S, %ld used up their keys, %ld ended on an error\n", runs, stops, usedUp,
              osErrors);
  std::printf("%ld broken contracts (data files changed, files outside the run folder, descriptors left open)\n",
              broken);
  return EndCommand("vovoz4-keys", broken > 0 ? 1 : 0);
}
