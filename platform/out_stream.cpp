// Output streams: report files, the null device, the printer ports and the
// screen device. Every stream is a raw byte stream: nothing is translated
// and no line break is ever added.
#include "platform/out_stream.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>

#include "platform/dos_file.h"
#include "platform/output_rule.h"
#include "platform/write_faults.h"

namespace {

std::string PortName(int port) { return port == 2 ? "LPT2" : "LPT1"; }

bool IsPipeTarget(const std::string& target) { return !target.empty() && target[0] == '|'; }

// Opens a file or device target for appending (never truncating).
int OpenTarget(const std::string& path) {
  return ::open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0666);
}

// A write that failed: the reason is kept on the stream, the error names
// the stream.
[[noreturn]] void FailWrite(OutStream& s, const std::string& why) {
  s.failure = why;
  throw OsError(why + " writing " + s.name);
}

// The stream, closed before, now open on its target.
void Opened(OutStream& s, OutStream::Kind kind, int fd, const std::string& name, const std::string& target) {
  s.kind = kind;
  s.fd = fd;
  s.name = name;
  s.target = target;
  s.written = 0;
}

}  // namespace

bool OpenAppend(OutStream& s, const std::string& dosName, std::string* err) {
  Close(s);
  if (IsNulDevice(dosName)) {
    OpenNull(s);
    return true;
  }
  const std::string host = HostPath(dosName);
  if (std::string why = OutputRefusal(host, OutputWay::Append); !why.empty()) {
    if (err) *err = why;
    return false;
  }
  int fd = OpenTarget(host);
  if (fd < 0) {
    if (err) *err = OsErrorText(errno) + " opening " + dosName;
    return false;
  }
  Opened(s, OutStream::File, fd, dosName, "");
  return true;
}

void OpenNull(OutStream& s) {
  Close(s);
  Opened(s, OutStream::Null, -1, "NUL", "");
}

std::string PrinterTarget(int port) {
  port = port == 2 ? 2 : 1;
  const char* var = port == 2 ? "VOVOZ4_LPT2" : "VOVOZ4_LPT1";
  const char* value = std::getenv(var);
  if (value && *value) return value;
  const char* device = port == 2 ? "/dev/lp1" : "/dev/lp0";
  struct stat st;
  if (stat(device, &st) == 0) return device;
  return port == 2 ? "LPT2.PRN" : "LPT1.PRN";
}

int PrinterStatus(int port) {
  std::string target = PrinterTarget(port);
  if (IsPipeTarget(target)) return 144;
  if (!OutputRefusal(target, OutputWay::Device).empty()) return 2;
  if (access(target.c_str(), F_OK) == 0) return access(target.c_str(), W_OK) == 0 ? 144 : 2;
  // A file that does not exist yet can be opened when its folder is writable.
  size_t slash = target.find_last_of('/');
  std::string dir = slash == std::string::npos ? "." : (slash == 0 ? "/" : target.substr(0, slash));
  return access(dir.c_str(), W_OK | X_OK) == 0 ? 144 : 2;
}

bool OpenPrinter(OutStream& s, int port, std::string* err) {
  Close(s);
  std::string target = PrinterTarget(port);
  std::string name = PortName(port);
  if (IsPipeTarget(target)) {
    // A reader that goes away must give a write error, not end the program.
    std::signal(SIGPIPE, SIG_IGN);
    std::string why;
    if (!StartPipeCommand(target.substr(1), &s.command, &why)) {
      if (err) *err = why + " opening " + name + " (" + target + ")";
      return false;
    }
    Opened(s, OutStream::Pipe, s.command.inFd, name, target);
  } else {
    if (std::string why = OutputRefusal(target, OutputWay::Device); !why.empty()) {
      if (err) *err = name + " (" + target + ") " + why;
      return false;
    }
    int fd = OpenTarget(target);
    if (fd < 0) {
      if (err) *err = OsErrorText(errno) + " opening " + name + " (" + target + ")";
      return false;
    }
    Opened(s, OutStream::File, fd, name, target);
  }
  return true;
}

void OpenScreenDevice(OutStream& s) {
  Close(s);
  Opened(s, OutStream::Screen, -1, "SCRN:", "");
}

void Write(OutStream& s, std::string_view bytes) {
  switch (s.kind) {
    case OutStream::Closed:
      FailWrite(s, "Bad file number");
    case OutStream::Null:
    case OutStream::Screen:
      // The viewer draws the chart itself; bytes sent to the screen device
      // are dropped like those sent to NUL.
      s.written += static_cast<long>(bytes.size());
      return;
    case OutStream::File:
    case OutStream::Pipe:
      break;
  }
  s.kept.append(bytes);
  s.written += static_cast<long>(bytes.size());
  if (s.kept.size() >= kOutBlock || !s.reached) Flush(s);
}

void Flush(OutStream& s) {
  if (s.kept.empty() || (s.kind != OutStream::File && s.kind != OutStream::Pipe)) return;
  size_t done = 0;
  while (done < s.kept.size()) {
    ssize_t w = WriteSome(s.fd, s.kept.data() + done, s.kept.size() - done);
    if (w > 0) {
      done += static_cast<size_t>(w);
      s.reached = true;
      continue;
    }
    if (w < 0 && errno == EINTR) continue;
    const int err = w < 0 ? errno : ENOSPC;
    s.kept.erase(0, done);
    FailWrite(s, OsErrorText(err));
  }
  s.kept.clear();
}

void Close(OutStream& s) { CloseChecked(s); }

std::string CloseChecked(OutStream& s) {
  std::string why;
  try {
    Flush(s);
  } catch (const OsError&) {
    why = s.failure;
  }
  if (s.kind == OutStream::Pipe) {
    // The command's own words say more than a broken pipe.
    std::string said = FinishPipeCommand(&s.command);
    if (!said.empty()) why = said;
  } else if (s.kind == OutStream::File && s.fd >= 0) {
    ::close(s.fd);
  }
  s.kind = OutStream::Closed;
  s.fd = -1;
  s.kept.clear();
  s.reached = false;
  s.failure.clear();
  return why;
}

std::string StreamTitle(const OutStream& s) {
  return s.target.empty() ? s.name : s.name + " (" + s.target + ")";
}

bool IsOpen(const OutStream& s) { return s.kind != OutStream::Closed; }

void WriteStandardPrinter(std::string_view bytes) {
  OutStream s;
  std::string err;
  if (!OpenPrinter(s, 1, &err)) throw OsError(err);
  try {
    Write(s, bytes);
    Flush(s);
  } catch (const OsError& e) {
    std::string why = CloseChecked(s);
    throw OsError(StreamTitle(s) + " stopped: " + (why.empty() ? e.what() : why));
  }
  std::string why = CloseChecked(s);
  if (!why.empty()) throw OsError(StreamTitle(s) + " stopped: " + why);
}
