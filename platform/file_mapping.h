// A read-only memory mapping of a whole file, for reading many scattered
// records without a read call and a copy for each.
//
// The pages come straight from the system's file cache: nothing is copied
// and no memory of the process's own is used, which makes a chart's few
// hundred records far cheaper than reading them. The mapping is private
// and read-only; the file is never written through it.
//
// A file shortened by another program while it is mapped, or a page the
// disk fails to deliver, would end the process with SIGBUS when the page
// is touched. Every live mapping is registered with a SIGBUS handler that
// puts a page of blanks in place of the one that went missing and counts
// it, so the program goes on and its reader can tell (Blanked) and say so.
#pragma once

#include <cstddef>
#include <string_view>

class FileMapping {
 public:
  FileMapping() = default;
  FileMapping(const FileMapping&) = delete;
  FileMapping& operator=(const FileMapping&) = delete;
  FileMapping(FileMapping&& other) noexcept;
  FileMapping& operator=(FileMapping&& other) noexcept;
  ~FileMapping();

  // Maps the file open on fd as it is now. False (and nothing mapped) when
  // it cannot be mapped: an empty file, a device, no address space; the
  // caller then reads the file instead.
  bool Map(int fd);
  void Unmap();
  bool mapped() const { return base_ != nullptr; }
  // The bytes the file held when it was mapped.
  std::string_view bytes() const { return {static_cast<const char*>(base_), length_}; }
  // Pages of this mapping that went missing (the file was shortened or
  // could not be read) and were replaced by blanks.
  long Blanked() const;

 private:
  int slot_ = -1;  // the handler's entry for this mapping
  void* base_ = nullptr;
  size_t length_ = 0;  // the file's length
  size_t span_ = 0;    // the mapped length, whole pages
};
