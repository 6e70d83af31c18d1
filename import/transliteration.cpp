// Code page 437 from Unicode with ICU.
//
// The text is taken a character cluster at a time (a character and the
// combining marks after it). ASCII and the letters code page 437 has (after
// composition, so e + U+0301 counts as é) are written as they are. The
// other clusters form runs; a run is cut into pieces of one script, and a
// piece in a script other than Latin goes through ICU's "<Script>-Latin"
// transform (or "Any-Latin" where ICU has no transform of that name). What
// comes out, and the Latin letters of the file that code page 437 lacks,
// are folded one cluster at a time:
//   1. the base letter with the first of its marks that code page 437 has
//      composed (ṓ = o + macron + acute -> ó), else the base letter (č -> c);
//   2. the compatibility form (³ -> 3, ™ -> TM, ﬁ -> fi);
//   3. a few signs ICU leaves alone (ə -> e, ʿ -> ', € -> EUR);
//   4. ICU's Latin-ASCII transform (ł -> l, Œ -> OE, “ -> ").
// Only what none of these turns into code page 437 becomes "?".
//
// ICU transliterators take milliseconds to build (Han-Latin over 100), so
// each is built the first time a file needs it and kept for the process.
#include "import/transliteration.h"

#include <unicode/normalizer2.h>
#include <unicode/translit.h>
#include <unicode/uchar.h>
#include <unicode/uscript.h>
#include <unicode/unistr.h>

#include <cstdio>
#include <map>
#include <memory>

#include "import/ansel.h"
#include "platform/cp437.h"

namespace {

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

bool IsMark(char32_t c) {
  if (c < 0x300) return false;
  if (IsCombiningMark(c)) return true;
  int8_t t = u_charType(static_cast<UChar32>(c));
  return t == U_NON_SPACING_MARK || t == U_COMBINING_SPACING_MARK || t == U_ENCLOSING_MARK;
}

// Signs that neither decomposition nor Latin-ASCII turn into code page 437.
const char* SignText(char32_t c) {
  static const std::pair<char32_t, const char*> kSigns[] = {
      {0x018F, "E"}, {0x01DD, "e"}, {0x0259, "e"},  {0x02BE, "'"},  {0x02BF, "'"},   {0x02B9, "'"},
      {0x02BA, "\""}, {0x02BB, "'"}, {0x02BC, "'"}, {0x00B4, "'"},  {0x00B8, ","},   {0x2020, "+"},
      {0x2022, "*"}, {0x20AC, "EUR"}, {0x266D, "b"}, {0x266F, "#"}, {0x2117, "(P)"}, {0x2113, "l"},
  };
  for (const auto& [cp, text] : kSigns)
    if (cp == c) return text;
  return nullptr;
}

class Icu {
 public:
  static Icu& Get() {
    static Icu icu;
    return icu;
  }

  const icu::Normalizer2* nfc = nullptr;
  const icu::Normalizer2* nfd = nullptr;
  const icu::Normalizer2* nfkd = nullptr;

  // The transform of script to Latin; nullptr when ICU has none.
  icu::Transliterator* ToLatin(UScriptCode script) {
    auto it = toLatin_.find(script);
    if (it != toLatin_.end()) return it->second.get();
    std::string id = std::string(uscript_getName(script)) + "-Latin";
    std::unique_ptr<icu::Transliterator> t = Make(id.c_str());
    if (!t) t = Make("Any-Latin");
    return (toLatin_[script] = std::move(t)).get();
  }

  icu::Transliterator* LatinAscii() {
    if (!latinAscii_) latinAscii_ = Make("Latin-ASCII");
    return latinAscii_.get();
  }

 private:
  Icu() {
    UErrorCode st = U_ZERO_ERROR;
    nfc = icu::Normalizer2::getNFCInstance(st);
    nfd = icu::Normalizer2::getNFDInstance(st);
    nfkd = icu::Normalizer2::getNFKDInstance(st);
  }

  static std::unique_ptr<icu::Transliterator> Make(const char* id) {
    UErrorCode st = U_ZERO_ERROR;
    std::unique_ptr<icu::Transliterator> t(
        icu::Transliterator::createInstance(icu::UnicodeString::fromUTF8(id), UTRANS_FORWARD, st));
    if (U_FAILURE(st)) t.reset();
    return t;
  }

