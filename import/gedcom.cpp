// Importing GEDCOM files into DT4 data sets.
//
// A GEDCOM file is a sequence of lines "LEVEL [@XREF@] TAG [VALUE]"; a line
// of level n + 1 belongs to the line of level n before it, and the lines of
// level 0 are the records. CONC continues the value of the line above
// without a break, CONT with a line break. The records read here:
//
//   0 HEAD        1 CHAR the character set (UTF-8, ANSEL, ASCII, ANSI, ...)
//   0 @I1@ INDI   1 NAME Given /Surname/ Suffix (or 2 GIVN, 2 SURN, 2 NSFX),
//                 1 SEX M|F, 1 BIRT / 1 DEAT with 2 DATE and 2 PLAC,
//                 1 FAMC @F1@ (child of), 1 FAMS @F2@ (spouse in), 1 NOTE
//   0 @F1@ FAM    1 HUSB @I1@, 1 WIFE @I2@, 1 CHIL @I3@ (in order),
//                 1 MARR with 2 DATE and 2 PLAC, 1 NOTE
//   0 @N1@ NOTE   a note that NOTE @N1@ lines point to
//   0 TRLR        the end of the file
//
// Everything else (sources, repositories, media, custom tags) is skipped.
// Individuals and families are numbered from 1 in the order of the file.
// The links are taken from both sides, as GEDCOM stores them twice: a
// family's spouses from HUSB/WIFE (or, when missing, from the FAMS of the
// persons), its children from CHIL followed by persons whose FAMC names it;
// a person's marriages from FAMS followed by families naming the person as
// a spouse; the parents' marriage from the first FAMC (or the first family
// listing the person as a child).
#include "import/gedcom.h"

#include <iconv.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <unordered_map>
#include <unordered_set>

#include "data/records.h"
#include "platform/cp437.h"

namespace fs = std::filesystem;

namespace {

constexpr int kMaxRecords = 32767;  // the largest number a record key carries
constexpr size_t kMaxMarriages = 8, kMaxChildren = 24;
constexpr size_t kNameWidth = 40, kDateWidth = 15, kPlaceWidth = 40, kMessageWidth = 78;

void Warn(ImportReport* r, int line, std::string text) {
  ++r->warnings;
  if (r->listed.size() < static_cast<size_t>(kListedWarnings)) r->listed.push_back({line, std::move(text)});
}

// For messages: a code page 437 text on the UTF-8 terminal, cut when long.
std::string Show(const std::string& cp437, size_t max = 60) {
  std::string s = cp437.size() > max ? cp437.substr(0, max) + "..." : cp437;
  return Cp437ToUtf8(s);
}

// ---------------------------------------------------------------------------
// Character sets

bool Cp437Has(char32_t cp, int* code) {
  int c = UnicodeToCp437(cp);
  // Codes 1-31 and 127 are glyphs on the PC screen but control codes
  // everywhere else: not for text in the data files.
  if (c < 32 || c == 127) return false;
  *code = c;
  return true;
}

bool IsSpaceLike(char32_t c) {
  return c == 0x00A0 || (c >= 0x2000 && c <= 0x200A) || c == 0x202F || c == 0x205F || c == 0x3000;
}

bool IsInvisible(char32_t c) {
  return c == 0x00AD || (c >= 0x200B && c <= 0x200F) || c == 0x2060 || c == 0xFEFF;
}

void CountReplacement(ImportReport* r, const std::u32string& original, const std::string& replacement) {
  ++r->transliterated;
  std::string key;
  for (char32_t c : original) key += Utf8(c);
  ++r->replaced[key + " -> " + Cp437ToUtf8(replacement)];
}

// The code page 437 form of one character without marks; empty when none.
std::string SingleToCp437(char32_t c) {
  int code;
  if (Cp437Has(c, &code)) return std::string(1, static_cast<char>(code));
  if (char base = BaseLetter(c)) return std::string(1, base);
  if (const char* text = ReplacementText(c)) return text;
  return "";
}

struct Utf16Info {
  bool utf16 = false, bigEndian = false, bom = false;
};

Utf16Info DetectUtf16(const std::string& b) {
  Utf16Info u;
  if (b.size() >= 2) {
    auto b0 = static_cast<uint8_t>(b[0]), b1 = static_cast<uint8_t>(b[1]);
    if (b0 == 0xFF && b1 == 0xFE) u = {true, false, true};
    else if (b0 == 0xFE && b1 == 0xFF) u = {true, true, true};
    else if (b0 == 0 && b1 != 0) u = {true, true, false};
    else if (b0 != 0 && b1 == 0) u = {true, false, false};
  }
  return u;
}

// Converts with iconv to UTF-32. A sequence that is not valid in the source
// character set becomes U+FFFD and is skipped (unitBytes at a time).
bool IconvToUnicode(const std::string& bytes, const char* from, size_t unitBytes, std::u32string* out) {
  iconv_t cd = iconv_open("UTF-32LE", from);
  if (cd == reinterpret_cast<iconv_t>(-1)) return false;
  out->clear();
  std::vector<char> buf(64 * 1024);
  char* in = const_cast<char*>(bytes.data());
  size_t inLeft = bytes.size();
  auto flush = [&](char* end) {
    for (char* p = buf.data(); p + 4 <= end; p += 4) {
      auto u = [&](int i) { return static_cast<char32_t>(static_cast<uint8_t>(p[i])); };
      out->push_back(u(0) | (u(1) << 8) | (u(2) << 16) | (u(3) << 24));
    }
  };
  while (inLeft > 0) {
    char* o = buf.data();
    size_t oLeft = buf.size();
    size_t rc = iconv(cd, &in, &inLeft, &o, &oLeft);
    int e = errno;
    flush(o);
    if (rc != static_cast<size_t>(-1)) break;
    if (e == E2BIG) continue;
    // EILSEQ (invalid) or EINVAL (cut off at the end)
    out->push_back(0xFFFD);
    size_t skip = std::min(inLeft, unitBytes);
    in += skip;
    inLeft -= skip;
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
  }
  iconv_close(cd);
  return true;
}

// How many characters beyond ASCII the bytes hold as UTF-8, and how many
// bytes are not valid UTF-8.
struct Utf8Stats {
  int multi = 0, invalid = 0;
};

Utf8Stats CountUtf8(const std::string& b) {
  Utf8Stats st;
  for (size_t i = 0; i < b.size();) {
    auto c = static_cast<uint8_t>(b[i]);
    size_t n = c < 0x80 ? 1 : (c & 0xE0) == 0xC0 ? 2 : (c & 0xF0) == 0xE0 ? 3 : (c & 0xF8) == 0xF0 ? 4 : 0;
    bool ok = n != 0 && !(n == 2 && c < 0xC2) && i + n <= b.size();
    for (size_t k = 1; ok && k < n; ++k) ok = (static_cast<uint8_t>(b[i + k]) & 0xC0) == 0x80;
    if (!ok) {
      ++st.invalid;
      ++i;
      continue;
    }
    if (n > 1) ++st.multi;
    i += n;
  }
  return st;
}

// Valid UTF-8 with at least one character beyond ASCII.
bool LooksLikeUtf8(const std::string& b) {
  Utf8Stats st = CountUtf8(b);
  return st.multi > 0 && st.invalid == 0;
}

bool HasHighBytes(const std::string& b) {
  return std::any_of(b.begin(), b.end(), [](char c) { return static_cast<uint8_t>(c) >= 0x80; });
}

std::string TrimBlanks(const std::string& s) {
  size_t a = s.find_first_not_of(" \t\r\n");
  if (a == std::string::npos) return "";
  size_t e = s.find_last_not_of(" \t\r\n");
  return s.substr(a, e - a + 1);
}

// The value of "1 CHAR" in the header of an 8-bit file (the header is
// ASCII in every character set GEDCOM allows); *line its line.
std::string HeaderCharset(const std::string& b, int* line) {
  size_t pos = 0;
  int n = 0;
  while (pos < b.size()) {
    size_t end = b.find_first_of("\r\n", pos);
    if (end == std::string::npos) end = b.size();
    ++n;
    std::string l = TrimBlanks(b.substr(pos, end - pos));
    if (n > 1 && l.size() >= 2 && l[0] == '0' && (l[1] == ' ' || l[1] == '\t')) break;  // end of HEAD
    if (l.size() > 7 && l[0] == '1' && l[1] == ' ' && UpperAscii(l.substr(2, 5)) == "CHAR ") {
      *line = n;
      return UpperAscii(TrimBlanks(l.substr(7)));
    }
    pos = end + 1;
    if (end + 1 < b.size() && b[end] == '\r' && b[end + 1] == '\n') ++pos;
  }
  return "";
}

}  // namespace

