// UTF-8, the one encoder and the one decoder. UTF-8 appears only at the
// edges: the terminal, the command line, imported text.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// The UTF-8 bytes of a code point.
std::string Utf8(char32_t cp);

// One character decoded from the start of text. Well-formed means what the
// Unicode standard allows: no overlong forms, no surrogates, nothing above
// U+10FFFF.
struct Utf8Char {
  enum Kind {
    Char,     // cp holds the character, used its length
    Invalid,  // not well-formed: used is the length of the bad part (at least 1)
    Partial,  // a well-formed start that the text cuts short (used = text size)
  } kind = Invalid;
  char32_t cp = 0;
  size_t used = 0;
};
// text must not be empty.
Utf8Char DecodeUtf8(std::string_view text);

// UTF-8 text as code points, appended to out; each ill-formed part
// (DecodeUtf8: overlong forms, surrogates, values beyond U+10FFFF, a
// sequence cut short) becomes one U+FFFD.
void Utf8ToUnicode(std::string_view text, std::u32string* out);
