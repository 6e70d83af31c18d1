// The records of a run on a scripted console, whose output channel is a report file in
// a temporary folder, and a chart whose page image the tests fill by hand.
#pragma once

#include <fstream>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <string>

#include "chart/chart_progress.h"
#include "chart/chart_model.h"
#include "platform/console.h"
#include "platform/cp437.h"
#include "platform/out_stream.h"
#include "platform/scripted_backend.h"
#include "screens/output_stage.h"
#include "data/data_set.h"
#include "data/settings.h"
#include "screens/output_target.h"
#include "screens/screen_side.h"
#include "tools/test_fixture.h"

inline std::string ReadFileBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

inline void WriteFileBytes(const std::string& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary);
  out << bytes;
}

struct OutputRig {
  TestConsole t;
  struct Records : DataSet, Settings, ScreenSide, OutputTarget {} p;
  FixtureDir dir;
  std::string file;
  std::unique_ptr<Chart> chart = std::make_unique<Chart>();
  SilentProgress progress;

  explicit OutputRig(char destination, int boxWidth = 30, const std::string& before = "") {
    InitScreenSide(p, p, t.con);
    FlushChannelBeforeWaits(t.con, p);
    p.destination = static_cast<Destination>(destination);
    file = dir.File("CHART.TXT");
    if (!before.empty()) WriteFileBytes(file, before);
    Reopen();
    chart->req.boxWidth = boxWidth;
    DeriveFromBoxWidth(chart->req);
    chart->loadingComplete = true;
  }
  ~OutputRig() { Close(p.out); }

  void Reopen() {
    std::string err;
    if (!OpenAppend(p.out, file, &err)) throw std::runtime_error(err);
  }
  std::string Written() const { return ReadFileBytes(file); }
  void Type(const std::string& script) { t.backend.Type(script); }
  std::string Screen() const { return ScreenText(t.con); }
};

// Fills rows 1..rows of the image: the character at (r, x) comes from the
// column (letters cycling every 26 columns) and the row (its digit at
// every tenth column), so that any slice shows where it came from. Columns
// past width stay blank.
inline void FillImage(ChartImage& img, int width, int rows, int boxes = 0) {
  for (int r = 1; r < kImageRows; ++r) img.row[r].assign(kImageWidth, ' ');
  for (int r = 1; r <= rows; ++r)
    for (int x = 1; x <= width && x <= kImageWidth; ++x)
      img.row[r][x - 1] = x % 10 == 0 ? static_cast<char>('0' + r % 10) : static_cast<char>('a' + (x - 1) % 26);
  img.lastUsedRow = rows;
  img.sectionWidth = width;
  img.boxes = boxes;
}

// Characters from..from+count-1 (1-based) of image row r.
inline std::string Part(const ChartImage& img, int r, int from, int count) {
  return img.row[r].substr(static_cast<size_t>(from - 1), static_cast<size_t>(count));
}

inline std::string Utf8Of(const std::string& cp437) { return Cp437ToUtf8(cp437); }
