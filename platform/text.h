// Small text rules used everywhere: trimming blanks, blank padding and the
// ASCII-only letter case of search keys and typed answers.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

std::string TrimRight(std::string_view s);                // trailing blanks off
// The same without a copy: a view of s up to its last non-blank.
inline std::string_view TrimmedRight(std::string_view s) { return s.substr(0, s.find_last_not_of(' ') + 1); }
std::string Trim(std::string_view s);                     // leading and trailing blanks off
// The same without a copy.
std::string_view Trimmed(std::string_view s);
// Leading and trailing blanks, tabs, carriage returns and line feeds off.
std::string TrimBlanks(std::string_view s);
std::string Pad(std::string_view s, size_t width);        // cut or blank-padded
std::string UpperAscii(std::string s);
std::string LowerAscii(std::string s);
inline bool IsAsciiLower(char c) { return c >= 'a' && c <= 'z'; }
// True when a typed answer is `word` (written in capitals) in any ASCII
// letter case: "n" and "N" both answer "N".
bool AnswerIs(std::string_view answer, std::string_view word);
// Equal when ASCII letter case is ignored (bytes above 127 compare as they are).
bool SameIgnoringAsciiCase(std::string_view a, std::string_view b);
// Appends text (UTF-8) to out as a JSON string: quotes, backslashes and
// control characters escaped, and "<" too, so that the JSON can stand inside
// an HTML script element.
void AppendJsonString(std::string& out, std::string_view utf8);
