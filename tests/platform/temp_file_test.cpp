/*
 * Checks that a temporary file is removed when its object goes out of scope unless it was moved to
 * a final name first, and that a failed creation leaves nothing behind. A second test changes
 * TMPDIR to check the folder choice, then puts the old value back.
 */
#include "platform/temp_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include "tools/test_fixture.h"

namespace fs = std::filesystem;

TEST(TempFile, RemovedAtTheEndUnlessMoved) {
  FixtureDir dir;
  std::string made;
  {
    TempFile t;
    int e = 0;
    ASSERT_TRUE(t.Create(dir.path, "stem-", ".pdf", &e)) << e;
    made = t.path;
    EXPECT_EQ(made.rfind(dir.path + "/stem-", 0), 0u);
    EXPECT_EQ(made.substr(made.size() - 4), ".pdf");
    ASSERT_EQ(::write(t.fd, "abc", 3), 3);
    EXPECT_TRUE(fs::exists(made));
  }
  EXPECT_FALSE(fs::exists(made));

  {
    TempFile t;
    int e = 0;
    ASSERT_TRUE(t.Create(dir.path, "page-", ".png", &e));
    ::close(t.Release());
    ASSERT_TRUE(t.MoveTo(dir.File("page.png"), &e)) << e;
  }
  struct stat st;
  ASSERT_EQ(stat(dir.File("page.png").c_str(), &st), 0);
  // umask can only be read by setting it, so it is 0 for a moment and restored at once.
  const mode_t mask = umask(0);
  umask(mask);
  EXPECT_EQ(st.st_mode & 0777, 0666 & ~mask);  // as any new file, not the owner's only
  EXPECT_EQ(std::distance(fs::directory_iterator(dir.path), fs::directory_iterator()), 1);

  // A folder that is not there: errno, and nothing to remove.
  TempFile t;
  int e = 0;
  EXPECT_FALSE(t.Create(dir.File("missing"), "x-", "", &e));
  EXPECT_EQ(e, ENOENT);
  EXPECT_EQ(t.path, "");
  EXPECT_EQ(t.fd, -1);
}

TEST(TempFile, FolderFromTmpdir) {
  const char* old = std::getenv("TMPDIR");
  // A copy, because setenv may invalidate the string getenv points to.
  const std::string saved = old ? old : "";
  setenv("TMPDIR", "/scratch/space//", 1);
  EXPECT_EQ(TempFolder(), "/scratch/space");
  setenv("TMPDIR", "", 1);
  EXPECT_EQ(TempFolder(), "/tmp");
  if (old) setenv("TMPDIR", saved.c_str(), 1);
  else unsetenv("TMPDIR");
}
