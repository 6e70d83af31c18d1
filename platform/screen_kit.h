// The screen kit: stored screen images (compressed), painting them on the
// screen or into an off-screen page buffer, the two reveal effects, saving
// and restoring the screen.
//
// Image format: header bytes row, column, width, height, 0; then the
// character plane and the attribute plane, each coded as
//   method (1 byte), length L (16-bit little-endian), L bytes of data.
// Method 0: stored. Method 1: a byte < 128 is a literal, a byte >= 128 is
// followed by a count and stands for count copies of (byte - 128). Method 2
// and above: the data starts with an escape word E (little-endian); when
// its high byte is 0, its low byte is an escape byte followed by count and
// value; otherwise a run is E's two bytes, count, value. Counts of 0 stand
// for nothing.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/console.h"

// An off-screen page buffer: 2001 16-bit cells (character in the low byte,
// attribute in the high byte), zero = empty (the reveal leaves the screen
// cell under an empty cell unchanged).
struct PageBuffer {
  std::vector<uint16_t> cells = std::vector<uint16_t>(2001, 0);
};

struct ScreenKit {
  PageBuffer* target = nullptr;  // nullptr: the visible screen
  int targetPage = -1;           // >= 0: paint into that display page instead
};

struct DecodedImage {
  int row = 1, col = 1, width = 0, height = 0;
  std::vector<uint8_t> chars, attrs;  // width x height each
};

// Returns false (with a reason) for a damaged image; never reads past it.
bool DecodeScreenImage(std::string_view image, DecodedImage* out, std::string* err);
// Codes a plane with method 0, 1 or 2 (escape byte 0 for method 2).
std::string EncodePlane(const std::vector<uint8_t>& plane, int method);
std::string EncodeScreenImage(const DecodedImage& img, int charMethod, int attrMethod);

// row and col 0 mean the image's default position.
void PaintScreenImage(Console& con, ScreenKit& kit, std::string_view image, int row, int col);
void SetPaintTarget(ScreenKit& kit, PageBuffer* buffer);  // nullptr: the screen
void SetPaintTargetPage(ScreenKit& kit, int page);

struct RevealRect {
  int top, left, height, width;
  bool operator==(const RevealRect&) const = default;
};
// The sequence of rectangles the reveal copies (the whole screen last).
std::vector<RevealRect> RevealRectangles(int rows, int cols);
// Copies the rectangles one by one, pausing 40 x delay busy-loop turns
// after each.
void RevealFromCentre(Console& con, const PageBuffer& source, int delay);
// Speed value pacing RollPageIn (1000 on this machine's class of processor):
// a row pauses 8 x speed turns, at the reveal's pace of turns.
int MachineSpeed();
// Moves the visible screen down row by row while the source page comes in
// from the top, its last row first.
void RollPageIn(Console& con, const Page& source, int speed);
void SaveScreen(const Console& con, std::vector<uint8_t>& buffer, int bytes);
void RestoreScreen(Console& con, const std::vector<uint8_t>& buffer, int bytes);

// The program's stored images.
std::string_view TitleImage();
std::string_view ExplanationImage();   // first-run setup
std::string_view OptionScreen1Image();
std::string_view OptionScreen2Image();
