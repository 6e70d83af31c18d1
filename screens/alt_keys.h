// The Alt-key macro table of the field editor.
#pragma once

#include <array>
#include <string>

struct AltKeys {
  std::array<std::string, 36> entry{};  // entry[1..35], 40 characters each
  std::string altEquals;                // the Alt-= macro, memory only ("" = empty)
};
