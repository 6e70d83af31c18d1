// The option set's file FOPTIONS.DT4: its byte image, reading, writing,
// the first-run values and the settings derived from the options.
//
// Layout (1122 bytes, every record ends in CR LF):
//
//   OFFSET  SIZE  RECORDS                 LAYOUT
//        0   594  54 number records x 11  key 5, "=", value 3 (right-justified), CR LF
//      594   198   9 label records x 22   key 5, "=", value 11 (left), 3 blanks, CR LF
//      792   330   5 text records x 66    key 5, "=", value 42 (left), 16 blanks, CR LF
//
// The label records are records 28-36 of length 22 and the text records
// records 13-17 of length 66, so each kind can be addressed by its own
// record length. A value is found by its position alone; the keys are
// written for the other programs of the set and never read back.
#include "data/options.h"

#include <sys/stat.h>

#include "platform/dos_file.h"
#include "platform/text.h"

namespace {

constexpr int kNumRecLen = 11, kLabelRecLen = 22, kTextRecLen = 66;
constexpr int kLabelStart = 27 * kLabelRecLen;  // record 28 of length 22: byte 594
constexpr int kTextStart = 12 * kTextRecLen;    // record 13 of length 66: byte 792
constexpr int kLabelWidth = 11, kTextWidth = 42;

// Keys of number records 1-54, each 5 characters.
const char* const kNumberKeys[55] = {
    "",      "FormF", "FormB", "DataF", "Date ", "Clock", "Comp1", "Comp2", "Comp3", "Comp4",
    "Comp5", "Comp6", "Comp7", "Reg1 ", "Reg2 ", "Reg3 ", "Reg4 ", "Reg5 ", "Reg6 ", "Reg7 ",
    "Bold1", "Bold2", "Bold3", "Bold4", "Bold5", "Bold6", "Bold7", "Boff1", "Boff2", "Boff3",
    "Boff4", "Boff5", "Boff6", "Boff7", "Grfsp", "Pause", "Caplk", "Bo/cm", "Bcksp", "CRw/o",
    "CR&LF", "Horz ", "Vert ", "Cor. ", "Right", "Down ", "ShoGN", "LPT  ", "HEAD ", "CHECK",
    "Efcts", "Outpt", "Month", "Enter", "NUMBR",
};

// Keys of label records 28-36 and text records 13-17.
const char* const kLabelKeys[9] = {"Othr1", "Othr2", "Othr3", "Othr4", "Othr5",
                                   "OthrM", "Othr ", "Othr ", "Othr "};
const char* const kTextKeys[5] = {"PathF", "Init1", "Init2", "Init3", "Othr "};

// Caption widths of Othr1..Othr5, OthrM.
constexpr int kCaptionWidth[6] = {9, 9, 9, 9, 11, 9};

std::string RightJustify(const std::string& s, size_t width) {
  if (s.size() >= width) return s.substr(0, width);
  return std::string(width - s.size(), ' ') + s;
}

// The signed decimal text: a blank or "-", then the digits.
std::string SignedText(int value) {
  std::string s = value < 0 ? "-" : " ";
  long v = value < 0 ? -static_cast<long>(value) : value;
  return s + std::to_string(v);
}

bool IsFolder(const std::string& dosName) {
  struct stat st;
  return stat(HostPath(dosName).c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

void RefuseFolder() {
  if (IsFolder(kOptionsFileName))
    throw OsError(std::string("The options file ") + kOptionsFileName +
                  " in the current folder is a folder, not a file; rename or remove it");
}

}  // namespace

int16_t ReadNumber(std::string_view text) {
  size_t i = 0;
  while (i < text.size() && text[i] == ' ') ++i;
  bool negative = false;
  if (i < text.size() && text[i] == '-') {
    negative = true;
    ++i;
  }
  uint16_t value = 0;
  for (; i < text.size(); ++i) {
    char c = text[i];
    if (c == ' ') continue;
    if (c < '0' || c > '9') break;
    value = static_cast<uint16_t>(value * 10u + static_cast<unsigned>(c - '0'));
  }
  if (negative) value = static_cast<uint16_t>(0u - value);
  return static_cast<int16_t>(value);
}

NumberForm FormOfOption(int rec) {
  if (rec >= opt::Comp1 && rec <= opt::Boff1 + 6) return NumberForm::Code;
  if (rec >= opt::Horz && rec <= opt::Down) return NumberForm::LineCode;
  if (rec == opt::NUMBR) return NumberForm::Count;
  return NumberForm::Plain;
}

std::string WrittenForm(int value, NumberForm form) {
  std::string text = SignedText(value);
  switch (form) {
    case NumberForm::Plain:
      return RightJustify(text, 3);
    case NumberForm::Code:
      return RightJustify(text.substr(1) + " ", 3);
    case NumberForm::LineCode:
      return Pad(text.substr(1) + "  ", 3);
    case NumberForm::Count:
      return RightJustify(text[0] == ' ' ? text.substr(1) : text, 3);
  }
  return "   ";
}

std::string OptionsFileImage(const Options& o) {
  std::string img;
  img.reserve(kOptionsFileLength);
  for (int rec = 1; rec <= 54; ++rec) {
    int value = o.num[rec];
    if (rec == opt::NUMBR && value == 0) value = 35;
    img += kNumberKeys[rec];
    img += '=';
    img += WrittenForm(value, FormOfOption(rec));
    img += "\r\n";
  }
  for (int i = 0; i < 9; ++i) {
    img += kLabelKeys[i];
    img += '=';
    img += Pad(i < 6 ? std::string_view(o.caption[i]) : std::string_view(), kLabelWidth);
    img += "   \r\n";
  }
  const std::string* texts[4] = {&o.pathF, &o.init1, &o.init2, &o.init3};
  for (int i = 0; i < 5; ++i) {
    img += kTextKeys[i];
    img += '=';
    img += Pad(i < 4 ? std::string_view(*texts[i]) : std::string_view(), kTextWidth);
    img += std::string(16, ' ');
    img += "\r\n";
  }
  return img;
}

void ParseOptionsImage(Options& o, std::string_view bytes) {
  std::string img = Pad(bytes, kOptionsFileLength);
  for (int rec = 1; rec <= 54; ++rec)
    o.num[rec] = ReadNumber(std::string_view(img).substr((rec - 1) * kNumRecLen + 6, 3));
  if (o.num[opt::NUMBR] == 0) o.num[opt::NUMBR] = 35;
  for (int i = 0; i < 6; ++i)
    o.caption[i] = img.substr(kLabelStart + i * kLabelRecLen + 6, kCaptionWidth[i]);
  std::string* texts[4] = {&o.pathF, &o.init1, &o.init2, &o.init3};
  for (int i = 0; i < 4; ++i) *texts[i] = img.substr(kTextStart + i * kTextRecLen + 6, kTextWidth);
  if (o.init1[0] == '\0') o.init1 = o.init2 = o.init3 = std::string(kTextWidth, ' ');
}

bool OptionsLengthOk() {
  RefuseFolder();
  RecordFile f;
  OpenRecordFile(f, kOptionsFileName, kNumRecLen, OpenMode::ReadOnlyOrCreate);
  long length = FileLength(f);
  CloseRecordFile(f);
  return length == kOptionsFileLength;
}

void ReadOptions(Options& o) {
  RefuseFolder();
  RecordFile f;
  OpenRecordFile(f, kOptionsFileName, kOptionsFileLength, OpenMode::ReadOnlyOrCreate);
  std::string bytes;
  try {
    bytes = ReadRecord(f, 1);
  } catch (...) {
    CloseRecordFile(f);
    throw;
  }
  CloseRecordFile(f);
  ParseOptionsImage(o, bytes);
}

void WriteOptions(Options& o) {
  if (o.num[opt::NUMBR] == 0) o.num[opt::NUMBR] = 35;
  RefuseFolder();
  ReplaceFileContents(kOptionsFileName, OptionsFileImage(o));
  // Caplk: a terminal program cannot switch the keyboard's Caps Lock, so the
  // option is only kept in the file.
}

void FirstRunValues(Options& o, bool colour) {
  auto& n = o.num;
  n[opt::FormF] = colour ? 3 : 7;
  n[opt::FormB] = colour ? 1 : 0;
  n[opt::DataF] = colour ? 7 : 15;
  n[opt::Clock] = 0;
  n[opt::Comp1] = 15, n[opt::Comp1 + 1] = 0, n[opt::Comp1 + 2] = 0;
  n[opt::Reg1] = 18, n[opt::Reg1 + 1] = 0, n[opt::Reg1 + 2] = 0;
  n[opt::Bold1] = 27, n[opt::Bold1 + 1] = 69, n[opt::Bold1 + 2] = 0;
  n[opt::Boff1] = 27, n[opt::Boff1 + 1] = 70, n[opt::Boff1 + 2] = 0;
  n[opt::Grfsp] = 18;
  n[opt::Pause] = 0;
  n[opt::Caplk] = 0;
  n[opt::CHECK] = 1;
  n[opt::CRwo] = 1;
  n[opt::Bcksp] = 0;
  n[opt::BoCm] = 0;
  n[opt::CRLF] = 0;
  n[opt::DateFmt] = 1;
  o.caption = {"Baptized:", "  Buried:", "   Other:", "     Ref:", "Occupation:", "   Other:"};
  n[opt::Horz] = 196, n[opt::Vert] = 179, n[opt::Cor] = 192, n[opt::Right] = 195, n[opt::Down] = 194;
  n[opt::ShoGN] = 1;
  n[opt::LPT] = 1;
  n[opt::HEAD] = 1;
  o.init1 = o.init2 = o.init3 = std::string(kTextWidth, ' ');
  n[opt::Efcts] = 1;
  n[opt::Outpt] = 1;
  n[opt::Month] = 1;
  n[opt::Enter] = 0;
  n[opt::NUMBR] = 35;
  o.pathF = std::string(kTextWidth, ' ');
}

std::string LineEndFor(int crlf) {
  switch (crlf) {
    case 1:
      return "\n\r";
    case 2:
      return "\r";
    case 3:
      return "\n";
    default:
      return "\r\n";
  }
}

std::string DataPathFor(std::string_view pathF) {
  std::string path = UpperAscii(TrimRight(pathF));
  if (path == "A" || path == "B" || path == "C") path += ':';
  if (path.size() > 3 && path.back() != '\\') path += '\\';
  return path;
}
