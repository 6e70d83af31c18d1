// Name parsing shared by the name search, the DT4 writer's index entries and
// the chart's boxes: the 10-character search key, the matching of index
// entries against it, and the fitting of a name into a box width.
//
// These functions use nothing but the name text, so the tools can build index
// entries with exactly the rule the search uses. Character positions in the
// comments count from 1, as in the algorithms they follow.
#include <algorithm>
#include <string>
#include <string_view>

#include "data/name_rules.h"
#include "data/records.h"

namespace {

const std::string kWild = "?    ";

// The suffix words, exact and case-sensitive; where two spellings differ
// only in letter case, the first is the one a suffix in another case is
// written as.
constexpr std::string_view kSuffixWords[] = {"Jr", "JR", "Sr", "SR", "II", "III", "IV"};

// Character at 1-based position i of a 40-character name.
char At(std::string_view s, int i) { return s[static_cast<size_t>(i - 1)]; }

// Characters from..to (1-based, inclusive); empty when to < from.
std::string_view Slice(std::string_view s, int from, int to) {
  if (to < from) return {};
  return s.substr(static_cast<size_t>(from - 1), static_cast<size_t>(to - from + 1));
}


// The word in any ASCII letter case.
bool IsSurnamePrefix(std::string_view word) {
  static constexpr std::string_view kPrefixes[] = {"VAN", "VANDER", "VON", "ST", "ST.", "DE", "MC", "MAC"};
  for (std::string_view s : kPrefixes)
    if (SameIgnoringAsciiCase(word, s)) return true;
  return false;
}

// Finds the surname word of a 40-character name from the right, skipping
// words that end in "." and suffix words when the blank before them is at
// position minTest or later. On return e is the word's last character and j
// the blank before it (or 1 for a name of one word).
void FindSurnameWord(std::string_view name, int minTest, int& e, int& j) {
  e = 40;
  for (;;) {
    while (e > 2 && At(name, e) == ' ') --e;
    j = e;
    while (j > 1 && At(name, j) != ' ') --j;
    if (j < minTest) return;
    if (At(name, e) == '.' || IsSuffixWord(Slice(name, j + 1, j + 3))) {
      e = j;
      continue;
    }
    return;
  }
}

}  // namespace

bool IsSuffixWord(std::string_view three) {
  if (three.size() != 3) return false;
  for (std::string_view w : kSuffixWords)
    if (three.substr(0, w.size()) == w && (w.size() == 3 || three[w.size()] == ' ')) return true;
  return false;
}

std::string KnownSuffixSpelling(std::string_view word) {
  for (std::string_view w : kSuffixWords)
    if (word == w) return std::string(w);
  for (std::string_view w : kSuffixWords)
    if (SameIgnoringAsciiCase(word, w)) return std::string(w);
  return "";
}

std::string BuildSearchKey(const std::string& typed) {
  std::string name = Pad(typed, 40);
  if (name[0] == '.') name = Pad(name.substr(1, 29), 40);

  std::string key(10, ' ');
  key.replace(5, 5, name.substr(0, 5));
  if (name[0] == '?' && name[1] == ' ') key.replace(5, 5, kWild);

  int e, j;
  FindSurnameWord(name, 5, e, j);
  if (j > 1) {
    int len = std::min(5, e - j);
    key.replace(0, 5, Pad(Slice(name, j + 1, j + len), 5));
  } else {
    key.replace(0, 5, name.substr(0, 5));
  }
  return UpperAscii(key);
}

bool EntryMatches(const std::string& entry, const std::string& key) {
  std::string ent = Pad(entry, 10);
  bool wildSurname = key.compare(0, 5, kWild) == 0;
  bool wildGiven = key.compare(5, 5, kWild) == 0;
  if (wildSurname && wildGiven) return true;
  if (wildSurname) return ent.compare(5, 5, key, 5, 5) == 0;
  if (wildGiven) return ent.compare(0, 5, key, 0, 5) == 0;
  return ent == key;
}

int NextMatch(const AlphaIndex& index, const std::string& key, int start) {
  int last = std::min(index.count - 1, static_cast<int>(index.entries.size()));
  for (int i = std::max(start, 1); i <= last; ++i)
    if (EntryMatches(index.Entry(i), key)) return i;
  return 0;
}

std::string FitName(std::string_view name40, int w) {
  if (w < 1) return "";
  const std::string name = Pad(name40, 40);
  auto cut = [w](std::string s) {
    if (s.size() > static_cast<size_t>(w)) s.resize(static_cast<size_t>(w));
    return s;
  };
  if (static_cast<int>(TrimmedRight(name).size()) <= w) return cut(name);

  int e, j;
  FindSurnameWord(name, 3, e, j);
  // A prefix word before the surname (Van Buren, de la ..., Mc Donald) is
  // joined to it, but never the name's first word.
  if (j >= 3) {
    int k = j;
    while (k > 2 && At(name, k) == ' ') --k;
    if (k >= 3) {
      int m = k;
      while (m > 1 && At(name, m) != ' ') --m;
      if (m >= 2 && IsSurnamePrefix(Slice(name, m + 1, k))) j = m;
    }
  }
  if (e > 1 && At(name, e) == ',') --e;
  if (j <= 1) return cut(name);

  const std::string surname(Slice(name, j + 1, e));
  const int len = static_cast<int>(surname.size());
  int g = j;
  if (j > w - len) j = g = w - len;
  if (g < 1) return cut(surname);
  if (g < 3) return cut(surname);
  while (g > 1 && At(name, g) != ' ') --g;
  if (g < 2) return cut(name.substr(0, 1) + ". " + surname);
  if (j - 3 > g) {
    if (At(name, g + 1) == '(') return cut(std::string(Slice(name, 1, g)) + surname);
    return cut(std::string(Slice(name, 1, g + 1)) + ". " + surname);
  }
  return cut(std::string(Slice(name, 1, g)) + surname);
}
