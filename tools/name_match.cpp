/*
 * Turns person names and typed search text into folded forms and finds the persons whose name
 * contains the typed words. TypedWords and KeyOfPerson must be given equivalent folds, because
 * after that only plain substring search compares the two sides. BuildNameKeys folds the person
 * file once, and PersonsNamed scans those keys for each search. GEDCOM ids take a separate path:
 * GedcomIdOf cleans the text and PersonOfGedcomId resolves it to a record number.
 */
#include "tools/name_match.h"

#include <algorithm>

#include "data/record_keys.h"
#include "data/records.h"
#include "platform/cp437.h"
#include "platform/text.h"
#include "platform/utf8.h"

TableNameFold::TableNameFold(std::string_view table) {
  size_t at = 0;
  while (at < table.size()) {
    size_t end = table.find('\n', at);
    if (end == std::string_view::npos) end = table.size();
    const std::string_view line = table.substr(at, end - at);
    at = end + 1;
    const size_t tab = line.find('\t');
    if (tab == std::string_view::npos || tab == 0) continue;
    char32_t cp = 0;
    bool hex = true;
    for (char c : line.substr(0, tab)) {
      const int d = c >= '0' && c <= '9' ? c - '0' : c >= 'A' && c <= 'F' ? c - 'A' + 10 : c >= 'a' && c <= 'f' ? c - 'a' + 10 : -1;
      // Checked before each multiplication, so a long run of digits stays rejected even if cp
      // wraps round afterwards.
      if (d < 0 || cp > 0x10FFFF) hex = false;
      cp = cp * 16 + static_cast<char32_t>(d < 0 ? 0 : d);
    }
    // An empty replacement is stored too, which makes Written drop the character; a repeated code
    // point keeps its last line.
    if (hex && cp <= 0x10FFFF) folds[cp] = std::string(line.substr(tab + 1));
  }
}

namespace {

// Hangul letters written apart (conjoining jamo) as their syllable, as
// the composition at the end of the fold makes them.
void ComposeHangul(std::u32string& s) {
  constexpr char32_t kL = 0x1100, kV = 0x1161, kT = 0x11A7, kS = 0xAC00;
  std::u32string out;
  for (size_t i = 0; i < s.size(); ++i) {
    const char32_t c = s[i];
    if (c >= kL && c < kL + 19 && i + 1 < s.size() && s[i + 1] >= kV && s[i + 1] < kV + 21) {
      // Example: U+1112 U+1161 U+11AB gives 0xAC00 + (18 * 21 + 0) * 28 = U+D558, and the final
      // letter adds 4 for U+D55C.
      char32_t syllable = kS + ((c - kL) * 21 + (s[i + 1] - kV)) * 28;
      ++i;
      if (i + 1 < s.size() && s[i + 1] > kT && s[i + 1] < kT + 28) syllable += s[++i] - kT;
      out += syllable;
    } else {
      out += c;
    }
  }
  s = std::move(out);
}

}  // namespace

std::string TableNameFold::Written(const std::string& utf8) const {
  std::u32string text;
  Utf8ToUnicode(utf8, &text);
  std::u32string folded;
  folded.reserve(text.size());
  for (const char32_t c : text) {
    if (auto f = folds.find(c); f != folds.end()) Utf8ToUnicode(f->second, &folded);
    else folded += c;
  }
  // Runs after the whole loop, so that letters produced by neighbouring replacements can join as
  // well.
  ComposeHangul(folded);
  std::string out;
  out.reserve(utf8.size());
  for (const char32_t c : folded) out += Utf8(c);
  return out;
}

std::string TableNameFold::TypedCp437(const std::string& utf8) const {
  std::u32string text;
  Utf8ToUnicode(utf8, &text);
  std::string kept;
  for (const char32_t c : text) {
    auto f = folds.find(c);
    kept += UnicodeToCp437(c) >= 0 || f == folds.end() ? Utf8(c) : f->second;
  }
  return Utf8ToCp437(kept);
}

std::string GedcomIdOf(const std::string& text) {
  std::string id = Trim(text);
  // "@12@" becomes "12" and is then refused as a record number; a lone "@" is too short to strip
  // and fails the next test.
  if (id.size() >= 2 && id.front() == '@' && id.back() == '@') id = id.substr(1, id.size() - 2);
  if (id.empty() || id.find_first_of("@ \t") != std::string::npos) return "";
  if (id.find_first_not_of("0123456789") == std::string::npos) return "";  // a record number
  return id;
}

