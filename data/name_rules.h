// The pure name rules: search keys built from typed names, matching index
// entries against them, and fitting a name into a box width.
#pragma once

#include <string>
#include <string_view>

#include "data/alpha_index.h"

// The 10-character search key built from a typed name (3..40 characters).
std::string BuildSearchKey(const std::string& typed);
// True when a 10-character index entry matches the key: "?" and four blanks
// in either half of the key matches any entry there.
bool EntryMatches(const std::string& entry, const std::string& key);
// The first entry from start to count - 1 that matches the key; 0 when none.
int NextMatch(const AlphaIndex& index, const std::string& key, int start);
// Whether the three characters after a blank in a name begin a suffix word
// ("Jr ", "III"), which the name search never takes for the surname.
bool IsSuffixWord(std::string_view three);
// A suffix word written the way the name search knows it ("jr" -> "Jr",
// "iv" -> "IV"); empty when it knows no such suffix.
std::string KnownSuffixSpelling(std::string_view word);
// The name fitted into at most w characters.
std::string FitName(std::string_view name40, int w);
