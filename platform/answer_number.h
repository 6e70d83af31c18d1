// The number typed in answer to an output question (letter width, paper
// choice, line width): the decimal number at the start of the text,
// rounded to a whole number.
#pragma once

#include <string>

// Leading blanks, an optional sign, digits and an optional fraction; the
// first other character ends the number ("12 34" is 12). Rounded to the
// nearest whole number with halves to even ("2.5" is 2, "3.5" is 4). No
// digits give 0. The result is held to the 16-bit range.
int AnswerNumber(const std::string& text);
