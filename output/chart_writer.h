// The one interface every chart writer sits behind.
//
// A chart leaves as one or two sections (the second when the chart is wider
// than one page image holds). For each section the writer receives, in this
// order:
//
//   BeginSection  the section number (1 or 2), whether it is the last one,
//                 its size (rows 1..rows, characters 1..width) and the chart
//                 request (the chosen person's name for a title, the box
//                 width);
//   Row           image rows 1..rows of one page, each the slice of the
//                 chart page image that the page holds, with the line
//                 characters already replaced when the plan asks for it;
//   EndPage       after the rows of each page;
//   EndSection    after the last page of the section.
//
// Pages are strips of the plan's page width, left to right, for the page
// and landscape forms, and one page of the whole section width otherwise.
// A sideways printout is one continuous sheet: its rows come as one page
// whose end, the form feed, follows the last section only (EndChart).
//
// A writer reads what it is given and never changes the chart image; what
// it alters (shadows, say) it alters on its own copy. It writes its bytes to
// a ByteSink and tells progress and asks about Esc through OutputProgress.
#pragma once

#include <string_view>

#include "chart/chart_request.h"

struct SectionInfo {
  const ChartRequest* req = nullptr;
  int section = 1;    // 1 or 2
  bool last = true;   // no section follows
  int rows = 0;       // rows 1..rows hold the chart
  int width = 0;      // characters 1..width of each row
};

struct ChartWriter {
  virtual ~ChartWriter() = default;
  virtual void BeginSection(const SectionInfo& s) = 0;
  // Row r (1..rows) of the current page.
  virtual void Row(int r, std::string_view text) = 0;
  virtual void EndPage() = 0;
  virtual void EndSection() = 0;
};
