#include "output/chart_page.h"

#include "output/chart_page_assets.h"

std::string PageHead(const std::string& title, const char* style, const std::string& extraHead) {
  return "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n" + extraHead +
         "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n<title>" + Xml(title) +
         "</title>\n<style>\n" + style + "</style>\n</head>\n<body>\n";
}

std::string ChartPageHtml(const VectorScene& scene) {
  std::string h = PageHead(scene.title, kChartPageStyle);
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
  h += "</div>\n<div id=\"tip\" hidden></div>\n<script>\n";
  h += kChartViewScript;
  h += "</script>\n<script>\n";
  h += kChartPageScript;
  h += "</script>\n</body>\n</html>\n";
  return h;
}
