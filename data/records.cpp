#include "data/records.h"

std::string FieldOf(std::string_view rec, Field f) {
  std::string out(f.width, ' ');
  for (int i = 0; i < f.width; ++i) {
    size_t at = static_cast<size_t>(f.offset + i);
    if (at < rec.size()) out[i] = rec[at];
  }
  return out;
}

void SetField(std::string& rec, Field f, std::string_view value) {
  if (rec.size() < static_cast<size_t>(f.offset + f.width)) rec.resize(f.offset + f.width, ' ');
  std::string v = Pad(value, f.width);
  rec.replace(f.offset, f.width, v);
}

bool IsUnknownName(std::string_view name) {
  std::string s = UpperAscii(Pad(name, 12));
  return s == "*UNKNOWN    ";
}

int LeadingNumber(std::string_view text) {
  size_t i = 0;
  while (i < text.size() && text[i] == ' ') ++i;
  long v = 0;
  while (i < text.size() && text[i] >= '0' && text[i] <= '9') {
    v = v * 10 + (text[i] - '0');
    if (v > 1000000) v = 1000000;
    ++i;
  }
  return static_cast<int>(v);
}

std::string TrimRight(std::string_view s) {
  size_t n = s.size();
  while (n > 0 && s[n - 1] == ' ') --n;
  return std::string(s.substr(0, n));
}

std::string Pad(std::string_view s, size_t width) {
  std::string out(s.substr(0, std::min(s.size(), width)));
  out.resize(width, ' ');
  return out;
}

std::string UpperAscii(std::string s) {
  for (char& c : s)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 32);
  return s;
}

std::string LowerAscii(std::string s) {
  for (char& c : s)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c + 32);
  return s;
}
