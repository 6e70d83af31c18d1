#include "tools/site_command.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <filesystem>
#include <cstring>
#include <map>

#include "temp_folder_test.h"
#include "tools/chart_cli.h"
#include "tools/site_page.h"
#include "platform/temp_file.h"
#include "tools/test_fixture.h"

namespace {

std::string Unbase64(const std::string& s) {
  std::string out;
  int bits = 0, value = 0;
  for (char c : s) {
    const char* k = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    const char* at = c ? std::strchr(k, c) : nullptr;
    if (!at) continue;
    value = value << 6 | static_cast<int>(at - k);
    bits += 6;
    if (bits >= 8) {
      bits -= 8;
      out += static_cast<char>((value >> bits) & 0xff);
    }
  }
  return out;
}

std::string Gunzip(const std::string& gz) {
  z_stream z{};
  EXPECT_EQ(inflateInit2(&z, 15 + 16), Z_OK);
  std::string out;
  char buf[65536];
  z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(gz.data()));
  z.avail_in = static_cast<uInt>(gz.size());
  int r;
  do {
    z.next_out = reinterpret_cast<Bytef*>(buf);
    z.avail_out = sizeof buf;
    r = inflate(&z, Z_NO_FLUSH);
    out.append(buf, sizeof buf - z.avail_out);
  } while (r == Z_OK);
  EXPECT_EQ(r, Z_STREAM_END);
  inflateEnd(&z);
  return out;
}

// The files a page carries, by name (found by hand: std::regex recurses once
// per character and overflows the stack on a long element).
std::map<std::string, std::string> Packed(const std::string& html) {
  std::map<std::string, std::string> files;
  const std::string open = "class=\"packed\"", nameAt = "data-name=\"", sizeAt = "data-size=\"";
  for (size_t at = html.find(open); at != std::string::npos; at = html.find(open, at + 1)) {
    const size_t n = html.find(nameAt, at) + nameAt.size(), z = html.find(sizeAt, at) + sizeAt.size();
    const std::string name = html.substr(n, html.find('"', n) - n);
    const size_t body = html.find('>', at) + 1;
    files[name] = Gunzip(Unbase64(html.substr(body, html.find("</script>", body) - body)));
    EXPECT_EQ(std::to_string(files[name].size()), html.substr(z, html.find('"', z) - z)) << name;
  }
  return files;
}

class SiteCommand : public TempFolderTest {
 protected:
  int Run(std::vector<std::string> args) {
    out.clear();
    err.clear();
    return RunSiteCommand(args, &out, &err);
  }
  std::string out, err;
};

TEST(SitePage, GzipAndBase64RoundTrip) {
  for (std::string s : {std::string(), std::string("a"), std::string("ab"), std::string("abc"),
                        std::string(100000, '\xdb') + "tail"}) {
    EXPECT_EQ(Gunzip(Unbase64(Base64(Gzip(s)))), s);
  }
  EXPECT_EQ(Base64("Man"), "TWFu");
  EXPECT_EQ(Base64("Ma"), "TWE=");
  EXPECT_EQ(Base64("M"), "TQ==");
}

TEST_F(SiteCommand, ThePageCarriesTheDataSetAndTheEngine) {
  FixtureDir data(kFourFamilies);
  ASSERT_EQ(Run({data.path, "tree.html"}), 0) << err;
  const std::string html = ReadAll("tree.html");
  const auto files = Packed(html);
  for (const char* name : {"FAMLFILE.DT4", "MARRFILE.DT4", "ALPHFILE.DT4", "MESSFILE.DT4", "LOCATEFL.DT4"})
    EXPECT_EQ(files.at(name), ReadFileBytes(data.File(name))) << name;
  // The module is WebAssembly ("\0asm") and its loader is there.
  EXPECT_EQ(files.at("vovoz4_engine.wasm").substr(0, 4), std::string("\0asm", 4));
  // The search's fold as a table, for the engine: "É" folds to "e".
  EXPECT_NE(files.at("NAMEFOLD.TXT").find("\nC9\te\n"), std::string::npos);
  // No names as written, nothing measured for them.
  EXPECT_EQ(files.count("MEASURED.TXT"), 0u);
  EXPECT_NE(html.find("VovozEngine"), std::string::npos);
  // Nothing may be fetched, and nothing is referred to outside the page.
  EXPECT_NE(html.find("default-src 'none'"), std::string::npos);
  EXPECT_EQ(html.find("src=\"http"), std::string::npos);
  EXPECT_NE(html.find("\"living\":\"show\""), std::string::npos);
  // Only the page is left in the folder (its temporary file was renamed).
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator("."), std::filesystem::directory_iterator()), 1);
}

