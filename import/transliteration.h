// Unicode text written in code page 437, with ICU: letters code page 437
// has stay, other scripts are transliterated to Latin, and Latin letters
// code page 437 lacks fall back to their base letters.
#pragma once

#include <string>

#include "import/import_report.h"

// Unicode text to code page 437. A base letter with combining marks is
// composed where code page 437 has the letter (e + U+0301 is é). Words in
// another script (Cyrillic, Greek, Armenian, Georgian, Hebrew, Arabic, Han,
// Hangul, Kana, Devanagari, Thai and the rest) go through ICU's transform of
// that script to Latin, words of scripts without capitals start with a
// capital; then every Latin letter code page 437 lacks becomes the nearest
// one it has (ṓ -> ó, č -> c, ł -> l, Œ -> OE, " for “). Each such character
// is counted in the report (names by script too); what has no readable form
// at all becomes "?" with a warning on its line (lines counted from
// firstLine).
std::string UnicodeTextToCp437(const std::u32string& text, ImportReport* report, int firstLine = 1);
