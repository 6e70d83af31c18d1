// Writes with a test seam for failures. With no fault armed a write is the
// plain system call; with one, the file behind the descriptor is looked up
// (/proc/self/fd) and its byte budget counted down.
#include "platform/write_faults.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <vector>

namespace {

struct Armed {
  WriteFault fault;
  long left;
};

std::vector<Armed>& Faults() {
  static std::vector<Armed> faults;
  return faults;
}

std::string PathOf(int fd) {
  char buf[4096];
  std::string link = "/proc/self/fd/" + std::to_string(fd);
  ssize_t n = readlink(link.c_str(), buf, sizeof buf);
  return n > 0 ? std::string(buf, static_cast<size_t>(n)) : std::string();
}

// How many of n bytes may be written to fd: n when no fault applies; -1
// (errno set) when the budget is spent.
ssize_t Allowed(int fd, size_t n) {
  if (Faults().empty()) return static_cast<ssize_t>(n);
  const std::string path = PathOf(fd);
  for (Armed& a : Faults()) {
    if (path.find(a.fault.pathPart) == std::string::npos) continue;
    if (a.left <= 0) {
      errno = a.fault.err;
      return -1;
    }
    return static_cast<ssize_t>(std::min<long>(a.left, static_cast<long>(n)));
  }
  return static_cast<ssize_t>(n);
}

void Spent(int fd, ssize_t written) {
  if (Faults().empty() || written <= 0) return;
  const std::string path = PathOf(fd);
  for (Armed& a : Faults()) {
    if (path.find(a.fault.pathPart) == std::string::npos) continue;
    a.left -= written;
    return;
  }
}

}  // namespace

ssize_t WriteSome(int fd, const void* data, size_t n) {
  ssize_t allowed = Allowed(fd, n);
  if (allowed < 0) return -1;
  ssize_t w = ::write(fd, data, static_cast<size_t>(allowed));
  Spent(fd, w);
  return w;
}

ssize_t WriteSomeAt(int fd, const void* data, size_t n, off_t offset) {
  ssize_t allowed = Allowed(fd, n);
  if (allowed < 0) return -1;
  ssize_t w = ::pwrite(fd, data, static_cast<size_t>(allowed), offset);
  Spent(fd, w);
  return w;
}

void ArmWriteFault(const WriteFault& fault) { Faults().push_back(Armed{fault, fault.bytesBefore}); }

void ClearWriteFaults() { Faults().clear(); }
