// Test helpers for sideways printouts: the output records on a scripted console
// printing a chart sideways into a fresh file, and a box drawn into a chart
// image the way the chart draws one.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "platform/out_stream.h"
#include "platform/scripted_backend.h"
#include "chart/chart_progress.h"
#include "data/data_files.h"
#include "screens/output_stage.h"
#include "screens/sideways_print.h"
#include "data/settings.h"
#include "screens/output_target.h"
#include "screens/screen_side.h"
#include "tools/test_fixture.h"

// A chart with a blank image of the given size; the output channel is a
// fresh file, open from the start.
struct SidewaysRig {
  TestConsole t;
  struct Records : Settings, ScreenSide, OutputTarget {} p;
  Chart chart;
  OutputState out;
  DataFiles files;  // not opened: the chart has no second section to draw
  SilentProgress progress;
  FixtureDir dir;
  std::string path = dir.File("chart.prn");

  SidewaysRig(int boxWidth, int lastUsedRow, int sectionWidth) {
    InitScreenSide(p, p, t.con);
    FlushChannelBeforeWaits(t.con, p);
    p.opt.num[opt::Grfsp] = 18;
    chart.req.boxWidth = boxWidth;
    chart.img.lastUsedRow = lastUsedRow;
    chart.img.sectionWidth = sectionWidth;
    out.chosen = true;
    out.plan.form = OutputForm::Sideways;
    std::string err;
    if (!OpenAppend(p.out, path, &err)) ADD_FAILURE() << err;
  }

  void Put(int r, int x, int code) { chart.img.row[r][x - 1] = static_cast<char>(code); }
  void Text(int r, int x, const std::string& s) {
    for (size_t i = 0; i < s.size(); ++i) Put(r, x + static_cast<int>(i), static_cast<unsigned char>(s[i]));
  }
  // Prints the chart sideways and returns the bytes of the file without
  // the form feed that ends the printout (checked to come last).
  std::string Print() {
    WriteChartToChannel(*p.con, p, p, files, chart, out, progress);
    std::string s = Written();
    EXPECT_EQ(s.empty() ? 0 : s.back(), '\f');
    if (!s.empty() && s.back() == '\f') s.pop_back();
    return s;
  }
  std::string Written() {
    Close(p.out);
    return ReadFileBytes(path);
  }
};

// Draws a w-wide box with its top-left corner at (r, c); with lineUp, the
// joint of the line up to the parents in its top edge.
inline void DrawBox(ChartImage& img, int r, int c, int w, bool lineUp) {
  auto put = [&](int row, int x, int code) { img.row[row][x - 1] = static_cast<char>(code); };
  put(r, c, 218);
  for (int x = c + 1; x <= c + w - 3; ++x) put(r, x, 196);
  if (lineUp) put(r, c + w / 2 - 1, 193);
  put(r, c + w - 2, 191);
  for (int rr = r + 1; rr <= r + 5; ++rr) put(rr, c, 179), put(rr, c + w - 2, 179);
  put(r + 6, c, 192);
  for (int x = c + 1; x <= c + w - 3; ++x) put(r + 6, x, 196);
  put(r + 6, c + w - 2, 217);
}
