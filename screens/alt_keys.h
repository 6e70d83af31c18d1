// The Alt-key macro table of the field editor.
#pragma once

#include <array>
#include <string>

struct AltKeys {
  static constexpr int kCount = 35;           // Alt-key macros, numbered 1..kCount
  std::array<std::string, kCount> entries{};  // 40 characters each, in record order
  std::string altEquals;                      // the Alt-= macro, memory only ("" = empty)

  // The macro numbered n (1..kCount), as ALTKEYS.DT4 numbers its records.
  std::string& Entry(int n) { return entries[static_cast<size_t>(n - 1)]; }
  const std::string& Entry(int n) const { return entries[static_cast<size_t>(n - 1)]; }
};
