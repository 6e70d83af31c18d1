/*
 * Checks the way from family text to a set of DT4 data files: parsing the text into a Dt4Data,
 * building fixed-length records from it and writing the files. Numbers tie everything together:
 * persons and marriages count from 1, stand at index number - 1 in their vectors, and appear
 * inside records as two-byte keys that DecodeKey reads back. The DemoFamily tests load the demo
 * text from the source tree and follow these links through parents, marriages and children.
 */
#include "import/dt4_writer.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <sstream>

#include "data/name_rules.h"
#include "data/record_keys.h"
#include "data/records.h"
#include "tools/test_fixture.h"

namespace {

// A parse error is reported with its message but does not stop the test, which goes on with
// whatever d holds.
Dt4Data Parse(const std::string& text) {
  Dt4Data d;
  std::string err;
  EXPECT_TRUE(ParseFamilyText(text, &d, &err)) << err;
  return d;
}

// Person 4 has no line and marriage 2 stands before marriage 1, so the tests can see how a gap is
// filled and tell line order from number order.
const char* const kFamily =
    "# a small family\n"
    "P 1 M John Quincy Adams | 12 JAN 1900 | 1970\n"
    "P 2 F Mary Smith | 1902 |\n"
    "P 3 M Paul Adams | 1926\n"
    "P 5 F Ruth Adams   # 4 is a gap\n"
    "P 6 F Jos\xc3\xa9 Mu\xc3\xb1oz\n"
    "M 2 = 1 + 6 | 1950\n"
    "M 1 = 1 + 2 | 5 JUN 1925 : 3, 5\n";

}  // namespace

TEST(Dt4Writer, PersonRecordPutsEveryFieldAtItsOffset) {
  // 222 and 444 are multiples of 222, where the two key bytes carry: 222 is stored as bytes 32 and
  // 254, but 444 as 34 and 32.
  Dt4Person p{"John Quincy Adams", "12 JAN 1900", "1970", 'M', 333, {1, 222, 444}};
  std::string rec = PersonRecord(p, 17);
  ASSERT_EQ(rec.size(), 230u);
  EXPECT_EQ(rec.substr(0, 5), "17   ");
  EXPECT_EQ(rec.substr(5, 40), Pad("John Quincy Adams", 40));
  EXPECT_EQ(rec.substr(45, 15), "12 JAN 1900    ");
  EXPECT_EQ(rec.substr(79, 15), Pad("1970", 15));
  EXPECT_EQ(rec[170], 'M');
  EXPECT_EQ(DecodeKey(rec.substr(171, 2)), 333);
  // A person's own marriages start at offset 173 with room for eight two-byte keys, so the block
  // ends at 173 + 8 * 2 = 189.
  EXPECT_EQ(DecodeKey(rec.substr(173, 2)), 1);
  EXPECT_EQ(DecodeKey(rec.substr(175, 2)), 222);
  EXPECT_EQ(DecodeKey(rec.substr(177, 2)), 444);
  EXPECT_EQ(rec.substr(179, 10), std::string(10, ' '));  // marriages 4-8 blank
  // Every field this writer does not fill stays blank.
  EXPECT_EQ(rec.substr(60, 19), std::string(19, ' '));
  EXPECT_EQ(rec.substr(94, 76), std::string(76, ' '));
  EXPECT_EQ(rec.substr(189), std::string(41, ' '));
}

