// DOS names on this system, random-access record files and FileExists.
//
// A DOS name is split into an optional drive letter, a rooted or relative
// folder part and components separated by "\" or "/". Every component is
// looked up case-insensitively among the entries that exist, so a data
// path typed as "C:\KL\" finds the folder /kl and FAMLFILE.DT4 in it finds
// famlfile.dt4. Components that match nothing are kept as written (that is
// the name a new file gets).
#include "platform/dos_file.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "platform/cp437.h"
#include "platform/text.h"
#include "platform/temp_file.h"
#include "platform/write_faults.h"

namespace {

bool IsSeparator(char c) { return c == '\\' || c == '/'; }

char UpperAscii(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

// A component as a host file name: code page 437 letters above 127 become
// their UTF-8 form, ASCII stays as it is.
std::string HostComponent(const std::string& comp) {
  std::string out;
  for (char c : comp) {
    auto b = static_cast<unsigned char>(c);
    if (b < 128)
      out += c;
    else
      out += Cp437ToUtf8(std::string(1, c));
  }
  return out;
}

struct DosName {
  std::string base;               // "/" or "" (current folder) or the drive's folder
  std::vector<std::string> parts; // components (host form), empty ones dropped
};

DosName SplitDosName(const std::string& raw) {
  std::string name = TrimRight(raw);
  DosName d;
  size_t pos = 0;
  bool hasDrive = name.size() >= 2 && name[1] == ':' &&
                  ((name[0] >= 'A' && name[0] <= 'Z') || (name[0] >= 'a' && name[0] <= 'z'));
  bool rooted;
  if (hasDrive) {
    pos = 2;
    rooted = pos < name.size() && IsSeparator(name[pos]);
    std::string var = std::string("VOVOZ4_DRIVE_") + UpperAscii(name[0]);
    const char* folder = std::getenv(var.c_str());
    if (folder && *folder)
      d.base = folder;  // the drive's folder, whether the rest is rooted or not
    else
      d.base = rooted ? "/" : "";
  } else {
    rooted = !name.empty() && IsSeparator(name[0]);
    d.base = rooted ? "/" : "";
  }
  std::string comp;
  for (size_t i = pos; i <= name.size(); ++i) {
    if (i == name.size() || IsSeparator(name[i])) {
      if (!comp.empty()) d.parts.push_back(HostComponent(comp));
      comp.clear();
    } else {
      comp += name[i];
    }
  }
  return d;
}

std::string Join(const std::string& dir, const std::string& comp) {
  if (dir.empty()) return comp;
  if (dir.back() == '/') return dir + comp;
  return dir + "/" + comp;
}

// The entry of folder `dir` ("" = current folder) that matches `comp`:
// the exact name when present, else the first case-insensitive match in
// name order, else `comp` itself.
std::string MatchEntry(const std::string& dir, const std::string& comp) {
  if (comp == "." || comp == "..") return comp;
  std::string exact = Join(dir, comp);
  struct stat st;
  if (lstat(exact.c_str(), &st) == 0) return comp;
  DIR* dp = opendir(dir.empty() ? "." : dir.c_str());
  if (!dp) return comp;
  std::string best;
  while (dirent* e = readdir(dp)) {
    std::string n = e->d_name;
    if (SameIgnoringAsciiCase(n, comp) && (best.empty() || n < best)) best = n;
  }
  closedir(dp);
  return best.empty() ? comp : best;
}

std::string HostFolderAndParts(const DosName& d, size_t count) {
  // When the path exists as written, every component matches itself (the
  // exact name wins), so one look-up settles it.
  std::string exact = d.base;
  for (size_t i = 0; i < count; ++i) exact = Join(exact, d.parts[i]);
  struct stat st;
  if (count > 0 && lstat(exact.c_str(), &st) == 0) return exact;
  std::string path = d.base;
  for (size_t i = 0; i < count; ++i) path = Join(path, MatchEntry(path, d.parts[i]));
  return path;
}

bool HasWildcards(const std::string& s) { return s.find_first_of("*?") != std::string::npos; }

// DOS-style wildcard match, ignoring ASCII letter case: "?" is any one
// character, "*" any run; "*.*" matches every name, with or without a dot.
bool WildMatch(const char* pat, const char* name) {
  if (std::strcmp(pat, "*.*") == 0) return true;
  const char* starPat = nullptr;
  const char* starName = nullptr;
  while (*name) {
    if (*pat == '*') {
      starPat = pat++;
      starName = name;
    } else if (*pat == '?' || (*pat && UpperAscii(*pat) == UpperAscii(*name))) {
      ++pat;
      ++name;
    } else if (starPat) {
      pat = starPat + 1;
      name = ++starName;
    } else {
      return false;
    }
  }
  while (*pat == '*') ++pat;
  return *pat == '\0';
}

[[noreturn]] void ThrowOs(int err, const char* doing, const std::string& dosName) {
  throw OsError(OsErrorText(err) + " " + doing + " " + dosName);
}


}  // namespace

bool WriteAll(int fd, std::string_view bytes, int* err) {
  const char* p = bytes.data();
  size_t n = bytes.size();
  while (n > 0) {
    ssize_t w = WriteSome(fd, p, n);
    if (w < 0) {
      if (errno == EINTR) continue;
      *err = errno;
      return false;
    }
    if (w == 0) {
      *err = ENOSPC;
      return false;
    }
    p += w;
    n -= static_cast<size_t>(w);
  }
  return true;
}

std::string OsErrorText(int err) {
  switch (err) {
    case ENOSPC:
      return "Disk full";
    case EROFS:
      return "Disk write-protected";
    case ENOENT:
      return "Path not found";
    default:
      return std::strerror(err);
  }
}

std::string HostPath(const std::string& dosName) {
  DosName d = SplitDosName(dosName);
  std::string path = HostFolderAndParts(d, d.parts.size());
  return path.empty() ? "." : path;
}

int FileExists(const std::string& dosName) {
  DosName d = SplitDosName(dosName);
  if (d.parts.empty()) return 2;  // a bare drive or folder separator names no entry
  std::string folder = HostFolderAndParts(d, d.parts.size() - 1);
  const std::string& last = d.parts.back();
  std::string dirPath = folder.empty() ? "." : folder;
  struct stat st;
  if (stat(dirPath.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) return 3;  // path not found
  if (!HasWildcards(last)) {
    std::string path = Join(folder, MatchEntry(folder, last));
    return lstat(path.c_str(), &st) == 0 ? 0 : 2;  // file not found
  }
  DIR* dp = opendir(dirPath.c_str());
  if (!dp) return 3;
  int result = 18;  // no more files
  while (dirent* e = readdir(dp)) {
    if (std::strcmp(e->d_name, ".") == 0 || std::strcmp(e->d_name, "..") == 0) continue;
    if (WildMatch(last.c_str(), e->d_name)) {
      result = 0;
      break;
    }
  }
  closedir(dp);
  return result;
}

bool IsNulDevice(const std::string& dosName) {
  std::string name = TrimRight(dosName);
  if (!name.empty() && name.back() == ':') name.pop_back();  // "NUL:"
  size_t cut = name.find_last_of("\\/:");
  std::string last = cut == std::string::npos ? name : name.substr(cut + 1);
  // DOS sends a device name with any extension to the device.
  size_t dot = last.find('.');
  if (dot != std::string::npos) last.resize(dot);
  return SameIgnoringAsciiCase(TrimRight(last), "NUL");
}

bool DeleteDosFile(const std::string& dosName) { return ::unlink(HostPath(dosName).c_str()) == 0; }

void ReplaceFileContents(const std::string& dosName, const std::string& bytes) {
  // The program's own settings files: written beside and renamed into place
  // like every output, but never refused by the output rule, whose names
  // they are.
  const std::string target = HostPath(dosName);
  TempFile tmp;
  int err = 0;
  if (!tmp.CreateBeside(target, &err) || !WriteAll(tmp.fd, bytes, &err) || !tmp.MoveTo(target, &err))
    ThrowOs(err, "writing", dosName);
}

void OpenRecordFile(RecordFile& f, const std::string& dosName, int recLen, OpenMode mode) {
  CloseRecordFile(f);
  std::string path = HostPath(dosName);
  int fd;
  // Without blocking: a named pipe in a file's place must not hold the
  // program (it is refused below, like a folder).
  if (mode == OpenMode::ReadOnlyOrCreate) {
    fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0 && errno == ENOENT) {
      // A missing data file is created empty, then read like any other.
      int c = ::open(path.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0666);
      if (c < 0) ThrowOs(errno, "creating", dosName);
      ::close(c);
      fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    }
  } else {
    fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NONBLOCK, 0666);
  }
  if (fd < 0) ThrowOs(errno, "opening", dosName);
  struct stat st;
  if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    throw OsError("Path/File access error opening " + dosName);
  }
  f.fd = fd;
  f.recLen = recLen < 1 ? 1 : recLen;
  f.writable = mode == OpenMode::ReadWrite;
  f.name = dosName;
}