std::u32string AnselToUnicodeText(const std::string& bytes) {
  std::u32string out;
  out.reserve(bytes.size());
  std::u32string marks;  // marks seen before their letter
  for (char ch : bytes) {
    auto b = static_cast<uint8_t>(ch);
    if (b == 0x88 || b == 0x89 || b == 0x8D || b == 0x8E) continue;  // sorting and joiner controls
    char32_t u = AnselToUnicode(b);
    if (u == 0) u = 0xFFFD;
    if (IsCombiningMark(u)) {
      marks.push_back(u);
      continue;
    }
    out.push_back(u);
    out += marks;  // after the letter, as Unicode has them
    marks.clear();
  }
  // Marks at the very end have no letter to go on: they are dropped.
  return out;
}

std::string UnicodeTextToCp437(const std::u32string& text, ImportReport* report, int firstLine) {
  std::string out;
  out.reserve(text.size());
  int line = firstLine;
  size_t i = 0;
  std::u32string marks;
  while (i < text.size()) {
    char32_t c = text[i];
    size_t j = i + 1;
    while (j < text.size() && text[j] >= 0x300 && IsCombiningMark(text[j])) ++j;
    if (c >= 0x20 && c < 0x7F && j == i + 1) {  // plain ASCII, the common case
      out += static_cast<char>(c);
      ++i;
      continue;
    }
    marks.assign(text, i + 1, j - i - 1);
    i = j;
    if (c == '\n' || (c == '\r' && (i >= text.size() || text[i] != '\n'))) ++line;
    if (c < 0x80) {
      bool control = (c < 0x20 && c != '\n' && c != '\r') || c == 0x7F;
      out += control ? ' ' : static_cast<char>(c);
      if (!marks.empty()) {
        char32_t composed = ComposeLetter(c, marks[0]);
        int code;
        if (composed != 0 && Cp437Has(composed, &code)) {
          out.back() = static_cast<char>(code);
          if (marks.size() > 1) CountReplacement(report, std::u32string(1, c) + marks, out.substr(out.size() - 1));
        } else if (c == '\n' || c == '\r' || c == ' ') {
          CountReplacement(report, marks, "");  // a mark with no letter to go on
        } else {
          CountReplacement(report, composed != 0 ? std::u32string(1, composed) : std::u32string(1, c) + marks,
                           out.substr(out.size() - 1));
        }
      }
      continue;
    }
    if (IsCombiningMark(c)) {  // only at the very start
      CountReplacement(report, std::u32string(1, c) + marks, "");
      continue;
    }
    if (IsSpaceLike(c)) {
      out += ' ';
      continue;
    }
    if (IsInvisible(c)) continue;
    int code;
    std::string rep;
    if (Cp437Has(c, &code)) {
      out += static_cast<char>(code);
      if (!marks.empty()) CountReplacement(report, std::u32string(1, c) + marks, out.substr(out.size() - 1));
      continue;
    }
    rep = SingleToCp437(c);
    if (!rep.empty()) {
      out += rep;
      CountReplacement(report, std::u32string(1, c) + marks, rep);
      continue;
    }
    out += '?';
    ++report->unknownChars;
    char hex[16];
    std::snprintf(hex, sizeof hex, "U+%04X", static_cast<unsigned>(c));
    Warn(report, line,
         c == 0xFFFD ? std::string("a byte that is not valid in the file's character set, written as \"?\"")
                     : std::string("character ") + hex + " (" + Utf8(c) + ") has no code page 437 form, written as \"?\"");
  }
  return out;
}

