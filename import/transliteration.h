// Unicode text written in code page 437, with ICU: letters code page 437
// has stay, other scripts are transliterated to Latin, and Latin letters
// code page 437 lacks fall back to their base letters.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "import/import_report.h"

// Unicode text to code page 437. A base letter with combining marks is
// composed where code page 437 has the letter (e + U+0301 is é). Words in
// another script (Cyrillic, Greek, Armenian, Georgian, Hebrew, Arabic, Han,
// Hangul, Kana, Devanagari, Thai and the rest) go through ICU's transform of
// that script to Latin, for the language when one is given (an ISO 639-1
// code, NameLanguage), words of scripts without capitals start with a
// capital; then every Latin letter code page 437 lacks becomes the nearest
// one it has (ṓ -> ó, č -> c, ł -> l, Œ -> OE, " for “). Each such character
// is counted in the report (by script too); what has no readable form at
// all becomes "?" with a warning on its line (lines counted from
// firstLine).
std::string UnicodeTextToCp437(const std::u32string& text, ImportReport* report, int firstLine = 1,
                               std::string_view language = {});
// The same for UTF-8 text (an ill-formed part is one "?").
std::string Utf8TextToCp437(std::string_view utf8, ImportReport* report, int line = 1, std::string_view language = {});

// The language code of a GEDCOM LANG value ("ru", "ru-RU", "Russian" give
// "ru"); "" when it names none.
std::string NameLanguage(std::string_view lang);
// Whether a GEDCOM LANG value names a language written in Latin letters
// ("en", "he-Latn", "English"; not "ru", "zh").
bool LanguageInLatin(std::string_view lang);
// The scripts other than Latin of UTF-8 text, by ICU's names ("Cyrillic",
// "Han"), in the order met; none for Latin text.
std::vector<std::string> ScriptsOfText(std::string_view utf8);
bool IsLatinText(std::string_view utf8);
// Whether a script is commonly written without its vowels (Hebrew, Arabic,
// Syriac, Thaana), so that a transliteration gives consonants only.
bool WrittenWithoutVowels(const std::string& script);