void CloseRecordFile(RecordFile& f) {
  if (f.fd >= 0) ::close(f.fd);
  f.fd = -1;
  f.writable = false;
}

bool IsOpen(const RecordFile& f) { return f.fd >= 0; }

long FileLength(const RecordFile& f) {
  struct stat st;
  if (f.fd < 0 || fstat(f.fd, &st) != 0) return 0;
  return static_cast<long>(st.st_size);
}

std::string ReadRecord(const RecordFile& f, int n) { return ReadRecords(f, n, 1); }

void ReadRecordsInto(const RecordFile& f, int first, int count, char* out) {
  const size_t len = static_cast<size_t>(f.recLen);
  const size_t size = len * static_cast<size_t>(std::max(count, 0));
  size_t got = 0;
  if (f.fd >= 0 && first >= 1 && count > 0) {
    ++f.reads;
    const off_t offset = static_cast<off_t>(first - 1) * f.recLen;
    while (got < size) {
      ssize_t r = pread(f.fd, out + got, size - got, offset + static_cast<off_t>(got));
      if (r < 0) {
        if (errno == EINTR) continue;
        ThrowOs(errno, "reading", f.name);
      }
      if (r == 0) break;
      got += static_cast<size_t>(r);
    }
  }
  // Records the file does not hold completely read as blanks.
  std::fill(out + got / len * len, out + size, ' ');
}

