// GEDCOM ids from the importer's cross-reference file, and the listing of
// persons by part of their name.
#include "tools/person_lookup.h"

#include <unicode/translit.h>
#include <unicode/unistr.h>

#include <algorithm>
#include <memory>

#include "data/record_keys.h"
#include "data/records.h"
#include "import/import_report.h"
#include "import/transliteration.h"
#include "platform/cp437.h"
#include "platform/text.h"

namespace {

// The words of a text between blanks, tabs and other controls.
std::vector<std::string> Words(const std::string& text) { return Split(Clean(text)); }

// True when the folded name holds the folded words in their order.
bool FoldedNameHolds(const std::string& folded, const std::vector<std::string>& words) {
  size_t at = 0;
  for (const std::string& w : words) {
    at = folded.find(w, at);
    if (at == std::string::npos) return false;
    at += w.size();
  }
  return true;
}

// The text without letter case and accents, for matching names (code page
// 437 in and out: "Sofía" and "SOFIA" both give "sofia").
std::string FoldedName(std::string_view cp437) {
  std::string s(cp437);
  for (char& c : s) c = FoldCp437(c);
  return s;
}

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

}  // namespace

std::string GedcomIdOf(const std::string& text) {
  std::string id = text;
  const size_t a = id.find_first_not_of(' ');
  if (a == std::string::npos) return "";
  id = TrimRight(id.substr(a));
  if (id.size() >= 2 && id.front() == '@' && id.back() == '@') id = id.substr(1, id.size() - 2);
  if (id.empty() || id.find_first_of("@ \t") != std::string::npos) return "";
  if (id.find_first_not_of("0123456789") == std::string::npos) return "";  // a record number
  return id;
}

int PersonOfGedcomId(const GedcomIdIndex& ids, const DataFiles& files, const std::string& id) {
  if (auto p = ids.person.find(id); p != ids.person.end()) return p->second;
  if (auto f = ids.family.find(id); f != ids.family.end()) {
    const std::string mrec = ReadMarriage(files, f->second);
    const int husband = DecodeKey(FieldOf(mrec, marriage::Husband));
    if (husband >= 1) return husband;
    const int wife = DecodeKey(FieldOf(mrec, marriage::Wife));
    if (wife >= 1) return wife;
  }
  return 0;
}

namespace {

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

// The words of typed text in both folded forms.
struct TypedWords {
  std::vector<std::string> cp437, written;
  explicit TypedWords(const std::string& typed)
      : cp437(Words(FoldedName(TypedTextToCp437(typed)))), written(Words(FoldedWritten(typed))) {}
  bool Empty() const { return cp437.empty() && written.empty(); }
};

// Whether person n's name holds the words: its record's name, or its name
// as written or romanised.
bool NameHolds(std::string_view recordName, const WrittenName* w, const TypedWords& words) {
  if (!words.cp437.empty() && FoldedNameHolds(FoldedName(recordName), words.cp437)) return true;
  if (w == nullptr || words.written.empty()) return false;
  auto holds = [&](const std::string& a, const std::string& b, const std::string& c) {
    const std::string name = a + " " + b + " " + c;
    return FoldedNameHolds(FoldedWritten(name), words.written);
  };
  return holds(w->given, w->surname, w->suffix) || (w->Romanised() && holds(w->romanGiven, w->romanSurname, w->romanSuffix));
}

// Calls found(n, record) for each person whose name holds the words, in
// record order; found returns false to stop.
template <typename Found>
void EachPersonNamed(const std::string& persons, int count, const WrittenNames* names,
                     const TypedWords& words, Found found) {
  for (int n = 1; n < count; ++n) {
    const std::string_view rec = PersonOf(persons, n);
    const std::string_view name = FieldView(rec, person::Name);
    if (IsUnknownName(name) || !NameHolds(name, names ? names->Of(n) : nullptr, words)) continue;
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

std::vector<std::string> ListPersons(const DataFiles& files, const std::string& text) {
  std::vector<std::string> lines;
  TypedWords words("");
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
  const TypedWords words(typed);
  if (words.Empty()) return lines;
  EachPersonNamed(persons, count, names.found ? &names : nullptr, words, [&](int n, std::string_view rec) {
    if (n != byId) lines.push_back(PersonLine(files, persons, count, n, rec));
    return true;
  });
  return lines;
}

int FirstPersonNamed(const DataFiles& files, const WrittenNames& names, const std::string& typed) {
  const TypedWords words(typed);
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
