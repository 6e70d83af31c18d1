/*
 * Keeps a table of measured texts and puts it to use. MeasuredTextsFile writes the table as text
 * and ParseMeasuredTexts reads it back. RecordingMeasure fills such a table while it passes
 * questions on to its inner measure, and TableMeasure later answers from one, turning to its
 * fallback for what is not there. The measures hold references, so the objects they are built on
 * must outlive them.
 */
#include "output/measured_texts.h"

#include <cstdio>
#include <cstdlib>

#include "platform/cp437.h"

namespace {

constexpr const char* kFormat = "VOVOZ4 MEASURED TEXTS 1";

// A number as the shortest text that reads back as the same double.
std::string Number(double v) {
  char buf[40];
  // Widths are looked up by exact size, so a size must read back as the same double. Six digits
  // often do, and 17 are enough for every finite double.
  for (int digits = 6; digits <= 17; ++digits) {
    std::snprintf(buf, sizeof buf, "%.*g", digits, v);
    if (std::strtod(buf, nullptr) == v) break;
  }
  return buf;
}

}  // namespace

std::string MeasuredTextsFile(const MeasuredTexts& texts) {
  std::string f = std::string(kFormat) + "\n";
  for (const auto& [text, m] : texts) {
    f += text + "\t" + m.faces;
    for (const auto& [size, width] : m.widths) f += "\t" + Number(size) + " " + Number(width);
    f += "\n";
  }
  return f;
}

MeasuredTexts ParseMeasuredTexts(const std::string& bytes) {
  MeasuredTexts texts;
  size_t at = bytes.find('\n');
  // The whole first line must match; even a CR before the LF gives an empty table.
  if (at == std::string::npos || bytes.compare(0, at, kFormat) != 0) return texts;
  for (++at; at < bytes.size();) {
    size_t end = bytes.find('\n', at);
    if (end == std::string::npos) end = bytes.size();
    const std::string line = bytes.substr(at, end - at);
    at = end + 1;
    const size_t tab = line.find('\t');
    if (tab == std::string::npos) continue;
    size_t next = line.find('\t', tab + 1);
    MeasuredText m;
    m.faces = line.substr(tab + 1, (next == std::string::npos ? line.size() : next) - tab - 1);
    bool good = true;
    while (next != std::string::npos) {
      const size_t from = next + 1;
      next = line.find('\t', from);
      const std::string field = line.substr(from, (next == std::string::npos ? line.size() : next) - from);
      char* rest = nullptr;
      const double size = std::strtod(field.c_str(), &rest);
      // No number read, or no blank right after it: one bad field drops the whole line, sizes
      // already read included.
      if (rest == field.c_str() || *rest != ' ') {
        good = false;
        break;
      }
      const char* w = rest + 1;
      const double width = std::strtod(w, &rest);
      if (rest == w || *rest != '\0') {
        good = false;
        break;
      }
      m.widths[size] = width;
    }
    if (good) texts[line.substr(0, tab)] = std::move(m);
  }
  return texts;
}

double RecordingMeasure::Width(const std::string& utf8, double size) const {
  const double w = inner.Width(utf8, size);
  if (!InCp437(utf8)) {
    MeasuredText& m = kept[utf8];
    // The faces are asked for once, before the first width of a text is kept.
    if (m.widths.empty()) m.faces = inner.Faces(utf8);
    m.widths[size] = w;
  }
  return w;
}

std::string RecordingMeasure::Faces(const std::string& utf8) const { return inner.Faces(utf8); }

double TableMeasure::Width(const std::string& utf8, double size) const {
  // A text known only at other sizes gets its width from the fallback, though Faces still answers
  // from the table.
  if (const auto t = texts.find(utf8); t != texts.end())
    if (const auto w = t->second.widths.find(size); w != t->second.widths.end()) return w->second;
  return fallback.Width(utf8, size);
}

std::string TableMeasure::Faces(const std::string& utf8) const {
  const auto t = texts.find(utf8);
  return t != texts.end() ? t->second.faces : fallback.Faces(utf8);
}
