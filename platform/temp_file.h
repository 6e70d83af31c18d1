// Temporary files: a new file with a name of its own (mkstemp), removed
// when its record goes out of scope unless it was moved to a lasting name.
// The one home of the pattern "write beside, then rename into place": the
// output rule (output_rule.h), the settings files and the import's data
// set all use it.
#pragma once

#include <string>

// The folder for temporary files: $TMPDIR, or /tmp when that is not set
// (no trailing "/").
std::string TempFolder();

// The folder and the last component of a host path ("." and the name for
// a bare name).
std::string FolderOfPath(const std::string& path);
std::string BaseOfPath(const std::string& path);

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
  // Makes a hidden file beside target (".NAME.XXXXXX" in its folder), to be
  // moved over it once complete.
  bool CreateBeside(const std::string& target, int* err);
  // The descriptor, now the caller's to close; the file is still removed.
  int Release();
  void Close();
  // Syncs and closes the descriptor when still open, then renames the file
  // to name with the permissions of the file it replaces (a new file gets
  // those of any new file), and syncs the folder (it is kept from then
  // on). False with errno in *err; the file is then still removed at the
  // end.
  bool MoveTo(const std::string& name, int* err);
};

// A temporary folder, removed with everything in it when its record goes
// out of scope unless released.
struct TempDir {
  std::string path;
  TempDir() = default;
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  // Makes dir/<stem>XXXXXX. False with errno in *err.
  bool Create(const std::string& dir, const std::string& stem, int* err);
};
