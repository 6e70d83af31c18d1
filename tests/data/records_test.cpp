/*
 * Checks the helpers for blank-padded fixed-width text: recognising the unknown-person name, and
 * reading or writing a field that reaches past the end of a record.
 */
#include "data/records.h"

#include <gtest/gtest.h>

TEST(Records, UnknownNameIsTheFirstTwelveCharactersInAnyCase) {
  EXPECT_TRUE(IsUnknownName(Pad("*UNKNOWN", 40)));
  EXPECT_TRUE(IsUnknownName(Pad("*unKnown", 40)));
  EXPECT_TRUE(IsUnknownName(Pad("*UNKNOWN    x", 40)));  // more text after the 12th character
  EXPECT_FALSE(IsUnknownName(Pad("*UNKNOWN Smith", 40)));
  EXPECT_FALSE(IsUnknownName(Pad("*UNKNOWNS", 40)));
  EXPECT_FALSE(IsUnknownName(Pad(" *UNKNOWN", 40)));
}

TEST(Records, FieldOfAShortRecordIsBlankBeyondItsEnd) {
  EXPECT_EQ(FieldOf("12345678", Field{5, 5}), "678  ");
  EXPECT_EQ(FieldOf("", Field{171, 2}), "  ");
  std::string rec;
  // The empty record is first filled with three blanks up to offset 3; width 4 then cuts abcdef to
  // abcd.
  SetField(rec, Field{3, 4}, "abcdef");
  EXPECT_EQ(rec, "   abcd");
  SetField(rec, Field{0, 3}, "x");
  EXPECT_EQ(rec, "x  abcd");
}
