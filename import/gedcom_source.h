// Where the bytes of a GEDCOM file come from: a buffer, a file, or the
// gedcom.ged inside a GEDZIP archive (gedzip.h). The importer reads them in
// blocks, twice: once to choose the character set, once to read the lines.
#pragma once

#include <cstddef>
#include <cstdio>
#include <string>
#include <string_view>

class GedcomSource {
 public:
  virtual ~GedcomSource() = default;
  // Up to n bytes into buf; 0 at the end (or on a read error: Failed()).
  virtual size_t Read(char* buf, size_t n) = 0;
  // Back to the first byte; false when that cannot be done.
  virtual bool Rewind() = 0;
  virtual bool Failed() const { return false; }
};

// Bytes in memory (not copied: they must outlive the source).
class MemorySource : public GedcomSource {
 public:
  explicit MemorySource(std::string_view bytes) : bytes_(bytes) {}
  size_t Read(char* buf, size_t n) override;
  bool Rewind() override {
    pos_ = 0;
    return true;
  }

 private:
  std::string_view bytes_;
  size_t pos_ = 0;
};

// A file opened read-only.
class FileSource : public GedcomSource {
 public:
  explicit FileSource(const std::string& path);
  ~FileSource() override;
  FileSource(const FileSource&) = delete;
  FileSource& operator=(const FileSource&) = delete;
  bool IsOpen() const { return f_ != nullptr; }
  size_t Read(char* buf, size_t n) override;
  bool Rewind() override;
  bool Failed() const override { return failed_; }

 private:
  std::FILE* f_ = nullptr;
  bool failed_ = false;
};
