// The code page 437 line characters of the print array and the chart image,
// and which cell edges each box-drawing character reaches.
#pragma once

#include <cstdint>

namespace boxch {
constexpr char kVert = '\xB3';       // 179 vertical
constexpr char kHorz = '\xC4';       // 196 horizontal
constexpr char kTopLeft = '\xDA';    // 218
constexpr char kTopRight = '\xBF';   // 191
constexpr char kBotLeft = '\xC0';    // 192
constexpr char kBotRight = '\xD9';   // 217
constexpr char kRightT = '\xC3';     // 195 vertical and right
constexpr char kLeftT = '\xB4';      // 180 vertical and left
constexpr char kDownT = '\xC2';      // 194 horizontal and down
constexpr char kUpT = '\xC1';        // 193 horizontal and up
constexpr char kCross = '\xC5';      // 197
constexpr char kDot = '\xF9';        // 249 dotted connector
}  // namespace boxch

// The arms of a box-drawing character: from the cell's centre up, down, left
// and right; 0 no arm, 1 a single line, 2 a double one. Every form that draws
// line characters as strokes (the vector sheet, the printer-stream renderer)
// reads them here.
struct BoxArms {
  uint8_t up, down, left, right;
  bool any() const { return up || down || left || right; }
};

// 179..218, in code page order.
inline constexpr BoxArms kBoxArmsTable[40] = {
    {1, 1, 0, 0}, {1, 1, 1, 0}, {1, 1, 2, 0}, {2, 2, 1, 0}, {0, 2, 1, 0}, {0, 1, 2, 0}, {2, 2, 2, 0},
    {2, 2, 0, 0}, {0, 2, 2, 0}, {2, 0, 2, 0}, {2, 0, 1, 0}, {1, 0, 2, 0}, {0, 1, 1, 0}, {1, 0, 0, 1},
    {1, 0, 1, 1}, {0, 1, 1, 1}, {1, 1, 0, 1}, {0, 0, 1, 1}, {1, 1, 1, 1}, {1, 1, 0, 2}, {2, 2, 0, 1},
    {2, 0, 0, 2}, {0, 2, 0, 2}, {2, 0, 2, 2}, {0, 2, 2, 2}, {2, 2, 0, 2}, {0, 0, 2, 2}, {2, 2, 2, 2},
    {1, 0, 2, 2}, {2, 0, 1, 1}, {0, 1, 2, 2}, {0, 2, 1, 1}, {2, 0, 0, 1}, {1, 0, 0, 2}, {0, 1, 0, 2},
    {0, 2, 0, 1}, {2, 2, 1, 1}, {1, 1, 2, 2}, {1, 0, 1, 0}, {0, 1, 0, 1},
};

// The arms of any byte: none for everything but 179..218.
constexpr BoxArms ArmsOf(unsigned char c) {
  return c >= 179 && c <= 218 ? kBoxArmsTable[c - 179] : BoxArms{0, 0, 0, 0};
}
