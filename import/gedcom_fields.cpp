// The fields of the data files made from GEDCOM values: dates of at most 15
// characters ending with the year, names of at most 40 characters that the
// name search still finds, places of 40 characters, notes wrapped to
// message lines of 78.
#include "import/gedcom_fields.h"

#include <algorithm>
#include <string_view>

#include "data/records.h"
#include "platform/answer_number.h"

namespace {

constexpr size_t kNameWidth = 40, kDateWidth = 15, kPlaceWidth = 40, kMessageWidth = 78;

}  // namespace

// Blanks for line breaks, tabs and controls; single blanks; no blanks at the ends.
namespace {

// Whether Clean would return s as it is: no blank at either end, no two
// blanks in a row, no control.
bool IsClean(std::string_view s) {
  if (s.empty()) return true;
  if (s.front() == ' ' || s.back() == ' ') return false;
  char prev = 'x';
  for (char c : s) {
    if (static_cast<uint8_t>(c) < 32 || (c == ' ' && prev == ' ')) return false;
    prev = c;
  }
  return true;
}

}  // namespace

std::string Clean(const std::string& s) {
  if (IsClean(s)) return s;
  std::string out;
  bool blank = false;
  for (char c : s) {
    bool isBlank = c == ' ' || static_cast<uint8_t>(c) < 32;
    if (isBlank) {
      blank = !out.empty();
      continue;
    }
    if (blank) out += ' ';
    blank = false;
    out += c;
  }
  return out;
}

std::vector<std::string> Split(const std::string& s) {
  std::vector<std::string> out;
  size_t pos = 0;
  while (pos < s.size()) {
    size_t e = s.find(' ', pos);
    if (e == std::string::npos) e = s.size();
    if (e > pos) out.push_back(s.substr(pos, e - pos));
    pos = e + 1;
  }
  return out;
}

std::string Join(const std::vector<std::string>& words) {
  std::string out;
  for (const std::string& w : words) {
    if (w.empty()) continue;
    if (!out.empty()) out += ' ';
    out += w;
  }
  return out;
}

