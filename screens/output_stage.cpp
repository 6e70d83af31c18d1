// The output stage after every drawn section.
//
// Print mode: 0 not chosen yet, 1 text (regular, landscape, screen, disk),
// 2 sideways graphics. "D" and "B" start at 1, "P" and "A" at 0 and the
// print-mode question sets it; it holds for the second section, as do the
// graphic-lines answer and the page width, so that the second section is
// written without questions and without sending printer codes again.
//
// Text output: every row of the image (1 to the last used row) is written
// with the line-end string. As pages, a section leaves as vertical strips
// of the page width, left to right, each page ended by a form feed; as long
// lines, every row carries the whole section width. The keyboard is looked
// at after every row: Esc ends the chart.
//
// Report files are only ever appended to (the channel is opened that way),
// so whatever ends a chart, the file keeps its old content and the rows
// written so far.
#include "screens/output_stage.h"

#include <algorithm>
#include <string>

#include "chart/chart_engine.h"
#include "data/options.h"
#include "platform/console.h"
#include "platform/out_stream.h"
#include "screens/landscape_print.h"
#include "screens/program.h"
#include "screens/regular_print.h"
#include "screens/screen_viewer.h"
#include "screens/sideways_print.h"

namespace {

constexpr char kFormFeed[] = "\f";

void Say(Console& con, const std::string& text) { ConPrint(con, text + "\n"); }

std::string Upper(std::string s) {
  for (char& ch : s)
    if (ch >= 'a' && ch <= 'z') ch = static_cast<char>(ch - 'a' + 'A');
  return s;
}

bool SubstituteWanted(const OutputState& out) { return out.graphicAnswer == "N" || out.graphicAnswer == "n"; }

// The screen device ends its lines with a carriage return alone (nothing
// in the chart writes to it, the viewer draws on the screen itself).
std::string LineEnd(const Program& p) { return p.destination == 'D' ? std::string("\r") : p.lineEnd; }

void SubstituteRows(Chart& chart) {
  for (int r = 1; r <= chart.img.lastUsedRow && r < kImageRows; ++r)
    SubstituteLineCharacters(chart.img.row[static_cast<size_t>(r)]);
}

// Characters from..from+count-1 (1-based) of a row; fewer past its end.
std::string_view RowPart(const std::string& row, int from, int count) {
  if (from < 1 || from > static_cast<int>(row.size()) || count <= 0) return {};
  return std::string_view(row).substr(static_cast<size_t>(from - 1), static_cast<size_t>(count));
}

// One row and its line end, then the Esc check; any other waiting key is
// dropped.
void WriteRow(Program& p, std::string_view text, const std::string& lineEnd) {
  std::string line(text);
  line += lineEnd;
  Write(p.out, line);
  if (ConInkey(*p.con) == 27) ReportInterruption(p);
}

// The viewer's S: the second section, or the end of a chart that has none.
void LoadSecondForViewer(Program& p, Chart& chart, ChartProgress& progress) {
  Console& con = *p.con;
  if (!HasSecondSection(chart)) {
    ConBell(con);
    Say(con, " LESS THAN" + IntText(101));
    ConWait(con, 1);
    throw ChartEnded{};
  }
  Say(con, "IN SECONDHALF");
  ConWait(con, 1);
  DrawSection(p.data, chart, 2, progress);
}

// Destination "D": the viewer, as long as the user moves between the
// sections; it ends only by ending the chart.
[[noreturn]] void ViewSections(Program& p, Chart& chart, ChartProgress& progress) {
  for (;;) {
    switch (ViewChart(p, chart)) {
      case ViewerExit::End:
        throw ChartEnded{};
      case ViewerExit::SecondSection:
        LoadSecondForViewer(p, chart, progress);
        break;
      case ViewerExit::FirstSection:
        DrawSection(p.data, chart, 1, progress);
        break;
    }
    ConCls(*p.con);
  }
}

}  // namespace

OutputState NewOutputState(const Program& p, const Chart& chart) {
  OutputState out;
  out.printMode = p.destination == 'D' || p.destination == 'B' ? 1 : 0;
  const int w = std::max(chart.req.boxWidth, 1);
  out.pageWidth = std::max(w * (80 / w), 1);
  return out;
}

void SubstituteLineCharacters(std::string& row) {
  for (char& ch : row) {
    switch (static_cast<unsigned char>(ch)) {
      case 196: ch = '-'; break;
      case 179: ch = '|'; break;
      case 192: case 195: case 194: case 218: case 191:
      case 217: case 197: case 180: case 193: ch = '+'; break;
      case 249: ch = '.'; break;
      default: break;
    }
  }
}

