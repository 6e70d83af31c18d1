/*
 * Checks which persons of a small family count as living in a given year, and what each mode
 * withholds about them. The family tests read the fixture's three files as byte images and pass
 * them to LivingPersons. Its flags then steer WithholdLiving, which changes copies of the images
 * in place, so the untouched originals serve as the measure.
 */
#include "data/living.h"

#include <gtest/gtest.h>

#include "data/records.h"
#include "tools/test_fixture.h"

namespace {

TEST(Living, YearIsTheDatesLastYear) {
  // Three or four digits make a year here, but the 12 of "12 JAN" and the five digits of 12345
  // give 0. Of a range the later end counts.
  const struct {
    const char* date;
    int year;
  } cases[] = {{"12 JAN 1900", 1900}, {"ABT 1850", 1850}, {"BET 1935-1937", 1937}, {"1900 AD", 1900},
               {"", 0},             {"12 JAN", 0},        {"5/6/12345", 0},       {"JUL 850", 850}};
  for (const auto& c : cases) EXPECT_EQ(DateYear(c.date), c.year) << c.date;
}

TEST(Living, ModeWords) {
  LivingMode m = LivingMode::Show;
  EXPECT_TRUE(ParseLivingMode("HIDE", &m));
  EXPECT_EQ(m, LivingMode::Hide);
  EXPECT_TRUE(ParseLivingMode("names", &m));
  EXPECT_STREQ(LivingModeWord(m), "names");
  // A word that is no mode must leave the result alone, so m still holds Names from the call
  // before.
  EXPECT_FALSE(ParseLivingMode("all", &m));
  EXPECT_EQ(m, LivingMode::Names);
}

// 1 died; 2 born 1950, no death; 3 born 1900, no death; 4 no dates, a
// child (6) born 1990; 5 no dates and no child; 6 born 1990; 7 born 1927
// (exactly 100 years before 2027).
constexpr const char* kFamily =
    "P 1 M Old Man | 1940 | 2001\nP 2 F Ann Young | 3 MAR 1950\nP 3 M Very Old | 1900\n"
    "P 4 M Quiet Father\nP 5 F Nobody Known\nP 6 F Girl Young | 1990\nP 7 M Just Hundred | 1927\n"
    "M 1 = 4 + 2 | 5 JUN 1975 : 6\nM 2 = 1 + 5 | 1960\n";

struct Images {
  std::string persons, marriages, index;
};
Images Read(const FixtureDir& dir) {
  return {ReadFileBytes(dir.File("FAMLFILE.DT4")), ReadFileBytes(dir.File("MARRFILE.DT4")),
          ReadFileBytes(dir.File("ALPHFILE.DT4"))};
}
std::string Person(const Images& im, int n) { return im.persons.substr(static_cast<size_t>(n - 1) * kPersonLen, kPersonLen); }
std::string Marriage(const Images& im, int n) {
  return im.marriages.substr(static_cast<size_t>(n - 1) * kMarriageLen, kMarriageLen);
}

TEST(Living, WhoCountsAsLiving) {
  FixtureDir dir(kFamily);
  const Images im = Read(dir);
  const std::vector<bool> living = LivingPersons(im.persons, im.marriages, 2027);
  // Slot 0 is unused, as person numbers start at 1. Person 7 reaches exactly 100 and still counts,
  // person 3 at 127 does not, and person 4 counts through the child born in 1990.
  const std::vector<bool> expected = {false, false, true, false, true, false, true, true};
  EXPECT_EQ(living, expected);
}

TEST(Living, NamesAndHideWithholdTheirDataOnly) {
  FixtureDir dir(kFamily);
  const Images before = Read(dir);
  const std::vector<bool> living = LivingPersons(before.persons, before.marriages, 2027);

  Images show = before;
  WithholdLiving(LivingMode::Show, living, &show.persons, &show.marriages, &show.index);
  EXPECT_EQ(show.persons, before.persons);
  EXPECT_EQ(show.marriages, before.marriages);

  Images names = before;
  WithholdLiving(LivingMode::Names, living, &names.persons, &names.marriages, &names.index);
  EXPECT_EQ(FieldOf(Person(names, 2), person::Name), FieldOf(Person(before, 2), person::Name));
  EXPECT_EQ(TrimRight(FieldOf(Person(names, 2), person::Birth)), "");
  // The links stay: the family still hangs together.
  EXPECT_EQ(FieldOf(Person(names, 2), person::Marriages), FieldOf(Person(before, 2), person::Marriages));
  EXPECT_EQ(FieldOf(Person(names, 6), person::Parents), FieldOf(Person(before, 6), person::Parents));
  EXPECT_EQ(Person(names, 1), Person(before, 1));
  EXPECT_EQ(Person(names, 3), Person(before, 3));
  EXPECT_EQ(TrimRight(FieldOf(Marriage(names, 1), marriage::Date)), "");  // a living spouse
  // Marriage 2 joins persons 1 and 5, neither of them living, so it keeps its date.
  EXPECT_EQ(Marriage(names, 2), Marriage(before, 2));
  EXPECT_EQ(names.index, before.index);

  Images hide = before;
  WithholdLiving(LivingMode::Hide, living, &hide.persons, &hide.marriages, &hide.index);
  for (int n : {2, 4, 6, 7}) {
    EXPECT_EQ(TrimRight(FieldOf(Person(hide, n), person::Name)), kLivingName) << n;
    EXPECT_EQ(hide.index.substr(static_cast<size_t>(n - 1) * kIndexLen, kIndexLen), "LIVINLIVIN") << n;
  }
  // Both Youngs, persons 2 and 6, are living, so their surname may survive nowhere in the image.
  EXPECT_EQ(hide.persons.find("Young"), std::string::npos);
  EXPECT_EQ(hide.persons.find("1950"), std::string::npos);
  EXPECT_EQ(Person(hide, 5), Person(before, 5));
  // Records are found by position, so withholding must not change their length.
  EXPECT_EQ(hide.persons.size(), before.persons.size());
}

}  // namespace