TEST_F(SiteCommand, HiddenPersonsAreNotInThePage) {
  FixtureDir data(std::string(kFourFamilyPersons) + "P 15 F Secret Daughter | 2001\n" + kGrandparentMarriages +
                  "M 5 = 9 + 10 : 13\nM 6 = 11 + 12 : 14\nM 7 = 13 + 14 | 1999 : 15\nT a note on the daughter\n");
  WriteFileBytes(data.File("GEDNAMES.TXT"), "VOVOZ4 WRITTEN NAMES 1\n1\tАдам\tПервый\t\t\t\t\tAdam First\n"
                                           "15\tТайна\tДочь\t\t\t\t\tSecret Daughter\n");
  WriteFileBytes(data.File("GEDIDS.TXT"), "INDI\tI1\t1\tAdam First\nINDI\tI15\t15\tSecret Daughter\r\n"
                                          "FAM\tF7\t7\tSomeone & Secret Daughter\nnot a line\n");
  ASSERT_EQ(Run({data.path, "hide.html", "--living", "hide"}), 0) << err;
  const std::string html = ReadAll("hide.html");
  const auto files = Packed(html);
  EXPECT_EQ(files.at("FAMLFILE.DT4").find("Secret"), std::string::npos);
  EXPECT_EQ(files.at("FAMLFILE.DT4").find("2001"), std::string::npos);
  EXPECT_NE(files.at("FAMLFILE.DT4").find("Living"), std::string::npos);
  EXPECT_EQ(files.at("MARRFILE.DT4").find("1999"), std::string::npos);
  EXPECT_EQ(files.at("MESSFILE.DT4").find("note"), std::string::npos);
  // The names file goes along without the hidden person's line.
  EXPECT_EQ(files.at("GEDNAMES.TXT"), "VOVOZ4 WRITTEN NAMES 1\n1\tАдам\tПервый\t\t\t\t\tAdam First\n");
  // The widths of the names as written that the engine's charts draw: the
  // shown person's, never the hidden one's.
  EXPECT_NE(files.at("MEASURED.TXT").find("\nАдам Первый\t"), std::string::npos);
  EXPECT_EQ(files.at("MEASURED.TXT").find("Тайна"), std::string::npos);
  // So do the GEDCOM ids: without the hidden person's line, and without the
  // names every line ends with (a family's names its wife).
  EXPECT_EQ(files.at("GEDIDS.TXT"), "INDI\tI1\t1\t\nFAM\tF7\t7\t\n");
  EXPECT_EQ(files.at("FAMLFILE.DT4").size(), ReadFileBytes(data.File("FAMLFILE.DT4")).size());
  EXPECT_NE(html.find("\"living\":\"hide\""), std::string::npos);
  EXPECT_NE(err.find("living (--living hide)"), std::string::npos) << err;
}

// The chart command's vector forms withhold living persons the same way.
TEST_F(SiteCommand, TheVectorFormsWithholdLivingPersonsToo) {
  FixtureDir data(std::string(kFourFamilyPersons) + "P 15 F Secret Daughter | 2001\n" + kGrandparentMarriages +
                  "M 5 = 9 + 10 : 13\nM 6 = 11 + 12 : 14\nM 7 = 13 + 14 | 1999 : 15\n");
  // The copies are made in a temporary folder of this test's own, where
  // no other test running at the same time makes one.
  const FixtureDir tmp;
  const char* oldTmp = std::getenv("TMPDIR");
  const std::string savedTmp = oldTmp ? oldTmp : "";
  setenv("TMPDIR", tmp.path.c_str(), 1);
  struct Restore {
    const char* old;
    const std::string& saved;
    ~Restore() { old ? setenv("TMPDIR", saved.c_str(), 1) : unsetenv("TMPDIR"); }
  } restore{oldTmp, savedTmp};
  WriteFileBytes(data.File("GEDNAMES.TXT"), "VOVOZ4 WRITTEN NAMES 1\n9\tДед\tСемьи\t\t\t\t\tDed Semi\n"
                                           "15\tТайна\tДочь\t\t\t\t\tSecret Daughter\n");
  auto copies = [] {
    int n = 0;
    for (const auto& e : std::filesystem::directory_iterator(TempFolder()))
      n += e.path().filename().string().rfind("vovoz4-shared-", 0) == 0;
    return n;
  };
  const int before = copies();
  for (const char* mode : {"names", "hide"}) {
    std::string out, err;
    ASSERT_EQ(RunChartCommand({data.path, "13", "--generations", "4", "--svg", "c.svg", "--living", mode}, &out, &err), 0)
        << err;
    const std::string svg = ReadAll("c.svg");
    EXPECT_EQ(svg.find("2001"), std::string::npos) << mode;
    EXPECT_EQ(svg.find("Secret") == std::string::npos, std::string(mode) == "hide") << mode;
    // The names as written of those shown.
    EXPECT_NE(svg.find("Дед Семьи"), std::string::npos) << mode;
    EXPECT_EQ(svg.find("Тайна Дочь") == std::string::npos, std::string(mode) == "hide") << mode;
  }
  std::string out, err;
  EXPECT_EQ(RunChartCommand({data.path, "13", "--living", "hide"}, &out, &err), 2);
  // The copy drawn from is gone.
  EXPECT_EQ(copies(), before);
}

TEST_F(SiteCommand, RefusesDataFilesBadOptionsAndMissingSets) {
  FixtureDir data(kFourFamilies);
  const std::string before = ReadFileBytes(data.File("FAMLFILE.DT4"));
  EXPECT_EQ(Run({data.path, data.File("FAMLFILE.DT4")}), 1);
  EXPECT_NE(err.find("cannot be used"), std::string::npos) << err;
  EXPECT_EQ(ReadFileBytes(data.File("FAMLFILE.DT4")), before);
  EXPECT_EQ(Run({data.path, "x.html", "--living", "some"}), 2);
  EXPECT_NE(err.find("--living takes show, names or hide"), std::string::npos) << err;
  EXPECT_EQ(Run({data.path}), 2);
  EXPECT_EQ(Run({"no-such-folder", "x.html"}), 1);
  EXPECT_NE(err.find("FAMLFILE.DT4 not found"), std::string::npos) << err;
  EXPECT_FALSE(std::filesystem::exists("x.html"));
  // An existing page is replaced whole.
  WriteAll("old.html", std::string(1000000, 'x'));
  EXPECT_EQ(Run({data.path, "old.html"}), 0) << err;
  // (Four x may well come up in the packed bytes; a hundred do not.)
  EXPECT_EQ(ReadAll("old.html").find(std::string(100, 'x')), std::string::npos);
}

}  // namespace
