// Printer ports piped to a command, with its exit status and its words kept.
#include "platform/printer_pipe.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "platform/dos_file.h"
#include "platform/temp_file.h"

extern char** environ;

namespace {

// The last line of text with something in it, trimmed.
std::string LastLine(const std::string& text) {
  size_t end = text.find_last_not_of(" \t\r\n");
  if (end == std::string::npos) return "";
  size_t start = text.find_last_of('\n', end);
  start = start == std::string::npos ? 0 : start + 1;
  return text.substr(start, end - start + 1);
}

// "sh: 1: lp: not found" and "/bin/sh: 1: lp: not found" become
// "lp: not found": the shell is this program's helper, not the user's.
std::string WithoutShellPrefix(const std::string& line) {
  for (const char* prefix : {"sh: ", "/bin/sh: "}) {
    size_t n = std::strlen(prefix);
    if (line.compare(0, n, prefix) != 0) continue;
    size_t at = n;
    while (at < line.size() && line[at] >= '0' && line[at] <= '9') ++at;
    if (at > n && line.compare(at, 2, ": ") == 0) return line.substr(at + 2);
  }
  return line;
}

void CloseFd(int* fd) {
  if (*fd >= 0) ::close(*fd);
  *fd = -1;
}

}  // namespace

bool StartPipeCommand(const std::string& command, PipeCommand* cmd, std::string* err) {
  *cmd = PipeCommand{};
  int outFd = -1;
  {
    // The command's output goes to a file without a name.
    TempFile out;
    int e = 0;
    if (!out.Create("", "vovoz4-port.", "", &e)) {
      if (err) *err = OsErrorText(e);
      return false;
    }
    outFd = out.Release();
  }
  int in[2];
  if (::pipe2(in, O_CLOEXEC) != 0) {
    if (err) *err = OsErrorText(errno);
    ::close(outFd);
    return false;
  }
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, in[0], 0);
  posix_spawn_file_actions_adddup2(&actions, outFd, 1);
  posix_spawn_file_actions_adddup2(&actions, outFd, 2);
  // The command starts with the signals as a shell's children have them.
  posix_spawnattr_t attr;
  posix_spawnattr_init(&attr);
  sigset_t defaults;
  sigemptyset(&defaults);
  sigaddset(&defaults, SIGPIPE);
  posix_spawnattr_setsigdefault(&attr, &defaults);
  posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETSIGDEF);
  std::string shell = "sh", dashC = "-c", text = command;
  char* argv[] = {shell.data(), dashC.data(), text.data(), nullptr};
  pid_t pid = -1;
  int rc = posix_spawn(&pid, "/bin/sh", &actions, &attr, argv, environ);
  posix_spawn_file_actions_destroy(&actions);
  posix_spawnattr_destroy(&attr);
  ::close(in[0]);
  if (rc != 0) {
    if (err) *err = OsErrorText(rc);
    ::close(in[1]);
    ::close(outFd);
    return false;
  }
  cmd->pid = pid;
  cmd->inFd = in[1];
  cmd->outFd = outFd;
  return true;
}

std::string FinishPipeCommand(PipeCommand* cmd) {
  CloseFd(&cmd->inFd);
  int status = 0;
  bool waited = false;
  if (cmd->pid > 0) {
    while (::waitpid(cmd->pid, &status, 0) < 0) {
      if (errno != EINTR) break;
    }
    waited = true;
  }
  cmd->pid = -1;
  std::string said;
  if (cmd->outFd >= 0) {
    struct stat st;
    off_t size = fstat(cmd->outFd, &st) == 0 ? st.st_size : 0;
    // The end of what it wrote is enough for its last line.
    off_t from = size > 4096 ? size - 4096 : 0;
    said.resize(static_cast<size_t>(size - from));
    ssize_t got = pread(cmd->outFd, said.data(), said.size(), from);
    said.resize(got > 0 ? static_cast<size_t>(got) : 0);
  }
  CloseFd(&cmd->outFd);
  if (!waited || (WIFEXITED(status) && WEXITSTATUS(status) == 0)) return "";
  std::string line = WithoutShellPrefix(LastLine(said));
  if (!line.empty()) return line;
  if (WIFEXITED(status)) return "the command ended with exit status " + std::to_string(WEXITSTATUS(status));
  if (WIFSIGNALED(status)) return "the command was ended by signal " + std::to_string(WTERMSIG(status));
  return "the command failed";
}
