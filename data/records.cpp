/*
 * Copies fixed-width fields out of a record buffer and writes them back at the same offsets, so a
 * short buffer reads as blanks.
 */
#include "data/records.h"

#include <algorithm>

std::string FieldOf(std::string_view rec, Field f) {
  const size_t at = static_cast<size_t>(f.offset), width = static_cast<size_t>(f.width);
  if (at + width <= rec.size()) return std::string(rec.substr(at, width));
  std::string out(width, ' ');
  if (at < rec.size()) rec.substr(at).copy(out.data(), width);
  return out;
}

void SetField(std::string& rec, Field f, std::string_view value) {
  // Growing comes first because replace throws when the offset lies past the end.
  if (rec.size() < static_cast<size_t>(f.offset + f.width)) rec.resize(f.offset + f.width, ' ');
  std::string v = Pad(value, f.width);
  rec.replace(f.offset, f.width, v);
}

bool IsUnknownName(std::string_view name) {
  return SameIgnoringAsciiCase(TrimmedRight(name.substr(0, std::min<size_t>(name.size(), 12))), kUnknownName);
}

int LeadingNumber(std::string_view text) {
  size_t i = 0;
  while (i < text.size() && text[i] == ' ') ++i;
  long v = 0;
  while (i < text.size() && text[i] >= '0' && text[i] <= '9') {
    v = v * 10 + (text[i] - '0');
    // The cap keeps the next multiplication by ten in range however many digits follow: 1234567
    // gives 1000000.
    if (v > 1000000) v = 1000000;
    ++i;
  }
  return static_cast<int>(v);
}

