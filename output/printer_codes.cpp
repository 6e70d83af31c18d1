// The user's printer code groups, as bytes for the output channel.
//
// A group is seven codes of the option set. A group whose first code is 0
// (or less) sends nothing; otherwise every code from 0 to 255 goes out as
// one byte, in order. Codes of 256 and more mark unused positions and are
// skipped; negative codes, which the option screens never accept, are
// skipped too.
#include "output/printer_codes.h"

namespace {

int FirstCode(PrinterCodeGroup group) {
  switch (group) {
    case PrinterCodeGroup::Regular: return opt::Reg1;
    case PrinterCodeGroup::Compressed: return opt::Comp1;
    case PrinterCodeGroup::BoldOn: return opt::Bold1;
    case PrinterCodeGroup::BoldOff: return opt::Boff1;
  }
  return opt::Reg1;
}

}  // namespace

std::string PrinterCodeBytes(const Options& o, PrinterCodeGroup group) {
  int first = FirstCode(group);
  if (o.num[first] <= 0) return {};
  std::string bytes;
  for (int i = 0; i < 7; ++i) {
    int code = o.num[first + i];
    if (code >= 0 && code < 256) bytes += static_cast<char>(code);
  }
  return bytes;
}
