// Texts measured ahead: the widths and faces a measure gave for the texts
// outside code page 437 (names as written, the titles that hold them),
// kept so that a measure without Pango answers the same later. vovoz4-site
// measures every such text a chart of its data set can ask for and carries
// them in the page (MEASURED.TXT); the page's engine answers from them.
//
// The file is UTF-8 text with LF line ends. Its first line names the format
// and its version:
//
//   VOVOZ4 MEASURED TEXTS 1
//
// then one line per text, fields separated by tabs: the text, its faces
// (WrittenFaces, "" the chart's font alone), then one field per size it
// was measured at, "<size> <width>" in points. A line that cannot be read
// is skipped; a file of another first line is not read at all.
#pragma once

#include <map>
#include <string>

#include "output/vector_scene.h"

constexpr const char* kMeasuredTextsFile = "MEASURED.TXT";

struct MeasuredText {
  std::string faces;
  std::map<double, double> widths;  // by font size
};

using MeasuredTexts = std::map<std::string, MeasuredText>;

std::string MeasuredTextsFile(const MeasuredTexts& texts);
MeasuredTexts ParseMeasuredTexts(const std::string& bytes);

// Measures with `inner` and keeps what it answered for every text outside
// code page 437.
struct RecordingMeasure final : TextMeasure {
  explicit RecordingMeasure(const TextMeasure& inner) : inner(inner) {}
  double Width(const std::string& utf8, double size) const override;
  std::string Faces(const std::string& utf8) const override;
  const TextMeasure& inner;
  mutable MeasuredTexts kept;
};

// Answers from texts measured ahead, every other text from `fallback`.
struct TableMeasure final : TextMeasure {
  TableMeasure(const MeasuredTexts& texts, const TextMeasure& fallback) : texts(texts), fallback(fallback) {}
  double Width(const std::string& utf8, double size) const override;
  std::string Faces(const std::string& utf8) const override;
  const MeasuredTexts& texts;
  const TextMeasure& fallback;
};
