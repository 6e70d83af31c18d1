// The whole chart as one file in a vector or web form, with the defaults
// every caller shares: the sheet of a laid-out chart (every section, side
// by side), its scene in the chart font with the title block and today's
// date, and one writer per form (a poster PDF or PDF pages on paper, SVG,
// a PNG picture at 96 dpi, the web page).
#pragma once

#include <string>
#include <string_view>

#include "output/sheet_scene.h"
#include "output/vector_scene.h"

struct Chart;
struct ChartProgress;
struct DataFiles;

enum class SheetForm { Pdf, Svg, Png, Html };

// The form a file name's ending asks for: .PDF, .SVG, .PNG, .HTM or .HTML
// in any letter case. False for every other name.
bool SheetFormOfName(std::string_view name, SheetForm* form);

// DrawSheetScene (sheet_scene.h) in the chart font look.font names, its
// texts measured as Pango sets them. False with the reason in *err when the
// font cannot be used or the painter module it needs cannot be loaded
// (output/painter_module.h: for PDF and PNG, a font other than the default,
// and texts of characters whose widths are not stored).
bool DrawSheetScene(const DataFiles& files, Chart& chart, const SheetLook& look, ChartProgress& progress,
                    VectorScene* scene, std::string* err);

constexpr double kSheetPngDpi = 96;

// Writes the scene in one form to path (paper: for the PDF), through the
// output rule. False with the message in *err when the file cannot be
// written; an old file of that name then stays as it was.
bool WriteSheetForm(const VectorScene& scene, SheetForm form, const PaperChoice& paper, const std::string& path,
                    std::string* err);

// What the file of a form holds, in words for the user: "1 page, 2.1 m x
// 1.3 m" for a poster PDF, "2.1 m x 1.3 m" for SVG (a side below a metre
// in centimetres: "1.1 m x 22 cm"), "7950 x 4900 pixels" for PNG, "a web
// page to pan, zoom and search" for the web page.
std::string SheetFileSummary(const VectorScene& scene, SheetForm form);
