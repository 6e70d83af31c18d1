/*
 * Creates uniquely named files and unlinks them again. A nonempty path means the object still owns
 * a file on disk: Create sets it, MoveTo clears it, and the destructor unlinks what it names. The
 * descriptor is tracked apart from that.
 */
#include "platform/temp_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>

std::string TempFolder() {
  const char* tmp = std::getenv("TMPDIR");
  std::string dir = tmp && *tmp ? tmp : "/tmp";
  while (dir.size() > 1 && dir.back() == '/') dir.pop_back();
  return dir;
}

TempFile::~TempFile() {
  Close();
  if (!path.empty()) ::unlink(path.c_str());
}

bool TempFile::Create(const std::string& dir, const std::string& stem, const std::string& suffix, int* err) {
  Close();
  if (!path.empty()) ::unlink(path.c_str());
  std::string name = (dir.empty() ? TempFolder() : dir) + "/" + stem + "XXXXXX" + suffix;
  // The suffix length tells mkostemps where the XXXXXX ends; the chosen letters are written into
  // name itself.
  fd = mkostemps(name.data(), static_cast<int>(suffix.size()), O_CLOEXEC);
  if (fd < 0) {
    path.clear();
    if (err) *err = errno;
    return false;
  }
  path = name;
  return true;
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
  // The permissions of any new file (mkstemp made it for the owner only).
  const mode_t mask = ::umask(0);
  ::umask(mask);
  // With umask 022 the mode becomes 0644, set before the rename so the lasting name starts out
  // with it.
  if (::chmod(path.c_str(), 0666 & ~mask) != 0 || std::rename(path.c_str(), name.c_str()) != 0) {
    if (err) *err = errno;
    return false;
  }
  path.clear();
  return true;
}
