// The code page 437 line characters of the print array and the chart image.
#pragma once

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
