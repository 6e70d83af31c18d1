#include "platform/program_folder.h"

#include <unistd.h>

#include <vector>

#include "platform/temp_file.h"

std::string ProgramFolder() {
  std::vector<char> buf(4096);
  const ssize_t n = ::readlink("/proc/self/exe", buf.data(), buf.size() - 1);
  if (n <= 0) return "";
  return FolderOfPath(std::string(buf.data(), static_cast<size_t>(n)));  // the link is an absolute path
}