TEST(Dt4Writer, MarriageRecordEndsChildrenWithBlankKeys) {
  Dt4Marriage m{3, 4, "5 JUN 1925", {7, 8, 9}};
  std::string rec = MarriageRecord(m, 2);
  ASSERT_EQ(rec.size(), 98u);
  EXPECT_EQ(rec.substr(0, 5), "2    ");
  EXPECT_EQ(DecodeKey(rec.substr(5, 2)), 3);
  EXPECT_EQ(DecodeKey(rec.substr(7, 2)), 4);
  EXPECT_EQ(rec.substr(9, 15), Pad("5 JUN 1925", 15));
  EXPECT_EQ(DecodeKey(MarriageChildKey(rec, 1)), 7);
  EXPECT_EQ(DecodeKey(MarriageChildKey(rec, 3)), 9);
  // The record carries no child count: blank keys after the last child end the list.
  EXPECT_TRUE(IsBlankKey(MarriageChildKey(rec, 4)));
  EXPECT_EQ(rec.substr(24, 23), std::string(23, ' '));
  // Child keys start at offset 47 and there are 24 slots, so they end at 47 + 48 = 95 and leave
  // three blank bytes of the 98.
  EXPECT_EQ(rec.substr(95), "   ");
}

TEST(Dt4Writer, IndexEntryIsTheSearchKeyOfTheName) {
  // The key is five characters of the surname and five of the first name in upper case, padded
  // with blanks. The middle name is left out, and in the next case Jr is passed over so that
  // Whitfield counts as the surname.
  EXPECT_EQ(IndexEntry(Pad("John Quincy Adams", 40)), "ADAMSJOHN ");
  EXPECT_EQ(IndexEntry("Thomas Whitfield Jr"), "WHITFTHOMA");
  EXPECT_EQ(IndexEntry(""), std::string(10, ' '));
}

TEST(Dt4Parse, DerivesParentsAndMarriagesInLineOrder) {
  Dt4Data d = Parse(kFamily);
  // Five P lines give six entries, because a person's place in the vector is its number; person 4
  // becomes a blank entry.
  ASSERT_EQ(d.persons.size(), 6u);
  ASSERT_EQ(d.marriages.size(), 2u);
  // John's marriages follow the M lines, not the marriage numbers.
  EXPECT_EQ(d.persons[0].marriages, (std::vector<int>{2, 1}));
  EXPECT_EQ(d.persons[1].marriages, (std::vector<int>{1}));
  EXPECT_EQ(d.persons[5].marriages, (std::vector<int>{2}));
  // parents holds the number of the marriage that lists the person as a child. It is derived from
  // the M line, and 0 means the parents are unknown.
  EXPECT_EQ(d.persons[2].parents, 1);
  EXPECT_EQ(d.persons[4].parents, 1);
  EXPECT_EQ(d.persons[0].parents, 0);
  EXPECT_TRUE(d.persons[3].blank);
  EXPECT_EQ(d.marriages[0].children, (std::vector<int>{3, 5}));
  EXPECT_EQ(d.marriages[0].date, "5 JUN 1925");
  EXPECT_EQ(d.persons[0].birth, "12 JAN 1900");
  EXPECT_EQ(d.persons[0].death, "1970");
  EXPECT_EQ(d.persons[1].death, "");
  EXPECT_EQ(d.persons[4].name, "Ruth Adams");  // the comment is not part of the name
  // UTF-8 letters become code page 437: é is 130, ñ is 164.
  EXPECT_EQ(d.persons[5].name, "Jos\x82 Mu\xa4oz");
}

TEST(Dt4Parse, NumbersFollowThePreviousLineAndRangesExpand) {
  Dt4Data d = Parse(
      "P M Adam\nP F Eve\nP 10 M Cain\nP M Abel\nP - Seth\n"
      "M = 1 + 2 : 10-12\nM = - + 2\n");
  // A line without a number takes the previous number plus one: Adam 1, Eve 2, then Cain 10, Abel
  // 11 and Seth 12. Numbers 3 to 9 are filled with blank entries.
  ASSERT_EQ(d.persons.size(), 12u);
  EXPECT_EQ(d.persons[11].name, "Seth");
  EXPECT_EQ(d.persons[11].sex, ' ');
  EXPECT_TRUE(d.persons[5].blank);
  EXPECT_EQ(d.marriages[0].children, (std::vector<int>{10, 11, 12}));
  // A dash in place of a spouse is stored as 0, the value that means no link; the marriage is
  // still added to the wife's list.
  EXPECT_EQ(d.marriages[1].husband, 0);
  EXPECT_EQ(d.persons[1].marriages, (std::vector<int>{1, 2}));
}

