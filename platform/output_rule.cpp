// The output rule. Names are compared ignoring ASCII letter case because
// the program's name mapping finds an entry whatever its case: a new
// "famlfile.dt4" beside a missing FAMLFILE.DT4 would be read as the person
// file on the next start. Symbolic links are followed by hand, so that a
// dangling one is judged by the name it points to.
#include "platform/output_rule.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <vector>

#include "platform/dos_file.h"
#include "platform/text.h"

namespace {

// Both pointers refer to constants or string literals, so a record can be copied freely and owns
// nothing.
struct Protected {
  const char* name;
  const char* what;
};

std::vector<Protected> ProtectedFiles() {
  std::vector<Protected> list;
  for (const char* n : kDataFileNames) list.push_back({n, "the data file"});
  list.push_back({kOptionsFileName, "the options file"});
  list.push_back({kAltKeysFileName, "the macro file"});
  return list;
}

// Expects the last path component, not a whole path, and matches it entire. The list is built on
// the first call and kept for the run, so the returned pointer stays valid.
const Protected* ProtectedByName(std::string_view base) {
  static const std::vector<Protected> kList = ProtectedFiles();
  for (const Protected& p : kList)
    if (SameIgnoringAsciiCase(std::string(base), p.name)) return &p;
  return nullptr;
}

std::string Described(const Protected& p) {
  // The wording doubles as the tag for data files, so this text must stay the same as the one in
  // ProtectedFiles.
  const bool data = std::strcmp(p.what, "the data file") == 0;
  return std::string("it is ") + p.what + " " + p.name + (data ? " of a data set" : "");
}

// The path a host path finally names once every symbolic link in its last
// component is followed, whether or not the last target exists; every name
// met on the way in *names.
std::string FollowLinks(std::string path, std::vector<std::string>* names) {
  // The hop limit ends a cycle of links. The path returned is then still a link, and the stat in
  // OutputRefusal fails on it with ELOOP, which refuses the output.
  for (int hop = 0; hop < 40; ++hop) {
    // Noted before the link test, so that the link's own name is judged as well as its target's:
    // for report.txt -> FAMLFILE.DT4 both names are collected.
    names->push_back(BaseOfPath(path));
    struct stat st;
    if (lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return path;
    // A link's size is normally the length of its target, but some file systems, such as /proc,
    // report 0; 255 is used then.
    std::vector<char> buf(static_cast<size_t>(st.st_size > 0 ? st.st_size : 255) + 1);
    ssize_t n = readlink(path.c_str(), buf.data(), buf.size());
    if (n < 0) return path;
    std::string target(buf.data(), static_cast<size_t>(n));
    // A relative target counts from the folder that holds the link, not from the current one:
    // out/log -> ../b becomes out/../b.
    path = !target.empty() && target[0] == '/' ? target : FolderOfPath(path) + "/" + target;
  }
  return path;
}

// The protected file in folder that is the same file as st, or null.
const Protected* ProtectedSameFile(const std::string& folder, const struct stat& st) {
  // A folder that cannot be read gives null like one without a match; OutputRefusal still refuses
  // the file for its link count.
  DIR* dp = opendir(folder.c_str());
  if (!dp) return nullptr;
  const Protected* found = nullptr;
  while (dirent* e = readdir(dp)) {
    const Protected* p = ProtectedByName(e->d_name);
    struct stat other;
    // Device and inode together identify a file; an inode number alone can recur on another file
    // system.
    if (p && stat((folder + "/" + e->d_name).c_str(), &other) == 0 && other.st_dev == st.st_dev &&
        other.st_ino == st.st_ino) {
      found = p;
      break;
    }
  }
  closedir(dp);
  return found;
}

bool IsNullDevice(const struct stat& st) {
  // Linux gives the null device the character device number 1:3, so it is known under whatever
  // name it has.
  return S_ISCHR(st.st_mode) && major(st.st_rdev) == 1 && minor(st.st_rdev) == 3;
}

std::string KindOf(const struct stat& st) {
  if (S_ISDIR(st.st_mode)) return "a folder";
  if (S_ISCHR(st.st_mode)) return "a character device";
  if (S_ISBLK(st.st_mode)) return "a block device";
  if (S_ISFIFO(st.st_mode)) return "a named pipe (FIFO)";
  if (S_ISSOCK(st.st_mode)) return "a socket";
  return "not a regular file";
}

}  // namespace

bool IsNullDevicePath(const std::string& path) {
  struct stat st;
  return stat(path.c_str(), &st) == 0 && IsNullDevice(st);
}

bool IsProtectedName(std::string_view base) { return ProtectedByName(base) != nullptr; }

std::string OutputRefusal(const std::string& path, OutputWay way) {
  if (path.empty()) return "no file name was given";
  std::vector<std::string> names;
  const std::string host = FollowLinks(path, &names);
  // A new data set has to create files with these very names, so only that way skips the name
  // check.
  if (way != OutputWay::DataSet)
    for (const std::string& n : names)
      if (const Protected* p = ProtectedByName(n)) return Described(*p);
  const std::string folder = FolderOfPath(host);
  struct stat st;
  if (stat(host.c_str(), &st) == 0) {
    if (IsNullDevice(st)) return "";
    if (!S_ISREG(st.st_mode)) {
      if (way == OutputWay::Device && (S_ISCHR(st.st_mode) || S_ISBLK(st.st_mode) || S_ISFIFO(st.st_mode)))
        return access(host.c_str(), W_OK) == 0 ? ""
                                                : "it cannot be written (" + std::string(std::strerror(errno)) + ")";
      return "it is " + KindOf(st) + ", not a file";
    }
    // A hard link leaves no trace of its other names, so the link count is the only sign; the two
    // folder searches just make the message more exact.
    if (st.st_nlink > 1 && way != OutputWay::DataSet) {
      const Protected* p = ProtectedSameFile(folder, st);
      if (!p) p = ProtectedSameFile(".", st);
      if (p) return Described(*p) + " (another name of it)";
      return "it has " + std::to_string(st.st_nlink) +
             " names (hard links), and may be a data file under another name";
    }
    // Read-only is the file's mode, also for the superuser, whom access()
    // lets write anything.
    if ((st.st_mode & 0222) == 0 || access(host.c_str(), W_OK) != 0) return "it is read-only";
    // These ways write into the existing file and need no rights on its folder. A replacement goes
    // on to the folder checks, since it creates a temporary file there and renames it.
    if (way == OutputWay::Append || way == OutputWay::Device) return "";
  } else if (errno != ENOENT) {
    return std::strerror(errno);
  }
  struct stat dir;
  if (stat(folder.c_str(), &dir) != 0 || !S_ISDIR(dir.st_mode))
    return "the folder " + folder + " does not exist";
  // Creating an entry in a folder takes both write and search permission.
  if (access(folder.c_str(), W_OK | X_OK) != 0)
    return "the folder " + folder + " cannot be written (" + std::strerror(errno) + ")";
  return "";
}

bool OutputFile::Open(const std::string& name, std::string* err, OutputWay way) {
  path = name;
  error = 0;
  written = 0;
  way_ = way;
  const std::string why = OutputRefusal(name, way);
  if (!why.empty()) {
    if (err) *err = name + " cannot be used: " + why;
    return false;
  }
  std::vector<std::string> names;
  // Renaming onto the resolved path replaces the file a link points to and leaves the link itself
  // in place.
  final_ = FollowLinks(name, &names);
  struct stat st;
  if (stat(final_.c_str(), &st) == 0 && IsNullDevice(st)) {
    direct_ = ::open(final_.c_str(), O_WRONLY | O_CLOEXEC);
    owned_ = true;
    if (direct_ >= 0) return true;
  } else {
    int e = 0;
    if (temp_.CreateBeside(final_, &e)) return true;
    // The message below reads errno, which the failed open of the null device has already set on
    // the other branch.
    errno = e;
  }
  if (err) *err = "cannot create " + name + ": " + std::strerror(errno);
  return false;
}

OutputFile::~OutputFile() {
  if (owned_ && direct_ >= 0) ::close(direct_);
}

void OutputFile::OpenInPlace(int fd, const std::string& name) {
  path = name;
  error = 0;
  written = 0;
  direct_ = fd;
  owned_ = false;
}

bool OutputFile::Write(const void* data, size_t n) {
  // The first error sticks, so a later write that would succeed cannot hide a gap in the file.
  if (error) return false;
  const int fd = direct_ >= 0 ? direct_ : temp_.fd;
  if (fd < 0) {
    error = EBADF;
    return false;
  }
  int e = 0;
  if (!WriteAll(fd, std::string_view(static_cast<const char*>(data), n), &e)) {
    error = e;
    return false;
  }
  written += static_cast<long long>(n);
  return true;
}

bool OutputFile::Rename(const std::string& name, std::string* err) {
  // Judged before anything changes: after a refusal the earlier path and final name still hold.
  const std::string why = OutputRefusal(name, way_);
  if (!why.empty()) {
    if (err) *err = name + " cannot be used: " + why;
    return false;
  }
  std::vector<std::string> names;
  path = name;
  final_ = FollowLinks(name, &names);
  return true;
}

bool OutputFile::Commit(std::string* err) {
  if (direct_ >= 0) {
    const bool closed = !owned_ || ::close(direct_) == 0;
    // Cleared so that the destructor does not close the descriptor a second time.
    direct_ = -1;
    if (!error && !closed) error = errno;
  } else if (!error) {
    // The final name is judged again: something may have taken its place
    // while the file was written.
    const std::string why = OutputRefusal(path, way_);
    if (!why.empty()) {
      if (err) *err = path + " cannot be used: " + why;
      return false;
    }
    int e = 0;
    if (!temp_.MoveTo(final_, &e)) error = e;
  }
  // Reached by in-place output too, so an earlier failed write is reported here even though
  // nothing is renamed.
  if (error) {
    if (err) *err = WriteError();
    return false;
  }
  return true;
}

std::string OutputFile::WriteError() const {
  return "cannot write " + path + ": " + std::strerror(error ? error : EIO);
}

int OutputFileBuf::overflow(int c) {
  // Emptying the buffer first makes room for c, which did not fit.
  if (sync() != 0) return traits_type::eof();
  if (c != traits_type::eof()) {
    *pptr() = static_cast<char>(c);
    pbump(1);
  }
  return traits_type::not_eof(c);
}

int OutputFileBuf::sync() {
  const bool ok = file.Write(pbase(), static_cast<size_t>(pptr() - pbase()));
  // The buffer is emptied even after a failure; the lost bytes are not forgotten, because file
  // keeps the error and its Commit fails. Bytes still in buf are unknown to file, so a sync has to
  // come before Commit.
  setp(buf, buf + sizeof buf);
  return ok ? 0 : -1;
}

bool WriteOutputFile(const std::string& name, std::string_view bytes, std::string* err, OutputWay way) {
  OutputFile f;
  if (!f.Open(name, err, way)) return false;
  if (!f.Write(bytes)) {
    *err = f.WriteError();
    return false;
  }
  return f.Commit(err);
}

int EndCommand(const char* name, int status) {
  // The flush finds a failure in the last bytes, ferror one from an earlier write whose bytes are
  // already gone. In the latter case errno may be 0, and EIO stands in for it.
  const bool outFailed = std::fflush(stdout) != 0 || std::ferror(stdout);
  const int e = errno;
  if (outFailed) {
    std::fprintf(stderr, "%s: standard output: %s\n", name, std::strerror(e ? e : EIO));
    // A command's own failure status is kept: 2 stays 2, only 0 becomes 1.
    if (status == 0) status = 1;
  }
  // With standard error itself failing there is nowhere left to print, so the status alone tells.
  if (std::fflush(stderr) != 0 || std::ferror(stderr)) {
    if (status == 0) status = 1;
  }
  return status;
}
