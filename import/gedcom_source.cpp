/*
 * Reads bytes in blocks from memory or from a stdio file, each time returning the count delivered.
 */
#include "import/gedcom_source.h"

#include <algorithm>
#include <cstring>

size_t MemorySource::Read(char* buf, size_t n) {
  size_t k = std::min(n, bytes_.size() - pos_);
  if (k > 0) std::memcpy(buf, bytes_.data() + pos_, k);
  pos_ += k;
  return k;
}

FileSource::FileSource(const std::string& path) : f_(std::fopen(path.c_str(), "rb")) {}

FileSource::~FileSource() {
  if (f_) std::fclose(f_);
}

size_t FileSource::Read(char* buf, size_t n) {
  if (!f_) return 0;
  size_t k = std::fread(buf, 1, n, f_);
  // A short count is also normal at the end of the file, so ferror decides.
  if (k < n && std::ferror(f_)) failed_ = true;
  return k;
}

bool FileSource::Rewind() {
  if (!f_) return false;
  std::clearerr(f_);
  return std::fseek(f_, 0, SEEK_SET) == 0;
}
