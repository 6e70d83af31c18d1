#include "output/written_faces.h"

#include <gtest/gtest.h>

#include "output/cairo_chart.h"
#include "output/chart_font.h"

namespace {

// The faces a text is measured and drawn in, from the scripts Pango finds
// in it: the script's own face before the chart's font, the Han, Kana and
// Hangul faces after it, and the chart's font alone for code page 437 and
// the scripts it draws itself.
TEST(WrittenFaces, EachScriptTakesItsFaceAndLatinKeepsTheChartFont) {
  ChartFont font;
  std::string err;
  ASSERT_TRUE(FindChartFont(kChartFontFamily, &font, &err)) << err;
  const auto measure = MakeFontMeasure(font);
  const std::string mono = kChartFontFamily;
  struct Case {
    const char* text;
    std::string faces;
  } cases[] = {
      {"Thomas Whitfield", ""},
      {"\xce\x93\xce\xb5\xcf\x8e\xcf\x81\xce\xb3\xce\xb9\xce\xbf\xcf\x82", ""},  // Greek
      {"\xd0\x98\xd0\xb2\xd0\xb0\xd0\xbd", ""},                                  // Cyrillic
      {"Nguy\xe1\xbb\x85n V\xc4\x83n An", ""},                                   // Vietnamese
      {"\xd9\x84\xd9\x8a\xd9\x84\xd9\x89 \xd9\x85\xd9\x86\xd8\xb5\xd9\x88\xd8\xb1", "Noto Naskh Arabic,Noto Sans Arabic," + mono},
      {"Miriam \xd7\x91\xd7\x9f-\xd7\x93\xd7\x95\xd7\x93", "Noto Sans Hebrew," + mono},
      {"\xe0\xa4\xb0\xe0\xa4\xbe\xe0\xa4\xb9\xe0\xa5\x81\xe0\xa4\xb2", "Noto Sans Devanagari," + mono},
      {"\xe0\xb8\xaa\xe0\xb8\xa1\xe0\xb8\xa8\xe0\xb8\xa3\xe0\xb8\xb5", "Noto Sans Thai," + mono},
      {"\xe5\xbc\xa0\xe7\xa3\x8a", mono + ",Noto Sans CJK SC"},                       // Han alone
      {"\xe5\xb1\xb1\xe7\x94\xb0\xe3\x81\x9f\xe3\x82\x8d\xe3\x81\x86", mono + ",Noto Sans CJK JP"},  // Han and Kana
      {"\xea\xb9\x80\xec\x84\x9c\xec\x97\xb0", mono + ",Noto Sans CJK KR"},          // Hangul
      // A title with two scripts takes both faces, each once.
      {"\xd7\xa9\xd7\xa8\xd7\x94 and \xd9\x84\xd9\x8a\xd9\x84\xd9\x89 \xd7\x9c\xd7\x95\xd7\x99",
       "Noto Sans Hebrew,Noto Naskh Arabic,Noto Sans Arabic," + mono},
  };
  for (const Case& c : cases) EXPECT_EQ(measure->Faces(c.text), c.faces) << c.text;
  // The faces are what the text is measured in: the Arabic name is as wide
  // as Naskh sets it.
  ChartFont naskh = font;
  naskh.family = "Noto Naskh Arabic";
  EXPECT_DOUBLE_EQ(measure->Width(cases[4].text, 10), MakePangoMeasure(naskh)->Width(cases[4].text, 10));
  EXPECT_EQ(CssFamilies("Noto Sans Hebrew,DejaVu Sans Mono", "monospace"),
            "'Noto Sans Hebrew', 'DejaVu Sans Mono', monospace");
}

}  // namespace
