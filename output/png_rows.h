// A PNG file written a row at a time (libpng), for pictures drawn in
// strips: 8-bit grey or an 8-bit palette, with the fast settings that suit
// line drawings on a white ground (no filter search, light compression).
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

class PngRows {
 public:
  // Grey when `palette` is empty, otherwise indices into it (0xRRGGBB, at
  // most 256 colours). False with a message when libpng cannot start.
  bool Start(FILE* f, int width, int height, const std::vector<uint32_t>& palette, std::string* err);
  // One row of `width` bytes, from the top.
  bool Row(const uint8_t* row);
  // After the last row.
  bool Finish();
  ~PngRows();

 private:
  void* png_ = nullptr;   // png_structp
  void* info_ = nullptr;  // png_infop
};
