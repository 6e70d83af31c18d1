// Code page 437 from Unicode with ICU.
//
// The text is taken a character cluster at a time (a character and the
// combining marks after it). ASCII and the letters code page 437 has (after
// composition, so e + U+0301 counts as é) are written as they are. The
// other clusters form runs; a run is cut into pieces of one script, and a
// piece in a script other than Latin goes through ICU's transform for the
// language (kLanguageTransforms: the BGN/PCGN transforms, made for names
// and places) followed by the script's general "<Script>-Latin" (or
// "Any-Latin") for what the first leaves. Without a language, a script
// takes the language its names mostly are in (kDefaultLanguage: Cyrillic
// Russian, Greek modern Greek, Armenian, Georgian, Katakana Japanese,
// Ethiopic Amharic, Thaana Maldivian); Hebrew, Arabic (Persian and Pashto
// with their LANG), Hangul, Han, Devanagari, Thai and the rest take their
// general transform. What comes
// out, and the Latin letters of the file that code page 437 lacks, are
// folded one cluster at a time:
//   1. the base letter with the first of its marks that code page 437 has
//      composed (ṓ = o + macron + acute -> ó), else the base letter (č -> c);
//   2. the compatibility form (³ -> 3, ™ -> TM, ﬁ -> fi);
//   3. a few signs ICU leaves alone (ə -> e, ʿ -> ', € -> EUR);
//   4. ICU's Latin-ASCII transform (ł -> l, Œ -> OE, “ -> ").
// Only what none of these turns into code page 437 becomes "?".
//
// ICU transliterators take milliseconds to build (Han-Latin about 100), so
// each is built the first time a file needs it and kept for the process,
// and so is each piece's result. A capital that becomes two letters (Þ,
// Œ) stays two capitals only in a word of capitals (Thórdur, THORDUR).
#include "import/transliteration.h"

#include <unicode/normalizer2.h>
#include <unicode/uloc.h>
#include <unicode/translit.h>
#include <unicode/uchar.h>
#include <unicode/uscript.h>
#include <unicode/unistr.h>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstdio>
#include <map>
#include <memory>
#include <unordered_map>
#include <vector>

#include "import/ansel.h"
#include "platform/cp437.h"
#include "platform/text.h"
#include "platform/utf8.h"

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

// The transforms of a script to Latin. A language's transform made for
// names and places (ICU's BGN/PCGN and UNGEGN transforms) comes first, the
// script's general transform after it for whatever the first leaves.
struct LanguageTransform {
  const char* code;     // the language's ISO 639-1 code, as GEDCOM 7 writes LANG
  const char* name;     // its English name, as GEDCOM 5.5 writes LANG
  UScriptCode script;
  const char* id;       // ICU's transform, before the script's general one
};

