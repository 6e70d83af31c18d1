// The web page's scripts and style, the texts of output/chart_view.js (the
// window onto the chart, which the family-tree page shares),
// output/chart_page.js and output/chart_page.css (generated into the build
// by scripts/embed_text.cmake).
#pragma once

extern const char kChartViewScript[];
extern const char kChartPageScript[];
extern const char kChartPageStyle[];
