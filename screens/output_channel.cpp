// Opening the output channel of a chart and checking the printer.
#include "screens/output_channel.h"

#include <string>

#include "data/options.h"
#include "data/records.h"
#include "platform/dos_file.h"
#include "screens/field_editor.h"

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
    // never truncated.
    std::string err;
    if (!name.empty() && OpenAppend(tgt.out, name, &err)) return;
    if (name.empty()) err = "no file name given";
    std::string msg = "The file " + name + " cannot be used: " + err;
    ConPrintAt(con, 4, 1, std::string(78, ' '));
    ConPrintAt(con, 4, 2, msg.substr(0, 78));
    ConPrintAt(con, 5, 2, "Type another file name.");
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

bool OpenOutputChannel(ScreenSide& scr, Settings& cfg, OutputTarget& tgt) {
  Console& con = *scr.con;
  switch (tgt.destination) {
    case 'A':
    case 'B':
      OpenReportFile(scr, cfg, tgt);
      cfg.lineEnd = LineEndFor(cfg.opt.num[opt::CRLF]);
      break;
    case 'D':
      Close(tgt.out);
      OpenScreenDevice(tgt.out);
      cfg.lineEnd = "\r";
      break;
    default: {
      Close(tgt.out);
      int port = ChartPrinterPort(cfg.opt);
      std::string err;
      if (!OpenPrinter(tgt.out, port, &err)) {
        ConCls(con);
        ConPrintAt(con, 10, 2, ("The printer LPT" + std::to_string(port) + " cannot be used: " + err).substr(0, 78));
        ConBell(con);
        ConWait(con, 6);
        return false;
      }
      cfg.lineEnd = LineEndFor(cfg.opt.num[opt::CRLF]);
      break;
    }
  }
  ConCls(con);
  return true;
}