  std::map<UScriptCode, std::unique_ptr<icu::Transliterator>> toLatin_;
  std::unique_ptr<icu::Transliterator> latinAscii_;
};

std::u32string ToU32(const icu::UnicodeString& s) {
  std::u32string out;
  for (int32_t i = 0; i < s.length(); i = s.moveIndex32(i, 1)) out.push_back(static_cast<char32_t>(s.char32At(i)));
  return out;
}

icu::UnicodeString ToIcu(const std::u32string& s) {
  icu::UnicodeString out;
  for (char32_t c : s) out.append(static_cast<UChar32>(c));
  return out;
}

// All of s in code page 437, or false.
bool AllCp437(const std::u32string& s, std::string* out) {
  std::string r;
  for (char32_t c : s) {
    int code;
    if (IsMark(c)) continue;
    if (!Cp437Has(c, &code)) return false;
    r += static_cast<char>(code);
  }
  if (r.empty()) return false;
  *out = r;
  return true;
}

// The code page 437 form of one cluster that code page 437 lacks as it is;
// false when there is none.
bool FoldCluster(const std::u32string& cluster, std::string* out) {
  Icu& icu = Icu::Get();
  UErrorCode st = U_ZERO_ERROR;
  std::u32string d = ToU32(icu.nfd->normalize(ToIcu(cluster), st));
  int code;
  if (!d.empty()) {
    for (size_t k = 1; k < d.size(); ++k) {
      UChar32 y = icu.nfc->composePair(static_cast<UChar32>(d[0]), static_cast<UChar32>(d[k]));
      if (y > 0 && Cp437Has(static_cast<char32_t>(y), &code)) {
        *out = std::string(1, static_cast<char>(code));
        return true;
      }
    }
    if (Cp437Has(d[0], &code)) {
      *out = std::string(1, static_cast<char>(code));
      return true;
    }
  }
  st = U_ZERO_ERROR;
  if (AllCp437(ToU32(icu.nfkd->normalize(ToIcu(cluster), st)), out)) return true;
  if (const char* sign = SignText(d.empty() ? cluster[0] : d[0])) {
    *out = sign;
    return true;
  }
  if (icu::Transliterator* t = icu.LatinAscii()) {
    st = U_ZERO_ERROR;
    icu::UnicodeString s = icu.nfc->normalize(ToIcu(cluster), st);
    t->transliterate(s);
    if (AllCp437(ToU32(s), out)) return true;
  }
  return false;
}

UScriptCode ScriptOf(char32_t c) {
  UErrorCode st = U_ZERO_ERROR;
  UScriptCode s = uscript_getScript(static_cast<UChar32>(c), &st);
  return U_FAILURE(st) ? USCRIPT_COMMON : s;
}

bool Neutral(UScriptCode s) { return s == USCRIPT_COMMON || s == USCRIPT_INHERITED || s == USCRIPT_LATIN; }

// The transliterated text as it grows, with what is reported about each line.
struct TransliteratedText {
  ImportReport* report;
  int line;
  std::string out;
  std::map<std::string, bool> lineScripts;  // scripts transliterated on the current line
  size_t lineStart = 0;

  void Unknown(char32_t c) {
    out += '?';
    ++report->unknownChars;
    char hex[16];
    std::snprintf(hex, sizeof hex, "U+%04X", static_cast<unsigned>(c));
    Warn(report, line,
         c == 0xFFFD ? std::string("a byte that is not valid in the file's character set, written as \"?\"")
                     : std::string("character ") + hex + " (" + Utf8(c) + ") has no code page 437 form, written as \"?\"");
  }

  void CountLatin(const std::u32string& original, const std::string& replacement) {
    ++report->transliterated;
    std::string key;
    UErrorCode st = U_ZERO_ERROR;
    Icu::Get().nfc->normalize(ToIcu(original), st).toUTF8String(key);
    ++report->replaced[key + " -> " + Cp437ToUtf8(replacement)];
  }

  // Folds Latin (or script-less) clusters.
  void Latin(const std::u32string& text, bool counted) {
    for (size_t i = 0; i < text.size();) {
      size_t j = i + 1;
      while (j < text.size() && IsMark(text[j])) ++j;
      std::u32string cluster = text.substr(i, j - i);
      i = j;
      int code;
      if (IsSpaceLike(cluster[0])) {
        out += ' ';
        continue;
      }
      if (IsInvisible(cluster[0])) continue;
      if (cluster.size() == 1 && Cp437Has(cluster[0], &code)) {
        out += static_cast<char>(code);
        continue;
      }
      std::string folded;
      if (FoldCluster(cluster, &folded)) {
        out += folded;
        if (!counted) CountLatin(cluster, folded);
      } else {
        Unknown(cluster[0]);
      }
    }
  }

