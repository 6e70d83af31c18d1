#include "platform/text.h"

#include <algorithm>

std::string TrimRight(std::string_view s) { return std::string(TrimmedRight(s)); }

std::string Trim(std::string_view s) { return std::string(Trimmed(s)); }

std::string_view Trimmed(std::string_view s) {
  const size_t a = s.find_first_not_of(' ');
  return a == std::string_view::npos ? std::string_view() : TrimmedRight(s.substr(a));
}

std::string TrimBlanks(std::string_view s) {
  size_t a = s.find_first_not_of(" \t\r\n");
  if (a == std::string_view::npos) return "";
  size_t e = s.find_last_not_of(" \t\r\n");
  return std::string(s.substr(a, e - a + 1));
}

std::string Pad(std::string_view s, size_t width) {
  std::string out(s.substr(0, std::min(s.size(), width)));
  out.resize(width, ' ');
  return out;
}

std::string UpperAscii(std::string s) {
  for (char& c : s)
    if (IsAsciiLower(c)) c = static_cast<char>(c - 32);
  return s;
}

std::string LowerAscii(std::string s) {
  for (char& c : s)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c + 32);
  return s;
}

bool SameIgnoringAsciiCase(std::string_view a, std::string_view b) {
  auto upper = [](char c) { return IsAsciiLower(c) ? static_cast<char>(c - 32) : c; };
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [&](char x, char y) { return upper(x) == upper(y); });
}

bool AnswerIs(std::string_view answer, std::string_view word) { return SameIgnoringAsciiCase(answer, word); }

void AppendJsonString(std::string& out, std::string_view utf8) {
  static const char* hex = "0123456789abcdef";
  out += '"';
  for (unsigned char c : utf8) {
    if (c == '"' || c == '\\') {
      out += '\\';
      out += static_cast<char>(c);
    } else if (c < 0x20 || c == '<') {
      out += "\\u00";
      out += hex[c >> 4];
      out += hex[c & 15];
    } else {
      out += static_cast<char>(c);
    }
  }
  out += '"';
}
