// One chart request from the menu to the menu.
#include "shell/chart_run.h"

#include <memory>

#include "chart/chart_drawing.h"
#include "chart/layout.h"
#include "chart/print_array.h"
#include "chart/chart_model.h"
#include "platform/dos_file.h"
#include "platform/text.h"
#include "screens/chart_request_dialogue.h"
#include "screens/console_progress.h"
#include "screens/output_channel.h"
#include "screens/output_stage.h"
#include "screens/sheet_output.h"
#include "shell/program.h"

void RunChart(Program& p) {
  // The records of the run, each passed where a step takes it.
  DataSet& ds = p;
  Settings& cfg = p;
  ScreenSide& scr = p;
  OutputTarget& tgt = p;
  Console& con = *p.con;
  if (tgt.destination == Destination::Printer) CheckPrinterReady(con, cfg.opt);
  // The chart is large (print array and page image): kept on the heap.
  auto chart = std::make_unique<Chart>();
  try {
    for (;;) {
      if (!OpenOutputChannel(scr, cfg, tgt)) return;
      *chart = Chart{};
      RequestResult r = RequestChart(scr, cfg, ds, tgt.destWord, *chart);
      if (r == RequestResult::Menu) return;
      if (r == RequestResult::Ready) break;
      // A name search without result starts again from the output channel.
    }
    OutputState out = NewOutputState(tgt, cfg, *chart);
    ConsoleProgress progress(con);
    // A report file named for a vector or web form holds everyone: those
    // forms have no slot limit.
    SheetForm form;
    const bool sheet = SheetFormOfTarget(tgt, &form);
    if (sheet) HoldEveryone(chart->req);
    LoadCancel cancel = LoadCancel::None;
    if (!LoadPrintArray(ds.data, *chart, progress, &cancel)) {
      // An Esc before anybody was placed gets the interruption report of
      // the output stage; a later one has shown its own message.
      if (cancel == LoadCancel::Report) ReportInterruption(con, cfg, tgt);
      return;
    }
    LayOutPrintArray(*chart, progress);
    if (sheet) {
      // A report file named for a vector or web form: the whole chart in
      // that form, without the questions of the text forms.
      WriteSheetFile(con, ds.data, ds.dataPath, *chart, form, TrimRight(tgt.reportName), progress);
    } else {
      DrawSection(ds.data, *chart, 1, progress);
      RunOutputStage(scr, cfg, tgt, ds.data, *chart, out, progress);
    }
  } catch (const ChartEnded&) {
    // Esc, Q or the viewer ended the chart: back to the menu.
  } catch (const OsError& e) {
    // A printer or disk that fails, or a data file that cannot be read
    // while the person is searched or the chart drawn, ends the chart,
    // never the program.
    ReportChartFailure(con, tgt, e.what());
    return;
  }
  CloseOutputChannel(con, tgt);
}
