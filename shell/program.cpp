/*
 * Passes one Program as each record the two set-up calls take.
 */
#include "shell/program.h"

void InitProgram(Program& p, Console& con) {
  InitScreenSide(p, p, con);
  FlushChannelBeforeWaits(con, p);
}
