// ANSEL, the default character set of GEDCOM 5.5, read into Unicode.
#pragma once

#include <cstdint>
#include <string>

// ANSEL byte to Unicode (a spacing character or a combining mark); 0 for a
// byte ANSEL does not define.
char32_t AnselToUnicode(uint8_t b);

// Whether cp is a Unicode combining mark (the blocks ANSEL's marks and
// decomposed Latin letters use).
bool IsCombiningMark(char32_t cp);

// ANSEL bytes to Unicode, each combining mark moved after the letter it
// precedes in ANSEL. Bytes ANSEL does not define become U+FFFD.
std::u32string AnselToUnicodeText(const std::string& bytes);
