// What the fuzz targets share: a run folder of their own (the current
// folder while they run) and the contracts every target checks besides
// crashes: no descriptor left open, nothing but printable text for a
// terminal, files that must not change. Files are read and written with
// the test fixture's helpers (tools/test_fixture.h, included here).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "tools/test_fixture.h"

// Enters the process's run folder (made once under $TMPDIR) and returns it.
const std::string& FuzzRunFolder();
// Aborts (a finding) with the message on standard error.
[[noreturn]] void FuzzFail(const std::string& what);
// Text for a terminal holds no control byte but line ends, tabs and form
// feeds, and no DEL.
bool FuzzPrintable(std::string_view text);
// The entries of a folder, with their sizes ("name size\n" lines), for
// checking that nothing else appeared.
std::string FuzzListing(const std::string& dir);
// Removes everything in a folder.
void FuzzEmptyFolder(const std::string& dir);
// The process's open descriptors, counted when made; Check() fails the
// run when the count differs at the end.
class FuzzDescriptorGuard {
 public:
  FuzzDescriptorGuard();
  void Check() const;

 private:
  int count_;
};
