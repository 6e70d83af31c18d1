// The output stage after every drawn section.
//
// The print mode is settled from the start for "D" and "B"; for "P" and "A"
// the print-mode question settles it. It holds for the second section, as
// do the graphic-lines answer and the rest of the plan, so that the second
// section is written without questions; the writers send the printer set-up
// before the first section only.
//
// The bytes are the writers' (output/section_output.h): this file asks,
// shows the screen lines around the output, and turns an Esc seen by the
// writer into the interruption report.
//
// Report files are only ever appended to (the channel is opened that way),
// so whatever ends a chart, the file keeps its old content and the rows
// written so far.
#include "screens/output_stage.h"

#include <algorithm>
#include <memory>
#include <string>

#include "chart/chart_drawing.h"
#include "chart/chart_progress.h"
#include "data/options.h"
#include "output/section_output.h"
#include "platform/console.h"
#include "platform/text.h"
#include "platform/out_stream.h"
#include "screens/console_progress.h"
#include "screens/landscape_print.h"
#include "screens/regular_print.h"
#include "screens/screen_viewer.h"
#include "screens/sideways_print.h"

namespace {

// Draws the second section into chart.img, saying so first.
void DrawSecondSection(Console& con, const DataFiles& files, Chart& chart, ChartProgress& progress) {
  ConSay(con, "IN SECONDHALF");
  ConWait(con, 1);
  DrawSection(files, chart, 2, progress);
}

// The viewer's S: the second section, or the end of a chart that has none.
void LoadSecondForViewer(Console& con, const DataFiles& files, Chart& chart, ChartProgress& progress) {
  if (!HasSecondSection(chart)) {
    ConBell(con);
    ConSay(con, " LESS THAN" + IntText(101));
    ConWait(con, 1);
    throw ChartEnded{};
  }
  DrawSecondSection(con, files, chart, progress);
}

// Destination "D": the viewer, as long as the user moves between the
// sections; it ends only by ending the chart.
[[noreturn]] void ViewSections(const ScreenSide& scr, const Settings& cfg, const DataFiles& files, Chart& chart,
                               ChartProgress& progress) {
  Console& con = *scr.con;
  for (;;) {
    switch (ViewChart(scr, cfg, chart)) {
      case ViewerExit::End:
        throw ChartEnded{};
      case ViewerExit::SecondSection:
        LoadSecondForViewer(con, files, chart, progress);
        break;
      case ViewerExit::FirstSection:
        DrawSection(files, chart, 1, progress);
        break;
    }
    ConCls(con);
  }
}

}  // namespace

void RunOutputStage(ScreenSide& scr, const Settings& cfg, OutputTarget& tgt, const DataFiles& files, Chart& chart,
                    OutputState& out, ChartProgress& progress) {
  Console& con = *scr.con;
  ConCls(con);
  if ((tgt.destination == Destination::DiskPages || tgt.destination == Destination::DiskLongLines) && out.graphicAnswer.empty())
    AskGraphicLines(con, chart.req.boxWidth, out, "Output with IBM graphic lines?  Y or n ", 2, 2);

  if (out.chosen && out.plan.form == OutputForm::Sideways) {
    PrintSideways(con, cfg, tgt, chart, out);
    return;
  }
  if (out.chosen) {
    if (tgt.destination == Destination::Display) ViewSections(scr, cfg, files, chart, progress);
    ConSay(con, "-Printing-");
    if (out.plan.form == OutputForm::LongLines)
      WriteLongLines(con, cfg, tgt, chart, out);
    else
      WritePages(con, cfg, tgt, chart, out);
    return;
  }
  ConNewLine(con);
  std::string answer =
      ConLineInput(con, " (R)egular print or (S)ideways or (H)P Deskjet/Laser landscape or (Q)uit ");
  answer = UpperAscii(answer);
  if (answer == "Q") throw ChartEnded{};
  if (answer == "S") {
    ConNewLine(con);
    ConSay(con, " Sideways using Epson or IBM compatable graphics");
    ConNewLine(con);
    SetUpSideways(con, chart, out);
    PrintSideways(con, cfg, tgt, chart, out);
  } else if (answer == "H" || answer == "HP") {
    SetUpLandscape(con, chart, out);
    WritePages(con, cfg, tgt, chart, out);
  } else {
    ConNewLine(con);
    ConSay(con, "  Regular");
    SetUpRegularPrint(con, chart, out);
    WritePages(con, cfg, tgt, chart, out);
  }
}

void RunSecondSection(ScreenSide& scr, const Settings& cfg, OutputTarget& tgt, const DataFiles& files, Chart& chart,
                      OutputState& out, ChartProgress& progress) {
  Console& con = *scr.con;
  if (HasSecondSection(chart)) {
    DrawSecondSection(con, files, chart, progress);
    RunOutputStage(scr, cfg, tgt, files, chart, out, progress);
  }
  if (!out.chosen) return;
  const OutputPlan plan = PlanFor(tgt, cfg, out);
  OutStreamSink sink(tgt.out);
  ConsoleOutputProgress outputProgress(con);
  EndChart(plan, *MakeChartWriter(plan, cfg.opt, sink, outputProgress));
  Flush(tgt.out);
}

void WritePages(Console& con, const Settings& cfg, OutputTarget& tgt, const Chart& chart, const OutputState& out) {
  ConNewLine(con);
  ConSay(con, "-printing-");
  if (tgt.destination == Destination::Printer) {
    ConNewLine(con);
    ConSay(con, "Push Esc to cancel printing");
  }
  OutputPlan plan = PlanFor(tgt, cfg, out);
  if (plan.form == OutputForm::LongLines) plan.form = OutputForm::Pages;
  WriteThroughPlan(con, cfg, tgt, chart, plan);
}

void WriteLongLines(Console& con, const Settings& cfg, OutputTarget& tgt, const Chart& chart, const OutputState& out) {
  OutputPlan plan = PlanFor(tgt, cfg, out);
  plan.form = OutputForm::LongLines;
  WriteThroughPlan(con, cfg, tgt, chart, plan);
}