// The soft and hard signs, which the BGN/PCGN transforms of Cyrillic write
// as primes (Tatʹyana), are left out, as families write their names.
#define VOVOZ4_NO_PRIMES ";[\\u02B9\\u02BA] Remove"
const LanguageTransform kLanguageTransforms[] = {
    {"ru", "Russian", USCRIPT_CYRILLIC, "Russian-Latin/BGN" VOVOZ4_NO_PRIMES},
    {"uk", "Ukrainian", USCRIPT_CYRILLIC, "Ukrainian-Latin/BGN" VOVOZ4_NO_PRIMES},
    {"be", "Belarusian", USCRIPT_CYRILLIC, "Belarusian-Latin/BGN" VOVOZ4_NO_PRIMES},
    {"bg", "Bulgarian", USCRIPT_CYRILLIC, "Bulgarian-Latin/BGN" VOVOZ4_NO_PRIMES},
    {"sr", "Serbian", USCRIPT_CYRILLIC, "Serbian-Latin/BGN"},
    {"mk", "Macedonian", USCRIPT_CYRILLIC, "Macedonian-Latin/BGN"},
    {"kk", "Kazakh", USCRIPT_CYRILLIC, "Kazakh-Latin/BGN" VOVOZ4_NO_PRIMES},
    {"ky", "Kirghiz", USCRIPT_CYRILLIC, "Kirghiz-Latin/BGN"},
    {"mn", "Mongolian", USCRIPT_CYRILLIC, "Mongolian-Latin/BGN" VOVOZ4_NO_PRIMES},
    // ELOT 743, which BGN/PCGN took over in 1996 (Georgios); ICU's
    // Greek-Latin/BGN is the older system (Yeoryios).
    {"el", "Greek", USCRIPT_GREEK, "Greek-Latin/UNGEGN"},
    {"hy", "Armenian", USCRIPT_ARMENIAN, "Armenian-Latin/BGN"},
    {"ka", "Georgian", USCRIPT_GEORGIAN, "Georgian-Latin/BGN"},
    {"fa", "Persian", USCRIPT_ARABIC, "Persian-Latin/BGN"},
    {"ps", "Pashto", USCRIPT_ARABIC, "Pashto-Latin/BGN"},
    {"ja", "Japanese", USCRIPT_KATAKANA, "Katakana-Latin/BGN"},
    {"am", "Amharic", USCRIPT_ETHIOPIC, "Amharic-Latin/BGN"},
    {"dv", "Maldivian", USCRIPT_THAANA, "Maldivian-Latin/BGN"},
};
#undef VOVOZ4_NO_PRIMES

// The language a script's names are taken in when the file names none.
// Hebrew has none: ICU's Hebrew-Latin/BGN is made for pointed text and
// leaves unpointed letters (ש, ה) as they are. Nor has Korean: ICU's
// Korean-Latin/BGN drops the vowels of all but the last syllable of a word
// (서연 as "syŏn"), so Hangul takes the general transform, the Revised
// Romanization (Seoyeon). Nor has Arabic: ICU's Arabic-Latin/BGN drops an
// alef that carries a hamza at a word's start (أحمد as "hmd").
const std::pair<UScriptCode, const char*> kDefaultLanguage[] = {
    {USCRIPT_CYRILLIC, "ru"}, {USCRIPT_GREEK, "el"},    {USCRIPT_ARMENIAN, "hy"}, {USCRIPT_GEORGIAN, "ka"},
    {USCRIPT_KATAKANA, "ja"}, {USCRIPT_ETHIOPIC, "am"},
    {USCRIPT_THAANA, "dv"},
};

const LanguageTransform* LanguageFor(std::string_view language, UScriptCode script) {
  for (const LanguageTransform& t : kLanguageTransforms)
    if (t.script == script && language == t.code) return &t;
  return nullptr;
}

// The script's general transform: Han read as names are (单 as the surname
// Shan); "<Script>-Latin" where ICU has it, else Any-Latin.
std::string GeneralTransform(UScriptCode script) {
  if (script == USCRIPT_HAN) return "Han-Latin/Names";
  return std::string(uscript_getName(script)) + "-Latin";
}

class Icu {
 public:
  static Icu& Get() {
    static Icu icu;
    return icu;
  }

  // Each is nullptr when ICU could not make it (its data missing): text is
  // then taken as it is, and what code page 437 lacks becomes "?".
  const icu::Normalizer2* nfc = nullptr;
  const icu::Normalizer2* nfd = nullptr;
  const icu::Normalizer2* nfkd = nullptr;

  // The transform of script to Latin for a language (an ISO 639-1 code,
  // "" for the script's default); nullptr when ICU has none. Built the
  // first time a text needs it, once per process.
  icu::Transliterator* ToLatin(UScriptCode script, std::string_view language) {
    const LanguageTransform* lt = language.empty() ? nullptr : LanguageFor(language, script);
    if (lt == nullptr)
      for (const auto& [s, code] : kDefaultLanguage)
        if (s == script) lt = LanguageFor(code, script);
    const std::string key = lt ? lt->id : std::to_string(static_cast<int>(script));
    auto it = toLatin_.find(key);
    if (it != toLatin_.end()) return it->second.get();
    const std::string general = GeneralTransform(script);
    std::unique_ptr<icu::Transliterator> t;
    if (lt) t = Make((std::string(lt->id) + ";" + general).c_str());
    if (!t) t = Make(general.c_str());
    if (!t && lt) t = Make((std::string(lt->id) + ";Any-Latin").c_str());
    if (!t) t = Make("Any-Latin");
    return (toLatin_[key] = std::move(t)).get();
  }

