// One chart request from the menu to the menu.
#include "dboxall/chart_run.h"

#include <memory>
#include <string>

#include "bboxall/program.h"
#include "dboxall/chart_engine.h"
#include "dboxall/chart_model.h"
#include "dboxall/chart_request_dialogue.h"
#include "dboxall/output_channel.h"
#include "dboxall/output_stage.h"

namespace {

// The chart's progress on the console, until the engine's own console sink
// lands.
struct ShellProgress : ChartProgress {
  explicit ShellProgress(Console& c) : con(c) {}
  void Line(const std::string& text) override {
    if (text.rfind("Loading print array", 0) == 0) ConLocate(con, 18, 1);
    ConPrint(con, text);
    ConNewLine(con);
  }
  void Name(const std::string& name40) override {
    ConLocate(con, con.row, 1);
    ConPrint(con, name40);
  }
  void Number(int n) override { ConPrint(con, IntText(n)); }
  bool EscPressed() override { return ConInkey(con) == 27; }
  void Interrupted() override {
    ConNewLine(con);
    ConPrint(con, "- INTERRUPTED -");
    ConNewLine(con);
    ConWait(con, 2);
  }
  void TooManyPeople() override {
    ConNewLine(con);
    ConPrint(con, "You have more people than what will fit on the chart");
    ConNewLine(con);
    ConWait(con, 6);
  }
  void BlankLoadingRows() override {
    ConPrintAt(con, 18, 1, std::string(78, ' '));
    ConPrintAt(con, 19, 1, std::string(78, ' '));
  }
  void ClearScreen() override { ConCls(con); }
  Console& con;
};

}  // namespace

void RunChart(Program& p) {
  if (p.destination == 'P') CheckPrinterReady(p);
  // The chart is large (print array and page image): kept on the heap.
  auto chart = std::make_unique<Chart>();
  for (;;) {
    if (!OpenOutputChannel(p)) return;
    *chart = Chart{};
    RequestResult r = RequestChart(p, *chart);
    if (r == RequestResult::Menu) return;
    if (r == RequestResult::Ready) break;
    // A name search without result starts again from the output channel.
  }
  OutputState out = NewOutputState(p, *chart);
  ShellProgress progress(*p.con);
  try {
    if (!LoadPrintArray(p.data, *chart, progress)) return;
    LayOutPrintArray(*chart, progress);
    DrawSection(p.data, *chart, 1, progress);
    RunOutputStage(p, *chart, out, progress);
    RunSecondSection(p, *chart, out, progress);
  } catch (const ChartEnded&) {
    // Esc, Q or the viewer ended the chart: back to the menu.
  }
}
