// The chart as one web page: the SVG chart inline with the page's own
// script and style (output/chart_page.js and chart_page.css, embedded into
// the program at build time), nothing loaded from anywhere else.
#pragma once

#include <string>

#include "output/chart_svg.h"

std::string ChartPageHtml(const VectorScene& scene);

// The start of a page of this program, up to its <body>: the document type,
// the character set, extraHead (more head elements), the viewport, the
// title and the style sheet.
std::string PageHead(const std::string& title, const char* style, const std::string& extraHead = "");
