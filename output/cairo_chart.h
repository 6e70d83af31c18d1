// The PDF and PNG forms of the vector scene, painted by cairo with the
// texts set by Pango.
#pragma once

#include <memory>
#include <string>

#include "output/vector_scene.h"

// The widths of texts as Pango sets them in the chart's font (with
// fontconfig's fallbacks), for BuildScene: from the widths stored at build
// time where they cover the text, else measured by Pango.
std::unique_ptr<TextMeasure> MakeFontMeasure(const ChartFont& font);
// Every text measured by Pango (what the stored widths are checked against).
std::unique_ptr<TextMeasure> MakePangoMeasure(const ChartFont& font);

// Each returns false with a message in *err when the file cannot be written;
// done, *written (when given) is the number of bytes written.
bool WriteChartPdf(const VectorScene& scene, const PaperChoice& paper, const std::string& path,
                   std::string* err, long long* written = nullptr);
bool WriteChartPng(const VectorScene& scene, double dpi, const std::string& path, std::string* err,
                   long long* written = nullptr);
