// Reading the number of an answer.
#include "platform/answer_number.h"

#include <cctype>

namespace {

bool IsDigit(char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; }

}  // namespace

int AnswerNumber(const std::string& text) {
  constexpr long kMax = 32767, kMin = -32768;
  size_t i = 0;
  while (i < text.size() && text[i] == ' ') ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '-' || text[i] == '+')) {
    negative = text[i] == '-';
    ++i;
  }
  // Whole part, held just above the 16-bit range so that it cannot overflow.
  long whole = 0;
  bool digits = false;
  for (; i < text.size() && IsDigit(text[i]); ++i) {
    digits = true;
    if (whole <= kMax + 1) whole = whole * 10 + (text[i] - '0');
  }
  // Fraction: only whether it is below, at or above one half matters.
  int half = -1;  // -1 below a half, 0 exactly a half, 1 above
  if (i < text.size() && text[i] == '.') {
    ++i;
    if (i < text.size() && IsDigit(text[i])) {
      digits = true;
      int first = text[i] - '0';
      bool restNonZero = false;
      for (++i; i < text.size() && IsDigit(text[i]); ++i)
        if (text[i] != '0') restNonZero = true;
      if (first > 5 || (first == 5 && restNonZero))
        half = 1;
      else if (first == 5)
        half = 0;
    }
  }
  if (!digits) return 0;
  if (half > 0 || (half == 0 && whole % 2 == 1)) ++whole;
  long value = negative ? -whole : whole;
  if (value > kMax) value = kMax;
  if (value < kMin) value = kMin;
  return static_cast<int>(value);
}

bool ParseWholeNumber(std::string_view text, int* value) {
  if (text.empty() || text.size() > 5 || text.find_first_not_of("0123456789") != std::string_view::npos) return false;
  int v = 0;
  for (char c : text) v = v * 10 + (c - '0');
  *value = v;
  return true;
}
