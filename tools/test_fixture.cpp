// Temporary folders and written data sets for tests.
#include "tools/test_fixture.h"

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <utility>
#include <vector>

#include "import/dt4_writer.h"
#include "platform/temp_file.h"

std::string MakeTempDir() {
  TempDir dir;
  if (!dir.Create("", "vovoz4-test-", nullptr))
    throw std::runtime_error("cannot create a temporary folder under " + TempFolder());
  // The path is taken out before dir's destructor runs, so the folder outlives this function.
  return std::exchange(dir.path, "");  // the caller removes it
}

std::string WriteFixture(const std::string& familyText) {
  Dt4Data data;
  std::string err;
  // Parsing comes before the folder is made, so a wrong text leaves nothing on disk.
  if (!ParseFamilyText(familyText, &data, &err)) throw std::runtime_error("family text: " + err);
  std::string dir = MakeTempDir();
  if (!WriteDt4Set(data, dir, &err)) {
    // The error_code form keeps a failed removal from throwing in place of the writer's message.
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
    throw std::runtime_error("writing the data set: " + err);
  }
  return dir;
}

FixtureDir::FixtureDir() : path(MakeTempDir()) {}
// When WriteFixture throws, this object's destructor does not run, which is why WriteFixture
// removes its own folder.
FixtureDir::FixtureDir(const std::string& familyText) : path(WriteFixture(familyText)) {}
FixtureDir::~FixtureDir() {
  std::error_code ec;
  std::filesystem::remove_all(path, ec);
}

ScopedChdir::ScopedChdir(const std::string& dir) {
  std::error_code ec;
  previous = std::filesystem::current_path(ec).string();
  std::filesystem::current_path(dir, ec);
  // Throwing here means the destructor does not run either.
  if (ec) throw std::runtime_error("cannot change to " + dir + ": " + ec.message());
}
// Declared after a FixtureDir, this is destroyed first, so the folder is left before it is
// removed.
ScopedChdir::~ScopedChdir() {
  std::error_code ec;
  std::filesystem::current_path(previous, ec);
}

std::string ReadFileBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void WriteFileBytes(const std::string& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << bytes;
}
