/*
 * Ties the screen state to a console, picks cursor shapes by display kind and presets the colours.
 */
#include "screens/screen_side.h"

void InitScreenSide(ScreenSide& scr, Settings& cfg, Console& con) {
  scr.con = &con;
  scr.monochrome = con.monochrome;
  if (scr.monochrome) {
    scr.overStart = 12, scr.overEnd = 13, scr.insStart = 1, scr.insEnd = 13;
  } else {
    scr.overStart = 6, scr.overEnd = 7, scr.insStart = 1, scr.insEnd = 7;
  }
  // Run this before the options are read, or these presets overwrite the loaded colours.
  cfg.opt.num[opt::FormF] = 7;
  cfg.opt.num[opt::FormB] = 0;
  cfg.opt.num[opt::DataF] = 7;
  scr.editorBg = 0;
}
