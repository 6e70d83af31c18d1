// Opening the output channel of a chart and checking the printer.
#include "screens/output_channel.h"

#include <algorithm>
#include <string>

#include "data/options.h"
#include "data/protected_files.h"
#include "data/records.h"
#include "platform/dos_file.h"
#include "screens/field_editor.h"
#include "screens/program.h"

namespace {

// Writes a message from (row, 2), wrapped at 78 columns onto the rows below
// (at a blank where there is one, so that a long path is shown whole);
// returns the row after it.
int ShowWrapped(Console& con, int row, const std::string& text) {
  constexpr size_t kWidth = 78;
  size_t at = 0;
  do {
    size_t len = std::min(kWidth, text.size() - at);
    if (at + len < text.size()) {
      size_t blank = text.rfind(' ', at + len);
      if (blank != std::string::npos && blank > at) len = blank - at + 1;
    }
    ConPrintAt(con, row, 1, std::string(79, ' '));
    ConPrintAt(con, row, 2, text.substr(at, len));
    at += len;
    ++row;
  } while (at < text.size());
  return row;
}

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
    // never truncated. A data or settings file is never a report file.
    std::string err = name.empty() ? "no file name given" : ProtectedFileReason(name, p.dataPath);
    if (err.empty() && OpenAppend(p.out, name, &err)) return;
    for (int row = 4; row <= 7; ++row) ConPrintAt(con, row, 1, std::string(79, ' '));
    int next = ShowWrapped(con, 4, "The file " + name + " cannot be used: " + err);
    ConPrintAt(con, next, 2, "Type another file name.");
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
        ShowWrapped(con, 10, "The printer LPT" + std::to_string(port) + " cannot be used: " + err);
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

namespace {

void ShowFailure(Program& p, const std::string& text) {
  Console& con = *p.con;
  ConColor(con, 7, 0);
  ConCls(con);
  int next = ShowWrapped(con, 10, text);
  ConPrintAt(con, next + 1, 2, "Push a key to go back to the menu.");
  ConBell(con);
  ConWait(con, 30);
}

}  // namespace

void CloseOutputChannel(Program& p) {
  const std::string title = StreamTitle(p.out);
  const std::string why = CloseChecked(p.out);
  if (!why.empty()) ShowFailure(p, "The printer " + title + " stopped: " + why);
}

void ReportOutputFailure(Program& p, const std::string& error) {
  const bool port = !p.out.target.empty();
  const std::string title = StreamTitle(p.out);
  const std::string suffix = " writing " + p.out.name;
  const bool writing = error.size() > suffix.size() &&
                       error.compare(error.size() - suffix.size(), suffix.size(), suffix) == 0;
  // The command's own words when it has some, else the system's words
  // without the stream's name, which the message gives.
  std::string why = CloseChecked(p.out);
  if (why.empty() && writing) why = error.substr(0, error.size() - suffix.size());
  if (port && !why.empty())
    ShowFailure(p, "The printer " + title + " stopped: " + why);
  else if (writing)
    ShowFailure(p, "The chart could not be written to " + title + ": " + why +
                       ". The part written before stays in the file.");
  else
    ShowFailure(p, "The chart stopped: " + error);
}
