// First-run setup: a new FOPTIONS.DT4 from the first-run values, with the
// colours the user chooses and the data path the user types.
#include "screens/first_run_setup.h"

#include <string>

#include "data/options.h"
#include "platform/dos_file.h"
#include "platform/screen_kit.h"
#include "platform/text.h"

void FirstRunSetup(ScreenSide& scr, Settings& cfg) {
  Console& con = *scr.con;
  bool colour = true;
  if (scr.monochrome) {
    colour = false;
    con.monochrome = true;  // text mode with colour switched off
  } else {
    con.monochrome = false;
    ConPrintAt(con, 24, 1, std::string(79, ' '));
    ConLocate(con, 24, 5);
    colour = AnswerIs(ConLineInput(con, "If you have a color monitor, type C then enter, if not just push enter. "), "C");
  }
  FirstRunValues(cfg.opt, colour);
  scr.editorBg = cfg.opt.num[opt::FormB];

  // The old file goes; the new one is written complete once the path is known.
  DeleteDosFile(kOptionsFileName);

  PageBuffer page;
  SetPaintTarget(scr.kit, &page);
  PaintScreenImage(con, scr.kit, ExplanationImage(), 0, 0);
  SetPaintTarget(scr.kit, nullptr);
  RevealFromCentre(con, page, 240);

  ConPrintAt(con, 23, 38, " ");
  std::string path = ConLineInput(con, "");
  path.resize(42, ' ');
  cfg.opt.pathF = path;
  WriteOptions(cfg.opt);
}
