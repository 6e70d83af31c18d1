// What vovoz4-chart tells on standard error about the chart it wrote: the
// persons left out of a chart too big for its box width, and (--verbose)
// the output written.
#pragma once

#include <string>
#include <vector>

#include "chart/chart_model.h"
#include "data/data_files.h"

// What a chart too big for its box width lacks, and what would hold it.
struct LeftOut {
  int persons = 0;                      // left out
  std::vector<std::string> incomplete;  // "the family of the husband's father's parents, A and B" (code page 437)
  int generations = 0;                  // one generation less, 0 when 3 already
  int width = 0;                        // the box width that holds every slot (WidthThatFits), 0 none
};
LeftOut LeftOutOf(const DataFiles& files, const Chart& chart);
// Code page 437 lines: the program's message, how many persons are left
// out, each incomplete grandparent family with its grandparents' names, and
// what to try instead (one generation less, the widest box width whose two
// sections hold every slot).
std::string LeftOutReport(const DataFiles& files, const Chart& chart);
// The same in the words of the family-tree page, which offers generations
// and box widths to choose rather than options to type (its own chart
// holds everyone: only the text chart it saves may leave persons out).
std::string LeftOutNote(const DataFiles& files, const Chart& chart);
// The widest even box width below the chart's (8 at least) whose sections
// hold the slots the whole chart needs; 0 when there is none.
int WidthThatFits(const Chart& chart);
// "NAME: N bytes written" (and what the file now holds when it was appended
// to, or the pages of a PDF: ", 6 pages"); fileSize < 0 for standard output
// and a file written whole, pages 0 for a form without pages.
std::string WrittenReport(const std::string& name, long written, long fileSize, int pages = 0);
