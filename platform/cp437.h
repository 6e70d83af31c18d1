// Code page 437 <-> Unicode. Code page 437 is the character set of every
// data file, image and output file; UTF-8 appears only at the terminal edge.
#pragma once

#include <cstdint>
#include <string>

char32_t Cp437ToUnicode(uint8_t c);
// -1 when code page 437 has no such character.
int UnicodeToCp437(char32_t cp);
std::string Utf8(char32_t cp);
std::string Cp437ToUtf8(const std::string& text);
// Characters code page 437 lacks (and broken UTF-8) become `fallback`.
std::string Utf8ToCp437(const std::string& text, char fallback = '?');
