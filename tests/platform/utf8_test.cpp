/*
 * Runs byte strings through DecodeUtf8, checking the kind of result and the bytes used, then
 * converts whole strings to code page 437, where each bad part comes out as one fallback
 * character.
 */
#include "platform/utf8.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/cp437.h"

namespace {

TEST(DecodeUtf8, WellFormedIllFormedAndCutShort) {
  struct Case {
    std::string bytes;
    Utf8Char::Kind kind;
    char32_t cp;
    size_t used;
  } cases[] = {
      {"A", Utf8Char::Char, U'A', 1},
      {"\xc3\xa9x", Utf8Char::Char, U'\u00e9', 2},
      {"\xe2\x82\xac", Utf8Char::Char, U'\u20ac', 3},
      {"\xf0\x9f\x98\x80", Utf8Char::Char, U'\U0001F600', 4},
      {"\xc0\x80", Utf8Char::Invalid, 0, 1},          // overlong
      {"\xe0\x80\x80", Utf8Char::Invalid, 0, 1},      // overlong
      {"\xed\xa0\x80", Utf8Char::Invalid, 0, 1},      // surrogate
      {"\xf4\x90\x80\x80", Utf8Char::Invalid, 0, 1},  // above U+10FFFF
      {"\x80", Utf8Char::Invalid, 0, 1},              // stray continuation
      {"\xe2\x82" "A", Utf8Char::Invalid, 0, 2},      // the bad part is the two bytes
      {"\xe2\x82", Utf8Char::Partial, 0, 2},
  };
  for (const Case& c : cases) {
    Utf8Char u = DecodeUtf8(c.bytes);
    EXPECT_EQ(u.kind, c.kind) << c.bytes;
    EXPECT_EQ(u.used, c.used) << c.bytes;
    // Encoding the code point again must give back the very bytes that were used.
    if (c.kind == Utf8Char::Char) {
      EXPECT_EQ(u.cp, c.cp) << c.bytes;
      EXPECT_EQ(Utf8(u.cp), c.bytes.substr(0, u.used));
    }
  }
}

TEST(Utf8ToCp437, EachBadPartBecomesOneFallback) {
  EXPECT_EQ(Utf8ToCp437("Caf\xc3\xa9"), "Caf\x82");
  // E2 82 is one bad part of two bytes and gives one '?'; C0 80 below is two parts of one byte
  // each and gives two. The literal is split because A is a hex digit and would join the \x82
  // escape.
  EXPECT_EQ(Utf8ToCp437("\xe2\x82" "A"), "?A");
  EXPECT_EQ(Utf8ToCp437("\xc0\x80z"), "??z");
  EXPECT_EQ(Utf8ToCp437("a\xe2\x82"), "a?");
  EXPECT_EQ(Utf8ToCp437("\xe2\x82\xac", '#'), "#");  // the euro sign is not in code page 437
}

}  // namespace
