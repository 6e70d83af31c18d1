// DOS files on this system: DOS names mapped onto host paths, random-access
// files of fixed-length records, FileExists, and the operating-system error
// that ends the program.
//
// Name mapping: "\" and "/" both separate folders; each component matches
// an existing entry case-insensitively; a drive letter X maps to the folder
// in the environment variable VOVOZ4_DRIVE_X when set, otherwise a rooted
// path ("C:\KL\") maps to the root and a drive-relative one ("B:", "B:DATA")
// to the current folder.
#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

// An operating-system error the program has no handling for: it ends the
// program with this message after the terminal has been restored.
struct OsError : std::runtime_error {
  explicit OsError(const std::string& what) : std::runtime_error(what) {}
};

// The text of an operating-system error (errno) in the words a DOS user
// knows: "Disk full", "Disk write-protected", "Path not found", otherwise
// the system's own text.
std::string OsErrorText(int err);
// Writes all of bytes to a file descriptor, again after an interruption.
// False with the errno value in *err when it cannot (ENOSPC for a write
// that takes nothing).
bool WriteAll(int fd, std::string_view bytes, int* err);

// The host path for a DOS name (not required to exist).
std::string HostPath(const std::string& dosName);
// 0 when an entry matching the name exists (wildcards * and ? allowed in
// the last component), otherwise not 0. Never prompts, never throws.
int FileExists(const std::string& dosName);
// True for "NUL" in any letter case (also with a drive or folder prefix).
bool IsNulDevice(const std::string& dosName);
bool DeleteDosFile(const std::string& dosName);
// Writes a whole file under a temporary name and renames it over the old
// one, so that a stop or a full disk never leaves a half-written file.
// Throws OsError on failure (the old file is then unchanged).
void ReplaceFileContents(const std::string& dosName, const std::string& bytes);

enum class OpenMode {
  ReadOnlyOrCreate,  // data files: read-only when present, created empty when missing
  ReadWrite,         // program files (options, macros): read and write, created when missing
};

struct RecordFile {
  int fd = -1;
  int recLen = 1;
  bool writable = false;
  std::string name;  // the DOS name, for messages
  mutable long reads = 0;  // ReadRecord and ReadRecords calls, for measuring
};

// Throws OsError when the file cannot be opened or created, or is not a
// plain file (a folder, a named pipe or a device in its place).
void OpenRecordFile(RecordFile& f, const std::string& dosName, int recLen, OpenMode mode);
void CloseRecordFile(RecordFile& f);
bool IsOpen(const RecordFile& f);
long FileLength(const RecordFile& f);
// Record n (from 1), exactly recLen bytes; blanks for any byte beyond the end
// of the file and for n < 1 (a partial last record reads as blanks).
std::string ReadRecord(const RecordFile& f, int n);
// Records first..first+count-1 in one read, count x recLen bytes, with the
// same blank rule as ReadRecord for records the file does not hold whole.
std::string ReadRecords(const RecordFile& f, int first, int count);
// Writes record n (padded or cut to recLen). Throws OsError on failure.
void WriteRecord(RecordFile& f, int n, const std::string& bytes);

// Record count of a file: length / recLen + 1, rounded halves to even.
int RecordCount(long length, int recLen);
