/*
 * Works out from the raw bytes of the person and marriage files who counts as living, then blanks
 * those people's details in the same bytes. LivingPersons returns flags indexed by record number,
 * and WithholdLiving takes them together with the images. Compute the flags first: withholding
 * erases the birth dates that the test reads. Every replacement is as long as what it replaces, so
 * record numbers used as links stay valid.
 */
#include "data/living.h"

#include "data/name_rules.h"
#include "data/record_keys.h"
#include "data/records.h"

namespace {

// Record numbers start at 1. The result is a view into image, and n must be in range, since substr
// throws when the start lies past the end.
std::string_view RecordOf(std::string_view image, int len, int n) {
  return image.substr(static_cast<size_t>(n - 1) * static_cast<size_t>(len), static_cast<size_t>(len));
}

// The division drops a partial last record, so it is neither judged nor blanked.
int RecordsIn(std::string_view image, int len) { return static_cast<int>(image.size() / static_cast<size_t>(len)); }

bool Blank(std::string_view field) { return field.find_first_not_of(' ') == std::string_view::npos; }

void BlankField(std::string& image, size_t recordAt, Field f) {
  image.replace(recordAt + static_cast<size_t>(f.offset), static_cast<size_t>(f.width), static_cast<size_t>(f.width), ' ');
}

}  // namespace

bool ParseLivingMode(std::string_view word, LivingMode* mode) {
  // Comparing with LivingModeWord keeps the spellings in one place; on failure *mode is left
  // untouched.
  for (LivingMode m : {LivingMode::Show, LivingMode::Names, LivingMode::Hide}) {
    if (SameIgnoringAsciiCase(word, LivingModeWord(m))) {
      *mode = m;
      return true;
    }
  }
  return false;
}

const char* LivingModeWord(LivingMode mode) {
  switch (mode) {
    case LivingMode::Names:
      return "names";
    case LivingMode::Hide:
      return "hide";
    case LivingMode::Show:
      break;
  }
  return "show";
}

// Scans runs of digits from the right: in "1875/76" the run "76" is too short, so the next one
// gives 1875. Runs of five or more digits are skipped whole.
int DateYear(std::string_view date) {
  size_t end = date.size();
  while (end > 0) {
    while (end > 0 && (date[end - 1] < '0' || date[end - 1] > '9')) --end;
    size_t begin = end;
    while (begin > 0 && date[begin - 1] >= '0' && date[begin - 1] <= '9') --begin;
    if (end - begin >= 3 && end - begin <= 4) {
      int year = 0;
      for (size_t i = begin; i < end; ++i) year = year * 10 + (date[i] - '0');
      return year;
    }
    end = begin;
  }
  return 0;
}

std::vector<bool> LivingPersons(std::string_view persons, std::string_view marriages, int thisYear) {
  const int count = RecordsIn(persons, kPersonLen), marriageCount = RecordsIn(marriages, kMarriageLen);
  // The limit is inclusive: with thisYear 2024, a birth in 1924 still counts.
  const int since = thisYear - 100;
  auto bornWithin = [&](std::string_view rec) { return DateYear(FieldView(rec, person::Birth)) >= since; };
  std::vector<bool> living(static_cast<size_t>(count) + 1, false);
  for (int n = 1; n <= count; ++n) {
    const std::string_view rec = RecordOf(persons, kPersonLen, n);
    // Any text in the death field rules the person out, even without a year.
    if (!Blank(FieldView(rec, person::Death))) continue;
    bool alive = bornWithin(rec);
    // A birth text without a usable year gives 0 and is not blank, so the children are not
    // consulted.
    if (!alive && Blank(FieldView(rec, person::Birth))) {
      // No dates at all: living when a child was born within the years.
      for (int m = 1; m <= kPersonMarriages && !alive; ++m) {
        const int mar = DecodeKey(FieldView(rec, PersonMarriageField(m)));
        // A bad marriage link skips only that slot, whereas a blank child key below ends the list.
        if (mar < 1 || mar > marriageCount) continue;
        const std::string_view mrec = RecordOf(marriages, kMarriageLen, mar);
        for (int c = 1; c <= kMarriageChildren && !alive; ++c) {
          const std::string_view key = FieldView(mrec, MarriageChildField(c));
          if (IsBlankKey(key)) break;
          const int child = DecodeKey(key);
          alive = child >= 1 && child <= count && bornWithin(RecordOf(persons, kPersonLen, child));
        }
      }
    }
    living[static_cast<size_t>(n)] = alive;
  }
  return living;
}

void WithholdLiving(LivingMode mode, const std::vector<bool>& living, std::string* persons, std::string* marriages,
                    std::string* index) {
  if (mode == LivingMode::Show) return;
  const int count = RecordsIn(*persons, kPersonLen);
  // Built by the search's own rule, giving "LIVINLIVIN", so a search for "Living" finds hidden
  // people.
  const std::string hiddenEntry = BuildSearchKey(kLivingName);
  for (int n = 1; n <= count && static_cast<size_t>(n) < living.size(); ++n) {
    if (!living[static_cast<size_t>(n)]) continue;
    const size_t at = static_cast<size_t>(n - 1) * kPersonLen;
    for (Field f : {person::Birth, person::BirthPlace, person::Event2, person::Event2Place, person::Death,
                    person::DeathPlace, person::Event4, person::Event4Place, person::Event5, person::Event5Place,
                    person::Text1, person::Text2})
      BlankField(*persons, at, f);
    // Blanks everything after the Marriages field up to the record's end; the links in that field
    // stay.
    BlankField(*persons, at, Field{person::Marriages.offset + person::Marriages.width,
                                   kPersonLen - person::Marriages.offset - person::Marriages.width});
    if (mode == LivingMode::Hide) {
      persons->replace(at + person::Name.offset, person::Name.width, Pad(kLivingName, person::Name.width));
      // Entry n belongs to person n; an index image too short to hold it is not extended.
      if (static_cast<size_t>(n) * kIndexLen <= index->size())
        index->replace(static_cast<size_t>(n - 1) * kIndexLen, kIndexLen, hiddenEntry);
    }
  }
  const int marriageCount = RecordsIn(*marriages, kMarriageLen);
  auto isLiving = [&](int p) { return p >= 1 && static_cast<size_t>(p) < living.size() && living[static_cast<size_t>(p)]; };
  for (int m = 1; m <= marriageCount; ++m) {
    const size_t at = static_cast<size_t>(m - 1) * kMarriageLen;
    const std::string_view rec = RecordOf(*marriages, kMarriageLen, m);
    // One living spouse is enough to withhold the marriage details.
    if (!isLiving(DecodeKey(FieldView(rec, marriage::Husband))) && !isLiving(DecodeKey(FieldView(rec, marriage::Wife))))
      continue;
    for (Field f : {marriage::Date, marriage::Place, marriage::Date2, marriage::Place2}) BlankField(*marriages, at, f);
  }
}
