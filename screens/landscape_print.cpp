// HP landscape set-up. The PCL commands, each sent on its own without a
// line end, in this order:
//
//   ESC &l1O            landscape orientation
//   ESC &l6D / 7D / 8D  6, 7 or 8 lines per inch
//   ESC (s20H / (s16H   primary font of 20 or 16 characters per inch
//   ESC &l3A            legal paper (choices 3 and 4 only)
//
// Page widths, whole multiples of the box width w:
//   1 regular paper, 20 pitch     w x (200 div w)
//   2 regular paper, 16.66 pitch  w x (166 div w)
//   3 legal paper, 20 pitch       w x (260 div w)
//   4 legal paper, 16.66 pitch    w x (216 div w)
#include "screens/landscape_print.h"

#include <string>

#include "platform/answer_number.h"
#include "platform/console.h"
#include "platform/out_stream.h"
#include "screens/program.h"

namespace {

void Say(Console& con, const std::string& text) { ConPrint(con, text + "\n"); }

}  // namespace

void SetUpLandscape(Program& p, Chart& chart, OutputState& out) {
  Console& con = *p.con;
  const int w = chart.req.boxWidth;
  ConNewLine(con);
  Say(con, " HP Deskjet/Laserjet with Landscape font");
  out.printMode = 1;
  Say(con, " 1=regular paper/20 pitch   2=regular paper/16.66 pitch  ");
  int choice = AnswerNumber(ConLineInput(con, " 3=legal paper  /20 pitch   4=legal paper  /16.66 pitch  "));
  if (choice < 2 || choice > 4) choice = 1;

  Write(p.out, "\x1b&l1O");
  ConNewLine(con);
  std::string spacing =
      ConLineInput(con, chart.deepest < 5 ? " Lines per inch   6, 7 or 8  " : " Lines per inch    7 or 8  ");
  Write(p.out, spacing == "6" ? "\x1b&l6D" : spacing == "8" ? "\x1b&l8D" : "\x1b&l7D");

  static constexpr int kChars[] = {0, 200, 166, 260, 216};
  out.pageWidth = w * (kChars[choice] / w);
  Write(p.out, choice == 1 || choice == 3 ? "\x1b(s20H" : "\x1b(s16H");
  if (choice >= 3) Write(p.out, "\x1b&l3A");
  Flush(p.out);
}
