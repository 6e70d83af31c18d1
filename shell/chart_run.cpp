// One chart request from the menu to the menu.
#include "shell/chart_run.h"

#include <memory>

#include "chart/chart_drawing.h"
#include "chart/layout.h"
#include "chart/print_array.h"
#include "chart/chart_model.h"
#include "platform/dos_file.h"
#include "screens/chart_request_dialogue.h"
#include "screens/console_progress.h"
#include "screens/output_channel.h"
#include "screens/output_stage.h"
#include "shell/program.h"

void RunChart(Program& p) {
  if (p.destination == Destination::Printer) CheckPrinterReady(*p.con, p.opt);
  // The chart is large (print array and page image): kept on the heap.
  auto chart = std::make_unique<Chart>();
  try {
    for (;;) {
      if (!OpenOutputChannel(p, p, p, p.dataPath)) return;
      *chart = Chart{};
      RequestResult r = RequestChart(p, p, p, p.destWord, *chart);
      if (r == RequestResult::Menu) return;
      if (r == RequestResult::Ready) break;
      // A name search without result starts again from the output channel.
    }
    OutputState out = NewOutputState(p, p, *chart);
    ConsoleProgress progress(*p.con);
    LoadCancel cancel = LoadCancel::None;
    if (!LoadPrintArray(p.data, *chart, progress, &cancel)) {
      // An Esc before anybody was placed gets the interruption report of
      // the output stage; a later one has shown its own message.
      if (cancel == LoadCancel::Report) ReportInterruption(*p.con, p, p);
      return;
    }
    LayOutPrintArray(*chart, progress);
    DrawSection(p.data, *chart, 1, progress);
    RunOutputStage(p, p, p, p.data, *chart, out, progress);
    RunSecondSection(p, p, p, p.data, *chart, out, progress);
  } catch (const ChartEnded&) {
    // Esc, Q or the viewer ended the chart: back to the menu.
  } catch (const OsError& e) {
    // A printer or disk that fails, or a data file that cannot be read
    // while the person is searched or the chart drawn, ends the chart,
    // never the program.
    ReportChartFailure(*p.con, p, e.what());
    return;
  }
  CloseOutputChannel(*p.con, p);
}
