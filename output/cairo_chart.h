// The PDF and PNG forms of the vector scene, painted by cairo.
#pragma once

#include <string>

#include "output/vector_scene.h"

// Each returns false with a message in *err when the file cannot be written.
bool WriteChartPdf(const VectorScene& scene, const PaperChoice& paper, const std::string& path,
                   std::string* err);
bool WriteChartPng(const VectorScene& scene, double dpi, const std::string& path, std::string* err);
