/*
 * Converts between code points and UTF-8 bytes. The decoder takes one character per call and
 * reports how many bytes it used; the bulk conversion repeats that call, dropping the used bytes
 * until none are left.
 */
#include "platform/utf8.h"

#include <cstdint>

std::string Utf8(char32_t cp) {
  std::string s;
  if (cp < 0x80) {
    s += static_cast<char>(cp);
  } else if (cp < 0x800) {
    s += static_cast<char>(0xC0 | (cp >> 6));
    s += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    s += static_cast<char>(0xE0 | (cp >> 12));
    s += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    s += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    s += static_cast<char>(0xF0 | (cp >> 18));
    s += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    s += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    s += static_cast<char>(0x80 | (cp & 0x3F));
  }
  return s;
}

Utf8Char DecodeUtf8(std::string_view b) {
  Utf8Char r;
  const uint8_t lead = static_cast<uint8_t>(b[0]);
  size_t len;
  if (lead < 0x80) {
    r.kind = Utf8Char::Char;
    r.cp = lead;
    r.used = 1;
    return r;
  } else if (lead >= 0xC2 && lead <= 0xDF) {
    len = 2;
    r.cp = lead & 0x1F;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    len = 3;
    r.cp = lead & 0x0F;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    len = 4;
    r.cp = lead & 0x07;
  } else {  // a stray continuation byte or a byte UTF-8 never uses
    r.used = 1;
    return r;
  }
  // Bytes that are present are checked before the text can count as cut short, so E0 80 is
  // Invalid, not Partial.
  for (size_t k = 1; k < len && k < b.size(); ++k) {
    const uint8_t c = static_cast<uint8_t>(b[k]);
    uint8_t lo = 0x80, hi = 0xBF;
    if (k == 1) {  // no overlong forms, no surrogates, nothing above U+10FFFF
      if (lead == 0xE0) lo = 0xA0;
      if (lead == 0xED) hi = 0x9F;
      if (lead == 0xF0) lo = 0x90;
      if (lead == 0xF4) hi = 0x8F;
    }
    if (c < lo || c > hi) {
      // The offending byte is left out of used, since it may start a character itself: E2 41 uses
      // 1, and the next call reads "A".
      r.used = k;
      return r;
    }
    // Each byte adds six bits: E2 82 AC goes 0x2, 0x82, 0x20AC.
    r.cp = (r.cp << 6) | (c & 0x3F);
  }
  if (b.size() < len) {
    r.kind = Utf8Char::Partial;
    r.used = b.size();
    return r;
  }
  r.kind = Utf8Char::Char;
  r.used = len;
  return r;
}

void Utf8ToUnicode(std::string_view b, std::u32string* out) {
  while (!b.empty()) {
    const Utf8Char u = DecodeUtf8(b);
    out->push_back(u.kind == Utf8Char::Char ? u.cp : U'\uFFFD');
    // used is at least 1 for non-empty text, so the loop ends.
    b.remove_prefix(u.used);
  }
}