namespace {

// The entry of an id, the same id in other letter case when there is none.
template <typename Map>
typename Map::const_iterator FindId(const Map& ids, const std::string& id) {
  if (auto exact = ids.find(id); exact != ids.end()) return exact;
  // A linear scan, reached only when the exact lookup misses; of several ids differing only in
  // case, the first in map order wins.
  for (auto i = ids.begin(); i != ids.end(); ++i)
    if (SameIgnoringAsciiCase(i->first, id)) return i;
  return ids.end();
}

}  // namespace

int PersonOfGedcomId(const GedcomIdIndex& ids, const DataFiles& files, const std::string& id) {
  // Persons come first even for an inexact match: an INDI id in other letter case beats a FAM id
  // spelled exactly as typed.
  if (auto p = FindId(ids.person, id); p != ids.person.end()) return p->second;
  if (auto f = FindId(ids.family, id); f != ids.family.end()) {
    const std::string mrec = ReadMarriage(files, f->second);
    const int husband = DecodeKey(FieldOf(mrec, marriage::Husband));
    if (husband >= 1) return husband;
    const int wife = DecodeKey(FieldOf(mrec, marriage::Wife));
    if (wife >= 1) return wife;
  }
  return 0;
}

std::vector<std::string> Words(const std::string& text) { return Split(Clean(text)); }

std::string FoldedName(std::string_view cp437) {
  std::string s(cp437);
  for (char& c : s) c = FoldCp437(c);
  return s;
}

TypedWords::TypedWords(const std::string& typed, const NameFold& fold)
    : cp437(Words(FoldedName(fold.TypedCp437(typed)))), written(Words(fold.Written(typed))) {}

namespace {

// True when the folded name holds the folded words in their order.
bool FoldedNameHolds(const std::string& folded, const std::vector<std::string>& words) {
  // A missing written or romanised form is "", and must not match even when there are no words to
  // look for.
  if (folded.empty()) return false;
  size_t at = 0;
  for (const std::string& w : words) {
    at = folded.find(w, at);
    if (at == std::string::npos) return false;
    // Words match anywhere inside the name but may not overlap: in "jan smith", "an" ends at 3 and
    // "smi" is found at 4, while "smi an" fails.
    at += w.size();
  }
  return true;
}

}  // namespace

NameKey KeyOfPerson(std::string_view record, const WrittenName* w, const NameFold& fold) {
  NameKey key;
  const std::string_view name = FieldView(record, person::Name);
  // Leaves all three forms empty, even if a written name exists; KeyHolds rejects such a key by
  // its empty stored form.
  if (IsUnknownName(name)) return key;
  key.stored = FoldedName(name);
  if (w == nullptr) return key;
  key.written = fold.Written(FullName(*w));
  if (w->Romanised()) key.roman = fold.Written(w->romanGiven + " " + w->romanSurname + " " + w->romanSuffix);
  return key;
}

bool KeyHolds(const NameKey& key, const TypedWords& words) {
  if (key.stored.empty()) return false;
  if (!words.cp437.empty() && FoldedNameHolds(key.stored, words.cp437)) return true;
  // Without this test, an empty word list would match every non-empty written name.
  if (words.written.empty()) return false;
  return FoldedNameHolds(key.written, words.written) || FoldedNameHolds(key.roman, words.written);
}

std::vector<NameKey> BuildNameKeys(std::string_view persons, int count, const WrittenNames* names, const NameFold& fold) {
  std::vector<NameKey> keys(static_cast<size_t>(count > 0 ? count : 1));
  if (names && !names->found) names = nullptr;
  // Person n occupies bytes from (n - 1) * kPersonLen, and its key sits at index n. If the text is
  // shorter than count promises, the remaining keys stay empty and match nothing.
  for (int n = 1; n < count && static_cast<size_t>(n) * kPersonLen <= persons.size(); ++n)
    keys[static_cast<size_t>(n)] =
        KeyOfPerson(persons.substr(static_cast<size_t>(n - 1) * kPersonLen, kPersonLen), names ? names->Of(n) : nullptr, fold);
  return keys;
}

std::vector<int> PersonsNamed(const std::vector<NameKey>& keys, const TypedWords& words) {
  std::vector<int> found;
  if (words.Empty()) return found;
  for (size_t n = 1; n < keys.size(); ++n)
    if (KeyHolds(keys[n], words)) found.push_back(static_cast<int>(n));
  return found;
}
