// Opening the output channel of a chart and checking the printer.
#include "screens/output_channel.h"

#include <string>

#include "data/options.h"
#include "data/records.h"
#include "platform/dos_file.h"
#include "screens/field_editor.h"
#include "screens/program.h"

namespace {

// Asks for the report file name until the file can be opened for appending
// (or the name is NUL). The name field is the 21-character report name.
void OpenReportFile(Program& p) {
  Console& con = *p.con;
  ConCls(con);
  ConNewLine(con);
  ConPrint(con, " Output will go to file: ");
  for (;;) {
    FieldEdit f = EditAt(p, 2, 26, Pad(p.reportName, 21));
    p.reportName = f.text;
    std::string name = TrimRight(p.reportName);
    Close(p.out);
    if (IsNulDevice(name)) {
      OpenNull(p.out);
      return;
    }
    // A missing file is created empty; an existing one is appended to and
    // never truncated.
    std::string err;
    if (!name.empty() && OpenAppend(p.out, name, &err)) return;
    if (name.empty()) err = "no file name given";
    std::string msg = "The file " + name + " cannot be used: " + err;
    ConPrintAt(con, 4, 1, std::string(78, ' '));
    ConPrintAt(con, 4, 2, msg.substr(0, 78));
    ConPrintAt(con, 5, 2, "Type another file name.");
    ConBell(con);
  }
}

}  // namespace

int ChartPrinterPort(const Program& p) { return p.opt.num[opt::LPT] == 2 ? 2 : 1; }

bool IsReadyStatus(int status) {
  switch (status) {
    case 0: case 16: case 80: case 88: case 144: case 200: case 208:
      return true;
    default:
      return false;
  }
}

void CheckPrinterReady(Program& p) {
  Console& con = *p.con;
  if (IsReadyStatus(PrinterStatus(ChartPrinterPort(p)))) return;
  ConLocate(con, 20, 24);
  ConLineInput(con, "Be sure printer is ready - push Enter ");
  ConPrintAt(con, 20, 2, std::string(78, ' '));
}

bool OpenOutputChannel(Program& p) {
  Console& con = *p.con;
  switch (p.destination) {
    case 'A':
    case 'B':
      OpenReportFile(p);
      p.lineEnd = LineEndFor(p.opt.num[opt::CRLF]);
      break;
    case 'D':
      Close(p.out);
      OpenScreenDevice(p.out);
      p.lineEnd = "\r";
      break;
    default: {
      Close(p.out);
      int port = ChartPrinterPort(p);
      std::string err;
      if (!OpenPrinter(p.out, port, &err)) {
        ConCls(con);
        ConPrintAt(con, 10, 2, ("The printer LPT" + std::to_string(port) + " cannot be used: " + err).substr(0, 78));
        ConBell(con);
        ConWait(con, 6);
        return false;
      }
      p.lineEnd = LineEndFor(p.opt.num[opt::CRLF]);
      break;
    }
  }
  ConCls(con);
  return true;
}
