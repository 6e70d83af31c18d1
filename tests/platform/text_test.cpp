/*
 * Pins the text helpers down with literal inputs and results: strict whole-number reading,
 * trimming and padding, and the cleaning, splitting and joining of words. The longer cases sit in
 * tables walked by a loop, which prints the input in quotes on failure so that outer blanks can be
 * seen.
 */
#include "platform/text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/answer_number.h"

namespace {

// A number typed as text on a command line or in a data text: the one rule
// record numbers, widths and counts are read by.
TEST(ParseWholeNumber, OneToFiveDigitsAndNothingElse) {
  struct Case {
    const char* text;
    bool ok;
    int value;
  } cases[] = {
      {"0", true, 0},      {"7", true, 7},       {"00012", true, 12}, {"99999", true, 99999},
      {"", false, -1},     {"123456", false, -1}, {" 12", false, -1}, {"12 ", false, -1},
      {"+3", false, -1},   {"-3", false, -1},     {"1.5", false, -1}, {"1e3", false, -1},
  };
  for (const Case& c : cases) {
    // Starting from -1, which the refused rows also expect, shows that a refusal leaves the
    // caller's value alone.
    int v = -1;
    EXPECT_EQ(ParseWholeNumber(c.text, &v), c.ok) << '"' << c.text << '"';
    EXPECT_EQ(v, c.value) << '"' << c.text << '"';
  }
}

TEST(TextRules, TrimmingBlanksAndWhitespace) {
  EXPECT_EQ(Trimmed("  a b  "), "a b");
  EXPECT_EQ(Trimmed("   "), "");
  EXPECT_EQ(Trim("\ta "), "\ta");  // blanks only
  EXPECT_EQ(TrimBlanks("\t a b\r\n"), "a b");
  EXPECT_EQ(TrimBlanks(" \t\r\n"), "");
  EXPECT_EQ(Pad("abc", 5), "abc  ");
  EXPECT_EQ(Pad("abcdef", 3), "abc");
  EXPECT_TRUE(SameIgnoringAsciiCase("Poster", "pOSTER"));
  EXPECT_FALSE(SameIgnoringAsciiCase("\x82", "\x90"));  // é and É of code page 437 are not folded
}

TEST(TextRules, WordsAndFields) {
  struct Case {
    const char* text;
    const char* cleaned;
    // What Split makes of the raw text: tabs and control bytes stay inside a word, while Clean
    // turns them into blanks.
    std::vector<std::string> words;
  } cases[] = {
      {"", "", {}},
      {"Anna", "Anna", {"Anna"}},
      {"  Anna  Maria ", "Anna Maria", {"Anna", "Maria"}},
      {"Anna\tMaria\r\nvon\x01" "Berg", "Anna Maria von Berg", {"Anna\tMaria\r\nvon\x01" "Berg"}},
      {"\xE9mile  Z\x81rich", "\xE9mile Z\x81rich", {"\xE9mile", "Z\x81rich"}},  // bytes above 127 are letters
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Clean(c.text), c.cleaned) << '"' << c.text << '"';
    EXPECT_EQ(IsClean(c.text), c.cleaned == std::string(c.text)) << '"' << c.text << '"';
    EXPECT_EQ(Split(c.text), c.words) << '"' << c.text << '"';  // blanks only
    // Cleaned text has single blanks between words and none outside, so splitting and joining
    // gives it back unchanged.
    EXPECT_EQ(Join(Split(Clean(c.text))), c.cleaned) << '"' << c.text << '"';
  }
  // Join drops empty words, but SplitAt keeps empty fields: two bars give three fields, and an
  // empty text gives one.
  EXPECT_EQ(Join({"", "a", "", "b", ""}), "a b");
  EXPECT_EQ(SplitAt("a||b", '|'), (std::vector<std::string>{"a", "", "b"}));
  EXPECT_EQ(SplitAt("", '|'), (std::vector<std::string>{""}));
  EXPECT_EQ(SplitAt("a\t", '\t'), (std::vector<std::string>{"a", ""}));
}

}  // namespace
