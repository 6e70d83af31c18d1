// The family-tree page written by vovoz4-site: one HTML file that holds the
// data files (gzip-compressed, in base64), the chart engine compiled to
// WebAssembly (web/engine_main.cpp, gzip-compressed too) with its loader,
// and the page's script and style (web/site_page.js, web/site_page.css, with
// the chart page's window onto the chart, output/chart_view.js).
// The page unpacks everything in the browser, with no network and no
// server: it opens from file://.
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "data/living.h"

struct SitePage {
  // The data files as the page's engine reads them (already withheld),
  // with the import's names and GEDCOM ids and the search's fold table:
  // name and bytes.
  std::vector<std::pair<std::string, std::string>> files;
  LivingMode living = LivingMode::Show;
  int withheld = 0;                 // persons whose data is withheld
  std::string fontFamily;           // the chart font, as --svg draws with it
  double fontAdvance = 0.6;
  std::string title;                // UTF-8
  std::string made;                 // the date the page was made
};

// The whole page.
std::string SitePageHtml(const SitePage& page);

// gzip (RFC 1952) of bytes, at the best compression.
std::string Gzip(std::string_view bytes);
// Base64 (RFC 4648, with padding, no line breaks).
std::string Base64(std::string_view bytes);