  icu::Transliterator* LatinAscii() {
    if (!latinAscii_) latinAscii_ = Make("Latin-ASCII");
    return latinAscii_.get();
  }

  // A transform's output for a piece of text, kept: names and places repeat
  // (a surname in every generation), and a transform takes microseconds
  // (Han-Latin over ten) where a look-up takes a tenth of one.
  const std::u32string& Transform(icu::Transliterator* t, const std::u32string& piece);

 private:
  Icu() {
    UErrorCode st = U_ZERO_ERROR;
    nfc = icu::Normalizer2::getNFCInstance(st);
    if (U_FAILURE(st)) nfc = nullptr;
    st = U_ZERO_ERROR;
    nfd = icu::Normalizer2::getNFDInstance(st);
    if (U_FAILURE(st)) nfd = nullptr;
    st = U_ZERO_ERROR;
    nfkd = icu::Normalizer2::getNFKDInstance(st);
    if (U_FAILURE(st)) nfkd = nullptr;
  }

  static std::unique_ptr<icu::Transliterator> Make(const char* id) {
    UErrorCode st = U_ZERO_ERROR;
    std::unique_ptr<icu::Transliterator> t(
        icu::Transliterator::createInstance(icu::UnicodeString::fromUTF8(id), UTRANS_FORWARD, st));
    if (U_FAILURE(st)) t.reset();
    return t;
  }

