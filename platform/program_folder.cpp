/*
 * Takes the target of the /proc/self/exe link up to its last slash; readlink adds no terminating
 * zero, hence the explicit length.
 */
#include "platform/program_folder.h"

#include <unistd.h>

#include <vector>

std::string ProgramFolder() {
  std::vector<char> buf(4096);
  const ssize_t n = ::readlink("/proc/self/exe", buf.data(), buf.size() - 1);
  if (n <= 0) return "";
  std::string exe(buf.data(), static_cast<size_t>(n));
  const size_t slash = exe.rfind('/');
  return slash == std::string::npos ? "" : exe.substr(0, slash);
}
