// Helpers shared by the chart engine tests: print arrays written as text,
// image rows read back as UTF-8, and a progress sink that records what the
// engine reported.
#pragma once

#include <deque>
#include <string>
#include <vector>

#include "bboxall/records.h"
#include "console/cp437.h"
#include "dboxall/chart_engine.h"

// Text for print-array slots: "|" stands for 179 and "-" for 196; box
// glyphs are written as themselves (UTF-8).
inline std::string Cp437FromSketch(const std::string& sketch) {
  std::string utf8;
  for (char c : sketch) {
    if (c == '|')
      utf8 += "\u2502";
    else if (c == '-')
      utf8 += "\u2500";
    else
      utf8 += c;
  }
  return Utf8ToCp437(utf8);
}

// Slots 1.. from the sketch lines.
inline void SetSlots(PrintArray& pa, const std::vector<std::string>& lines) {
  for (size_t i = 0; i < lines.size(); ++i) pa.row[i + 1] = Pad(Cp437FromSketch(lines[i]), kSlotWidth);
}

// Slots first..last, characters 1..width, as UTF-8 lines without trailing
// blanks, joined with "\n".
inline std::string SlotsText(const PrintArray& pa, int first, int last, int width = kSlotWidth) {
  std::string out;
  for (int r = first; r <= last; ++r) {
    out += Cp437ToUtf8(TrimRight(pa.row[r].substr(0, width)));
    if (r < last) out += "\n";
  }
  return out;
}

// Image rows first..last, characters 1..width, as UTF-8 without trailing
// blanks.
inline std::string ImageText(const ChartImage& img, int first, int last, int width) {
  std::string out;
  for (int r = first; r <= last; ++r) {
    out += Cp437ToUtf8(TrimRight(img.row[r].substr(0, width)));
    if (r < last) out += "\n";
  }
  return out;
}

inline std::string ImageRow(const ChartImage& img, int row, int from, int count) {
  return Cp437ToUtf8(img.row[row].substr(from - 1, count));
}

struct RecordingProgress : ChartProgress {
  std::vector<std::string> lines;
  std::vector<int> numbers;
  int names = 0;
  int escChecks = 0;
  int escAt = 0;  // the Esc check (1-based) that sees Esc; 0 never
  int interrupted = 0, tooMany = 0, blanked = 0, cleared = 0;
  void Line(const std::string& t) override { lines.push_back(t); }
  void Name(const std::string&) override { ++names; }
  void Number(int n) override { numbers.push_back(n); }
  bool EscPressed() override { return ++escChecks == escAt; }
  void Interrupted() override { ++interrupted; }
  void TooManyPeople() override { ++tooMany; }
  void BlankLoadingRows() override { ++blanked; }
  void ClearScreen() override { ++cleared; }
  int Count(const std::string& t) const {
    int n = 0;
    for (const auto& l : lines) n += l == t;
    return n;
  }
};
