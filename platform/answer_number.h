// Numbers typed as text: the number typed in answer to an output question
// (letter width, paper choice, line width), the decimal number at the start
// of the text rounded to a whole number; and a whole number given on a
// command line or in a data text (a record number, a width).
#pragma once

#include <string>
#include <string_view>

// Leading blanks, an optional sign, digits and an optional fraction; the
// first other character ends the number ("12 34" is 12). Rounded to the
// nearest whole number with halves to even ("2.5" is 2, "3.5" is 4). No
// digits give 0. The result is held to the 16-bit range.
int AnswerNumber(const std::string& text);

// One to five digits and nothing else (the program's numbers are 16-bit,
// so no more digits are needed): true with the value in *value; false,
// *value unchanged, otherwise.
bool ParseWholeNumber(std::string_view text, int* value);
