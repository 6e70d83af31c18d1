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
#include <string_view>

#include "platform/output_rule.h"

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

// ---------------------------------------------------------------------------
// Reading and writing the options file.


// kOptionsFileName (always the current folder) is named by the output rule,
// which keeps every output off it.

// The number-reading rule shared by the file and the option screens: skip
// leading blanks, an optional "-", then digits with blanks between them
// ignored, stopping at any other character; no digits give 0. The value is
// kept to its low 16 bits as a signed number.
int16_t ReadNumber(std::string_view text);

// The four ways a numeric option is written into its 3-character field.
enum class NumberForm { Plain, Code, LineCode, Count };
NumberForm FormOfOption(int rec);  // rec 1-54
std::string WrittenForm(int value, NumberForm form);  // always 3 characters

// The exact 1122 bytes of FOPTIONS.DT4 for an option set (a NUMBR of 0 is
// written as 35).
std::string OptionsFileImage(const Options& o);
// Fills an option set from the bytes of an options file (missing bytes read
// as blanks); keys are never looked at.
void ParseOptionsImage(Options& o, std::string_view bytes);

// True when FOPTIONS.DT4 exists (it is created empty when missing) and is
// exactly 1122 bytes long. Throws OsError when the name is taken by a folder
// or the file cannot be opened.
bool OptionsLengthOk();
// Fills p.opt from FOPTIONS.DT4 and sets the editor's background copy.
void ReadOptions(Options& o);
// Writes the whole option set to FOPTIONS.DT4 as one complete new file that
// replaces the old one in a single step. Throws OsError when it cannot.
void WriteOptions(Options& o);

// The first-run values of every option, colours for a colour or monochrome
// screen; printer codes 4-7 of each group are left as they are.
void FirstRunValues(Options& o, bool colour);

// Derived settings.
std::string LineEndFor(int crlf);  // CR&LF: 0 CR LF, 1 LF CR, 2 CR, 3 LF, other CR LF
// The data path from PathF: trailing blanks off, upper case, "A"/"B"/"C"
// get ":", a path longer than 3 characters gets a final "\".
std::string DataPathFor(std::string_view pathF);
