// Living persons, for sharing a data set: a person counts as living who has
// no death date and was born within the last 100 years, or who has no dates
// at all and a child born within them. A copy of the data files made to be
// shared can show them whole, with their names only, or as "Living"; what is
// withheld is blanked in the copy's records, so that it is not in the copy at
// all.
#pragma once

#include <string>
#include <string_view>
#include <vector>

enum class LivingMode { Show, Names, Hide };

// "show", "names", "hide" (any case); false for anything else.
bool ParseLivingMode(std::string_view word, LivingMode* mode);
const char* LivingModeWord(LivingMode mode);

// The year a date text ends with (its last run of three or four digits), 0
// when it has none.
int DateYear(std::string_view date);

// living[n] for each person record n of the person file image (living[0]
// unused), with the marriage file image for the children, in year thisYear.
std::vector<bool> LivingPersons(std::string_view persons, std::string_view marriages, int thisYear);

// The name a hidden person gets.
constexpr const char* kLivingName = "Living";

// Withholds the data of the living persons in the images of the person,
// marriage and index files: Names blanks their dates, places, text fields
// and the fields this program does not use, and the date and places of
// their marriages; Hide also replaces the name (and the index entry) by
// "Living". Show changes nothing. The record links stay, so the family
// still hangs together.
void WithholdLiving(LivingMode mode, const std::vector<bool>& living, std::string* persons, std::string* marriages,
                    std::string* index);