TEST(Dt4Parse, ReportsTheLineOfEveryMistake) {
  struct Case {
    const char* text;
    const char* message;
  } cases[] = {
      {"P 1 M A\nP 1 F B\n", "line 2: person 1 is already described on line 1"},
      {"P 1 John Adams\n", "line 1: expected the sex M, F or - before the name, found \"John\""},
      {"P 1 M\n", "line 1: person 1 has no name"},
      {"P 40000 M A\n", "line 1: person number must be 1 to 32767"},
      {"P 1 M A | 1 | 2 | 3\n", "line 1: a person line has at most two \"|\" (name | birth | death)"},
      {"P 1 M A | 12 JANUARY 1900 AD\n", "line 1: the birth date is longer than 15 characters"},
      {"P 1 M 12345678901234567890123456789012345678901\n", "line 1: the name is longer than 40"},
      {"P 1 M A\nM 1 = 1 + 9\n", "line 2: wife 9 is not a person of the file"},
      {"P 1 M A\nM 1 = 1 2\n", "line 2: expected \"M number = husband + wife | date : children\""},
      {"P 1 M A\nP 2 F B\nM 1 = 1 + 2 : 3\n", "line 3: child 3 is not a person of the file"},
      {"P 1 M A\nP 2 F B\nP 3 M C\nM 1 = 1 + 2 : 3\nM 2 = 1 + 2 : 3\n",
       "line 5: person 3 is already a child of marriage 1"},
      {"P 1 M A\nM 1 = 1 + 1\n", "line 2: husband and wife are the same person"},
      {"P 1 M A\nM 1 = 1 + - : 1-30\n", "line 2: a marriage has at most 24 children"},
      {"P 1 M A\nM = 1 + -\nM = 1 + -\nM = 1 + -\nM = 1 + -\nM = 1 + -\nM = 1 + -\nM = 1 + -\n"
       "M = 1 + -\nM = 1 + -\n",
       "line 10: person 1 has more than 8 marriages"},
      {"P 1 M A\nM 1 = 1 + - : 2-x\n", "line 2: a child must be a person number or a range a-b"},
      {"X something\n", "line 1: a line starts with P (person), M (marriage), L (location) or T (text)"},
      {"P 1 M Zo\xe2\x82\xac\n", "line 1: a character that code page 437 does not have"},
  };
  for (const Case& c : cases) {
    Dt4Data d;
    std::string err;
    EXPECT_FALSE(ParseFamilyText(c.text, &d, &err)) << c.text;
    // Searching backwards from position 0 can only match at the very start, so message may be just
    // the beginning of the full error text.
    EXPECT_EQ(err.rfind(c.message, 0), 0u) << "got: " << err << "\nfor: " << c.text;
  }
}

TEST(Dt4Writer, WritesTheFiveFilesWhole) {
  FixtureDir dir(std::string(kFamily) + "L Boston\nT a note\nT another\n");
  std::string faml = ReadFileBytes(dir.File("FAMLFILE.DT4"));
  std::string alph = ReadFileBytes(dir.File("ALPHFILE.DT4"));
  std::string marr = ReadFileBytes(dir.File("MARRFILE.DT4"));
  // The gap counts as a record, so the file has six records although the text describes five
  // persons.
  ASSERT_EQ(faml.size(), 6u * 230);
  ASSERT_EQ(alph.size(), 6u * 10);
  ASSERT_EQ(marr.size(), 2u * 98);
  EXPECT_EQ(ReadFileBytes(dir.File("MESSFILE.DT4")).size(), 2u * 91);
  EXPECT_EQ(ReadFileBytes(dir.File("LOCATEFL.DT4")).substr(10, 40), Pad("Boston", 40));
  EXPECT_EQ(faml.substr(3 * 230, 230), std::string(230, ' '));  // the gap, record 4
  // ALPHFILE runs in step with FAMLFILE, one ten-byte entry per person. The gap therefore takes
  // ten blanks at offset 30, and person 5 stands at 4 * 10 = 40.
  EXPECT_EQ(alph.substr(30, 10), std::string(10, ' '));
  EXPECT_EQ(alph.substr(0, 10), "ADAMSJOHN ");
  EXPECT_EQ(alph.substr(40, 10), "ADAMSRUTH ");
  EXPECT_EQ(faml.substr(4 * 230, 5), "5    ");
  EXPECT_EQ(DecodeKey(faml.substr(4 * 230 + 171, 2)), 1);
  std::string john = faml.substr(0, 230);
  // The keys are stored in the order of the M lines, so the first slot holds marriage 2.
  EXPECT_EQ(DecodeKey(PersonMarriageKey(john, 1)), 2);
  EXPECT_EQ(DecodeKey(PersonMarriageKey(john, 2)), 1);
}

