// Opening the output channel of a chart and checking the printer.
#include "screens/output_channel.h"

#include <algorithm>
#include <string>

#include "data/options.h"
#include "data/records.h"
#include "platform/dos_file.h"
#include "screens/field_editor.h"
#include "screens/sheet_output.h"
#include "screens/wrapped_text.h"

namespace {

// Asks for the report file name until the file can be opened for appending
// (or the name is NUL). The name field is the 21-character report name.
void OpenReportFile(ScreenSide& scr, const Settings& cfg, OutputTarget& tgt) {
  Console& con = *scr.con;
  ConCls(con);
  ConNewLine(con);
  ConPrint(con, " Output will go to file: ");
  for (;;) {
    FieldEdit f = EditAt(scr, cfg, 2, 26, Pad(tgt.reportName, 21));
    tgt.reportName = f.text;
    std::string name = TrimRight(tgt.reportName);
    Close(tgt.out);
    if (IsNulDevice(name)) {
      OpenNull(tgt.out);
      return;
    }
    // A missing file is created empty; an existing one is appended to and
    // never truncated. A data or settings file is never a report file.
    for (int row = 4; row <= 7; ++row) ConPrintAt(con, row, 1, std::string(79, ' '));
    if (name.empty()) {
      // Enter on a blanked field: nothing to open.
      ConPrintAt(con, 4, 2, "No file name was typed.");
      ConPrintAt(con, 5, 2, "Type a file name, or NUL to write no file.");
      ConBell(con);
      continue;
    }
    // A name that asks for a vector or web form is written whole once the
    // chart is drawn (screens/sheet_output.h); the channel stays closed.
    SheetForm form;
    std::string err;
    if (SheetFormOfName(name, &form)) {
      err = SheetFileRefusal(name);
      if (err.empty()) return;
    } else if (OpenAppend(tgt.out, name, &err)) {
      return;
    }
    int next = ShowWrapped(con, 4, "The file " + name + " cannot be used: " + err);
    ConPrintAt(con, next, 2, "Type another file name.");
    ConBell(con);
  }
}

}  // namespace

int ChartPrinterPort(const Options& opt) { return opt.num[opt::LPT] == 2 ? 2 : 1; }

bool IsReadyStatus(int status) {
  switch (status) {
    case 0: case 16: case 80: case 88: case 144: case 200: case 208:
      return true;
    default:
      return false;
  }
}

void CheckPrinterReady(Console& con, const Options& opt) {
  if (IsReadyStatus(PrinterStatus(ChartPrinterPort(opt)))) return;
  ConLocate(con, 20, 24);
  ConLineInput(con, "Be sure printer is ready - push Enter ");
  ConPrintAt(con, 20, 2, std::string(78, ' '));
}

bool OpenOutputChannel(ScreenSide& scr, const Settings& cfg, OutputTarget& tgt) {
  Console& con = *scr.con;
  switch (tgt.destination) {
    case Destination::DiskPages:
    case Destination::DiskLongLines:
      OpenReportFile(scr, cfg, tgt);
      break;
    case Destination::Display:
      Close(tgt.out);
      OpenScreenDevice(tgt.out);
      break;
    default: {
      Close(tgt.out);
      int port = ChartPrinterPort(cfg.opt);
      std::string err;
      if (!OpenPrinter(tgt.out, port, &err)) {
        ConCls(con);
        ShowWrapped(con, 10, "The printer LPT" + std::to_string(port) + " cannot be used: " + err);
        ConBell(con);
        ConWait(con, 6);
        return false;
      }
      break;
    }
  }
  ConCls(con);
  return true;
}

namespace {

void ShowFailure(Console& con, const std::string& text) {
  ConColor(con, 7, 0);
  ConCls(con);
  int next = ShowWrapped(con, 10, text);
  ConPrintAt(con, next + 1, 2, "Push a key to go back to the menu.");
  ConBell(con);
  ConWait(con, 30);
}

// "The printer LPT1 (|lp -d NAME -o raw) stopped: lp: not found".
std::string FailureText(bool port, const std::string& title, const std::string& why) {
  if (port) return "The printer " + title + " stopped: " + why;
  return "The chart could not be written to " + title + ": " + why + ". The part written before stays in the file.";
}

}  // namespace

void CloseOutputChannel(Console& con, OutputTarget& tgt) {
  const bool port = !tgt.out.target.empty();
  const std::string title = StreamTitle(tgt.out);
  const std::string why = CloseChecked(tgt.out);
  if (!why.empty()) ShowFailure(con, FailureText(port, title, why));
}

void ReportChartFailure(Console& con, OutputTarget& tgt, const std::string& error) {
  const bool port = !tgt.out.target.empty();
  const std::string title = StreamTitle(tgt.out);
  const std::string failure = tgt.out.failure;
  std::string why = CloseChecked(tgt.out);
  // Not the channel's error (a data file that cannot be read): the error
  // as the system gave it, whatever the closing says.
  if (failure.empty()) {
    ShowFailure(con, "The chart stopped: " + error);
    return;
  }
  // The command's own words when it has some, else the system's words for
  // the write that failed (the message names the stream itself).
  ShowFailure(con, FailureText(port, title, why.empty() ? failure : why));
}
