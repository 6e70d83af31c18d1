/*
 * Asks the sideways questions in turn and stores the answers in the plan. The margin comes last
 * because it depends on the letter height.
 */
#include "screens/sideways_print.h"

#include "data/records.h"
#include "platform/answer_number.h"
#include "platform/text.h"
#include "platform/console.h"

void SetUpSideways(Console& con, const Chart& chart, OutputState& out) {
  out.chosen = true;
  out.plan.form = OutputForm::Sideways;
  SidewaysSettings& s = out.plan.sideways;
  // The font is a constant table; the message stays for the moment the
  // questions take to appear.
  ConPrint(con, "One moment . . .");
  ConLocate(con, con.row, 1);
  std::string answer = ConLineInput(con, " Do you want shadow boxes?  Y or n ");
  // Shadows stay on unless the answer is taken as N.
  s.shadows = !AnswerIs(answer, "N");
  ConNewLine(con);
  answer = ConLineInput(con, " 1 = regular width letters   2 = compressed width   3 = VERY compressed  ");
  int mode = AnswerNumber(answer);
  // Any other number falls back to regular width: 7 gives 1.
  s.mode = (mode == 2 || mode == 3) ? mode : 1;
  // Charts with deepest of 4 or more keep short letters unasked.
  s.tall = false;
  if (chart.deepest < 4) {
    ConNewLine(con);
    answer = ConLineInput(con, " 1 = tall letters   2 = short letters ");
    s.tall = AnswerNumber(answer) == 1;
  }
  s.margin = SidewaysMargin(s.tall, chart.img.lastUsedRow);
  s.ready = true;
}