TEST(Dt4Writer, WriteFailsWithAReason) {
  std::string err;
  EXPECT_FALSE(WriteDt4Set(Parse("P 1 M A\n"), "/nonexistent-folder/x", &err));
  EXPECT_NE(err.find("FAMLFILE.DT4"), std::string::npos) << err;
  Dt4Data d = Parse("P 1 M A\n");
  // The link is set after parsing so that the number reaches the writer's own range check. A key
  // above 32767 would decode as a negative number.
  d.persons[0].parents = 40000;
  FixtureDir dir;
  EXPECT_FALSE(WriteDt4Set(d, dir.path, &err));
  EXPECT_EQ(err, "person 1 links a record number outside 0 to 32767");
}

TEST(TestFixture, BadTextThrowsWithTheLine) {
  try {
    WriteFixture("P 1 M A\nP 1 M B\n");
    FAIL() << "no exception";
  } catch (const std::runtime_error& e) {
    EXPECT_STREQ(e.what(), "family text: line 2: person 1 is already described on line 1");
  }
}

// The demo data set: the properties its opening comment promises.
class DemoFamily : public ::testing::Test {
 protected:
  void SetUp() override {
    std::ifstream f(std::string(VOVOZ4_SOURCE_DIR) + "/demo/family.txt", std::ios::binary);
    // A fatal failure in SetUp makes gtest skip the test body, so no test indexes into data that
    // was never loaded.
    ASSERT_TRUE(f) << "demo/family.txt not found";
    std::string text((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
    std::string err;
    ASSERT_TRUE(ParseFamilyText(text, &d, &err)) << err;
  }
  // Numbers count from 1. With at(), number 0 or one past the end throws instead of reading
  // outside the vector.
  const Dt4Person& P(int n) const { return d.persons.at(static_cast<size_t>(n - 1)); }
  const Dt4Marriage& M(int n) const { return d.marriages.at(static_cast<size_t>(n - 1)); }
  // The couple of the marriage the person is a child of; {0, 0} when unknown.
  std::pair<int, int> Parents(int n) const {
    if (P(n).parents == 0) return {0, 0};
    return {M(P(n).parents).husband, M(P(n).parents).wife};
  }
  // The grandparent couples of a couple, in chart order.
  std::vector<std::pair<int, int>> GrandparentCouples(int husband, int wife) const {
    // Both parents of husband and wife must be known here: a 0 would be passed on to P(0), which
    // throws. Unknown grandparents are fine and come back as {0, 0}.
    auto [p1, p2] = Parents(husband);
    auto [p3, p4] = Parents(wife);
    return {Parents(p1), Parents(p2), Parents(p3), Parents(p4)};
  }
  Dt4Data d;
};

TEST_F(DemoFamily, SizeAndSpellings) {
  EXPECT_GE(d.persons.size(), 60u);
  EXPECT_LE(d.persons.size(), 150u);
  int accented = 0;
  for (const Dt4Person& p : d.persons) {
    EXPECT_FALSE(p.blank);
    // Code page 437 uses one byte per letter, so counting bytes counts letters. The cast matters
    // where char is signed, since such bytes would be negative there.
    for (char c : p.name) accented += static_cast<uint8_t>(c) >= 128 ? 1 : 0;
  }
  EXPECT_GE(accented, 5);
  EXPECT_EQ(P(24).name, "Grace M\x81ller");
  EXPECT_FALSE(d.locations.empty());
  EXPECT_FALSE(d.messages.empty());
}

TEST_F(DemoFamily, ThomasAndEleanorHaveFourGrandparentCouplesAndGrandchildren) {
  // "Thomas Whitfield" finds Thomas Edward first, then his son Thomas Jr.
  std::vector<int> found;
  // Middle names and Jr do not enter the index entry, so both records give the same key and are
  // found in record order.
  for (size_t i = 0; i < d.persons.size(); ++i)
    if (IndexEntry(d.persons[i].name) == BuildSearchKey("Thomas Whitfield")) found.push_back(static_cast<int>(i + 1));
  EXPECT_EQ(found, (std::vector<int>{40, 79}));

  ASSERT_EQ(P(40).marriages.size(), 1u);
  const Dt4Marriage& couple = M(P(40).marriages[0]);
  EXPECT_EQ(couple.husband, 40);
  EXPECT_EQ(couple.wife, 72);
  std::vector<std::pair<int, int>> gp = GrandparentCouples(40, 72);
  // The order is the parents of the husband's father, of his mother, of the wife's father and of
  // her mother.
  std::vector<std::pair<int, int>> expected = {{1, 2}, {15, 16}, {50, 51}, {62, 63}};
  EXPECT_EQ(gp, expected);

  int grandchildren = 0;
  for (int child : couple.children)
    for (int m : P(child).marriages) grandchildren += static_cast<int>(M(m).children.size());
  EXPECT_GE(couple.children.size(), 2u);
  EXPECT_GE(grandchildren, 3);
}

TEST_F(DemoFamily, SecondCoupleMissesOneGrandparentCouple) {
  const Dt4Marriage& couple = M(P(25).marriages.at(0));
  EXPECT_EQ(couple.wife, 29);
  std::vector<std::pair<int, int>> gp = GrandparentCouples(25, 29);
  int unknown = 0;
  // A couple counts as unknown only if both numbers are 0; one known grandparent is enough to keep
  // it.
  for (auto [h, w] : gp) unknown += h == 0 && w == 0 ? 1 : 0;
  EXPECT_EQ(unknown, 1);
}

TEST_F(DemoFamily, SeveralMarriages) {
  EXPECT_EQ(P(6).marriages, (std::vector<int>{3, 4, 5}));  // Margaret Whitfield
  EXPECT_EQ(P(15).marriages, (std::vector<int>{6, 7}));    // Walter Dunmore
  EXPECT_EQ(P(42).marriages.size(), 2u);                   // Philip Whitfield
  for (int m : P(42).marriages)  // neither wife has parents in the file
    EXPECT_EQ(Parents(M(m).wife), (std::pair<int, int>{0, 0}));
}

TEST(Dt4Writer, FindsAnExistingSetInAnyLetterCase) {
  FixtureDir dir;
  EXPECT_TRUE(ExistingDt4Files(dir.path).empty());
  std::ofstream(dir.File("famlfile.dt4")) << "x";
  std::ofstream(dir.File("NOTES.TXT")) << "x";
  EXPECT_EQ(ExistingDt4Files(dir.path), (std::vector<std::string>{"famlfile.dt4"}));
  ASSERT_TRUE(WriteDt4Set(Parse("P 1 M A\n"), dir.path, nullptr));
  // Where file names are case-sensitive, the five new upper-case files join the old one: 5 + 1 =
  // 6. NOTES.TXT is not counted.
  EXPECT_EQ(ExistingDt4Files(dir.path).size(), 6u);  // the old lower-case file stays beside
}
