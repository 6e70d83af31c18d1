// A file the vector and web forms write: opened for writing, closed with
// the reason of the first failing write or of the close.
#pragma once

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

struct OutFile {
  FILE* f = nullptr;
  std::string path;
  bool Open(const std::string& p, std::string* err) {
    path = p;
    f = std::fopen(p.c_str(), "wb");
    if (!f) *err = "cannot write " + p + ": " + std::strerror(errno);
    return f != nullptr;
  }
  bool Close(std::string* err) {
    const bool bad = std::ferror(f) != 0;
    const int saved = errno;
    const bool closed = std::fclose(f) == 0;
    f = nullptr;
    if (bad || !closed) {
      *err = "cannot write " + path + ": " + std::strerror(bad ? saved : errno);
      return false;
    }
    return true;
  }
  ~OutFile() {
    if (f) std::fclose(f);
  }
};
