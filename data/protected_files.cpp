// Refusing outputs that would reach a data or settings file.
//
// The check compares folders by device and inode, so that "D/../D", a link
// to the folder or another spelling of its path all count as the same
// folder, and compares the last component ignoring ASCII letter case,
// because the name mapping finds an entry whatever its case: a new file
// "famlfile.dt4" beside a missing FAMLFILE.DT4 would be read as the person
// file on the next start.
#include "data/protected_files.h"

#include "platform/text.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstddef>
#include <vector>

#include "data/options.h"
#include "platform/dos_file.h"

namespace {

struct Protected {
  const char* name;
  bool inDataPath;
  const char* what;
};

const Protected kProtected[] = {
    {"FAMLFILE.DT4", true, "the data file"},  {"MARRFILE.DT4", true, "the data file"},
    {"ALPHFILE.DT4", true, "the data file"},  {"MESSFILE.DT4", true, "the data file"},
    {"LOCATEFL.DT4", true, "the data file"},  {kOptionsFileName, false, "the options file"},
    {kAltKeysFileName, false, "the macro file"},
};

std::string FolderOf(const std::string& path) {
  size_t slash = path.find_last_of('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

std::string BaseOf(const std::string& path) {
  size_t slash = path.find_last_of('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The path a host path finally names once every symbolic link in its last
// component is followed, whether or not the last target exists.
std::string FollowLinks(std::string path) {
  for (int hop = 0; hop < 40; ++hop) {
    struct stat st;
    if (lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return path;
    std::vector<char> buf(static_cast<size_t>(st.st_size > 0 ? st.st_size : 255) + 1);
    ssize_t n = readlink(path.c_str(), buf.data(), buf.size());
    if (n < 0) return path;
    std::string target(buf.data(), static_cast<size_t>(n));
    path = !target.empty() && target[0] == '/' ? target : FolderOf(path) + "/" + target;
  }
  return path;
}

bool SameEntry(const struct stat& a, const struct stat& b) { return a.st_dev == b.st_dev && a.st_ino == b.st_ino; }

}  // namespace

std::string ProtectedFileReason(const std::string& outputName, const std::string& dataPath) {
  const std::string host = FollowLinks(HostPath(outputName));
  const std::string base = BaseOf(host);
  struct stat folder, file;
  const bool folderKnown = stat(FolderOf(host).c_str(), &folder) == 0;
  const bool fileKnown = stat(host.c_str(), &file) == 0;
  for (const Protected& p : kProtected) {
    const std::string protectedHost = HostPath(std::string(p.inDataPath ? dataPath : "") + p.name);
    struct stat pFolder, pFile;
    bool reached = false;
    if (folderKnown && stat(FolderOf(protectedHost).c_str(), &pFolder) == 0 && SameEntry(folder, pFolder) &&
        SameIgnoringAsciiCase(base, p.name))
      reached = true;
    if (!reached && fileKnown && stat(protectedHost.c_str(), &pFile) == 0 && SameEntry(file, pFile)) reached = true;
    if (reached)
      return std::string("it is ") + p.what + " " + p.name + (p.inDataPath ? " of the data path" : "");
  }
  return "";
}
