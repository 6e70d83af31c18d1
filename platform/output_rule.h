// The output rule: the one way every output of every command is written.
//
// * No output writes a file whose name shows it is a file no output may
//   land on: the five data files of any data set (wherever they are), the
//   options file FOPTIONS.DT4 and the macro file ALTKEYS.DT4, in any letter
//   case, however the name reaches them (relative names, "..", symbolic
//   links along the way or at the end, linked folders). An existing file
//   with other names (hard links) is refused too, naming the protected file
//   when one of them is in its own or the current folder: another name of
//   a data file looks like any file.
// * An existing file that is not a regular file (a device, a FIFO, a
//   socket, a folder) is written in place only where writing to a device
//   is the job (OutputWay::Device: a printer port); the null device is
//   always accepted. Everywhere else it is refused, and so is a read-only
//   file.
// * A file written whole (OutputFile) goes to a temporary file in the same
//   folder, renamed over the final name only when every byte is written and
//   flushed to the disk; on failure the temporary file is removed and the
//   old file stands.
// * An output that cannot be created (no folder, a folder that cannot be
//   written) is refused before any work is done: call OutputRefusal or
//   OutputFile::Open first.
//
// Names here are host paths (a DOS name goes through HostPath first).
#pragma once

#include <sys/types.h>

#include <cstdio>
#include <streambuf>
#include <string>
#include <string_view>

#include "platform/temp_file.h"

// The files no output may write.
constexpr const char* kOptionsFileName = "FOPTIONS.DT4";  // the program's settings, in the current folder
constexpr const char* kAltKeysFileName = "ALTKEYS.DT4";   // the Alt-key macros, in the current folder
constexpr const char* kDataFileNames[] = {"FAMLFILE.DT4", "MARRFILE.DT4", "ALPHFILE.DT4", "MESSFILE.DT4",
                                          "LOCATEFL.DT4"};

enum class OutputWay {
  Replace,  // a file written whole (OutputFile): a new file or a complete one renamed over the old
  Append,   // a file appended to (the report file): a regular file, or a new one
  Device,   // a printer port: a device or FIFO written in place, a file appended to
  DataSet,  // a file of a new data set (the import): as Replace, but the data file names are its own
};

// "" when the output may write path; otherwise why not, in words that go
// after "PATH cannot be used: " ("it is the data file FAMLFILE.DT4 of a
// data set", "it is a character device", "the folder OUT does not exist").
std::string OutputRefusal(const std::string& path, OutputWay way);

// True when path (symbolic links followed) is the null device, which takes
// anything in place: an output of several files sends them all there.
bool IsNullDevicePath(const std::string& path);

// True for a file name (the last component only) that is a protected name
// in any letter case.
bool IsProtectedName(std::string_view base);

// A file written whole under the output rule. Open checks the rule and
// makes the temporary file; Write keeps the first error (errno) and takes
// nothing after it; Commit renames the file into place. A file not
// committed is removed when the record goes out of scope. The null device
// is written in place.
struct OutputFile {
  std::string path;  // the name as given, for messages
  int error = 0;     // errno of the first failed write
  long long written = 0;

  OutputFile() = default;
  ~OutputFile();
  OutputFile(const OutputFile&) = delete;
  OutputFile& operator=(const OutputFile&) = delete;

  // False with "PATH cannot be used: WHY" or "cannot create PATH: WHY".
  bool Open(const std::string& name, std::string* err, OutputWay way = OutputWay::Replace);
  // Writes to a descriptor already open (standard output, a temporary
  // file of the caller's), in place; Commit leaves it open.
  void OpenInPlace(int fd, const std::string& name);
  bool Write(const void* data, size_t n);
  bool Write(std::string_view bytes) { return Write(bytes.data(), bytes.size()); }
  // Moves the file, not yet committed, to another final name in the same
  // folder (checked by the rule): the first page of a stream turning out
  // to be one of several. False with the message in *err.
  bool Rename(const std::string& name, std::string* err);
  // Flushes, syncs and renames over the final name. False with
  // "cannot write PATH: WHY" (the old file stands).
  bool Commit(std::string* err);
  // The message for the first write error, "cannot write PATH: WHY".
  std::string WriteError() const;

 private:
  TempFile temp_;
  std::string final_;  // the host path the file is renamed to (symbolic links followed)
  int direct_ = -1;    // the null device or a descriptor written in place
  bool owned_ = false; // direct_ is closed by Commit
  OutputWay way_ = OutputWay::Replace;
};

// An output file as a std::ostream's buffer (a log written as it goes).
struct OutputFileBuf : std::streambuf {
  explicit OutputFileBuf(OutputFile& f) : file(f) { setp(buf, buf + sizeof buf); }
  ~OutputFileBuf() override { sync(); }
  OutputFile& file;
  char buf[64 * 1024];

 protected:
  int overflow(int c) override;
  int sync() override;
};

// Writes a whole file under the rule. False with the message in *err.
bool WriteOutputFile(const std::string& name, std::string_view bytes, std::string* err,
                     OutputWay way = OutputWay::Replace);

// The end of a command's main: flushes standard output and standard error;
// when either could not be written (a full device, a closed pipe) says so
// on standard error ("vovoz4-dt4: standard output: No space left on
// device") and returns 1 in place of a status of 0. Every command ends
// through it, so no command reports success with its output lost.
int EndCommand(const char* name, int status);
