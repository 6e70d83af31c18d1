// The user's printer code groups, sent to the output channel.
//
// A group is seven codes of the option set. A group whose first code is 0
// (or less) sends nothing; otherwise every code from 0 to 255 goes out as
// one byte, in order. Codes of 256 and more mark unused positions and are
// skipped; negative codes, which the option screens never accept, are
// skipped too.
#include <string>

#include "bboxall/program.h"
#include "dboxall/output_stage.h"

void SendPrinterCodes(Program& p, int kind) {
  int first;
  switch (kind) {
    case 1: first = opt::Reg1; break;
    case 2: first = opt::Comp1; break;
    case 3: first = opt::Bold1; break;
    case 4: first = opt::Boff1; break;
    default: return;
  }
  if (p.opt.num[first] <= 0) return;
  std::string bytes;
  for (int i = 0; i < 7; ++i) {
    int code = p.opt.num[first + i];
    if (code >= 0 && code < 256) bytes += static_cast<char>(code);
  }
  Write(p.out, bytes);
}
