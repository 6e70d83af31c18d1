// The output stage after the first section is drawn.
//
// The print mode is settled from the start for "D" and "B"; for "P" and "A"
// the print-mode question settles it. It holds for the second section, as
// do the graphic-lines answer and the rest of the plan, so that the second
// section is written without questions; the writer sends the printer set-up
// before the first section only.
//
// The bytes are the writer's, on the chart's one road (WriteChart in
// output/section_output.h): this file asks, shows the screen lines around
// each section, and turns an Esc seen by the writer into the interruption
// report.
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
void DrawSecondHalf(Console& con, const DataFiles& files, Chart& chart, ChartProgress& progress) {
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
  DrawSecondHalf(con, files, chart, progress);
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

// The screen lines before a section is written, by the plan's form.
void ShowPrinting(Console& con, const OutputTarget& tgt, OutputForm form) {
  switch (form) {
    case OutputForm::Sideways:
      ConNewLine(con);
      ConPrint(con, "Printing.      Push Esc to cancel printing ");
      ConNewLine(con);
      ConNewLine(con);
      break;
    case OutputForm::LongLines:
      break;
    case OutputForm::Pages:
    case OutputForm::Landscape:
      ConNewLine(con);
      ConSay(con, "-printing-");
      if (tgt.destination == Destination::Printer) {
        ConNewLine(con);
        ConSay(con, "Push Esc to cancel printing");
      }
      break;
  }
}

// The program around the sections: the screen lines before each, the
// second half drawn with its notice, and whatever the channel keeps sent
// after each.
struct ConsoleSections final : SectionHooks {
  Console& con;
  OutputTarget& tgt;
  const DataFiles& files;
  ChartProgress& progress;
  OutputForm form;
  bool settledFromStart;  // the print mode was not asked: "-Printing-" first

  ConsoleSections(Console& c, OutputTarget& t, const DataFiles& f, ChartProgress& p, OutputForm fm, bool s)
      : con(c), tgt(t), files(f), progress(p), form(fm), settledFromStart(s) {}
  void DrawSecondSection(Chart& chart) override { DrawSecondHalf(con, files, chart, progress); }
  void BeforeSection(const Chart& chart) override {
    const bool second = chart.img.section == 2;
    if (second) ConCls(con);
    if ((second || settledFromStart) && form != OutputForm::Sideways) ConSay(con, "-Printing-");
    ShowPrinting(con, tgt, form);
  }
  void AfterSection(const Chart&) override {
    // The screen saying it prints stays while a slow printer takes the rest.
    ConPresent(con);
    Flush(tgt.out);
  }
};

}  // namespace

void RunOutputStage(ScreenSide& scr, const Settings& cfg, OutputTarget& tgt, const DataFiles& files, Chart& chart,
                    OutputState& out, ChartProgress& progress) {
  Console& con = *scr.con;
  ConCls(con);
  if ((tgt.destination == Destination::DiskPages || tgt.destination == Destination::DiskLongLines) && out.graphicAnswer.empty())
    AskGraphicLines(con, chart.req.boxWidth, out, "Output with IBM graphic lines?  Y or n ", 2, 2);

  const bool settledFromStart = out.chosen;
  if (out.chosen && tgt.destination == Destination::Display) ViewSections(scr, cfg, files, chart, progress);
  if (!out.chosen) {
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
    } else if (answer == "H" || answer == "HP") {
      SetUpLandscape(con, chart, out);
    } else {
      ConNewLine(con);
      ConSay(con, "  Regular");
      SetUpRegularPrint(con, chart, out);
    }
  }
  WriteChartToChannel(con, cfg, tgt, files, chart, out, progress, settledFromStart);
}

void WriteChartToChannel(Console& con, const Settings& cfg, OutputTarget& tgt, const DataFiles& files, Chart& chart,
                         const OutputState& out, ChartProgress& progress, bool settledFromStart) {
  const OutputPlan plan = PlanFor(tgt, cfg, out);
  OutStreamSink sink(tgt.out);
  ConsoleOutputProgress outputProgress(con);
  std::unique_ptr<ChartWriter> writer = MakeChartWriter(plan, cfg.opt, sink, outputProgress);
  ConsoleSections sections(con, tgt, files, progress, plan.form, settledFromStart);
  try {
    WriteChart(chart, plan, *writer, outputProgress, sections);
  } catch (const OutputStopped&) {
    ReportInterruption(con, cfg, tgt);
  }
  Flush(tgt.out);
}