  // A piece of one script other than Latin.
  void Script(const std::u32string& piece, UScriptCode script) {
    icu::Transliterator* t = Icu::Get().ToLatin(script);
    if (t == nullptr) {
      for (char32_t c : piece)
        if (!IsMark(c)) Unknown(c);
      return;
    }
    icu::UnicodeString s = ToIcu(piece);
    t->transliterate(s);
    std::u32string latin = ToU32(s);
    // Scripts without capitals (Georgian has them only for all-capital
    // headings): each word begins with one, as names do.
    if (!uscript_isCased(script) || script == USCRIPT_GEORGIAN) {
      bool start = out.empty() || out.back() == ' ' || out.back() == '/' || out.back() == '\n';
      for (char32_t& c : latin) {
        if (start && u_isalpha(static_cast<UChar32>(c))) c = static_cast<char32_t>(u_toupper(static_cast<UChar32>(c)));
        start = c == ' ' || c == '-';
      }
    }
    int letters = 0;
    for (char32_t c : piece) letters += IsMark(c) ? 0 : 1;
    report->transliterated += letters;
    std::string name = uscript_getName(script);
    report->scriptChars[name] += letters;
    lineScripts[name] = true;
    Latin(latin, true);
  }

  // A run of clusters that code page 437 lacks, cut into pieces of one script.
  void Run(const std::u32string& run) {
    size_t i = 0;
    while (i < run.size()) {
      UScriptCode script = ScriptOf(run[i]);
      size_t j = i + 1;
      if (Neutral(script)) {
        while (j < run.size() && Neutral(ScriptOf(run[j]))) ++j;
        Latin(run.substr(i, j - i), false);
      } else {
        while (j < run.size() && (ScriptOf(run[j]) == script || IsMark(run[j]) ||
                                  ScriptOf(run[j]) == USCRIPT_INHERITED))
          ++j;
        Script(run.substr(i, j - i), script);
      }
      i = j;
    }
  }

  // At a line end: a NAME line with transliterated words counts as a name
  // of each script in it.
  void EndLine() {
    if (!lineScripts.empty()) {
      size_t p = out.find_first_not_of(" \t", lineStart);
      while (p < out.size() && out[p] >= '0' && out[p] <= '9') ++p;
      p = out.find_first_not_of(" \t", p);
      if (p < out.size() && out[p] == '@') {
        size_t close = out.find('@', p + 1);
        p = close == std::string::npos ? close : out.find_first_not_of(" \t", close + 1);
      }
      if (p < out.size() && out.compare(p, 4, "NAME") == 0 && (p + 4 == out.size() || out[p + 4] == ' '))
        for (const auto& [name, yes] : lineScripts) ++report->scriptNames[name];
      lineScripts.clear();
    }
    lineStart = out.size();
  }
};

}  // namespace

std::string UnicodeTextToCp437(const std::u32string& text, ImportReport* report, int firstLine) {
  TransliteratedText w{report, firstLine, {}, {}};
  w.out.reserve(text.size());
  std::u32string run;
  size_t i = 0;
  while (i < text.size()) {
    char32_t c = text[i];
    size_t j = i + 1;
    while (j < text.size() && IsMark(text[j])) ++j;
    if (c >= 0x20 && c < 0x7F && j == i + 1) {  // plain ASCII, the common case
      if (!run.empty()) w.Run(run), run.clear();
      w.out += static_cast<char>(c);
      ++i;
      continue;
    }
    std::u32string cluster = text.substr(i, j - i);
    i = j;
    if (IsSpaceLike(c) || IsInvisible(c)) {
      if (!run.empty()) w.Run(run), run.clear();
      if (IsSpaceLike(c)) w.out += ' ';
      continue;
    }
    if (IsMark(c)) {  // marks at the very start have no letter to go on
      if (!run.empty()) w.Run(run), run.clear();
      w.CountLatin(cluster, "");
      continue;
    }
    if (c < 0x20 || c == 0x7F) {
      if (!run.empty()) w.Run(run), run.clear();
      bool lineEnd = c == '\n' || (c == '\r' && (i >= text.size() || text[i] != '\n'));
      if (lineEnd) w.EndLine();
      w.out += c == '\n' || c == '\r' ? static_cast<char>(c) : ' ';
      if (lineEnd) ++w.line, w.lineStart = w.out.size();
      if (cluster.size() > 1) w.CountLatin(cluster.substr(1), "");  // marks with no letter to go on
      continue;
    }
    // Greek letters that code page 437 has as mathematical signs are
    // transliterated with the rest of their word.
    int code;
    bool foreign = c >= 0x370 && !Neutral(ScriptOf(c));
    if (cluster.size() == 1 && !foreign && Cp437Has(c, &code)) {
      if (!run.empty()) w.Run(run), run.clear();
      w.out += static_cast<char>(code);
      continue;
    }
    if (cluster.size() > 1) {
      UErrorCode st = U_ZERO_ERROR;
      std::u32string composed = ToU32(Icu::Get().nfc->normalize(ToIcu(cluster), st));
      if (composed.size() == 1 && !foreign && Cp437Has(composed[0], &code)) {
        if (!run.empty()) w.Run(run), run.clear();
        w.out += static_cast<char>(code);
        continue;
      }
    }
    run += cluster;
  }
  if (!run.empty()) w.Run(run);
  w.EndLine();
  return w.out;
}
