/*
 * Gives fuzz targets one temporary working folder per process and the checks they make on what a
 * run leaves behind. A target that uses files enters the folder, empties it, runs its code, then
 * compares listings, text or descriptor counts. A failed check ends in abort(), which skips the
 * exit handler that removes the folder.
 */
#include "fuzz/fuzz_support.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <vector>

#include "tools/key_drive.h"

namespace fs = std::filesystem;

const std::string& FuzzRunFolder() {
  static const std::string folder = [] {
    std::string pattern;
    try {
      pattern = MakeTempDir();
    } catch (const std::exception& e) {
      FuzzFail(e.what());
    }
    fs::current_path(pattern);
    // Removed when the fuzzer ends (a crash keeps it for a look).
    static std::string removeAtExit;
    // The handler below captures nothing, since atexit takes a plain function pointer; this static
    // carries the path to it.
    removeAtExit = pattern;
    std::atexit([] {
      std::error_code ec;
      fs::current_path(fs::temp_directory_path(ec), ec);
      fs::remove_all(removeAtExit, ec);
    });
    return pattern;
  }();
  if (fs::current_path() != folder) fs::current_path(folder);
  return folder;
}

void FuzzFail(const std::string& what) {
  std::fprintf(stderr, "contract broken: %s\n", what.c_str());
  std::abort();
}

bool FuzzPrintable(std::string_view text) {
  for (char c : text) {
    // Unsigned, so bytes from 128 up, as in UTF-8, pass instead of comparing as negative.
    auto b = static_cast<unsigned char>(c);
    if (b == '\n' || b == '\r' || b == '\t' || b == '\f') continue;
    if (b < 32 || b == 127) return false;
  }
  return true;
}

std::string FuzzListing(const std::string& dir) {
  std::vector<std::string> lines;
  std::error_code ec;
  for (const auto& e : fs::directory_iterator(dir, ec)) {
    std::error_code sec;
    // A subfolder counts as 0, giving "SET 0".
    auto size = e.is_regular_file(sec) ? e.file_size(sec) : 0;
    lines.push_back(e.path().filename().string() + " " + std::to_string(size));
  }
  // Directory order is unspecified; sorting makes listings comparable.
  std::sort(lines.begin(), lines.end());
  std::string all;
  for (const std::string& l : lines) all += l + "\n";
  return all;
}

void FuzzEmptyFolder(const std::string& dir) {
  std::error_code ec;
  for (const auto& e : fs::directory_iterator(dir, ec)) fs::remove_all(e.path(), ec);
}

// Descriptors already open here form the baseline.
FuzzDescriptorGuard::FuzzDescriptorGuard() : count_(OpenDescriptorCount()) {}

void FuzzDescriptorGuard::Check() const {
  if (OpenDescriptorCount() != count_) FuzzFail("a descriptor left open");
}
