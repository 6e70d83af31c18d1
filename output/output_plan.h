// The output plan: every choice that decides the bytes of a chart, made
// either by the output questions of the interactive program
// (screens/output_stage.h) or straight from the options of vovoz4-chart.
#pragma once

#include <optional>
#include <string>

#include "data/options.h"
#include "output/printer_codes.h"

// How the chart leaves: text pages in strips of the page width, text rows
// of the whole section width, text pages after the HP landscape set-up, or
// Epson/IBM bit images turned a quarter turn.
enum class OutputForm { Pages, LongLines, Landscape, Sideways };

struct SidewaysSettings {
  bool shadows = true;
  int mode = 1;         // letter width: 1 regular, 2 compressed, 3 very compressed
  bool tall = false;    // tall letters ("K", 60 dpi) instead of short ("L", 120 dpi)
  std::string margin;   // blanks before every graphics line
  bool ready = false;   // set-up done for this request
};

struct LandscapeSetUp {
  int paper = 1;         // 1 regular/20 pitch, 2 regular/16.66, 3 legal/20, 4 legal/16.66
  int linesPerInch = 7;  // 6, 7 or 8
};

struct OutputPlan {
  OutputForm form = OutputForm::Pages;
  int pageWidth = 72;                     // characters per page strip (pages, landscape)
  bool substitute = false;                // line characters written as - | + .
  std::optional<PrinterCodeGroup> codes;  // the code group sent before the first page
  LandscapeSetUp landscape;
  SidewaysSettings sideways;
  std::string lineEnd = "\r\n";
  bool pauseBetweenPages = false;         // the printer pause after every page but the last
};

// The character sizes of regular printing, and their page widths: whole
// multiples of the box width, so that no box is split between two pages.
// The wide carriage has 217 columns, but 210 leaves room for the printer's
// margins.
enum class PageSize { Normal, Compressed, Wide };
int RegularPageWidth(PageSize size, int boxWidth);  // w x (80 | 132 | 210 div w)
// Landscape page widths by paper and pitch: w x (200 | 166 | 260 | 216 div w).
int LandscapePageWidth(int paper, int boxWidth);

// A plan for long lines: the text rows of the whole section, unless the
// Pause option asks for pages, which are then of the normal width.
OutputPlan LongLinePlan(const Options& opt, int boxWidth);

// The blanks written before every graphics line: (62 - last used row) for
// short letters, (31 - last used row) for tall ones, none when that is not
// positive.
std::string SidewaysMargin(bool tall, int lastUsedRow);

// The bytes sent once, before the first page of a chart: the plan's
// printer code group, or the landscape PCL commands.
std::string PrinterSetUpBytes(const OutputPlan& plan, const Options& opt);