std::string ReadRecords(const RecordFile& f, int first, int count) {
  std::string out(static_cast<size_t>(f.recLen) * static_cast<size_t>(std::max(count, 0)), ' ');
  ReadRecordsInto(f, first, count, out.data());
  return out;
}

void WriteRecord(RecordFile& f, int n, const std::string& bytes) {
  if (f.fd < 0 || !f.writable) ThrowOs(EBADF, "writing", f.name);
  if (n < 1) throw OsError("Bad record number writing " + f.name);
  std::string rec = bytes;
  rec.resize(static_cast<size_t>(f.recLen), ' ');
  off_t offset = static_cast<off_t>(n - 1) * f.recLen;
  size_t done = 0;
  while (done < rec.size()) {
    ssize_t w = WriteSomeAt(f.fd, rec.data() + done, rec.size() - done, offset + static_cast<off_t>(done));
    if (w < 0) {
      if (errno == EINTR) continue;
      ThrowOs(errno, "writing", f.name);
    }
    if (w == 0) ThrowOs(ENOSPC, "writing", f.name);
    done += static_cast<size_t>(w);
  }
}

int RecordCount(long length, int recLen) {
  if (recLen < 1) recLen = 1;
  double count = std::nearbyint(static_cast<double>(length) / recLen + 1.0);
  if (count > INT_MAX) return INT_MAX;
  if (count < INT_MIN) return INT_MIN;
  return static_cast<int>(count);
}
