// Drawing a section of the laid-out print array into the chart page image.
#pragma once

#include <string>
#include <string_view>

#include "chart/chart_model.h"
#include "chart/chart_progress.h"
#include "data/data_files.h"

// Draws section 1 or 2 into chart.img (boxes, contents, brackets,
// connectors); sets lastUsedRow, sectionWidth, boxes.
void DrawSection(const DataFiles& files, Chart& chart, int section, ChartProgress& progress);
// The three box strings for a box width (each exactly w characters).
std::string BoxTop(int w);
std::string BoxSide(int w);
std::string BoxBottom(int w);
