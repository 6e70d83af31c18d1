// The options of the vector and web forms of vovoz4-chart: --pdf, --svg,
// --png and --html FILE and their settings (read by the chart command's
// option table; drawn by vector_forms.h).
#pragma once

#include <string>
#include <vector>

#include "data/living.h"

struct VectorOptions {
  std::string pdf, svg, png, html;  // file names (UTF-8), "" = not asked for
  std::string paper = "poster";     // poster, A4, A3, letter, legal
  bool landscape = false;           // paper turned (--orientation landscape; not with poster)
  bool paperGiven = false, orientationGiven = false;
  double scale = 1.0;
  bool scaleGiven = false;
  bool noTitle = false;
  std::string font;                 // "" = the default font
  int bands = 0;                    // 0 = a wall poster's shape
  double roll = 0;                  // a roll printer's width in points, 0 = none
  bool plain = false;               // black on white
  LivingMode living = LivingMode::Show;  // what the files hold of living persons
  bool livingGiven = false;
  std::string names = "both";       // written, latin or both
  bool namesGiven = false;
  bool Wanted() const { return !pdf.empty() || !svg.empty() || !png.empty() || !html.empty(); }
};

constexpr const char* kVectorUsage =
    "                    [--pdf FILE] [--svg FILE] [--png FILE] [--html FILE] [--no-title]\n"
    "                    [--paper poster|A4|A3|letter|legal [--orientation portrait|landscape]]\n"
    "                    [--scale S] [--font FAMILY] [--bands N] [--roll WIDTH] [--plain]\n"
    "                    [--living show|names|hide] [--names written|latin|both]\n";

// Options that only make sense together. textAsked: a text output form
// or -o was given too.
bool CheckVectorOptions(const VectorOptions& v, bool textAsked, std::string* err);
