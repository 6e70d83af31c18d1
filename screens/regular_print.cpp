// Regular printing set-up.
//
//   N (and any other answer)  w x (80 div w)   regular codes
//   C                         w x (132 div w)  compressed codes
//   W                         w x (210 div w)  compressed codes
//   O                         the typed width  no codes
//
// The widths of N, C and W are whole multiples of the box width, so no box
// is split between two pages. The wide-carriage menu line says 217, but
// the page is 210 characters, which leaves room for the printer's margins.
// The codes go out with the first page (output/output_plan.h).
#include "screens/regular_print.h"

#include <string>

#include "platform/answer_number.h"
#include "platform/console.h"
#include "platform/text.h"

void SetUpRegularPrint(Console& con, const Chart& chart, OutputState& out) {
  const int w = chart.req.boxWidth;
  if (out.graphicAnswer.empty()) {
    ConNewLine(con);
    AskGraphicLines(con, w, out, " Can your printer make graphic lines with IBM graphic characters?  Y or n ", 17, 1);
  }
  ConNewLine(con);
  ConSay(con, "");
  ConSay(con, " N = Normal size characters 80 per line");
  ConSay(con, " C = Compressed characters 132 per line");
  ConSay(con, " W = Wide carriage compressed 217 per line");
  ConSay(con, " O = Other number of characters per line");
  ConSay(con, "");
  std::string letter = UpperAscii(ConLineInput(con, " Choose a letter  "));
  ConNewLine(con);
  out.chosen = true;
  OutputPlan& plan = out.plan;
  plan.form = OutputForm::Pages;
  if (letter == "C") {
    plan.pageWidth = RegularPageWidth(PageSize::Compressed, w);
    plan.codes = PrinterCodeGroup::Compressed;
  } else if (letter == "W") {
    ConSay(con, "Wide carriage printer - compress print");
    plan.pageWidth = RegularPageWidth(PageSize::Wide, w);
    plan.codes = PrinterCodeGroup::Compressed;
  } else if (letter == "O") {
    ConSay(con, "It is up to you to set up the printer with the proper font");
    // The page writer needs at least one character per line: a width of 0
    // or less, or an answer without a number, is asked again.
    int width = 0;
    while (width < 1) width = AnswerNumber(ConLineInput(con, "Print how many characters on each line "));
    plan.pageWidth = width;
    plan.codes.reset();
  } else {
    plan.pageWidth = RegularPageWidth(PageSize::Normal, w);
    plan.codes = PrinterCodeGroup::Regular;
    ConNewLine(con);
    ConSay(con, " Normal size");
  }
}
