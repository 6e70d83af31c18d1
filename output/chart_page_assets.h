// The web page's script and style, the texts of output/chart_page.js and
// output/chart_page.css (generated into the build by scripts/embed_text.cmake).
#pragma once

extern const char kChartPageScript[];
extern const char kChartPageStyle[];
