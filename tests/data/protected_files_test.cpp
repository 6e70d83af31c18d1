#include "data/protected_files.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "temp_folder_test.h"

namespace fs = std::filesystem;

namespace {

// The current folder holds FOPTIONS.DT4 (ALTKEYS.DT4 is missing) and the
// data folder "data" with the five data files in lower case.
class ProtectedFilesTest : public TempFolderTest {
 protected:
  void SetUp() override {
    TempFolderTest::SetUp();
    fs::create_directory(dir / "data");
    for (const char* n : {"famlfile.dt4", "marrfile.dt4", "alphfile.dt4", "messfile.dt4", "locatefl.dt4"})
      WriteAll(dir / "data" / n, "records");
    WriteAll(dir / "FOPTIONS.DT4", "options");
    fs::create_directory(dir / "sub");
    fs::create_symlink(dir / "data" / "famlfile.dt4", dir / "LINK.TXT");
    fs::create_symlink("data/marrfile.dt4", dir / "RELLINK.TXT");
    fs::create_symlink("ALTKEYS.DT4", dir / "DANGLING.TXT");  // the macro file does not exist yet
    fs::create_symlink(dir / "data", dir / "datalink");
    fs::create_hard_link(dir / "data" / "messfile.dt4", dir / "HARD.TXT");
  }
};

}  // namespace

TEST_F(ProtectedFilesTest, OutputNamesThatReachADataOrSettingsFileAreRefused) {
  struct Case {
    const char* name;
    const char* dataPath;
    const char* reason;  // "" = may be written
  } cases[] = {
      // The five data files, in the letter cases a user may type.
      {"DATA\\FAMLFILE.DT4", "DATA\\", "it is the data file FAMLFILE.DT4 of the data path"},
      {"data/marrfile.dt4", "DATA\\", "it is the data file MARRFILE.DT4 of the data path"},
      {"Data\\AlphFile.Dt4", "DATA\\", "it is the data file ALPHFILE.DT4 of the data path"},
      {"DATA\\MESSFILE.DT4  ", "DATA\\", "it is the data file MESSFILE.DT4 of the data path"},
      {"DATA/LOCATEFL.DT4", "data/", "it is the data file LOCATEFL.DT4 of the data path"},
      // The settings files of the current folder, the missing one too.
      {"FOPTIONS.DT4", "DATA\\", "it is the options file FOPTIONS.DT4"},
      {"foptions.dt4", "DATA\\", "it is the options file FOPTIONS.DT4"},
      {"ALTKEYS.DT4", "DATA\\", "it is the macro file ALTKEYS.DT4"},
      {"AltKeys.dt4", "DATA\\", "it is the macro file ALTKEYS.DT4"},
      // Relative paths and other spellings of the same folder.
      {"SUB\\..\\FOPTIONS.DT4", "DATA\\", "it is the options file FOPTIONS.DT4"},
      {".\\DATA\\..\\DATA\\FAMLFILE.DT4", "DATA\\", "it is the data file FAMLFILE.DT4 of the data path"},
      {"DATALINK\\FAMLFILE.DT4", "DATA\\", "it is the data file FAMLFILE.DT4 of the data path"},
      {"DATA\\FAMLFILE.DT4", "DATALINK\\", "it is the data file FAMLFILE.DT4 of the data path"},
      // Links: symbolic (absolute, relative, dangling) and hard.
      {"LINK.TXT", "DATA\\", "it is the data file FAMLFILE.DT4 of the data path"},
      {"rellink.txt", "DATA\\", "it is the data file MARRFILE.DT4 of the data path"},
      {"DANGLING.TXT", "DATA\\", "it is the macro file ALTKEYS.DT4"},
      {"HARD.TXT", "DATA\\", "it is the data file MESSFILE.DT4 of the data path"},
      // The current folder is the data path when none is set.
      {"famlfile.dt4", "", "it is the data file FAMLFILE.DT4 of the data path"},
      // Names that only look alike may be written.
      {"DATA\\FAMLFILE.TXT", "DATA\\", ""},
      {"FAMLFILE.DT4", "DATA\\", ""},
      {"DATA\\FOPTIONS.DT4", "DATA\\", ""},
      {"SUB\\ALTKEYS.DT4", "DATA\\", ""},
      {"01DEC90.TXT", "DATA\\", ""},
      {"NOWHERE\\FAMLFILE.DT4", "DATA\\", ""},
  };
  for (const Case& c : cases)
    EXPECT_EQ(ProtectedFileReason(c.name, c.dataPath), c.reason) << c.name << " with data path " << c.dataPath;
}
