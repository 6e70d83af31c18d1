/*
 * Checks that text bound for a terminal carries no raw control bytes: they come out as visible
 * glyphs, except for the line end and form feed the caller allows.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/cp437.h"

// With "\r\n" as line end, a lone \r or \n is no line end and becomes a glyph.
TEST(TerminalText, ControlBytesBecomeGlyphsAndOnlyTheLayoutStays) {
  struct Case {
    std::string in, lineEnd;
    bool formFeeds;
    std::string out;
  } cases[] = {
      {"Tom\x1b[2J\x07\x7f", "\n", false, "Tom←[2J•⌂"},
      {std::string("a\0b", 3), "\n", false, "a b"},
      {"x\r\ny\rz\n", "\r\n", false, "x\r\ny♪z◙"},
      {"x\r\n\fy\x1b", "\r\n", true, "x\r\n\fy←"},
      {"x\fy", "\n", false, "x♀y"},
      {"\x82t\xc4", "\n", false, "ét─"},
  };
  for (const Case& c : cases) EXPECT_EQ(Cp437ToTerminal(c.in, c.lineEnd, c.formFeeds), c.out) << c.in;
  // UTF-8 names from the command line: the C0 and C1 controls go, lines stay.
  EXPECT_EQ(Utf8ForTerminal("Öl\x1b]0;T\x07\n\xc2\x9b" "2J\xc3\xa9"), "Öl←]0;T•\n?2Jé");
}
