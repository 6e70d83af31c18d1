#include "data/record_keys.h"

#include <gtest/gtest.h>

namespace {
std::string K(int a, int b) { return {static_cast<char>(a), static_cast<char>(b)}; }
}  // namespace

TEST(RecordKeys, EncodesTheEdgeNumbersAsTheFilesHoldThem) {
  struct Case {
    int n;
    std::string key;
  } cases[] = {
      {0, "  "},
      {1, K(32, 33)},
      {221, K(32, 253)},
      {222, K(32, 254)},  // odd multiple of 222: digit 222 in second place
      {333, K(33, 143)},
      {444, K(34, 32)},   // even multiple: digit 0
      {666, K(34, 254)},
      {888, K(36, 32)},
      {32767, K(179, 165)},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(EncodeKey(c.n), c.key) << c.n;
    EXPECT_EQ(DecodeKey(c.key), c.n) << c.n;
  }
}

TEST(RecordKeys, EveryRecordNumberSurvivesTheRoundTrip) {
  for (int n = 0; n <= 32767; ++n) {
    std::string key = EncodeKey(n);
    ASSERT_EQ(key.size(), 2u);
    ASSERT_GE(static_cast<uint8_t>(key[0]), 32) << n;
    ASSERT_EQ(DecodeKey(key), n) << n;
  }
}

TEST(RecordKeys, BytesNeverWrittenDecodeAsNoLink) {
  EXPECT_EQ(DecodeKey("  "), 0);
  EXPECT_EQ(DecodeKey(K(0, 0)), -7136);
  EXPECT_EQ(DecodeKey(K(32, 31)), -1);
  EXPECT_EQ(DecodeKey(K(31, 32)), -222);
  // Past 32767 the 16-bit value wraps to a negative number as well.
  EXPECT_EQ(DecodeKey(K(255, 255)), 255 * 222 + 255 - 7136 - 65536);
  EXPECT_LT(DecodeKey(K(179, 166)), 0);
  // A short key (a record cut off in the middle) is no link.
  EXPECT_EQ(DecodeKey(" "), 0);
  EXPECT_TRUE(IsBlankKey("  "));
  EXPECT_TRUE(IsBlankKey(""));
  EXPECT_FALSE(IsBlankKey(K(32, 33)));
}