namespace {

bool AllDigits(const std::string& s) {
  return !s.empty() && std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

bool IsAlpha(const std::string& s) {
  return !s.empty() && std::all_of(s.begin(), s.end(), [](char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '.' || static_cast<uint8_t>(c) >= 128;
  });
}

std::string CutText(const std::string& s, size_t n) { return TrimRight(s.substr(0, std::min(n, s.size()))); }

bool IsYear(const std::string& t) { return AllDigits(t) && t.size() >= 3 && t.size() <= 4; }

// "1750/51" (a dual year, old style / new style) -> "1751"; other tokens
// with a run of 3 or 4 digits ("c1850", "1850?") -> those digits.
std::string YearOf(const std::string& t) {
  if (IsYear(t)) return t;
  size_t slash = t.find('/');
  if (slash != std::string::npos && IsYear(t.substr(0, slash)) && AllDigits(t.substr(slash + 1)) &&
      slash + 1 < t.size() && t.size() - slash - 1 <= t.substr(0, slash).size()) {
    std::string first = t.substr(0, slash), tail = t.substr(slash + 1);
    std::string second = first.substr(0, first.size() - tail.size()) + tail;
    if (std::stoi(second) < std::stoi(first)) second = std::to_string(std::stoi(second) + 100);
    return second;
  }
  size_t a = t.find_first_of("0123456789");
  if (a == std::string::npos) return "";
  size_t e = t.find_first_not_of("0123456789", a);
  std::string run = t.substr(a, (e == std::string::npos ? t.size() : e) - a);
  if (!IsYear(run) || t.find_first_of("0123456789", a + run.size()) != std::string::npos) return "";
  return run;
}

bool EndsWithYear(const std::string& s) {
  std::vector<std::string> w = Split(s);
  return !w.empty() && IsYear(w.back());
}

// Date keywords, and their spelled-out forms some programs write.
std::string Keyword(const std::string& t) {
  static const std::pair<const char*, const char*> kWords[] = {
      {"ABT", "ABT"},  {"ABOUT", "ABT"},     {"CA", "ABT"},   {"CA.", "ABT"},      {"CIRCA", "ABT"},
      {"CAL", "CAL"},  {"CALCULATED", "CAL"}, {"EST", "EST"}, {"ESTIMATED", "EST"}, {"BEF", "BEF"},
      {"BEFORE", "BEF"}, {"AFT", "AFT"},     {"AFTER", "AFT"}, {"INT", "INT"},     {"BET", "BET"},
      {"BETWEEN", "BET"}, {"AND", "AND"},    {"FROM", "FROM"}, {"TO", "TO"}};
  std::string u = UpperAscii(t);
  for (const auto& [word, key] : kWords)
    if (u == word) return key;
  return "";
}

// One date (no range): qualifier, day, month, year, shortened to fit.
std::string FitSingleDate(const std::vector<std::string>& tokens) {
  int yi = -1;
  for (int i = static_cast<int>(tokens.size()) - 1; i >= 0 && yi < 0; --i)
    if (!YearOf(tokens[static_cast<size_t>(i)]).empty()) yi = i;
  if (yi < 0) return CutText(Join(tokens), kDateWidth);
  std::string year = YearOf(tokens[static_cast<size_t>(yi)]);
  std::string qual;
  std::vector<std::string> day, month;
  for (int i = 0; i < yi; ++i) {
    const std::string& t = tokens[static_cast<size_t>(i)];
    std::string k = Keyword(t);
    if (!k.empty() && i == 0) {
      qual = UpperAscii(t) == k ? t : k;
    } else if (AllDigits(t) && t.size() <= 2) {
      day.push_back(t);
    } else if (IsAlpha(t)) {
      month.push_back(t);
    }
  }
  auto build = [&](bool withDay, bool withMonth, bool shortMonth, bool withQual) {
    std::vector<std::string> w;
    if (withQual) w.push_back(qual);
    if (withDay && withMonth)
      for (const std::string& d : day) w.push_back(d);
    if (withMonth)
      for (const std::string& m : month) w.push_back(shortMonth && m.size() > 3 ? m.substr(0, 3) : m);
    w.push_back(year);
    return Join(w);
  };
  std::string full = build(true, true, false, true);
  for (const std::string& c : {full, build(true, true, true, true), build(false, true, true, true),
                               build(false, false, false, true), year})
    if (c.size() <= kDateWidth) return c;
  return year;
}

// "@#DJULIAN@" and other calendar escapes.
std::string DropEscapes(const std::string& s) {
  std::string out;
  for (size_t i = 0; i < s.size();) {
    if (s.compare(i, 2, "@#") == 0) {
      size_t e = s.find('@', i + 2);
      if (e != std::string::npos) {
        i = e + 1;
        continue;
      }
    }
    out += s[i++];
  }
  return out;
}

std::string DropPhrases(const std::string& s) {
  std::string out;
  int depth = 0;
  for (char c : s) {
    if (c == '(') ++depth;
    else if (c == ')' && depth > 0) --depth;
    else if (depth == 0) out += c;
  }
  return Clean(out);
}

}  // namespace

std::string GedcomDateText(const std::string& date, bool* shortened) {
  // The common case: a short date already written the way it is kept.
  if (date.size() <= kDateWidth && date.find('@') == std::string::npos && IsClean(date)) {
    size_t last = date.rfind(' ');
    if (IsYear(last == std::string::npos ? date : date.substr(last + 1))) {
      *shortened = false;
      return date;
    }
  }
  std::string given = Clean(date);
  std::string s = Clean(DropEscapes(given));
  std::vector<std::string> t = Split(s);
  bool anyYear = std::any_of(t.begin(), t.end(), [](const std::string& w) { return !YearOf(w).empty(); });
  std::string result;
  if (s.size() <= kDateWidth && (EndsWithYear(s) || !anyYear)) {
    result = s;
  } else if (!anyYear) {
    result = CutText(s, kDateWidth);
  } else {
    std::string noPhrase = DropPhrases(s);
    t = Split(noPhrase);
    std::string first = t.empty() ? "" : Keyword(t[0]);
    const char* sep = first == "BET" ? "AND" : first == "FROM" ? "TO" : nullptr;
    auto at = t.end();
    if (sep != nullptr)
      at = std::find_if(t.begin() + 1, t.end(), [&](const std::string& w) { return Keyword(w) == sep; });
    if (noPhrase.size() <= kDateWidth && EndsWithYear(noPhrase)) {
      result = noPhrase;
    } else if (at != t.end()) {
      // A range: "BET 1850-1860", or the year alone when both ends share it.
      std::vector<std::string> a(t.begin() + 1, at), b(at + 1, t.end());
      std::string ya = a.empty() ? "" : YearOf(a.back()), yb = b.empty() ? "" : YearOf(b.back());
      if (!ya.empty() && !yb.empty()) result = ya == yb ? ya : first + " " + ya + "-" + yb;
      else result = FitSingleDate(b.empty() || yb.empty() ? a : b);
    } else {
      result = FitSingleDate(t);
    }
  }
  result = TrimRight(result);
  *shortened = result != given;
  return result;
}

namespace {

// A suffix word the name search would take for the surname gets a full
// stop; the usual spellings of Jr, Sr and the Roman numerals the search
// knows are written its way.
std::string NormalizeSuffix(const std::string& suffix) {
  static const char* const kStopped[] = {"ESQ", "MD", "PHD", "DDS", "DR", "SNR", "JNR", "SEN", "JUN",
                                         "V", "VI", "VII", "VIII", "IX", "X", "JR", "SR"};
  std::vector<std::string> words = Split(suffix);
  for (std::string& w : words) {
    std::string u = UpperAscii(w);
    if (u == "JR" && w != "JR") w = "Jr";
    else if (u == "SR" && w != "SR") w = "Sr";
    else if (u == "II" || u == "III" || u == "IV") w = u;
    else if (w.back() != '.' && std::find(std::begin(kStopped), std::end(kStopped), u) != std::end(kStopped))
      w += '.';
  }
  return Join(words);
}

// The first n characters, cut at a word boundary where one lies inside.
std::string CutAtWord(const std::string& s, size_t n) {
  if (s.size() <= n) return s;
  if (s[n] == ' ') return TrimRight(s.substr(0, n));
  size_t b = s.rfind(' ', n);
  if (b == std::string::npos || b == 0) return s.substr(0, n);
  return TrimRight(s.substr(0, b));
}

}  // namespace

std::string GedcomPersonName(const std::string& givenIn, const std::string& surnameIn,
                             const std::string& suffixIn, bool* cut) {
  // The common case: given names and surname that fit as they are.
  std::string_view gv = Trimmed(givenIn), sn = Trimmed(surnameIn);
  if (Trimmed(suffixIn).empty() && !gv.empty() && !sn.empty() && gv.size() + 1 + sn.size() <= kNameWidth &&
      IsClean(gv) && IsClean(sn)) {
    *cut = false;
    std::string name(gv);
    name += ' ';
    name += sn;
    return name;
  }
  std::string given = Clean(givenIn), surname = Clean(surnameIn), suffix = NormalizeSuffix(Clean(suffixIn));
  *cut = false;
  // A suffix word is only recognised with three characters of it inside the
  // 40 ("Jr" needs a blank after it), so a short last suffix word needs room.
  std::vector<std::string> sw = Split(suffix);
  size_t room = sw.empty() ? 0 : 3 - std::min<size_t>(3, sw.back().size());
  auto fits = [&](const std::string& s, bool withSuffix) {
    return s.size() + (withSuffix ? room : 0) <= kNameWidth;
  };
  std::string full = Join({given, surname, suffix});
  if (full.empty()) return "*UNKNOWN";
  if (fits(full, true)) return full;
  *cut = true;
  if (surname.empty()) return CutAtWord(full, kNameWidth);
  // Later given names as initials, from the last one on.
  std::vector<std::string> g = Split(given);
  for (size_t i = g.size(); i-- > 1;) {
    if (fits(Join({Join(g), surname, suffix}), true)) break;
    if (g[i].size() > 2) g[i] = g[i].substr(0, 1) + ".";
  }
  given = Join(g);
  full = Join({given, surname, suffix});
  if (fits(full, true)) return full;
  full = Join({given, surname});
  if (full.size() <= kNameWidth) return full;
  if (surname.size() + 1 < kNameWidth) return Join({CutAtWord(given, kNameWidth - 1 - surname.size()), surname});
  return surname.substr(0, kNameWidth);
}

// The place name in at most 40 characters: whole jurisdictions from the
// start ("Springfield, Sangamon, Illinois") where a comma allows.
std::string FitPlace(const std::string& place, bool* cut) {
  *cut = place.size() > kPlaceWidth;
  if (!*cut) return place;
  size_t best = std::string::npos;
  for (size_t i = place.find(','); i != std::string::npos && i <= kPlaceWidth; i = place.find(',', i + 1)) best = i;
  if (best != std::string::npos && best > 0) return TrimRight(place.substr(0, best));
  return TrimRight(place.substr(0, kPlaceWidth));
}

// A paragraph as lines of at most 78 characters, broken between words.
void WrapText(const std::string& para, std::vector<std::string>* lines) {
  const std::string text = Clean(para);  // words with one blank between them
  std::string_view cur;                  // the line being filled, a piece of text
  size_t pos = 0;
  while (pos < text.size()) {
    size_t end = text.find(' ', pos);
    if (end == std::string::npos) end = text.size();
    std::string_view w = std::string_view(text).substr(pos, end - pos);
    pos = end + 1;
    while (w.size() > kMessageWidth) {
      if (!cur.empty()) lines->emplace_back(cur), cur = {};
      lines->emplace_back(w.substr(0, kMessageWidth));
      w.remove_prefix(kMessageWidth);
    }
    if (!cur.empty() && cur.size() + 1 + w.size() > kMessageWidth) lines->emplace_back(cur), cur = {};
    // Words follow each other in text, so the line grows in place.
    cur = cur.empty() ? w : std::string_view(cur.data(), static_cast<size_t>(w.data() + w.size() - cur.data()));
  }
  if (!cur.empty()) lines->emplace_back(cur);
}

std::vector<std::string> SplitAt(const std::string& s, char sep) {
  std::vector<std::string> out;
  size_t start = 0;
  for (;;) {
    size_t at = s.find(sep, start);
    out.push_back(s.substr(start, at == std::string::npos ? std::string::npos : at - start));
    if (at == std::string::npos) return out;
    start = at + 1;
  }
}

bool ParseRecordNumber(const std::string& s, int* n, bool allowZero) {
  int v = 0;
  if (!ParseWholeNumber(s, &v) || v > kMaxRecordNumber || (v == 0 && !allowZero)) return false;
  *n = v;
  return true;
}
