// GEDCOM ids from the importer's cross-reference file, and the listing of
// persons by part of their name.
#include "tools/person_lookup.h"

#include <unicode/translit.h>
#include <unicode/uniset.h>
#include <unicode/unistr.h>

#include <algorithm>
#include <cstdio>
#include <memory>

#include "data/record_keys.h"
#include "data/records.h"
#include "import/import_report.h"
#include "import/transliteration.h"
#include "platform/cp437.h"
#include "platform/utf8.h"

namespace {

// Person n (1 to count - 1) of the person file read whole.
std::string_view PersonOf(const std::string& persons, int n) {
  return std::string_view(persons).substr(static_cast<size_t>(n - 1) * kPersonLen, kPersonLen);
}

// The spouse of each of a person's marriages, as "m. NUMBER NAME".
std::string SpousesText(const DataFiles& files, const std::string& persons, int count, std::string_view rec) {
  const bool male = FieldView(rec, person::Sex) == "M";
  std::string text;
  for (int m = 1; m <= kPersonMarriages; ++m) {
    const std::string_view key = FieldView(rec, PersonMarriageField(m));
    if (IsBlankKey(key)) continue;
    const std::string mrec = ReadMarriage(files, DecodeKey(key));
    const int spouse = DecodeKey(FieldView(mrec, male ? marriage::Wife : marriage::Husband));
    if (spouse < 1 || spouse >= count) continue;
    const std::string_view name = FieldView(PersonOf(persons, spouse), person::Name);
    if (IsUnknownName(name)) continue;
    text += (text.empty() ? "  m. " : "; m. ") + std::to_string(spouse) + " " + TrimRight(name);
  }
  return text;
}

// UTF-8 text without letter case and accents, for matching names as
// written: "Þórður" and "þordur" both give "thordur", "Łoś" "los", and the
// points of Hebrew and Arabic go. Text as it is when ICU lacks the transform.
std::string FoldedWritten(const std::string& utf8) {
  static const std::unique_ptr<icu::Transliterator> fold = [] {
    UErrorCode st = U_ZERO_ERROR;
    std::unique_ptr<icu::Transliterator> t(icu::Transliterator::createInstance(
        "NFD; [:Nonspacing Mark:] Remove; Latin-ASCII; Lower; NFC", UTRANS_FORWARD, st));
    if (U_FAILURE(st)) t.reset();
    return t;
  }();
  icu::UnicodeString u = icu::UnicodeString::fromUTF8(utf8);
  if (fold) fold->transliterate(u);
  std::string out;
  return u.toUTF8String(out);
}

struct IcuFold final : NameFold {
  std::string Written(const std::string& utf8) const override { return FoldedWritten(utf8); }
  std::string TypedCp437(const std::string& utf8) const override { return TypedTextToCp437(utf8); }
};

// Calls found(n, record) for each person whose name holds the words, in
// record order; found returns false to stop.
template <typename Found>
void EachPersonNamed(const std::string& persons, int count, const WrittenNames* names, const TypedWords& words,
                     Found found) {
  const NameFold& fold = IcuNameFold();
  for (int n = 1; n < count; ++n) {
    const std::string_view rec = PersonOf(persons, n);
    if (!KeyHolds(KeyOfPerson(rec, names ? names->Of(n) : nullptr, fold), words)) continue;
    if (!found(n, rec)) return;
  }
}

std::string PersonLine(const DataFiles& files, const std::string& persons, int count, int n, std::string_view rec) {
  std::string line = std::to_string(n);
  line.resize(std::max<size_t>(line.size() + 1, 6), ' ');
  line += TrimRight(FieldView(rec, person::Name));
  const std::string birth = TrimRight(FieldOf(rec, person::Birth)), death = TrimRight(FieldOf(rec, person::Death));
  if (!birth.empty() || !death.empty()) line += "  (" + (birth.empty() ? "- " + death : TrimRight(birth + " - " + death)) + ")";
  return line + SpousesText(files, persons, count, rec);
}

std::string AllPersons(const DataFiles& files, int count) {
  return count > 1 ? ReadRecords(files.person, 1, count - 1) : std::string();
}

}  // namespace

const NameFold& IcuNameFold() {
  static const IcuFold fold;
  return fold;
}

std::vector<std::string> ListPersons(const DataFiles& files, const std::string& text) {
  std::vector<std::string> lines;
  TypedWords words;
  words.cp437 = Words(FoldedName(text));
  if (words.cp437.empty()) return lines;
  // The whole person file in one read.
  const int count = PersonCount(files);
  const std::string persons = AllPersons(files, count);
  EachPersonNamed(persons, count, nullptr, words, [&](int n, std::string_view rec) {
    lines.push_back(PersonLine(files, persons, count, n, rec));
    return true;
  });
  return lines;
}

std::vector<std::string> ListPersons(const DataFiles& files, const std::string& typed, const WrittenNames& names,
                                     const GedcomIdIndex& ids) {
  if (!names.found && !ids.found) return ListPersons(files, TypedTextToCp437(typed));
  std::vector<std::string> lines;
  const int count = PersonCount(files);
  const std::string persons = AllPersons(files, count);
  int byId = 0;
  if (const std::string id = GedcomIdOf(typed); !id.empty()) byId = PersonOfGedcomId(ids, files, id);
  if (byId >= count) byId = 0;
  if (byId > 0) lines.push_back(PersonLine(files, persons, count, byId, PersonOf(persons, byId)));
  const TypedWords words(typed, IcuNameFold());
  if (words.Empty()) return lines;
  EachPersonNamed(persons, count, names.found ? &names : nullptr, words, [&](int n, std::string_view rec) {
    if (n != byId) lines.push_back(PersonLine(files, persons, count, n, rec));
    return true;
  });
  return lines;
}

int FirstPersonNamed(const DataFiles& files, const WrittenNames& names, const std::string& typed) {
  const TypedWords words(typed, IcuNameFold());
  if (words.Empty()) return 0;
  const int count = PersonCount(files);
  const std::string persons = AllPersons(files, count);
  int first = 0;
  EachPersonNamed(persons, count, &names, words, [&](int n, std::string_view) {
    first = n;
    return false;
  });
  return first;
}

std::string TypedTextToCp437(const std::string& utf8) {
  const icu::UnicodeString u = icu::UnicodeString::fromUTF8(utf8);
  std::u32string text;
  for (int32_t i = 0; i < u.length(); i = u.moveIndex32(i, 1)) text += static_cast<char32_t>(u.char32At(i));
  ImportReport unused;
  return UnicodeTextToCp437(text, &unused);
}

std::string NameFoldTable() {
  // Every character there is (not the surrogates, private use and unassigned
  // ones), folded alone: the fold changes a character without looking at
  // its neighbours, but for the composition at its end (NFC).
  UErrorCode st = U_ZERO_ERROR;
  const icu::UnicodeSet assigned(icu::UnicodeString::fromUTF8("[^[:Cn:][:Cs:][:Co:]]"), st);
  std::string table;
  if (U_FAILURE(st)) return table;
  char hex[16];
  for (int32_t r = 0; r < assigned.getRangeCount(); ++r)
    for (UChar32 c = assigned.getRangeStart(r); c <= assigned.getRangeEnd(r); ++c) {
      const std::string one = Utf8(static_cast<char32_t>(c));
      const std::string folded = FoldedWritten(one);
      if (folded == one) continue;
      std::snprintf(hex, sizeof hex, "%X\t", static_cast<unsigned>(c));
      table += hex + folded + '\n';
    }
  return table;
}
