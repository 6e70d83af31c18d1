/*
 * Scans strings byte by byte with fixed ASCII rules, so no result depends on the locale and bytes
 * above 127 never count as blanks, controls or letters. TrimRight and Trim copy what their
 * view-returning twins find; those views point into the caller's text and last only as long as it
 * does. Clean rebuilds a string only when IsClean rejects it, so the two must keep the same rules.
 */
#include "platform/text.h"

#include <algorithm>
#include <cstdint>

std::string TrimRight(std::string_view s) { return std::string(TrimmedRight(s)); }

std::string Trim(std::string_view s) { return std::string(Trimmed(s)); }

std::string_view Trimmed(std::string_view s) {
  const size_t a = s.find_first_not_of(' ');
  // Text of blanks alone must end here, because substr(npos) would throw.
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

// No blank at either end, no two blanks in a row, no control.
bool IsClean(std::string_view s) {
  if (s.empty()) return true;
  if (s.front() == ' ' || s.back() == ' ') return false;
  char prev = 'x';
  for (char c : s) {
    // Where char is signed, bytes above 127 are negative and would pass for controls without the
    // cast.
    if (static_cast<uint8_t>(c) < 32 || (c == ' ' && prev == ' ')) return false;
    prev = c;
  }
  return true;
}

std::string Clean(const std::string& s) {
  if (IsClean(s)) return s;
  std::string out;
  bool blank = false;
  for (char c : s) {
    bool isBlank = c == ' ' || static_cast<uint8_t>(c) < 32;
    if (isBlank) {
      // A blank is only remembered and written before the next visible character, so runs shrink
      // to one and both ends vanish: " a\t\nb " gives "a b".
      blank = !out.empty();
      continue;
    }
    if (blank) out += ' ';
    blank = false;
    out += c;
  }
  return out;
}

std::vector<std::string> Split(const std::string& s) {
  std::vector<std::string> out;
  size_t pos = 0;
  while (pos < s.size()) {
    size_t e = s.find(' ', pos);
    if (e == std::string::npos) e = s.size();
    // In a run of blanks e equals pos, and no empty word is stored.
    if (e > pos) out.push_back(s.substr(pos, e - pos));
    pos = e + 1;
  }
  return out;
}

std::string Join(const std::vector<std::string>& words) {
  std::string out;
  for (const std::string& w : words) {
    if (w.empty()) continue;
    if (!out.empty()) out += ' ';
    out += w;
  }
  return out;
}

std::vector<std::string> SplitAt(const std::string& s, char sep) {
  std::vector<std::string> out;
  size_t start = 0;
  for (;;) {
    size_t at = s.find(sep, start);
    // A separator at the very end leaves start at s.size(), which substr accepts, so "a|" gives
    // "a" and "", and an empty s gives one empty field.
    out.push_back(s.substr(start, at == std::string::npos ? std::string::npos : at - start));
    if (at == std::string::npos) return out;
    start = at + 1;
  }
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
  // The sizes are compared first because std::equal reads as many characters from b as a has.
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
