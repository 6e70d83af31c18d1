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

// The spouse of each of a person's marriages, as "m. NUMBER NAME".
std::string SpousesText(const DataFiles& files, const std::string& rec) {
  const bool male = FieldOf(rec, person::Sex) == "M";
  std::string text;
  for (int m = 1; m <= 8; ++m) {
    const std::string key = PersonMarriageKey(rec, m);
    if (IsBlankKey(key)) continue;
    const std::string mrec = ReadMarriage(files, DecodeKey(key));
    const int spouse = DecodeKey(FieldOf(mrec, male ? marriage::Wife : marriage::Husband));
    if (spouse < 1 || spouse >= PersonCount(files)) continue;
    const std::string name = PersonName(ReadPerson(files, spouse));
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

std::string FoldedName(const std::string& cp437) {
  std::string s = cp437;
  for (char& c : s) c = FoldCp437(c);
  return s;
}

bool NameContains(const std::string& name, const std::string& text) {
  return FoldedNameHolds(FoldedName(name), Words(FoldedName(text)));
}

std::vector<std::string> ListPersons(const DataFiles& files, const std::string& text) {
  std::vector<std::string> lines;
  const std::vector<std::string> words = Words(FoldedName(text));
  if (words.empty()) return lines;
  const int count = PersonCount(files);
  for (int n = 1; n < count; ++n) {
    const std::string rec = ReadPerson(files, n);
    const std::string name = PersonName(rec);
    if (IsUnknownName(name) || !FoldedNameHolds(FoldedName(name), words)) continue;
    std::string line = std::to_string(n);
    line.resize(std::max<size_t>(line.size() + 1, 6), ' ');
    line += TrimRight(name);
    const std::string birth = TrimRight(FieldOf(rec, person::Birth)), death = TrimRight(FieldOf(rec, person::Death));
    if (!birth.empty() || !death.empty()) line += "  (" + (birth.empty() ? "- " + death : TrimRight(birth + " - " + death)) + ")";
    lines.push_back(line + SpousesText(files, rec));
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
