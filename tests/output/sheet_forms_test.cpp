/*
 * Checks which file names select a sheet form and how a finished sheet is summed up in words. The
 * summary test changes one scene step by step, so each check depends on the sizes set before it.
 */
#include "output/sheet_forms.h"

#include <gtest/gtest.h>

#include <string>

TEST(SheetForms, FormOfAFileName) {
  struct Case {
    const char* name;
    bool sheet;
    SheetForm form;
  } cases[] = {
      {"CHART.PDF", true, SheetForm::Pdf},    {"chart.pdf", true, SheetForm::Pdf},
      {"C:\\KL\\Tree.Svg", true, SheetForm::Svg}, {"x.png", true, SheetForm::Png},
      {"FAMILY.HTM", true, SheetForm::Html},  {"family.Html", true, SheetForm::Html},
      {"01DEC90.TXT", false, {}},             {"CHART.PDF.TXT", false, {}},
      {"CHARTPDF", false, {}},                {".PDF", false, {}},
      {"CHART.PD", false, {}},                {"CHART.XHTML", false, {}},
  };
  for (const Case& c : cases) {
    SheetForm form = SheetForm::Pdf;
    EXPECT_EQ(SheetFormOfName(c.name, &form), c.sheet) << c.name;
    // For a refused name only the return value is pinned, not what is left in form.
    if (c.sheet) {
      EXPECT_EQ(form, c.form) << c.name;
    }
  }
}

TEST(SheetForms, SummaryOfTheFile) {
  VectorScene scene;
  // Scene sizes are in points, 72 to an inch of 0.0254 m, so 2.1 m is about 5952.8.
  const double pointsPerMetre = 72 / 0.0254;
  scene.width = 2.1 * pointsPerMetre;
  scene.height = 1.3 * pointsPerMetre;
  EXPECT_EQ(SheetFileSummary(scene, SheetForm::Pdf), "1 page, 2.1 m x 1.3 m");
  EXPECT_EQ(SheetFileSummary(scene, SheetForm::Svg), "2.1 m x 1.3 m");
  EXPECT_EQ(SheetFileSummary(scene, SheetForm::Html), "a web page to pan, zoom and search");
  scene.height = 0.22 * pointsPerMetre;
  EXPECT_EQ(SheetFileSummary(scene, SheetForm::Svg), "2.1 m x 22 cm");
  scene.width = 720;  // 10 inches at 96 dots each
  // 72.5 points make 96.67 dots, so 97 shows the fraction is not simply dropped.
  scene.height = 72.5;
  EXPECT_EQ(SheetFileSummary(scene, SheetForm::Png), "960 x 97 pixels");
}
