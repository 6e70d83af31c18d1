// Latin letters with diacritics and readable replacements for what code
// page 437 lacks.
#pragma once

// The precomposed letter of an ASCII base letter and one combining mark; 0
// when Unicode has none.
char32_t ComposeLetter(char32_t base, char32_t mark);
// The ASCII base letter of a precomposed Latin letter ('c' for č); '\0'
// when it is not one.
char BaseLetter(char32_t letter);
// A readable replacement for a letter or sign that has no base letter
// ("OE" for Œ, "l" for ł, "'" for ’); nullptr when there is none.
const char* ReplacementText(char32_t cp);
