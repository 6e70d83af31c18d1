/*
 * Draws the chart's sheet once and builds a scene from it, with the look translated into a scene
 * style. A roll width needs a second build from the same sheet.
 */
#include "output/sheet_scene.h"

#include "output/chart_sheet.h"

SceneStyle SceneStyleOf(const SheetLook& look) {
  SceneStyle style;
  style.scale = look.scale;
  style.titleBlock = look.titleBlock;
  style.date = DateDrawn();
  style.bands = look.bands;
  style.plain = look.plain;
  style.written = look.written;
  style.names = look.names;
  return style;
}

VectorScene DrawSheetScene(const DataFiles& files, Chart& chart, const SheetLook& look, const ChartFont& font,
                           const TextMeasure& measure, ChartProgress& progress) {
  const ChartSheet sheet = DrawSheet(files, chart, progress);
  SceneStyle style = SceneStyleOf(look);
  VectorScene scene = BuildScene(sheet, font, style, measure);
  // The first scene serves here only to supply the number of bands and the width that the second
  // build needs.
  if (look.roll > 0) {
    // The same folds at the scale that makes the poster as wide as the roll.
    style.bands = static_cast<int>(scene.bands.size());
    style.scale = look.roll / scene.width;
    scene = BuildScene(sheet, font, style, measure);
  }
  return scene;
}
