/*
 * Works out how a drawing is spread over sheets: page size less margins and label band gives the
 * tile, tile and overlap give the counts, and the tiles are then listed by row.
 */
#include "output/page_tiling.h"

#include <algorithm>
#include <cmath>

namespace {

// Tiles of `tile` points, each starting `tile - overlap` after the last,
// that together cover `length`.
int TileCount(double length, double tile, double overlap) {
  if (length <= tile) return 1;
  const double step = tile - overlap;
  if (step <= 0) return 1;
  // A length of 1000 with tile 400 and overlap 100 gives step 300 and 1 + 600 / 300 = 3 tiles; the
  // 1e-9 keeps rounding noise from adding a fourth.
  return 1 + static_cast<int>(std::ceil((length - tile) / step - 1e-9));
}

}  // namespace

TilePlan PlanTiles(double w, double h, double pageW, double pageH, double margin, double overlap,
                   double labelHeight) {
  TilePlan p;
  p.pageWidth = pageW;
  p.pageHeight = pageH;
  p.margin = margin;
  p.labelHeight = labelHeight;
  p.tileWidth = std::max(pageW - 2 * margin, 1.0);
  p.tileHeight = std::max(pageH - 2 * margin - labelHeight, 1.0);
  // Capped at half the shorter side, so the step in TileCount stays above 0.
  p.overlap = std::min(overlap, std::min(p.tileWidth, p.tileHeight) / 2);
  p.columns = TileCount(w, p.tileWidth, p.overlap);
  p.rows = TileCount(h, p.tileHeight, p.overlap);
  for (int r = 1; r <= p.rows; ++r)
    for (int c = 1; c <= p.columns; ++c)
      p.tiles.push_back({r, c, (c - 1) * (p.tileWidth - p.overlap), (r - 1) * (p.tileHeight - p.overlap)});
  return p;
}

std::string TileLabel(const TilePlan& plan, const PageTile& tile) {
  return "row " + std::to_string(tile.row) + ", column " + std::to_string(tile.column) + " of " +
         std::to_string(plan.rows) + " x " + std::to_string(plan.columns);
}
