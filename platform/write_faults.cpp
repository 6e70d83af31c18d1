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

// The armed fault for the file behind fd, looked up once per write;
// nullptr when none applies.
Armed* FaultFor(int fd) {
  if (Faults().empty()) return nullptr;
  const std::string path = PathOf(fd);
  for (Armed& a : Faults())
    if (path.find(a.fault.pathPart) != std::string::npos) return &a;
  return nullptr;
}

// How many of n bytes may be written under the fault: n when there is
// none; -1 (errno set) when its budget is spent.
ssize_t Allowed(const Armed* a, size_t n) {
  if (!a) return static_cast<ssize_t>(n);
  if (a->left <= 0) {
    errno = a->fault.err;
    return -1;
  }
  return static_cast<ssize_t>(std::min<long>(a->left, static_cast<long>(n)));
}

void Spent(Armed* a, ssize_t written) {
  if (a && written > 0) a->left -= written;
}

}  // namespace

ssize_t WriteSome(int fd, const void* data, size_t n) {
  Armed* fault = FaultFor(fd);
  ssize_t allowed = Allowed(fault, n);
  if (allowed < 0) return -1;
  ssize_t w = ::write(fd, data, static_cast<size_t>(allowed));
  Spent(fault, w);
  return w;
}

ssize_t WriteSomeAt(int fd, const void* data, size_t n, off_t offset) {
  Armed* fault = FaultFor(fd);
  ssize_t allowed = Allowed(fault, n);
  if (allowed < 0) return -1;
  ssize_t w = ::pwrite(fd, data, static_cast<size_t>(allowed), offset);
  Spent(fault, w);
  return w;
}

void ArmWriteFault(const WriteFault& fault) { Faults().push_back(Armed{fault, fault.bytesBefore}); }

void ClearWriteFaults() { Faults().clear(); }