void ShowLineSample(Program& p, int boxWidth) {
  Console& con = *p.con;
  const std::string top = BoxTop(boxWidth), side = BoxSide(boxWidth), bottom = BoxBottom(boxWidth);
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

void AskGraphicLines(Program& p, int boxWidth, OutputState& out, const std::string& prompt, int row, int col) {
  Console& con = *p.con;
  ShowLineSample(p, boxWidth);
  ConLocate(con, row, col);
  out.graphicAnswer = ConLineInput(con, prompt);
  if (out.graphicAnswer.empty()) out.graphicAnswer = "Y";
  for (int r = 8; r <= 18; ++r) {
    ConLocate(con, r, 1);
    Say(con, std::string(78, ' '));
  }
}

void RunOutputStage(Program& p, Chart& chart, OutputState& out, ChartProgress& progress) {
  Console& con = *p.con;
  ConCls(con);
  if ((p.destination == 'A' || p.destination == 'B') && out.graphicAnswer.empty())
    AskGraphicLines(p, chart.req.boxWidth, out, "Output with IBM graphic lines?  Y or n ", 2, 2);

  if (out.printMode == 1) {
    if (p.destination == 'D') ViewSections(p, chart, progress);
    Say(con, "-Printing-");
    if (p.opt.num[opt::Pause] == 1 || p.destination != 'B')
      WritePages(p, chart, out);
    else
      WriteLongLines(p, chart, out);
    return;
  }
  if (out.printMode == 2) {
    PrintSideways(p, chart, out);
    return;
  }
  ConNewLine(con);
  std::string answer =
      ConLineInput(con, " (R)egular print or (S)ideways or (H)P Deskjet/Laser landscape or (Q)uit ");
  if (answer == "Q" || answer == "q") throw ChartEnded{};
  answer = Upper(answer);
  if (answer == "S") {
    ConNewLine(con);
    Say(con, " Sideways using Epson or IBM compatable graphics");
    out.printMode = 2;
    ConNewLine(con);
    SetUpSideways(p, chart, out);
    PrintSideways(p, chart, out);
  } else if (answer == "H" || answer == "HP") {
    SetUpLandscape(p, chart, out);
    WritePages(p, chart, out);
  } else {
    ConNewLine(con);
    Say(con, "  Regular");
    out.printMode = 1;
    SetUpRegularPrint(p, chart, out);
    WritePages(p, chart, out);
  }
}

void RunSecondSection(Program& p, Chart& chart, OutputState& out, ChartProgress& progress) {
  if (HasSecondSection(chart)) {
    Say(*p.con, "IN SECONDHALF");
    ConWait(*p.con, 1);
    DrawSection(p.data, chart, 2, progress);
    RunOutputStage(p, chart, out, progress);
  }
  if (out.printMode == 2) Write(p.out, kFormFeed);
  Flush(p.out);
}

void WritePages(Program& p, Chart& chart, OutputState& out) {
  Console& con = *p.con;
  const std::string lineEnd = LineEnd(p);
  const int width = std::max(out.pageWidth, 1);
  const ChartImage& img = chart.img;
  const bool pause = p.destination == 'P' && p.opt.num[opt::Pause] == 1;
  ConNewLine(con);
  Say(con, "-printing-");
  if (p.destination == 'P') {
    ConNewLine(con);
    Say(con, "Push Esc to cancel printing");
  }
  for (int s = 1;;) {
    if (SubstituteWanted(out)) SubstituteRows(chart);
    for (int r = 1; r <= img.lastUsedRow && r < kImageRows; ++r)
      WriteRow(p, RowPart(img.row[static_cast<size_t>(r)], s, width), lineEnd);
    Write(p.out, kFormFeed);
    const bool more = s + width < img.sectionWidth;
    if ((more || !chart.loadingComplete) && pause) ConLineInput(con, "Load next page and push <enter> ");
    if (!more) {
      Flush(p.out);
      return;
    }
    s += width;
  }
}

void WriteLongLines(Program& p, Chart& chart, OutputState& out) {
  const std::string lineEnd = LineEnd(p);
  const ChartImage& img = chart.img;
  if (SubstituteWanted(out)) SubstituteRows(chart);
  for (int r = 1; r <= img.lastUsedRow && r < kImageRows; ++r)
    WriteRow(p, RowPart(img.row[static_cast<size_t>(r)], 1, img.sectionWidth), lineEnd);
  Flush(p.out);
}

void ReportInterruption(Program& p) {
  if (p.destination == 'P') {
    const std::string& e = p.lineEnd;
    // ESC "2" sets the printer back to 1/6 inch line spacing.
    Write(p.out, e + "- PRINTOUT INTERRUPTED -" + e + e + "\x1b" "2\r\f" + "\f");
    Flush(p.out);
  } else {
    Console& con = *p.con;
    ConBell(con);
    ConNewLine(con);
    Say(con, " - INTERRUPTED - ");
    ConWait(con, 2);
  }
  throw ChartEnded{};
}
