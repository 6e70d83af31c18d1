/*
 * Turns record numbers into two-character base-222 links and back.
 */
#include "data/record_keys.h"

#include <cmath>

int16_t DecodeKey(std::string_view key) {
  if (key.size() < 2) return 0;
  int a = static_cast<uint8_t>(key[0]);
  int b = static_cast<uint8_t>(key[1]);
  return static_cast<int16_t>(static_cast<uint16_t>(a * 222 + b - 7136));
}

std::string EncodeKey(int n) {
  // Shifting by half of 222 makes the rounding act nearly as a floor: 223 gives 0.505, so k = 1, r
  // = 1.
  double q = (n - 111) / 222.0;
  int k = static_cast<int>(std::nearbyint(q));  // default rounding: halves to even
  int r = n - 222 * k;
  std::string key(2, ' ');
  key[0] = static_cast<char>(k + 32);
  key[1] = static_cast<char>(r + 32);
  return key;
}
