#include "output/chart_page.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "output/chart_page_assets.h"
#include "output/written_faces.h"

namespace {

std::string Points(double v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.2f", v);
  return buf;
}

std::string Piece(double x, double y, double w, double h) {
  return "<svg class=\"piece\" viewBox=\"" + Points(x) + " " + Points(y) + " " + Points(w) + " " + Points(h) +
         "\" preserveAspectRatio=\"xMinYMin meet\"><use href=\"#chart-content\"/></svg>\n";
}

// What printing prints: the title block, then each band in pieces of whole
// box columns about kPieceWidth points wide, a piece to a page, so that the
// texts keep a readable size on the paper a browser offers (A4 or letter
// across: about two thirds of their size on the chart).
constexpr double kPieceWidth = 1150;

std::string PrintPieces(const VectorScene& sc) {
  std::string h = "<div id=\"print\">\n";
  if (!sc.bands.empty() && sc.bands[0].y > 1) h += Piece(0, 0, std::min(sc.width, kPieceWidth), sc.bands[0].y);
  const double column = std::max(sc.boxColumnWidth, 1.0);
  const int perPiece = std::max(1, static_cast<int>(kPieceWidth / column));
  for (const SceneBand& b : sc.bands) {
    const int columns = b.lastSlot - b.firstSlot + 1;
    for (int first = 0; first < columns; first += perPiece) {
      const double x0 = first == 0 ? b.x : b.gridX + first * column;
      const double x1 = first + perPiece >= columns ? b.x + b.w : b.gridX + (first + perPiece) * column;
      h += Piece(x0, b.y, x1 - x0, b.h);
    }
  }
  return h + "</div>\n";
}

}  // namespace

std::string PageHead(const std::string& title, const char* style, const std::string& extraHead) {
  return "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n" + extraHead +
         "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n<title>" + Xml(title) +
         "</title>\n<style>\n" + style + "</style>\n</head>\n<body>\n";
}

std::string ChartPageHtml(const VectorScene& scene) {
  // The names as written in the list of hits and the tool tip take the
  // faces of their scripts before the page's own font (the dates keep it);
  // only in a page that shows such names, so that every other page stays
  // as it was.
  std::string style = kChartPageStyle;
  if (std::any_of(scene.boxes.begin(), scene.boxes.end(), [](const SceneBox& b) { return !b.written.empty(); }))
    style += "#hits button, #tip b { font-family: " + CssFamilies(AllWrittenFaces("system-ui,DejaVu Sans"), "sans-serif") +
             "; }\n#hits .dates { font-family: system-ui, \"DejaVu Sans\", sans-serif; }\n";
  std::string h = PageHead(scene.title, style.c_str());
  h += "<div id=\"bar\">\n"
       "<input id=\"q\" type=\"search\" placeholder=\"Find a name\" aria-label=\"Find a name\" autocomplete=\"off\">\n"
       "<button id=\"fit\" type=\"button\" title=\"Fit to window\">Fit to window</button>\n"
       "<button id=\"actual\" type=\"button\" title=\"Actual size\">100 %</button>\n"
       "<button id=\"zoomout\" type=\"button\" title=\"Zoom out (-)\">&minus;</button>\n"
       "<button id=\"zoomin\" type=\"button\" title=\"Zoom in (+)\">+</button>\n"
       "<span id=\"zoomlevel\"></span>\n"
       "<ul id=\"hits\" hidden></ul>\n</div>\n";
  h += "<div id=\"view\" tabindex=\"0\">\n";
  h += ChartSvg(scene, false);
  h += "</div>\n";
  h += PrintPieces(scene);
  h += "<div id=\"tip\" hidden></div>\n<script>\n";
  h += kChartViewScript;
  h += "</script>\n<script>\n";
  h += kChartPageScript;
  h += "</script>\n</body>\n</html>\n";
  return h;
}
