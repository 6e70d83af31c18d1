// The fields of the data files made from GEDCOM values: dates of at most 15
// characters ending with the year, names of at most 40 characters that the
// name search still finds, places of 40 characters, notes wrapped to
// message lines of 78.
#include "import/gedcom_fields.h"

#include <algorithm>
#include <string_view>

#include "data/name_rules.h"
#include "data/records.h"
#include "platform/answer_number.h"

namespace {

// The widths of the fields the values go into.
constexpr size_t kNameWidth = person::Name.width, kDateWidth = person::Birth.width,
                 kPlaceWidth = location::Name.width, kMessageWidth = message::Text.width;

}  // namespace

namespace {

bool AllDigits(const std::string& s) {
  return !s.empty() && std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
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

// Date keywords, and their spelled-out forms some programs write, with or
// without a full stop ("Bef.", "ca.").
std::string Keyword(const std::string& t) {
  static const std::pair<const char*, const char*> kWords[] = {
      {"ABT", "ABT"},  {"ABOUT", "ABT"},     {"CA", "ABT"},   {"CIRCA", "ABT"},    {"CAL", "CAL"},
      {"CALCULATED", "CAL"}, {"EST", "EST"}, {"ESTIMATED", "EST"}, {"BEF", "BEF"}, {"BEFORE", "BEF"},
      {"AFT", "AFT"},  {"AFTER", "AFT"},     {"INT", "INT"},  {"BET", "BET"},      {"BETWEEN", "BET"},
      {"AND", "AND"},  {"FROM", "FROM"},     {"TO", "TO"}};
  std::string u = UpperAscii(t);
  if (u.size() > 1 && u.back() == '.') u.pop_back();
  for (const auto& [word, key] : kWords)
    if (u == word) return key;
  return "";
}

// Month names: the three-letter forms GEDCOM writes (Gregorian, French
// republican, Hebrew) and the English names written out, which are
// shortened to their first three letters. No other word is ever shortened:
// "Deceased" cut to "Dec" would read as December.
bool IsMonth(const std::string& t, bool* longForm) {
  static const char* const kShort[] = {"JAN",  "FEB",  "MAR",  "APR",  "MAY",  "JUN",  "JUL",  "AUG",  "SEP",
                                       "OCT",  "NOV",  "DEC",  "VEND", "BRUM", "FRIM", "NIVO", "PLUV", "VENT",
                                       "GERM", "FLOR", "PRAI", "MESS", "THER", "FRUC", "COMP", "TSH",  "CSH",
                                       "KSL",  "TVT",  "SHV",  "ADR",  "ADS",  "NSN",  "IYR",  "SVN",  "TMZ",
                                       "AAV",  "ELL"};
  static const char* const kLong[] = {"JANUARY", "FEBRUARY", "MARCH",     "APRIL",   "JUNE",     "JULY",
                                      "AUGUST",  "SEPTEMBER", "OCTOBER",  "NOVEMBER", "DECEMBER", "SEPT"};
  std::string u = UpperAscii(t);
  if (u.size() > 3 && u.back() == '.') u.pop_back();
  *longForm = std::find(std::begin(kLong), std::end(kLong), u) != std::end(kLong);
  return *longForm || std::find(std::begin(kShort), std::end(kShort), u) != std::end(kShort);
}

// An era after the year: "510 BC", "1 AUG 534 B.C.".
bool IsEra(const std::string& t) {
  static const char* const kEras[] = {"BC", "B.C.", "BCE", "B.C.E.", "AD", "A.D.", "CE", "(B.C.)"};
  const std::string u = UpperAscii(t);
  return std::find(std::begin(kEras), std::end(kEras), u) != std::end(kEras);
}

// One date (no range) in its own order, shortened to fit by dropping detail
// from the day end: written-out months to three letters, then the day, then
// the month, then words that are no part of a date ("WILL", "Deceased"),
// then the qualifier. The qualifier is written short ("Bef." as "Bef",
// "Before" as "BEF") and the era stays with the year. *lost says what was
// left out.
std::string FitSingleDate(const std::vector<std::string>& tokens, std::string* lost) {
  int yi = -1;
  for (int i = static_cast<int>(tokens.size()) - 1; i >= 0 && yi < 0; --i)
    if (!YearOf(tokens[static_cast<size_t>(i)]).empty()) yi = i;
  if (yi < 0) {
    *lost = "cut";
    return CutText(Join(tokens), kDateWidth);
  }
  enum Kind { kQual, kDay, kMonth, kWord, kYear, kEra };
  struct Part {
    Kind kind;
    std::string text, shortText;
  };
  std::vector<Part> parts;
  bool qualified = false;
  for (int i = 0; i < yi; ++i) {
    const std::string& t = tokens[static_cast<size_t>(i)];
    std::string k = Keyword(t);
    bool longMonth = false;
    if (!k.empty() && !qualified && k != "AND") {
      qualified = true;
      std::string bare = t.back() == '.' ? t.substr(0, t.size() - 1) : t;
      std::string written = UpperAscii(bare) == k ? bare : k;
      parts.push_back({kQual, written, written});
    } else if (AllDigits(t) && t.size() <= 2) {
      parts.push_back({kDay, t, t});
    } else if (IsMonth(t, &longMonth)) {
      parts.push_back({kMonth, t, longMonth ? t.substr(0, 3) : t});
    } else {
      parts.push_back({kWord, t, t});
    }
  }
  parts.push_back({kYear, YearOf(tokens[static_cast<size_t>(yi)]), ""});
  parts.back().shortText = parts.back().text;
  size_t after = static_cast<size_t>(yi) + 1;
  if (after < tokens.size() && IsEra(tokens[after])) {
    parts.push_back({kEra, tokens[after], tokens[after]});
    ++after;
  }
  // What follows the year ("1030 or 36") does not fit the year-last rule.
  std::vector<std::string> left(tokens.begin() + static_cast<long>(after), tokens.end());
  // What each step leaves out, added to the steps before it.
  const std::vector<Kind> steps[] = {{}, {}, {kDay}, {kDay, kMonth}, {kDay, kMonth, kWord}, {kDay, kMonth, kWord, kQual}};
  for (size_t i = 0; i < std::size(steps); ++i) {
    const std::vector<Kind>& dropped = steps[i];
    std::vector<std::string> w, out;
    for (const Part& p : parts) {
      if (std::find(dropped.begin(), dropped.end(), p.kind) == dropped.end()) w.push_back(i > 0 ? p.shortText : p.text);
      else out.push_back(p.text);
    }
    out.insert(out.end(), left.begin(), left.end());
    std::string c = Join(w);
    if (c.size() <= kDateWidth) {
      *lost = out.empty() ? "" : "\"" + Join(out) + "\" left out";
      return c;
    }
  }
  *lost = "all but the year left out";
  return parts.back().kind == kEra ? parts[parts.size() - 2].text : parts.back().text;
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

// Whether the date is kept as written: at most 15 characters, and either
// ending with its year (or its year and era) or holding no year at all.
bool KeptAsWritten(const std::string& s, const std::vector<std::string>& t, bool anyYear) {
  if (s.size() > kDateWidth) return false;
  if (!anyYear || EndsWithYear(s)) return true;
  return t.size() >= 2 && IsYear(t[t.size() - 2]) && IsEra(t.back());
}

}  // namespace

FittedDate GedcomDateText(const std::string& date) {
  FittedDate out;
  // The common case: a short date already written the way it is kept.
  if (date.size() <= kDateWidth && date.find('@') == std::string::npos && IsClean(date)) {
    size_t last = date.rfind(' ');
    if (IsYear(last == std::string::npos ? date : date.substr(last + 1))) {
      out.text = date;
      return out;
    }
  }
  std::string given = Clean(date);
  std::string s = Clean(DropEscapes(given));
  std::vector<std::string> t = Split(s);
  bool anyYear = std::any_of(t.begin(), t.end(), [](const std::string& w) { return !YearOf(w).empty(); });
  std::string result;
  if (KeptAsWritten(s, t, anyYear)) {
    result = s;
  } else if (!anyYear) {
    result = CutText(s, kDateWidth);
    out.lost = "cut";
  } else {
    std::string noPhrase = DropPhrases(s);
    t = Split(noPhrase);
    std::string first = t.empty() ? "" : Keyword(t[0]);
    const char* sep = first == "BET" ? "AND" : first == "FROM" ? "TO" : nullptr;
    auto at = t.end();
    if (sep != nullptr)
      at = std::find_if(t.begin() + 1, t.end(), [&](const std::string& w) { return Keyword(w) == sep; });
    if (KeptAsWritten(noPhrase, t, anyYear)) {
      result = noPhrase;
      if (noPhrase != s) out.lost = "the words in brackets left out";
    } else if (at != t.end()) {
      // A range: "BET 1850-1860", or the year alone when both ends share it.
      // A second year of one or two digits takes the first one's century
      // ("BET OCT 1671 AND 74").
      std::vector<std::string> a(t.begin() + 1, at), b(at + 1, t.end());
      std::string ya = a.empty() ? "" : YearOf(a.back()), yb = b.empty() ? "" : YearOf(b.back());
      if (!ya.empty() && yb.empty() && b.size() == 1 && AllDigits(b[0]) && b[0].size() <= 2)
        yb = ya.substr(0, ya.size() - b[0].size()) + b[0];
      if (!ya.empty() && !yb.empty()) {
        result = ya == yb ? ya : first + " " + ya + "-" + yb;
        out.range = ya != yb;
      } else {
        result = FitSingleDate(b.empty() || yb.empty() ? a : b, &out.lost);
      }
    } else {
      result = FitSingleDate(t, &out.lost);
    }
  }
  out.text = TrimRight(result);
  out.shortened = out.text != given;
  return out;
}

namespace {

// A suffix word the name search would take for the surname gets a full
// stop; the suffixes the search knows (data/name_rules.h) are written its
// way ("jr" as "Jr").
std::string NormalizeSuffix(const std::string& suffix) {
  static const char* const kStopped[] = {"ESQ", "MD", "PHD", "DDS", "DR", "SNR", "JNR", "SEN",
                                         "JUN", "V",  "VI", "VII", "VIII", "IX", "X"};
  std::vector<std::string> words = Split(suffix);
  for (std::string& w : words) {
    const std::string known = KnownSuffixSpelling(w);
    if (!known.empty()) w = known;
    else if (w.back() != '.' && std::find(std::begin(kStopped), std::end(kStopped), UpperAscii(w)) != std::end(kStopped))
      w += '.';
  }
  return Join(words);
}

// A given name, or a nickname in quotes or a title in brackets with all its
// words ("Silkbeard", (1st Baron of Lorn)).
struct NamePart {
  std::string text;
  bool group;
};

std::vector<NamePart> NameParts(const std::string& given) {
  std::vector<std::string> words = Split(given);
  std::vector<NamePart> parts;
  for (size_t i = 0; i < words.size(); ++i) {
    const char open = words[i][0];
    const char close = open == '"' ? '"' : open == '\'' ? '\'' : open == '(' ? ')' : open == '[' ? ']' : 0;
    size_t j = i;
    if (close != 0) {
      while (j < words.size() && !(words[j].back() == close && (j > i || words[j].size() > 1))) ++j;
    }
    if (close != 0 && j < words.size()) {
      parts.push_back({Join(std::vector<std::string>(words.begin() + static_cast<long>(i), words.begin() + static_cast<long>(j) + 1)), true});
      i = j;
    } else {
      parts.push_back({words[i], false});
    }
  }
  return parts;
}

bool StartsWithLetter(const std::string& w) {
  const auto c = static_cast<uint8_t>(w[0]);
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c >= 0x80;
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
  if (full.empty()) return std::string(kUnknownName);
  if (fits(full, true)) return full;
  *cut = true;
  // Nicknames in quotes and titles in brackets go first, whole, from the
  // last one on.
  std::vector<NamePart> g = NameParts(given);
  auto joined = [&g] {
    std::vector<std::string> w;
    for (const NamePart& p : g) w.push_back(p.text);
    return Join(w);
  };
  for (;;) {
    full = Join({joined(), surname, suffix});
    if (fits(full, true)) return full;
    auto group = std::find_if(g.rbegin(), g.rend(), [](const NamePart& p) { return p.group; });
    if (group == g.rend()) break;
    g.erase(std::next(group).base());
  }
  if (surname.empty()) return CutAtWord(full, kNameWidth);
  // Later given names as initials, from the last one on.
  for (size_t i = g.size(); i-- > 1;) {
    if (fits(Join({joined(), surname, suffix}), true)) break;
    if (g[i].text.size() > 2 && StartsWithLetter(g[i].text)) g[i].text = g[i].text.substr(0, 1) + ".";
  }
  given = joined();
  full = Join({given, surname, suffix});
  if (fits(full, true)) return full;
  full = Join({given, surname});
  if (full.size() <= kNameWidth) return full;
  if (surname.size() + 1 < kNameWidth) return Join({CutAtWord(given, kNameWidth - 1 - surname.size()), surname});
  return surname.substr(0, kNameWidth);
}

namespace {

// The brackets that a NAME value's surname marks may not stand inside.
bool Opens(char c) { return c == '(' || c == '['; }
bool Closes(char c) { return c == ')' || c == ']'; }

// The next "/" from `from` on that marks the surname of a NAME value: not
// one inside brackets ("Robert (1st/2nd Baron of Lorn) /Stewart/"), unless
// a bracket is never closed.
size_t SurnameSlash(const std::string& v, size_t from) {
  int depth = 0;
  size_t found = std::string::npos;
  for (size_t i = from; i < v.size(); ++i) {
    if (Opens(v[i])) ++depth;
    else if (Closes(v[i]) && depth > 0) --depth;
    else if (v[i] == '/' && depth == 0 && found == std::string::npos) found = i;
  }
  return depth > 0 ? v.find('/', from) : found;
}

}  // namespace

bool HasSurnameMarks(const std::string& value) { return SurnameSlash(value, 0) != std::string::npos; }

bool SplitGedcomName(const std::string& value, GedcomNameParts* parts) {
  const size_t s1 = SurnameSlash(value, 0);
  if (s1 == std::string::npos) return false;
  const size_t s2 = SurnameSlash(value, s1 + 1);
  parts->given = value.substr(0, s1);
  parts->surname = value.substr(s1 + 1, s2 == std::string::npos ? std::string::npos : s2 - s1 - 1);
  parts->suffix = s2 == std::string::npos ? std::string() : value.substr(s2 + 1);
  // "Name /Surname//", "Name /Surname/ of York //": extra marks at the end
  // are no part of the suffix.
  parts->suffix.erase(std::min(parts->suffix.size(), parts->suffix.find_last_not_of("/ ") + 1));
  return true;
}

std::vector<std::string> NameWords(const std::string& name) {
  std::vector<std::string> words = Split(name);
  std::vector<std::string> out;
  int depth = 0;
  for (const std::string& w : words) {
    if (depth > 0) out.back() += ' ' + w;
    else out.push_back(w);
    for (char c : w) {
      if (Opens(c)) ++depth;
      else if (Closes(c) && depth > 0) --depth;
    }
  }
  return depth > 0 ? words : out;  // a bracket never closed joins nothing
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

bool ParseRecordNumber(const std::string& s, int* n, bool allowZero) {
  int v = 0;
  if (!ParseWholeNumber(s, &v) || v > kMaxRecordNumber || (v == 0 && !allowZero)) return false;
  *n = v;
  return true;
}
