// Every write of the program's own files (report files, printer ports,
// FOPTIONS.DT4, ALTKEYS.DT4, the files of a new data set) goes through
// WriteSome / WriteSomeAt, so that a test can make the writes to a chosen
// file fail after a chosen number of bytes, as a full disk or a failing
// device would, and check that nothing is lost.
#pragma once

#include <sys/types.h>

#include <string>

// A write failure to come: writes to a file whose path contains `pathPart`
// take `bytesBefore` bytes in all, then fail with `err`.
struct WriteFault {
  std::string pathPart;
  long bytesBefore = 0;
  int err = 28;  // ENOSPC: the disk is full
};

// ::write and ::pwrite, failing where a fault is armed.
ssize_t WriteSome(int fd, const void* data, size_t n);
ssize_t WriteSomeAt(int fd, const void* data, size_t n, off_t offset);

// The test seam. Faults stay armed until cleared.
void ArmWriteFault(const WriteFault& fault);
void ClearWriteFaults();

// Arms a fault for its scope.
struct ScopedWriteFault {
  explicit ScopedWriteFault(const WriteFault& fault) { ArmWriteFault(fault); }
  ~ScopedWriteFault() { ClearWriteFaults(); }
  ScopedWriteFault(const ScopedWriteFault&) = delete;
  ScopedWriteFault& operator=(const ScopedWriteFault&) = delete;
};
