// HP landscape set-up: the paper and pitch choice and the line spacing,
// settled in the output plan; the PCL commands they stand for go out with
// the first page (output/output_plan.cpp).
#include "screens/landscape_print.h"

#include <string>

#include "platform/answer_number.h"
#include "platform/console.h"

void SetUpLandscape(Console& con, const Chart& chart, OutputState& out) {
  const int w = chart.req.boxWidth;
  ConNewLine(con);
  ConSay(con, " HP Deskjet/Laserjet with Landscape font");
  out.chosen = true;
  ConSay(con, " 1=regular paper/20 pitch   2=regular paper/16.66 pitch  ");
  int choice = AnswerNumber(ConLineInput(con, " 3=legal paper  /20 pitch   4=legal paper  /16.66 pitch  "));
  if (choice < 2 || choice > 4) choice = 1;

  ConNewLine(con);
  std::string spacing =
      ConLineInput(con, chart.deepest < 5 ? " Lines per inch   6, 7 or 8  " : " Lines per inch    7 or 8  ");

  OutputPlan& plan = out.plan;
  plan.form = OutputForm::Landscape;
  plan.landscape.paper = choice;
  plan.landscape.linesPerInch = spacing == "6" ? 6 : spacing == "8" ? 8 : 7;
  plan.pageWidth = LandscapePageWidth(choice, w);
}
