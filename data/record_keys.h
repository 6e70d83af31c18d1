// Record keys: two characters c1 c2 that link records, encoding a record
// number in base 222 from character 32. Two blanks mean "no link".
//
//   value = code(c1) x 222 + code(c2) - 7136       (7136 = 32 x 222 + 32)
//
// Decoding wraps in 16-bit arithmetic, as the data files' writer did; bytes
// below 32 (never written) therefore decode to negative numbers, which every
// optional link treats as "no link".
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

int16_t DecodeKey(std::string_view key);
// Encodes 0..32767; the quotient is rounded halves to even, so odd
// multiples of 222 get the digit 222 (character 254) in second place.
std::string EncodeKey(int n);
inline bool IsBlankKey(std::string_view key) { return key.size() < 2 || (key[0] == ' ' && key[1] == ' '); }
