// The steps every print mode shares: the plan gets the destination's line
// end and the printer pause, and an Esc the writer sees becomes the
// interruption report.
#include "screens/output_state.h"

#include <string>

#include "chart/chart_drawing.h"
#include "data/options.h"
#include "output/section_output.h"
#include "platform/out_stream.h"
#include "platform/text.h"

namespace {

bool SubstituteWanted(const OutputState& out) { return AnswerIs(out.graphicAnswer, "N"); }

}  // namespace

OutputState NewOutputState(const OutputTarget& tgt, const Settings& cfg, const Chart& chart) {
  OutputState out;
  // Printer and DiskPages start unsettled, so RunOutputStage asks them for the print mode.
  out.chosen = tgt.destination == Destination::Display || tgt.destination == Destination::DiskLongLines;
  if (tgt.destination == Destination::DiskLongLines) {
    out.plan = LongLinePlan(cfg.opt, chart.req.boxWidth);
  } else {
    // A whole number of boxes: box width 15 gives 5 x 15 = 75 characters. The print-mode set-up
    // may replace it.
    out.plan.pageWidth = RegularPageWidth(PageSize::Normal, chart.req.boxWidth);
  }
  return out;
}

// Works on a copy, so the state keeps the user's choices; the three fields set here override
// whatever out.plan holds.
OutputPlan PlanFor(const OutputTarget& tgt, const Settings& cfg, const OutputState& out) {
  OutputPlan plan = out.plan;
  plan.lineEnd = ChannelLineEnd(tgt, cfg.opt);
  plan.substitute = SubstituteWanted(out);
  plan.pauseBetweenPages = tgt.destination == Destination::Printer && cfg.opt.num[opt::Pause] == 1;
  return plan;
}

void ShowLineSample(Console& con, int boxWidth) {
  const std::string top = BoxTop(boxWidth), side = BoxSide(boxWidth), bottom = BoxBottom(boxWidth);
  // Takes its argument by value, so the graphic strings stay intact for the upper box.
  auto plain = [](std::string s) {
    SubstituteLineCharacters(s);
    return s;
  };
  ConPrintAt(con, 8, 1, "  " + top);
  ConPrintAt(con, 9, 1, "  " + side + "   IBM graphic lines");
  ConPrintAt(con, 10, 1, "  " + side);
  ConPrintAt(con, 11, 1, "  " + bottom);
  ConLocate(con, 12, 1);
  ConPrintAt(con, 13, 1, "  " + plain(top));
  ConPrintAt(con, 14, 1, "  " + plain(side) + "   Non-graphic");
  ConPrintAt(con, 15, 1, "  " + plain(side));
  ConPrintAt(con, 16, 1, "  " + plain(bottom));
  ConLocate(con, 17, 1);
}

void AskGraphicLines(Console& con, int boxWidth, OutputState& out, const std::string& prompt, int row, int col) {
  ShowLineSample(con, boxWidth);
  ConLocate(con, row, col);
  out.graphicAnswer = ConLineInput(con, prompt);
  // An empty answer means "not asked" to RunOutputStage and SetUpRegularPrint, so storing "Y"
  // keeps the question from coming up twice.
  if (out.graphicAnswer.empty()) out.graphicAnswer = "Y";
  // A question placed at row 17 is blanked along with the sample; one at row 2 stays.
  for (int r = 8; r <= 18; ++r) {
    ConLocate(con, r, 1);
    ConSay(con, std::string(78, ' '));
  }
}

void ReportInterruption(Console& con, const Settings& cfg, OutputTarget& tgt) {
  if (tgt.destination == Destination::Printer) {
    // The literal below is split after \x1b because the hex escape would otherwise take the 2 as a
    // further digit.
    const std::string e = ChannelLineEnd(tgt, cfg.opt);
    // ESC "2" sets the printer back to 1/6 inch line spacing.
    Write(tgt.out, e + "- PRINTOUT INTERRUPTED -" + e + e + "\x1b" "2\r\f" + "\f");
    // The throw below skips the closing Flush of WriteChartToChannel, so the notice has to be sent
    // here.
    Flush(tgt.out);
  } else {
    // For a report file the notice appears on the screen only; no interruption text is written to
    // the file.
    ConBell(con);
    ConNewLine(con);
    ConSay(con, " - INTERRUPTED - ");
    ConWait(con, 2);
  }
  throw ChartEnded{};
}
