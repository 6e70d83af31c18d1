// GEDCOM ids from the importer's cross-reference file, and the listing of
// persons by part of their name.
#include "tools/person_lookup.h"

#include <unicode/unistr.h>

#include <algorithm>
#include <sstream>

#include "data/record_keys.h"
#include "data/records.h"
#include "import/import_report.h"
#include "import/transliteration.h"
#include "platform/cp437.h"

namespace {

std::vector<std::string> Words(const std::string& text) {
  std::vector<std::string> words;
  std::istringstream in(text);
  for (std::string w; in >> w;) words.push_back(w);
  return words;
}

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

std::vector<std::string> ListPersons(const DataFiles& files, const std::string& text) {
  std::vector<std::string> lines;
  const std::vector<std::string> words = Words(FoldedName(text));
  if (words.empty()) return lines;
  // The whole person file in one read.
  const int count = PersonCount(files);
  const std::string persons = count > 1 ? ReadRecords(files.person, 1, count - 1) : std::string();
  for (int n = 1; n < count; ++n) {
    const std::string_view rec = PersonOf(persons, n);
    const std::string_view name = FieldView(rec, person::Name);
    if (IsUnknownName(name) || !FoldedNameHolds(FoldedName(name), words)) continue;
    std::string line = std::to_string(n);
    line.resize(std::max<size_t>(line.size() + 1, 6), ' ');
    line += TrimRight(name);
    const std::string birth = TrimRight(FieldOf(rec, person::Birth)), death = TrimRight(FieldOf(rec, person::Death));
    if (!birth.empty() || !death.empty()) line += "  (" + (birth.empty() ? "- " + death : TrimRight(birth + " - " + death)) + ")";
    lines.push_back(line + SpousesText(files, persons, count, rec));
  }
  return lines;
}

std::string TypedTextToCp437(const std::string& utf8) {
  const icu::UnicodeString u = icu::UnicodeString::fromUTF8(utf8);
  std::u32string text;
  for (int32_t i = 0; i < u.length(); i = u.moveIndex32(i, 1)) text += static_cast<char32_t>(u.char32At(i));
  ImportReport unused;
  return UnicodeTextToCp437(text, &unused);
}