bool GedcomToCp437(const std::string& rawBytes, std::string* text, ImportReport* report, std::string* err) {
  std::string bytes = rawBytes;
  Utf16Info u16 = DetectUtf16(bytes);
  std::u32string uni;
  if (u16.utf16) {
    std::string body = u16.bom ? bytes.substr(2) : bytes;
    const char* name = u16.bigEndian ? "UTF-16BE" : "UTF-16LE";
    report->charset = std::string(name) + (u16.bom ? " (byte order mark)" : " (detected from zero bytes)");
    if (!IconvToUnicode(body, name, 2, &uni)) {
      *err = "1: cannot convert from " + std::string(name);
      return false;
    }
    *text = UnicodeTextToCp437(uni, report);
    return true;
  }
  if (bytes.size() >= 3 && bytes.compare(0, 3, "\xEF\xBB\xBF") == 0) {
    report->charset = "UTF-8 (byte order mark)";
    IconvToUnicode(bytes.substr(3), "UTF-8", 1, &uni);
    *text = UnicodeTextToCp437(uni, report);
    return true;
  }
  while (!bytes.empty() && bytes.back() == '\x1A') bytes.pop_back();  // DOS end-of-file mark

  int charLine = 0;
  std::string declared = HeaderCharset(bytes, &charLine);
  enum { Utf8, Ansel, Ascii, Cp1252, Cp437, Other } kind;
  std::string iconvName;
  if (declared.empty()) {
    kind = Ansel;
    report->charset = "ANSEL (no CHAR in the header)";
  } else if (declared == "UTF-8" || declared == "UTF8" || declared == "UNICODE") {
    kind = Utf8;
    report->charset = "UTF-8";
  } else if (declared == "ANSEL") {
    kind = Ansel;
    report->charset = "ANSEL";
  } else if (declared == "ASCII" || declared == "US-ASCII") {
    kind = Ascii;
    report->charset = "ASCII";
  } else if (declared == "ANSI" || declared == "WINDOWS" || declared == "IBM WINDOWS" || declared == "CP1252" ||
             declared == "WINDOWS-1252" || declared == "WIN1252") {
    kind = Cp1252;
    report->charset = "Windows-1252 (CHAR " + declared + ")";
  } else if (declared == "IBMPC" || declared == "IBM PC" || declared == "IBM DOS" || declared == "MSDOS" ||
             declared == "CP437" || declared == "IBM437") {
    kind = Cp437;
    report->charset = "code page 437 (CHAR " + declared + ")";
  } else {
    kind = Other;
    iconvName = declared == "MAC" ? "MACINTOSH" : declared == "LATIN1" ? "ISO-8859-1" : declared;
    report->charset = declared;
  }
  // Files that say ANSEL (or nothing) but are written in UTF-8 are common;
  // ANSEL text is practically never valid UTF-8 beyond ASCII.
  if (kind == Ansel && LooksLikeUtf8(bytes)) {
    Warn(report, charLine, std::string("the header says ") + (declared.empty() ? "no character set" : "ANSEL") +
                               " but the text is UTF-8: read as UTF-8");
    kind = Utf8;
    report->charset = "UTF-8 (detected)";
  }
  // A file that says UTF-8 without one valid UTF-8 character beyond ASCII
  // but with other high bytes was written in the Windows character set.
  if (kind == Utf8 && HasHighBytes(bytes)) {
    Utf8Stats st = CountUtf8(bytes);
    if (st.multi == 0 && st.invalid > 0) {
      Warn(report, charLine, "the header says UTF-8 but the text is not UTF-8: read as Windows-1252");
      kind = Cp1252;
      report->charset = "Windows-1252 (CHAR UTF-8 with no UTF-8 in the text)";
    }
  }
  if (kind == Ascii && HasHighBytes(bytes)) {
    Warn(report, charLine, "the header says ASCII but the text has bytes above 127: read as Windows-1252");
    kind = Cp1252;
    report->charset = "Windows-1252 (CHAR ASCII with bytes above 127)";
  }
  switch (kind) {
    case Cp437: {
      std::string t = bytes;
      for (char& c : t)
        if ((static_cast<uint8_t>(c) < 32 && c != '\n' && c != '\r') || c == 127) c = ' ';
      *text = t;
      return true;
    }
    case Ansel:
      *text = UnicodeTextToCp437(AnselToUnicodeText(bytes), report);
      return true;
    case Ascii:
    case Utf8:
      IconvToUnicode(bytes, "UTF-8", 1, &uni);
      break;
    case Cp1252:
      IconvToUnicode(bytes, "WINDOWS-1252", 1, &uni);
      break;
    case Other:
      if (!IconvToUnicode(bytes, iconvName.c_str(), 1, &uni)) {
        bool utf8 = LooksLikeUtf8(bytes) || !HasHighBytes(bytes);
        Warn(report, charLine, "unknown character set \"" + declared + "\": read as " +
                                   (utf8 ? "UTF-8" : "Windows-1252"));
        report->charset = (utf8 ? "UTF-8" : "Windows-1252") + std::string(" (CHAR ") + declared + " unknown)";
        IconvToUnicode(bytes, utf8 ? "UTF-8" : "WINDOWS-1252", 1, &uni);
      }
      break;
  }
  *text = UnicodeTextToCp437(uni, report);
  return true;
}

