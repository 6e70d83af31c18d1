// Tiling a large drawing over sheets of paper: every page shows one
// rectangle of the drawing, neighbouring rectangles sharing an overlap
// strip so that the pages can be trimmed or taped along it.
#pragma once

#include <string>
#include <vector>

struct PageTile {
  int row = 1, column = 1;  // 1-based
  double x = 0, y = 0;      // top-left of the tile in the drawing
};

struct TilePlan {
  double pageWidth = 0, pageHeight = 0;
  double margin = 0;               // blank paper edge
  double labelHeight = 0;          // band under the tile for the page label
  double tileWidth = 0, tileHeight = 0;
  double overlap = 0;
  int rows = 1, columns = 1;
  std::vector<PageTile> tiles;     // row by row, left to right
};

// The tiles that cover a drawing of w x h points on pages of pageW x pageH.
TilePlan PlanTiles(double w, double h, double pageW, double pageH, double margin, double overlap,
                   double labelHeight);

// "row 2, column 3 of 2 x 5"
std::string TileLabel(const TilePlan& plan, const PageTile& tile);
