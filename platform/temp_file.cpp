/*
 * Creates uniquely named files and folders and ties their removal to the lifetime of their
 * records. A non-empty path is what makes a destructor delete, so a successful MoveTo clears it.
 * To replace a file, call CreateBeside, write through fd, then MoveTo; the temporary lies in the
 * target's folder so that the rename need not cross file systems.
 */
#include "platform/temp_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <vector>

std::string TempFolder() {
  const char* tmp = std::getenv("TMPDIR");
  std::string dir = tmp && *tmp ? tmp : "/tmp";
  while (dir.size() > 1 && dir.back() == '/') dir.pop_back();
  return dir;
}

std::string FolderOfPath(const std::string& path) {
  size_t slash = path.find_last_of('/');
  if (slash == std::string::npos) return ".";
  // A slash at position 0 is kept: "/a" gives "/", while "/a/b" gives "/a".
  return slash == 0 ? "/" : path.substr(0, slash);
}

std::string BaseOfPath(const std::string& path) {
  size_t slash = path.find_last_of('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

TempFile::~TempFile() {
  Close();
  if (!path.empty()) ::unlink(path.c_str());
}

bool TempFile::Create(const std::string& dir, const std::string& stem, const std::string& suffix, int* err) {
  Close();
  if (!path.empty()) ::unlink(path.c_str());
  std::string name = (dir.empty() ? TempFolder() : dir) + "/" + stem + "XXXXXX" + suffix;
  // Fills in the six X's within name itself; the suffix length tells it where they end.
  fd = mkostemps(name.data(), static_cast<int>(suffix.size()), O_CLOEXEC);
  if (fd < 0) {
    path.clear();
    if (err) *err = errno;
    return false;
  }
  path = name;
  return true;
}

bool TempFile::CreateBeside(const std::string& target, int* err) {
  return Create(FolderOfPath(target), "." + BaseOfPath(target) + ".", "", err);
}

int TempFile::Release() {
  const int f = fd;
  fd = -1;
  return f;
}

void TempFile::Close() {
  if (fd >= 0) ::close(fd);
  fd = -1;
}

bool TempFile::MoveTo(const std::string& name, int* err) {
  auto fail = [&](int e) {
    if (err) *err = e;
    return false;
  };
  if (fd >= 0) {
    const bool synced = ::fsync(fd) == 0 || errno == EINVAL;  // EINVAL: a file system without sync
    // Saved before close, which may overwrite the errno left by fsync.
    const int e = errno;
    const bool closed = ::close(fd) == 0;
    fd = -1;
    if (!synced) return fail(e);
    if (!closed) return fail(errno);
  }
  // The permissions of the file replaced, else those of any new file
  // (mkstemp made it for the owner only).
  struct stat st;
  mode_t mode;
  if (::stat(name.c_str(), &st) == 0) {
    mode = st.st_mode & 07777;
  } else {
    // The mask can only be read by setting it, so it is put back at once; 022 gives mode 0644.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    mode = 0666 & ~mask;
  }
  if (::chmod(path.c_str(), mode) != 0 || std::rename(path.c_str(), name.c_str()) != 0) return fail(errno);
  path.clear();
  // The rename itself made durable.
  const std::string dir = FolderOfPath(name);
  // Failure here is not reported, since the file already has its new name.
  int dfd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dfd >= 0) {
    ::fsync(dfd);
    ::close(dfd);
  }
  return true;
}

TempDir::~TempDir() {
  if (path.empty()) return;
  std::error_code ec;
  // The error_code form keeps a failed removal from throwing out of the destructor.
  std::filesystem::remove_all(path, ec);
}

bool TempDir::Create(const std::string& dir, const std::string& stem, int* err) {
  std::string name = (dir.empty() ? TempFolder() : dir) + "/" + stem + "XXXXXX";
  std::vector<char> buf(name.begin(), name.end());
  buf.push_back('\0');
  if (!mkdtemp(buf.data())) {
    if (err) *err = errno;
    return false;
  }
  path = buf.data();
  return true;
}