  std::map<std::string, std::unique_ptr<icu::Transliterator>> toLatin_;
  std::unique_ptr<icu::Transliterator> latinAscii_;
  std::unordered_map<std::u32string, std::u32string> done_;  // transform (as a first character) + piece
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

// s in a normalization form; as it is without the normalizer.
icu::UnicodeString Normalized(const icu::Normalizer2* form, const std::u32string& s) {
  if (form == nullptr) return ToIcu(s);
  UErrorCode st = U_ZERO_ERROR;
  icu::UnicodeString out = form->normalize(ToIcu(s), st);
  return U_FAILURE(st) ? ToIcu(s) : out;
}

const std::u32string& Icu::Transform(icu::Transliterator* t, const std::u32string& piece) {
  // A transform is told apart by its address (each lives as long as the process).
  const auto address = reinterpret_cast<uint64_t>(t);
  std::u32string key = {static_cast<char32_t>(address >> 32), static_cast<char32_t>(address & 0xFFFFFFFF)};
  key += piece;
  auto it = done_.find(key);
  if (it != done_.end()) return it->second;
  if (done_.size() >= 100000) done_.clear();  // a bound for files of many different names
  icu::UnicodeString s = ToIcu(piece);
  t->transliterate(s);
  return done_[std::move(key)] = ToU32(s);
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
  std::u32string d = ToU32(Normalized(icu.nfd, cluster));
  int code;
  if (!d.empty()) {
    for (size_t k = 1; icu.nfc && k < d.size(); ++k) {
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
  if (AllCp437(ToU32(Normalized(icu.nfkd, cluster)), out)) return true;
  if (const char* sign = SignText(d.empty() ? cluster[0] : d[0])) {
    *out = sign;
    return true;
  }
  if (icu::Transliterator* t = icu.LatinAscii()) {
    icu::UnicodeString s = Normalized(icu.nfc, cluster);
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

bool IsCp437Letter(char c) {
  auto u = static_cast<unsigned char>(c);
  return (u < 128 && std::isalpha(u)) || (u >= 128 && u_isalpha(static_cast<UChar32>(Cp437ToUnicode(u))));
}

bool IsCp437Lower(char c) {
  auto u = static_cast<unsigned char>(c);
  return u < 128 ? std::islower(u) != 0 : u_islower(static_cast<UChar32>(Cp437ToUnicode(u)));
}

// The transliterated text as it grows, with the line it has reached (for
// warnings) and the language its names are taken in.
struct TransliteratedText {
  ImportReport* report;
  int line;
  std::string_view language;
  std::string out;
  // Where a capital letter was written as two or more capitals (Þ as TH,
  // Œ as OE): kept so only in a word of capitals.
  std::vector<std::pair<size_t, size_t>> capitals;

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
    Normalized(Icu::Get().nfc, original).toUTF8String(key);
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
      if (IsMark(cluster[0])) {  // marks with no letter to go on (ICU writes a hamza so)
        if (!counted) CountLatin(cluster, "");
        continue;
      }
      if (cluster.size() == 1 && Cp437Has(cluster[0], &code)) {
        out += static_cast<char>(code);
        continue;
      }
      std::string folded;
      if (FoldCluster(cluster, &folded)) {
        // The Dutch IJ is one letter of two capitals.
        if (folded.size() > 1 && cluster[0] != 0x0132 && u_isupper(static_cast<UChar32>(cluster[0])) &&
            std::isupper(static_cast<unsigned char>(folded[1])))
          capitals.emplace_back(out.size(), folded.size());
        out += folded;
        if (!counted) CountLatin(cluster, folded);
      } else {
        Unknown(cluster[0]);
      }
    }
  }

  // A capital written as two or more stays so in a word of capitals
  // (ÞÓRÐUR is THORDUR); elsewhere only its first letter is one (Þórður
  // is Thórdur, Œuvre Oeuvre, a lone Þ Th).
  void MendCapitals() {
    for (const auto& [at, size] : capitals) {
      size_t begin = at, end = at + size;
      while (begin > 0 && IsCp437Letter(out[begin - 1])) --begin;
      while (end < out.size() && IsCp437Letter(out[end])) ++end;
      bool others = false, lower = false;
      for (size_t k = begin; k < end; ++k) {
        if (k >= at && k < at + size) continue;
        others = true;
        lower = lower || IsCp437Lower(out[k]);
      }
      if (!others || lower)
        for (size_t k = at + 1; k < at + size; ++k) out[k] = static_cast<char>(std::tolower(static_cast<unsigned char>(out[k])));
    }
    capitals.clear();
  }

  // A piece of one script other than Latin.
  void Script(const std::u32string& piece, UScriptCode script) {
    icu::Transliterator* t = Icu::Get().ToLatin(script, language);
    if (t == nullptr) {
      for (char32_t c : piece)
        if (!IsMark(c)) Unknown(c);
      return;
    }
    std::u32string latin = Icu::Get().Transform(t, piece);
    // Scripts without capitals (Georgian has them only for all-capital
    // headings): each word begins with one, as names do.
    if (!uscript_isCased(script) || script == USCRIPT_GEORGIAN) {
      bool start = out.empty() || out.back() == ' ' || out.back() == '/' || out.back() == '\n';
      for (char32_t& c : latin) {
        if (start && u_isalpha(static_cast<UChar32>(c))) c = static_cast<char32_t>(u_toupper(static_cast<UChar32>(c)));
        if (!IsMark(c)) start = c == ' ' || c == '-';  // a mark before the first letter (a hamza) is none
      }
    }
    int letters = 0;
    for (char32_t c : piece) letters += IsMark(c) ? 0 : 1;
    report->transliterated += letters;
    report->scriptChars[uscript_getName(script)] += letters;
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
};

// The language of a GEDCOM LANG value: "ru", "ru-RU", "uk_UA" give their
// first part, an English name ("Russian", as GEDCOM 5.5 writes it) its
// code; "" for one not known here.
std::string LanguageCode(std::string_view lang) {
  const std::string trimmed = TrimBlanks(lang);
  const std::string first = LowerAscii(trimmed.substr(0, trimmed.find_first_of("-_")));
  for (const LanguageTransform& t : kLanguageTransforms)
    if (first == t.code || SameIgnoringAsciiCase(first, t.name)) return t.code;
  if (first == "kyrgyz") return "ky";
  if (first == "dhivehi" || first == "divehi") return "dv";
  return first.size() == 2 || first.size() == 3 ? first : "";
}

}  // namespace

std::string UnicodeTextToCp437(const std::u32string& text, ImportReport* report, int firstLine,
                               std::string_view language) {
  TransliteratedText w{report, firstLine, language, {}, {}};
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
      w.out += c == '\n' || c == '\r' ? static_cast<char>(c) : ' ';
      if (lineEnd) ++w.line;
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
      std::u32string composed = ToU32(Normalized(Icu::Get().nfc, cluster));
      if (composed.size() == 1 && !foreign && Cp437Has(composed[0], &code)) {
        if (!run.empty()) w.Run(run), run.clear();
        w.out += static_cast<char>(code);
        continue;
      }
    }
    run += cluster;
  }
  if (!run.empty()) w.Run(run);
  if (!w.capitals.empty()) w.MendCapitals();
  return w.out;
}

std::string Utf8TextToCp437(std::string_view utf8, ImportReport* report, int line, std::string_view language) {
  std::u32string text;
  text.reserve(utf8.size());
  Utf8ToUnicode(utf8, &text);
  return UnicodeTextToCp437(text, report, line, language);
}

std::string NameLanguage(std::string_view lang) { return LanguageCode(lang); }

bool LanguageInLatin(std::string_view lang) {
  std::string tag = LowerAscii(TrimBlanks(lang));
  std::replace(tag.begin(), tag.end(), '_', '-');
  // A script named in the tag ("he-Latn", "sr-Cyrl") decides.
  for (size_t at = tag.find('-'); at != std::string::npos; at = tag.find('-', at + 1)) {
    size_t end = tag.find('-', at + 1);
    if ((end == std::string::npos ? tag.size() : end) - at - 1 == 4) return tag.compare(at + 1, 4, "latn") == 0;
  }
  const std::string code = LanguageCode(tag);
  for (const LanguageTransform& t : kLanguageTransforms)
    if (code == t.code) return false;
  if (code.empty()) return true;  // a language named in words ("English") not of the scripts above
  char full[ULOC_FULLNAME_CAPACITY], script[ULOC_SCRIPT_CAPACITY];
  UErrorCode st = U_ZERO_ERROR;
  uloc_addLikelySubtags(code.c_str(), full, sizeof full, &st);
  if (U_FAILURE(st)) return true;
  uloc_getScript(full, script, sizeof script, &st);
  return U_FAILURE(st) || std::string(script) == "Latn" || script[0] == 0;
}

std::vector<std::string> ScriptsOfText(std::string_view utf8) {
  std::vector<std::string> scripts;
  for (size_t i = 0; i < utf8.size();) {
    if (static_cast<unsigned char>(utf8[i]) < 0xCD) {  // below U+0340: Latin, signs and marks
      ++i;
      continue;
    }
    const Utf8Char u = DecodeUtf8(utf8.substr(i));
    i += u.used;
    if (u.kind != Utf8Char::Char) continue;
    UScriptCode s = ScriptOf(u.cp);
    if (Neutral(s)) continue;
    std::string name = uscript_getName(s);
    if (std::find(scripts.begin(), scripts.end(), name) == scripts.end()) scripts.push_back(name);
  }
  return scripts;
}

bool IsLatinText(std::string_view utf8) { return ScriptsOfText(utf8).empty(); }

bool WrittenWithoutVowels(const std::string& script) {
  return script == "Hebrew" || script == "Arabic" || script == "Syriac" || script == "Thaana";
}
