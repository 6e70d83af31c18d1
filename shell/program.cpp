#include "shell/program.h"

void InitProgram(Program& p, Console& con) {
  p.con = &con;
  // The output channel is written in blocks; whatever is kept goes out
  // before the program waits for the user.
  con.beforeWait = [&p] { Flush(p.out); };
  p.monochrome = con.monochrome;
  if (p.monochrome) {
    p.overStart = 12, p.overEnd = 13, p.insStart = 1, p.insEnd = 13;
  } else {
    p.overStart = 6, p.overEnd = 7, p.insStart = 1, p.insEnd = 7;
  }
  // Colours before the options are read, so that the title screen works.
  p.opt.num[opt::FormF] = 7;
  p.opt.num[opt::FormB] = 0;
  p.opt.num[opt::DataF] = 7;
  p.editorBg = 0;
}