// ---------------------------------------------------------------------------
// Names, dates, places, notes

namespace {

// Blanks for line breaks, tabs and controls; single blanks; no blanks at the ends.
std::string Clean(const std::string& s) {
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

namespace {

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
  std::string cur;
  for (std::string w : Split(Clean(para))) {
    while (w.size() > kMessageWidth) {
      if (!cur.empty()) lines->push_back(cur), cur.clear();
      lines->push_back(w.substr(0, kMessageWidth));
      w = w.substr(kMessageWidth);
    }
    if (!cur.empty() && cur.size() + 1 + w.size() > kMessageWidth) lines->push_back(cur), cur.clear();
    cur += (cur.empty() ? "" : " ") + w;
  }
  if (!cur.empty()) lines->push_back(cur);
}

// ---------------------------------------------------------------------------
// The line structure

struct Node {
  int level = 0, line = 0;
  std::string xref, tag, value;
  std::vector<int> kids;
};

struct Tree {
  std::vector<Node> nodes;
  std::vector<int> records;  // level-0 nodes in file order
};

struct ParseError {
  int line;
  std::string what;
};

[[noreturn]] void Malformed(int line, const std::string& text, const std::string& why) {
  throw ParseError{line, "malformed line: \"" + Show(text) + "\" (" + why + ")"};
}

void ParseLines(const std::string& text, Tree* t, ImportReport* report) {
  std::vector<int> stack;  // stack[k] = the open node of level k
  int line = 0;
  bool sawTrailer = false, warnedAfterTrailer = false;
  size_t pos = 0;
  while (pos < text.size()) {
    size_t end = pos;
    while (end < text.size() && text[end] != '\n' && text[end] != '\r') ++end;
    std::string raw = text.substr(pos, end - pos);
    pos = end + 1;
    if (end + 1 < text.size() && text[end] == '\r' && text[end + 1] == '\n') ++pos;
    ++line;
    size_t i = raw.find_first_not_of(" \t");
    if (i == std::string::npos) continue;  // blank line
    if (sawTrailer) {
      if (!warnedAfterTrailer) Warn(report, line, "lines after TRLR are ignored");
      warnedAfterTrailer = true;
      continue;
    }
    if (t->nodes.empty()) {
      std::string head = UpperAscii(raw.substr(i, 7));
      if (head.size() < 6 || head[0] != '0' || (head[1] != ' ' && head[1] != '\t') ||
          head.compare(2, 4, "HEAD") != 0 || (head.size() > 6 && head[6] != ' ' && head[6] != '\t'))
        throw ParseError{line, "not a GEDCOM file: it does not begin with \"0 HEAD\""};
    }
    size_t d = i;
    while (d < raw.size() && raw[d] >= '0' && raw[d] <= '9') ++d;
    if (d == i) Malformed(line, raw, "no level number");
    if (d - i > 2) Malformed(line, raw, "level number too large");
    int level = std::stoi(raw.substr(i, d - i));
    if (d >= raw.size() || (raw[d] != ' ' && raw[d] != '\t')) Malformed(line, raw, "no blank after the level");
    size_t p = raw.find_first_not_of(" \t", d);
    Node n;
    n.level = level;
    n.line = line;
    if (p != std::string::npos && raw[p] == '@') {
      size_t close = raw.find('@', p + 1);
      if (close == std::string::npos || close == p + 1) Malformed(line, raw, "cross-reference without its closing @");
      n.xref = raw.substr(p, close - p + 1);
      p = raw.find_first_not_of(" \t", close + 1);
    }
    size_t tagEnd = p;
    while (tagEnd < raw.size() && tagEnd != std::string::npos &&
           (std::isalnum(static_cast<unsigned char>(raw[tagEnd])) || raw[tagEnd] == '_'))
      ++tagEnd;
    if (p == std::string::npos || tagEnd == p) Malformed(line, raw, "no tag");
    if (tagEnd < raw.size() && raw[tagEnd] != ' ' && raw[tagEnd] != '\t') Malformed(line, raw, "a tag of letters and digits expected");
    n.tag = UpperAscii(raw.substr(p, tagEnd - p));
    if (tagEnd < raw.size()) n.value = raw.substr(tagEnd + 1);

    if (level > static_cast<int>(stack.size()))
      Malformed(line, raw, "level " + std::to_string(level) + " after level " +
                               std::to_string(static_cast<int>(stack.size()) - 1));
    if (n.tag == "CONC" || n.tag == "CONT") {
      if (level == 0) Malformed(line, raw, "CONC or CONT at level 0");
      Node& parent = t->nodes[static_cast<size_t>(stack[static_cast<size_t>(level - 1)])];
      if (n.tag == "CONT") parent.value += '\n';
      parent.value += n.value;
      stack.resize(static_cast<size_t>(level));
      continue;
    }
    int idx = static_cast<int>(t->nodes.size());
    stack.resize(static_cast<size_t>(level));
    if (level > 0) t->nodes[static_cast<size_t>(stack.back())].kids.push_back(idx);
    else t->records.push_back(idx);
    if (level == 0 && n.tag == "TRLR") sawTrailer = true;
    stack.push_back(idx);
    t->nodes.push_back(std::move(n));
  }
  if (t->nodes.empty()) throw ParseError{1, "empty file: not a GEDCOM file"};
  if (!sawTrailer) Warn(report, line, "the file has no TRLR line at its end (it may be cut off)");
}

// ---------------------------------------------------------------------------
// Records to data

struct Importer {
  Tree tree;
  ImportReport* report;
  Dt4Data data;
  std::unordered_map<std::string, int> personOf, familyOf, noteOf;  // xref -> number or node
  std::vector<std::string> personXref;                            // per person (index 0 = person 1)
  std::vector<std::vector<int>> famc, fams;                        // per person: family numbers
  std::vector<std::vector<int>> chil;                              // per family
  std::vector<std::string> familyXref;
  std::vector<int> personLine, familyLine;
  std::unordered_map<std::string, int> placeOf;
  std::unordered_set<int> notesDone;

  const Node& N(int i) const { return tree.nodes[static_cast<size_t>(i)]; }

  std::vector<int> Kids(int i, const char* tag) const {
    std::vector<int> out;
    for (int k : N(i).kids)
      if (N(k).tag == tag) out.push_back(k);
    return out;
  }
  std::string KidValue(int i, const char* tag) const {
    for (int k : N(i).kids)
      if (N(k).tag == tag) return N(k).value;
    return "";
  }

  // A pointer value "@X1@" resolved in map; 0 when it points nowhere (with
  // a warning) or to a record beyond the limit (silently: reported once).
  int Resolve(const std::unordered_map<std::string, int>& map, int node, const char* what) {
    std::string v = TrimBlanks(N(node).value);
    auto it = map.find(v);
    if (it == map.end()) {
      Warn(report, N(node).line, N(node).tag + " " + Show(v) + " points to no " + what + ": link dropped");
      return 0;
    }
    return it->second;
  }

  std::string Who(int p) const {
    return personXref[static_cast<size_t>(p - 1)] + " (" + Show(data.persons[static_cast<size_t>(p - 1)].name, 40) + ")";
  }

  // First non-empty DATE and PLAC of the events with this tag.
  void Event(int rec, const char* tag, std::string* date, int* place) {
    bool haveDate = false, havePlace = false;
    for (int e : Kids(rec, tag)) {
      if (!haveDate) {
        for (int dn : Kids(e, "DATE")) {
          std::string v = Clean(N(dn).value);
          if (v.empty() || haveDate) continue;
          bool lost = false;
          *date = GedcomDateText(v, &lost);
          haveDate = true;
          if (lost) {
            ++report->datesShortened;
            Warn(report, N(dn).line, "date \"" + Show(v) + "\" written as \"" + Show(*date) + "\" (at most 15 characters, year last)");
          }
        }
      }
      if (!havePlace) {
        for (int pn : Kids(e, "PLAC")) {
          std::string v = Clean(N(pn).value);
          if (v.empty() || havePlace) continue;
          havePlace = true;
          *place = Place(v, N(pn).line);
        }
      }
    }
  }

  int Place(const std::string& name, int line) {
    bool cut = false;
    std::string fitted = FitPlace(name, &cut);
    auto it = placeOf.find(fitted);
    if (it != placeOf.end()) return it->second;
    if (cut) {
      ++report->placesCut;
      Warn(report, line, "place \"" + Show(name) + "\" cut to \"" + Show(fitted) + "\" (40 characters)");
    }
    if (data.locations.size() >= static_cast<size_t>(kMaxRecords)) {
      if (report->locationsDropped++ == 0) Warn(report, line, "more than 32767 places: the rest get no location record");
      return 0;
    }
    data.locations.push_back(fitted);
    int n = static_cast<int>(data.locations.size());
    placeOf.emplace(fitted, n);
    return n;
  }

  void Notes(int rec) {
    for (int k : Kids(rec, "NOTE")) {
      std::string v = N(k).value;
      std::string t = TrimBlanks(v);
      if (t.size() > 2 && t.front() == '@' && t.back() == '@' && t.find(' ') == std::string::npos) {
        auto it = noteOf.find(t);
        if (it == noteOf.end()) {
          Warn(report, N(k).line, "NOTE " + Show(t) + " points to no note: skipped");
          continue;
        }
        if (!notesDone.insert(it->second).second) continue;  // a shared note is written once
        v = N(it->second).value;
      }
      size_t pos = 0;
      while (pos <= v.size()) {
        size_t e = v.find('\n', pos);
        if (e == std::string::npos) e = v.size();
        std::vector<std::string> lines;
        WrapText(v.substr(pos, e - pos), &lines);
        for (std::string& l : lines) {
          if (data.messages.size() >= static_cast<size_t>(kMaxRecords)) {
            if (report->messagesDropped++ == 0) Warn(report, N(k).line, "more than 32767 message lines: the rest of the notes are skipped");
            continue;
          }
          data.messages.push_back(std::move(l));
        }
        pos = e + 1;
      }
    }
  }

  void Number() {
    int persons = 0, families = 0;
    for (int r : tree.records) {
      const Node& n = N(r);
      if (n.tag == "INDI") {
        if (persons == kMaxRecords) {
          ++report->personsDropped;
          continue;
        }
        ++persons;
        if (!n.xref.empty() && !personOf.emplace(n.xref, persons).second)
          Warn(report, n.line, "a second individual " + Show(n.xref) + ": links go to the first");
        personXref.push_back(n.xref.empty() ? "INDI" : n.xref);
        personLine.push_back(n.line);
      } else if (n.tag == "FAM") {
        if (families == kMaxRecords) {
          ++report->familiesDropped;
          continue;
        }
        ++families;
        if (!n.xref.empty() && !familyOf.emplace(n.xref, families).second)
          Warn(report, n.line, "a second family " + Show(n.xref) + ": links go to the first");
        familyLine.push_back(n.line);
        familyXref.push_back(n.xref.empty() ? "FAM" : n.xref);
      } else if (n.tag == "NOTE" && !n.xref.empty()) {
        noteOf.emplace(n.xref, r);
      }
    }
    if (report->personsDropped > 0)
      Warn(report, 0, std::to_string(persons + report->personsDropped) +
                          " individuals: a record key reaches only 32767, the rest are left out");
    if (report->familiesDropped > 0)
      Warn(report, 0, std::to_string(families + report->familiesDropped) +
                          " families: a record key reaches only 32767, the rest are left out");
    // Pointers to records left out resolve to 0 without a warning of their own.
    for (int r : tree.records) {
      const Node& n = N(r);
      if (n.xref.empty()) continue;
      if (n.tag == "INDI" && personOf.find(n.xref) == personOf.end()) personOf.emplace(n.xref, 0);
      if (n.tag == "FAM" && familyOf.find(n.xref) == familyOf.end()) familyOf.emplace(n.xref, 0);
    }
    data.persons.resize(static_cast<size_t>(persons));
    data.marriages.resize(static_cast<size_t>(families));
    famc.resize(static_cast<size_t>(persons));
    fams.resize(static_cast<size_t>(persons));
    chil.resize(static_cast<size_t>(families));
  }

  void ReadPerson(int r, int p) {
    Dt4Person& person = data.persons[static_cast<size_t>(p - 1)];
    std::vector<int> names = Kids(r, "NAME");
    std::string given, surname, suffix;
    int nameLine = N(r).line;
    if (!names.empty()) {
      int nm = names[0];
      nameLine = N(nm).line;
      std::string v = Clean(N(nm).value);
      size_t s1 = v.find('/');
      std::string kGiven = KidValue(nm, "GIVN"), kSurn = KidValue(nm, "SURN"), kSpfx = KidValue(nm, "SPFX"),
                  kSfx = KidValue(nm, "NSFX");
      if (s1 != std::string::npos) {
        size_t s2 = v.find('/', s1 + 1);
        given = v.substr(0, s1);
        surname = v.substr(s1 + 1, s2 == std::string::npos ? std::string::npos : s2 - s1 - 1);
        if (s2 != std::string::npos) suffix = v.substr(s2 + 1);
      } else if (!v.empty() && Clean(kSurn).empty()) {
        given = v;
      } else {
        given = kGiven.empty() ? v : kGiven;
        surname = Join({Clean(kSpfx), Clean(kSurn)});
        suffix = kSfx;
      }
    }
    bool cut = false;
    person.name = GedcomPersonName(given, surname, suffix, &cut);
    if (cut) {
      ++report->namesCut;
      Warn(report, nameLine, "name \"" + Show(Join({Clean(given), Clean(surname), Clean(suffix)}), 80) +
                                 "\" cut to \"" + Show(person.name) + "\" (40 characters)");
    }
    std::string sex = UpperAscii(TrimBlanks(KidValue(r, "SEX")));
    person.sex = sex == "M" || sex == "F" ? sex[0] : ' ';
    Event(r, "BIRT", &person.birth, &person.birthPlace);
    Event(r, "DEAT", &person.death, &person.deathPlace);
    for (int k : Kids(r, "FAMC"))
      if (int f = Resolve(familyOf, k, "family")) famc[static_cast<size_t>(p - 1)].push_back(f);
    auto& own = fams[static_cast<size_t>(p - 1)];
    for (int k : Kids(r, "FAMS"))
      if (int f = Resolve(familyOf, k, "family"); f && std::find(own.begin(), own.end(), f) == own.end())
        own.push_back(f);
  }

  void ReadFamily(int r, int f) {
    Dt4Marriage& m = data.marriages[static_cast<size_t>(f - 1)];
    for (int k : Kids(r, "HUSB")) {
      m.husband = Resolve(personOf, k, "individual");
      break;
    }
    for (int k : Kids(r, "WIFE")) {
      m.wife = Resolve(personOf, k, "individual");
      break;
    }
    if (m.husband != 0 && m.husband == m.wife) {
      Warn(report, N(r).line, "family " + Show(N(r).xref) + " has the same person as husband and wife: wife dropped");
      m.wife = 0;
    }
    auto& kids = chil[static_cast<size_t>(f - 1)];
    for (int k : Kids(r, "CHIL"))
      if (int c = Resolve(personOf, k, "individual"); c && std::find(kids.begin(), kids.end(), c) == kids.end())
        kids.push_back(c);
    Event(r, "MARR", &m.date, &m.place);
  }

  std::string FamilyName(int f) const { return familyXref[static_cast<size_t>(f - 1)]; }

  void Link() {
    const int persons = static_cast<int>(data.persons.size());
    const int families = static_cast<int>(data.marriages.size());
    // Spouses named only by FAMS.
    for (int p = 1; p <= persons; ++p) {
      auto& own = fams[static_cast<size_t>(p - 1)];
      char sex = data.persons[static_cast<size_t>(p - 1)].sex;
      for (auto it = own.begin(); it != own.end();) {
        Dt4Marriage& m = data.marriages[static_cast<size_t>(*it - 1)];
        bool ok = m.husband == p || m.wife == p;
        if (!ok && sex == 'F' && m.wife == 0) m.wife = p, ok = true;
        if (!ok && m.husband == 0) m.husband = p, ok = true;
        if (!ok && m.wife == 0) m.wife = p, ok = true;
        if (!ok) {
          Warn(report, personLine[static_cast<size_t>(p - 1)],
               Who(p) + " is a spouse in family " + FamilyName(*it) + ", which has another husband and wife: link dropped");
          it = own.erase(it);
        } else {
          ++it;
        }
      }
    }
    // Marriages named only by HUSB/WIFE, after the person's own FAMS order.
    for (int f = 1; f <= families; ++f) {
      const Dt4Marriage& m = data.marriages[static_cast<size_t>(f - 1)];
      for (int s : {m.husband, m.wife}) {
        if (s == 0) continue;
        auto& own = fams[static_cast<size_t>(s - 1)];
        if (std::find(own.begin(), own.end(), f) == own.end()) own.push_back(f);
      }
    }
    // Children named only by FAMC follow those of CHIL; CHIL counts as FAMC.
    std::unordered_set<int64_t> isChild;
    auto key = [](int f, int p) { return (int64_t{f} << 16) | p; };
    for (int f = 1; f <= families; ++f)
      for (int c : chil[static_cast<size_t>(f - 1)]) isChild.insert(key(f, c));
    for (int p = 1; p <= persons; ++p)
      for (int f : famc[static_cast<size_t>(p - 1)])
        if (isChild.insert(key(f, p)).second) chil[static_cast<size_t>(f - 1)].push_back(p);
    for (int f = 1; f <= families; ++f)
      for (int c : chil[static_cast<size_t>(f - 1)]) {
        auto& up = famc[static_cast<size_t>(c - 1)];
        if (std::find(up.begin(), up.end(), f) == up.end()) up.push_back(f);
      }
    for (int p = 1; p <= persons; ++p) {
      Dt4Person& person = data.persons[static_cast<size_t>(p - 1)];
      const auto& up = famc[static_cast<size_t>(p - 1)];
      person.parents = up.empty() ? 0 : up[0];
      person.marriages = fams[static_cast<size_t>(p - 1)];
      if (person.marriages.size() > kMaxMarriages) {
        report->marriagesDropped += static_cast<int>(person.marriages.size() - kMaxMarriages);
        Warn(report, personLine[static_cast<size_t>(p - 1)],
             Who(p) + " has " + std::to_string(person.marriages.size()) + " marriages: only the first 8 are linked");
        person.marriages.resize(kMaxMarriages);
      }
    }
    for (int f = 1; f <= families; ++f) {
      Dt4Marriage& m = data.marriages[static_cast<size_t>(f - 1)];
      m.children = chil[static_cast<size_t>(f - 1)];
      if (m.children.size() > kMaxChildren) {
        report->childrenDropped += static_cast<int>(m.children.size() - kMaxChildren);
        Warn(report, familyLine[static_cast<size_t>(f - 1)],
             "family " + FamilyName(f) + " has " + std::to_string(m.children.size()) +
                 " children: only the first 24 are listed (the others still name it as their parents)");
        m.children.resize(kMaxChildren);
      }
    }
  }

  void Run() {
    Number();
    int p = 0, f = 0;
    for (int r : tree.records) {
      const Node& n = N(r);
      if (n.tag == "INDI" && p < static_cast<int>(data.persons.size())) {
        ReadPerson(r, ++p);
        Notes(r);
      } else if (n.tag == "FAM" && f < static_cast<int>(data.marriages.size())) {
        ReadFamily(r, ++f);
        Notes(r);
      }
    }
    Link();
    if (data.persons.empty()) Warn(report, 0, "the file holds no individuals");
  }
};

}  // namespace

bool ImportGedcom(const std::string& bytes, Dt4Data* out, ImportReport* report, std::string* err) {
  ImportReport local;
  if (report == nullptr) report = &local;
  std::string dummy;
  if (err == nullptr) err = &dummy;
  if (bytes.empty()) {
    *err = "1: empty file: not a GEDCOM file";
    return false;
  }
  std::string text;
  if (!GedcomToCp437(bytes, &text, report, err)) return false;
  Importer im;
  im.report = report;
  try {
    ParseLines(text, &im.tree, report);
  } catch (const ParseError& e) {
    *err = std::to_string(e.line) + ": " + e.what;
    return false;
  }
  im.Run();
  report->persons = static_cast<int>(im.data.persons.size());
  report->marriages = static_cast<int>(im.data.marriages.size());
  report->locations = static_cast<int>(im.data.locations.size());
  report->messages = static_cast<int>(im.data.messages.size());
  if (out) *out = std::move(im.data);
  return true;
}

// ---------------------------------------------------------------------------
// Writing and the command

bool WriteImportedSet(const Dt4Data& data, const std::string& dir, bool force, std::string* err) {
  static const char* const kNames[] = {"FAMLFILE.DT4", "ALPHFILE.DT4", "MARRFILE.DT4", "MESSFILE.DT4",
                                       "LOCATEFL.DT4"};
  std::error_code ec;
  fs::create_directories(dir, ec);
  if (!fs::is_directory(dir)) {
    *err = "cannot make the folder " + dir + (ec ? ": " + ec.message() : "");
    return false;
  }
  std::vector<std::string> existing = ExistingDt4Files(dir);
  if (!existing.empty() && !force) {
    std::string names;
    for (const std::string& n : existing) names += (names.empty() ? "" : ", ") + n;
    *err = dir + " already holds data files (" + names + "); give --force to replace them";
    return false;
  }
  // The new files are written into a hidden folder beside the old ones and
  // renamed into place only when every one of them is complete.
  std::string tmpl = (fs::path(dir) / ".vovoz4-import-XXXXXX").string();
  std::vector<char> buf(tmpl.begin(), tmpl.end());
  buf.push_back('\0');
  if (mkdtemp(buf.data()) == nullptr) {
    *err = "cannot write into " + dir + ": " + std::strerror(errno);
    return false;
  }
  fs::path tmp(buf.data());
  bool ok = WriteDt4Set(data, tmp.string(), err);
  for (size_t i = 0; ok && i < std::size(kNames); ++i) {
    fs::rename(tmp / kNames[i], fs::path(dir) / kNames[i], ec);
    if (ec) {
      *err = "cannot rename into " + dir + ": " + ec.message();
      ok = false;
    }
  }
  fs::remove_all(tmp, ec);
  if (!ok) return false;
  // Old files named in another letter case would shadow the new ones.
  for (const std::string& n : existing)
    if (std::find(std::begin(kNames), std::end(kNames), n) == std::end(kNames)) fs::remove(fs::path(dir) / n, ec);
  return true;
}

const CommandText kImportCommand = {
    "vovoz4-import",
    "usage: vovoz4-import [--force] TREE.ged DIR\n",
    "Reads a GEDCOM file exported by a genealogy program and writes the data files\n"
    "FAMLFILE.DT4, MARRFILE.DT4, ALPHFILE.DT4, MESSFILE.DT4 and LOCATEFL.DT4 into DIR\n"
    "(created when missing), with a summary of what was imported and cut.\n"
    "\n"
    "  --force    replace data files already in DIR\n"
    "  --help     show this help and exit\n"
    "  --version  show the version and exit\n"
    "\n"
    "Exit status: 0 done, 1 an unreadable or malformed file or a refused folder,\n"
    "2 bad usage.\n"};

namespace {

int Usage(std::ostream& e, const std::string& why) {
  e << UsageErrorText(kImportCommand, why);
  return 2;
}

void Line(std::ostream& out, const char* label, int n) {
  std::string l = std::string("  ") + label;
  l.resize(18, ' ');
  out << l << n << "\n";
}

}  // namespace

int RunImport(const std::vector<std::string>& args, std::ostream& out, std::ostream& errOut) {
  bool force = false;
  std::vector<std::string> files;
  for (const std::string& a : args) {
    if (a == "--help" || a == "-h") return out << HelpText(kImportCommand), 0;
    if (a == "--version") return out << VersionText(kImportCommand.name), 0;
  }
  for (const std::string& a : args) {
    if (a == "--force") force = true;
    else if (a.size() > 1 && a[0] == '-') return Usage(errOut, "unknown option " + a);
    else files.push_back(a);
  }
  if (files.size() < 2) return Usage(errOut, "TREE.ged and DIR are needed");
  if (files.size() > 2) return Usage(errOut, "unexpected argument " + files[2]);
  const std::string& path = files[0];
  const std::string& dir = files[1];

  std::ifstream in(path, std::ios::binary);
  if (fs::is_directory(path)) {
    errOut << "vovoz4-import: cannot read " << path << ": it is a folder\n";
    return 1;
  }
  if (!in) {
    errOut << "vovoz4-import: cannot read " << path << ": " << std::strerror(errno) << "\n";
    return 1;
  }
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (in.bad()) {
    errOut << "vovoz4-import: cannot read " << path << "\n";
    return 1;
  }
  Dt4Data data;
  ImportReport report;
  std::string err;
  if (!ImportGedcom(bytes, &data, &report, &err)) {
    errOut << path << ":" << err << "\n";
    return 1;
  }
  if (!WriteImportedSet(data, dir, force, &err)) {
    errOut << "vovoz4-import: " << err << "\n";
    return 1;
  }
  out << "Imported " << path << " (read as " << report.charset << ") into " << dir << "\n";
  Line(out, "persons", report.persons);
  Line(out, "marriages", report.marriages);
  Line(out, "locations", report.locations);
  Line(out, "message lines", report.messages);
  Line(out, "warnings", report.warnings);
  std::vector<std::pair<const char*, int>> kinds = {
      {"names cut", report.namesCut},           {"dates shortened", report.datesShortened},
      {"places cut", report.placesCut},         {"marriages beyond 8", report.marriagesDropped},
      {"children beyond 24", report.childrenDropped}, {"individuals beyond 32767", report.personsDropped},
      {"families beyond 32767", report.familiesDropped}, {"characters as ?", report.unknownChars}};
  std::string detail;
  for (const auto& [what, n] : kinds)
    if (n > 0) detail += (detail.empty() ? "" : ", ") + std::to_string(n) + " " + what;
  if (!detail.empty()) out << "    " << detail << "\n";
  if (report.transliterated > 0) {
    std::vector<std::pair<int, std::string>> top;
    for (const auto& [what, n] : report.replaced) top.push_back({-n, what});
    std::sort(top.begin(), top.end());
    out << "  " << report.transliterated
        << (report.transliterated == 1 ? " character that code page 437 lacks was transliterated:"
                                       : " characters that code page 437 lacks were transliterated:");
    for (size_t i = 0; i < top.size() && i < 8; ++i) out << (i ? ", " : " ") << top[i].second << " (" << -top[i].first << ")";
    if (top.size() > 8) out << ", ...";
    out << "\n";
  }
  if (!report.listed.empty()) {
    out << "Warnings" << (report.warnings > static_cast<int>(report.listed.size()) ? " (the first ones)" : "") << ":\n";
    for (const ImportWarning& w : report.listed) {
      out << "  " << path;
      if (w.line > 0) out << ":" << w.line;
      out << ": " << w.text << "\n";
    }
    if (report.warnings > static_cast<int>(report.listed.size()))
      out << "  ... and " << report.warnings - static_cast<int>(report.listed.size()) << " more\n";
  }
  return 0;
}
