// Small text rules used everywhere: trimming blanks, blank padding, words
// between blanks and fields between separators, and the ASCII-only letter
// case of search keys and typed answers.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

std::string TrimRight(std::string_view s);                // trailing blanks off
// The same without a copy: a view of s up to its last non-blank.
inline std::string_view TrimmedRight(std::string_view s) { return s.substr(0, s.find_last_not_of(' ') + 1); }
std::string Trim(std::string_view s);                     // leading and trailing blanks off
// The same without a copy.
std::string_view Trimmed(std::string_view s);
// Leading and trailing blanks, tabs, carriage returns and line feeds off.
std::string TrimBlanks(std::string_view s);
std::string Pad(std::string_view s, size_t width);  // cut or blank-padded
// Blanks for line breaks, tabs and controls; single blanks; no blanks at the ends.
std::string Clean(const std::string& s);
// Whether Clean would return s as it is.
bool IsClean(std::string_view s);
// The words between blanks.
std::vector<std::string> Split(const std::string& s);
// The non-empty words with one blank between them.
std::string Join(const std::vector<std::string>& words);
// The fields between separators, empty ones kept ("a||b" gives 3).
std::vector<std::string> SplitAt(const std::string& s, char sep);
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
