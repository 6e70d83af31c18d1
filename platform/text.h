// Small text rules used everywhere: trimming blanks, blank padding and the
// ASCII-only letter case of search keys and typed answers.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

std::string TrimRight(std::string_view s);                // trailing blanks off
std::string Trim(std::string_view s);                     // leading and trailing blanks off
std::string Pad(std::string_view s, size_t width);        // cut or blank-padded
std::string UpperAscii(std::string s);
std::string LowerAscii(std::string s);
// True when a typed answer is `word` (written in capitals) in any ASCII
// letter case: "n" and "N" both answer "N".
bool AnswerIs(std::string_view answer, std::string_view word);
