// The option set and its file FOPTIONS.DT4.
//
// FOPTIONS.DT4 is exactly 1122 bytes: 54 number records of 11 bytes
// (records 1-54, bytes 0-593), 9 label records of 22 bytes (records 28-36 of
// that length, bytes 594-791) and 5 text records of 66 bytes (records 13-17
// of that length, bytes 792-1121). Every record is key (5), "=", value,
// padding, CR LF. Reading looks only at record positions, never at keys.
#pragma once

#include <array>
#include <cstdint>
#include <string>

// Numeric options by their number-record position (1-54).
namespace opt {
enum : int {
  FormF = 1, FormB = 2, DataF = 3, DateFmt = 4, Clock = 5,
  Comp1 = 6,   // Comp1..Comp7 = 6..12
  Reg1 = 13,   // Reg1..Reg7   = 13..19
  Bold1 = 20,  // Bold1..Bold7 = 20..26
  Boff1 = 27,  // Boff1..Boff7 = 27..33
  Grfsp = 34, Pause = 35, Caplk = 36, BoCm = 37, Bcksp = 38, CRwo = 39, CRLF = 40,
  Horz = 41, Vert = 42, Cor = 43, Right = 44, Down = 45, ShoGN = 46, LPT = 47, HEAD = 48,
  CHECK = 49, Efcts = 50, Outpt = 51, Month = 52, Enter = 53, NUMBR = 54,
};
}  // namespace opt

constexpr int kOptionsFileLength = 1122;

struct Options {
  std::array<int16_t, 55> num{};  // num[1..54]; num[0] unused
  // Captions Othr1, Othr2, Othr3, Othr4, Othr5, OthrM (9 characters; Othr5 11).
  std::array<std::string, 6> caption{};
  std::string pathF = std::string(42, ' ');  // 42 characters each
  std::string init1 = std::string(42, ' ');
  std::string init2 = std::string(42, ' ');
  std::string init3 = std::string(42, ' ');
};
