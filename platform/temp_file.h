// Temporary files: a new file with a name of its own (mkstemp), removed
// when its record goes out of scope unless it was moved to a lasting name.
#pragma once

#include <string>

// The folder for temporary files: $TMPDIR, or /tmp when that is not set
// (no trailing "/").
std::string TempFolder();

struct TempFile {
  std::string path;  // "" when no file was made, or it has been kept
  int fd = -1;       // open for writing until Close or Release

  TempFile() = default;
  ~TempFile();  // closes the descriptor and removes the file
  TempFile(const TempFile&) = delete;
  TempFile& operator=(const TempFile&) = delete;

  // Makes dir/<stem>XXXXXX<suffix> (dir "": TempFolder()), its descriptor
  // closed on exec. False with errno in *err.
  bool Create(const std::string& dir, const std::string& stem, const std::string& suffix, int* err);
  // The descriptor, now the caller's to close; the file is still removed.
  int Release();
  void Close();
  // Renames the file to name, with the permissions of a new file (it is
  // kept from then on). False with errno
  // in *err; the file is then still removed at the end.
  bool MoveTo(const std::string& name, int* err);
};
