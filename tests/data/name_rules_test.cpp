#include "data/name_rules.h"

#include <gtest/gtest.h>

#include "data/records.h"

namespace {

AlphaIndex MakeIndex(const std::vector<std::string>& entries) {
  AlphaIndex idx;
  for (const std::string& e : entries) idx.entries.push_back(Pad(e, 10));
  idx.count = static_cast<int>(entries.size()) + 1;
  return idx;
}

}  // namespace

TEST(SearchKey, BuiltFromTheTypedName) {
  struct Case {
    const char* typed;
    const char* key;
  } cases[] = {
      {"Smith", "SMITHSMITH"},        // one word: both halves from it
      {"? Smith", "SMITH?    "},
      {"John ?", "?    JOHN "},
      {"? ?", "?    ?    "},
      {"Jo Smith", "SMITHJO SM"},     // given half: the first five characters, blank included
      {"John Smith Jr", "SMITHJOHN "},
      {"John Smith Jr.", "SMITHJOHN "},
      {"John Smith III", "SMITHJOHN "},
      {"John Smith IIIrd", "SMITHJOHN "},  // any word that begins with III
      {"John Smith jr", "JR   JOHN "},      // suffix words are case-sensitive
      {"Al Jr", "JR   AL JR"},              // blank before Jr at 3: no suffix test
      {".1st Baron", "BARON1ST B"},         // leading full stop dropped
      {"Mary Ann Li Sr", "LI   MARY "},      // the surname word alone, blank-padded
      {"John Quincy Adams", "ADAMSJOHN "},
      {"jos\x82 mu\xa4oz", "MU\xa4OZJOS\x82 "},  // only ASCII letters change case
  };
  for (const Case& c : cases) EXPECT_EQ(BuildSearchKey(c.typed), c.key) << c.typed;
}

TEST(SearchKey, FourKindsOfComparison) {
  EXPECT_TRUE(EntryMatches("SMITHJOHN ", "SMITHJOHN "));
  EXPECT_FALSE(EntryMatches("SMITHJOHNN", "SMITHJOHN "));
  EXPECT_TRUE(EntryMatches("SMITHMARY ", "SMITH?    "));  // ? Smith
  EXPECT_FALSE(EntryMatches("SMYTHMARY ", "SMITH?    "));
  EXPECT_TRUE(EntryMatches("JONESJOHN ", "?    JOHN "));  // John ?
  EXPECT_FALSE(EntryMatches("JONESJOHNN", "?    JOHN "));
  EXPECT_TRUE(EntryMatches("          ", "?    ?    "));  // ? ?: every entry
}

TEST(SearchKey, NextMatchScansInRecordOrder) {
  AlphaIndex idx = MakeIndex({"A", "B", "C", "D", "SMITHJOHN ", "E", "F", "G", "SMITHJOHN ", "H", "I",
                              "SMITHJOHN ", "J"});
  const std::string key = "SMITHJOHN ";
  EXPECT_EQ(NextMatch(idx, key, 1), 5);
  EXPECT_EQ(NextMatch(idx, key, 5), 5);
  EXPECT_EQ(NextMatch(idx, key, 6), 9);
  EXPECT_EQ(NextMatch(idx, key, 10), 12);
  EXPECT_EQ(NextMatch(idx, key, 13), 0);
  EXPECT_EQ(NextMatch(MakeIndex({}), "?    ?    ", 1), 0);
  // A "? Smith" search also finds a Smithson: only five characters are kept.
  AlphaIndex smiths = MakeIndex({"SMITHJOHN ", "SMITHMARY ", "JONESJOHN "});
  EXPECT_EQ(NextMatch(smiths, BuildSearchKey("? Smithson"), 1), 1);
  EXPECT_EQ(NextMatch(smiths, BuildSearchKey("? Smithson"), 2), 2);
  EXPECT_EQ(NextMatch(smiths, BuildSearchKey("? Smithson"), 3), 0);
}

TEST(FitName, ShortensToTheWidth) {
  struct Case {
    const char* name;
    int width;
    const char* fitted;
  } cases[] = {
      {"John Quincy Adams", 20, "John Quincy Adams   "},
      {"John Quincy Adams", 17, "John Quincy Adams"},
      {"John Quincy Adams", 16, "John Q. Adams"},
      {"John Quincy Adams", 15, "John Q. Adams"},
      {"John Quincy Adams", 11, "John Adams"},
      {"John Quincy Adams", 8, "J. Adams"},
      {"John Quincy Adams", 6, "Adams"},
      {"John Quincy Adams", 4, "Adam"},
      {"John Quincy Adams", 1, "A"},
      {"Martin Van Buren", 12, "M. Van Buren"},
      {"Martin Van Buren", 15, "M. Van Buren"},  // "Martin Van Buren" is 16
      {"Van Buren", 8, "V. Buren"},               // the first word is never a prefix
      {"John Smith Jr", 12, "John Smith"},
      {"John Smith Jr", 13, "John Smith Jr"},
      {"Mary (Polly) Ann Jones", 16, "Mary Jones"},
      {"Mary (Polly) Ann Jones", 21, "Mary (Polly) Jones"},
      {"Mary Ann Polly Jones", 18, "Mary Ann P. Jones"},
      {"Jean de Vries", 11, "J. de Vries"},
      {"Pierre Gris, Jr.", 12, "Pierre Gris"},  // the comma before the suffix goes
      {"Cher", 3, "Che"},                         // one word: cut
      {"", 5, "     "},
      {"Bartholomew Longname", 18, "B. Longname"},
      {"John St. Clair", 12, "J. St. Clair"},  // "ST." joins as a prefix
      {"Al Jr", 4, "Al J"},                    // blank before Jr at 3: skipped here, not in the search
  };
  for (const Case& c : cases) {
    std::string got = FitName(Pad(c.name, 40), c.width);
    EXPECT_EQ(got, c.fitted) << c.name << " at " << c.width;
    EXPECT_LE(got.size(), static_cast<size_t>(c.width));
  }
  EXPECT_EQ(FitName(Pad("A", 40), 60).size(), 40u);
}
