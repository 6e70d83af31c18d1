// The options of the vector and web forms of vovoz4-chart: --pdf, --svg,
// --png and --html FILE (see vector_forms.h).
#pragma once

#include <string>
#include <vector>

struct VectorOptions {
  std::string pdf, svg, png, html;  // file names (UTF-8), "" = not asked for
  std::string paper = "poster";     // poster, A4, A3, letter, legal
  bool landscape = false;           // paper turned (--orientation landscape; not with poster)
  bool paperGiven = false, orientationGiven = false;
  double scale = 1.0;
  bool scaleGiven = false;
  bool noTitle = false;
  std::string font;                 // "" = the default font
  bool Wanted() const { return !pdf.empty() || !svg.empty() || !png.empty() || !html.empty(); }
};

constexpr const char* kVectorUsage =
    "                    [--pdf FILE] [--svg FILE] [--png FILE] [--html FILE] [--no-title]\n"
    "                    [--paper poster|A4|A3|letter|legal [--orientation portrait|landscape]]\n"
    "                    [--scale S] [--font FAMILY]\n";

// Takes the vector option at args[*i] (and its value, advancing *i).
// Returns 1 when it was one, 0 when it is not a vector option, -1 when it
// is one that cannot be used (reason in *err).
int TakeVectorOption(const std::vector<std::string>& args, size_t* i, VectorOptions* v, std::string* err);

// Options that only make sense together. textAsked: a text output form
// or -o was given too.
bool CheckVectorOptions(const VectorOptions& v, bool textAsked, std::string* err);
