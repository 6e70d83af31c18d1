/*
 * Checks which folders are accepted as a data set, where a user's own demo folder lies, and how
 * the installed demo is copied there. The folder functions report by value: an empty refusal means
 * the folder is accepted, and an empty demo folder means no place is known. The copying function
 * returns false and fills an error text instead. Files are made in fixture folders, but the demo
 * folder test changes the environment of the whole process and must put it back.
 */
#include "shell/data_folder.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "data/options.h"
#include "tools/test_fixture.h"

namespace fs = std::filesystem;

TEST(DataFolder, AFolderWithoutADataSetIsRefused) {
  FixtureDir data("P 1 M John Adams\n"), empty;
  EXPECT_EQ(DataFolderRefusal(data.path), "");
  EXPECT_EQ(DataFolderRefusal(data.DataPath()), "");
  // Each refusal ends with this sentence, so the words before it tell the causes apart; a path
  // that does not exist reads the same as one naming a file.
  const std::string demo = "The demo data set is in " + InstalledDemoFolder() + "; vovoz4 --demo starts on a copy of it.";
  EXPECT_EQ(DataFolderRefusal(empty.path), empty.path + " holds no data set (no FAMLFILE.DT4). " + demo);
  EXPECT_EQ(DataFolderRefusal(data.File("FAMLFILE.DT4")), data.File("FAMLFILE.DT4") + " is not a folder. " + demo);
  EXPECT_EQ(DataFolderRefusal(empty.File("none")), empty.File("none") + " is not a folder. " + demo);
}

TEST(DataFolder, TheUsersDemoFolder) {
  const char* xdg = getenv("XDG_DATA_HOME");
  const char* home = getenv("HOME");
  // Copied because setenv may invalidate what getenv returned; afterwards the two pointers only
  // tell whether the variable was set.
  const std::string savedXdg = xdg ? xdg : "", savedHome = home ? home : "";
  setenv("HOME", "/home/ann", 1);
  // The slash at the end must not be doubled in the result.
  setenv("XDG_DATA_HOME", "/data/ann/", 1);
  EXPECT_EQ(UserDemoFolder(), "/data/ann/vovoz4/demo");
  setenv("XDG_DATA_HOME", "relative", 1);  // not absolute: ignored, as the XDG rules say
  EXPECT_EQ(UserDemoFolder(), "/home/ann/.local/share/vovoz4/demo");
  unsetenv("XDG_DATA_HOME");
  EXPECT_EQ(UserDemoFolder(), "/home/ann/.local/share/vovoz4/demo");
  unsetenv("HOME");
  EXPECT_EQ(UserDemoFolder(), "");
  // Both variables are unset by now, so one that was missing at the start needs no step.
  if (xdg) setenv("XDG_DATA_HOME", savedXdg.c_str(), 1);
  if (home) setenv("HOME", savedHome.c_str(), 1);
}

// The copy is made once with an options file of its own; what the user
// has there later is kept.
TEST(DataFolder, TheDemoIsCopiedOnce) {
  FixtureDir installed("P 1 M John Adams\nP 2 F Mary Smith\nM 1 = 1 + 2\n"), home;
  const std::string to = home.File("share/vovoz4/demo");
  std::string err;
  ASSERT_TRUE(PrepareDemoFolder(installed.path, to, true, &err)) << err;
  for (const char* f : {"FAMLFILE.DT4", "MARRFILE.DT4", "ALPHFILE.DT4", "MESSFILE.DT4", "LOCATEFL.DT4"})
    EXPECT_EQ(ReadFileBytes(to + "/" + f), ReadFileBytes(installed.File(f))) << f;
  Options o;
  ParseOptionsImage(o, ReadFileBytes(to + "/FOPTIONS.DT4"));
  EXPECT_EQ(DataPathFor(o.pathF), "") << "the data path is the demo folder itself";
  Options colour;
  FirstRunValues(colour, true);
  EXPECT_EQ(ReadFileBytes(to + "/FOPTIONS.DT4"), OptionsFileImage(colour));
  // Five data files and FOPTIONS.DT4 make 6; a leftover would make it 7.
  EXPECT_EQ(std::distance(fs::directory_iterator(to), fs::directory_iterator()), 6) << "no temporary file left";

  // Again: the user's copy and options stay; a missing options file comes back.
  WriteFileBytes(to + "/MESSFILE.DT4", "the user's own");
  // Now false instead of true: the options must still equal the colour image, which shows that an
  // existing file is not rewritten.
  ASSERT_TRUE(PrepareDemoFolder(installed.path, to, false, &err)) << err;
  EXPECT_EQ(ReadFileBytes(to + "/MESSFILE.DT4"), "the user's own");
  EXPECT_EQ(ReadFileBytes(to + "/FOPTIONS.DT4"), OptionsFileImage(colour));
  fs::remove(to + "/FOPTIONS.DT4");
  ASSERT_TRUE(PrepareDemoFolder(installed.path, to, false, &err)) << err;
  Options mono;
  FirstRunValues(mono, false);
  EXPECT_EQ(ReadFileBytes(to + "/FOPTIONS.DT4"), OptionsFileImage(mono));
}

TEST(DataFolder, NoDemoToCopy) {
  FixtureDir nothing, home;
  std::string err;
  EXPECT_FALSE(PrepareDemoFolder(nothing.path, home.File("demo"), true, &err));
  EXPECT_EQ(err, "the demo data set is not installed (no " + nothing.path + "/FAMLFILE.DT4)");
  EXPECT_FALSE(fs::exists(home.File("demo/FOPTIONS.DT4")));
  // A plain file where a parent folder is needed makes creating the folder fail. The source is
  // missing as well, yet the folder error is the one reported.
  WriteFileBytes(home.File("file"), "");
  EXPECT_FALSE(PrepareDemoFolder(nothing.path, home.File("file/demo"), true, &err));
  // rfind from position 0 tests only the beginning, as the system's own error text follows.
  EXPECT_EQ(err.rfind("cannot make the folder " + home.File("file/demo") + ": ", 0), 0u) << err;
  EXPECT_FALSE(PrepareDemoFolder(nothing.path, "", true, &err));
}
