#include "output/epson_download.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

TEST(EpsonDownload, ExactBytes) {
  std::string s = EpsonDownloadBytes();
  ASSERT_EQ(s.size(), 2471u);
  const std::vector<int> first = {27, 64, 27, 58, 0, 0, 0, 27, 37, 1, 0, 27, 54, 27, 73, 1, 27, 38, 0, 1, 1, 139};
  for (size_t i = 0; i < first.size(); ++i) EXPECT_EQ(static_cast<uint8_t>(s[i]), first[i]) << i;
  const std::vector<int> last = {27, 73, 1, 26, 0, 0, 0};
  for (size_t i = 0; i < last.size(); ++i)
    EXPECT_EQ(static_cast<uint8_t>(s[s.size() - last.size() + i]), last[i]) << i;
  // No byte is the end mark "#", so nothing is cut short.
  EXPECT_EQ(s.find('#'), std::string::npos);
}

TEST(EpsonDownload, DefinitionsInOrderWithTheirAttributes) {
  std::string s = EpsonDownloadBytes();
  std::vector<int> codes;
  for (int i = 16; i < 16 + 144 * 17; i += 17) {
    ASSERT_EQ(s[i], 27) << i;
    ASSERT_EQ(s[i + 1], '&') << i;
    ASSERT_EQ(s[i + 2], 0) << i;
    ASSERT_EQ(s[i + 3], s[i + 4]) << i;
    codes.push_back(static_cast<uint8_t>(s[i + 3]));
  }
  std::vector<int> expected = {1, 2, 3, 4, 5, 6, 16, 17, 21, 22, 23, 25, 28, 29, 30, 31, 95};
  for (int c = 128; c <= 254; ++c) expected.push_back(c);
  EXPECT_EQ(codes, expected);
  // Spot checks: the vertical line, the corner 218, the connector dot, and
  // the descending characters (attribute bit 7 clear).
  auto def = [&](int code) {
    for (int i = 16; i < 16 + 144 * 17; i += 17)
      if (static_cast<uint8_t>(s[i + 3]) == code) return s.substr(i + 5, 12);
    return std::string();
  };
  EXPECT_EQ(def(179), std::string("\x87\x00\x00\x00\x00\x00\xFF\x00\x00\x00\x00\x00", 12));
  EXPECT_EQ(def(218), std::string("\x8B\x00\x00\x00\x00\x00\x1F\x00\x00\x10\x00\x10", 12));
  EXPECT_EQ(def(249), std::string("\x88\x00\x00\x18\x24\x18\x24\x18\x00\x00\x00\x00", 12));
  for (int code : expected) {
    bool descending = code == 95 || code == 135 || code == 166 || code == 167;
    EXPECT_EQ((static_cast<uint8_t>(def(code)[0]) & 0x80) == 0, descending) << code;
  }
}

// Every byte of the download against its golden file, so that a change to
// a character definition or an attribute fails here.
TEST(EpsonDownload, GoldenFile) {
  std::ifstream in(std::string(VOVOZ4_SOURCE_DIR) + "/tests/output/golden/epson-download.prn", std::ios::binary);
  const std::string golden((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  ASSERT_EQ(golden.size(), 2471u);
  EXPECT_TRUE(EpsonDownloadBytes() == golden);
}
