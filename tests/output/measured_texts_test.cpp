#include "output/measured_texts.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "chart/chart_drawing.h"
#include "data/written_names.h"
#include "output/chart_sheet.h"
#include "output/vector_scene.h"
#include "platform/cp437.h"
#include "platform/utf8.h"

namespace {

// Whether the chart's font holds every character of a text: code page 437
// and the cut mark.
bool InChartFont(const std::string& utf8) {
  std::u32string cps;
  Utf8ToUnicode(utf8, &cps);
  for (const char32_t c : cps)
    if (c != U'\u2026' && UnicodeToCp437(c) < 0) return false;
  return true;
}

// A measure as Pango's behaves where it matters here: each character's
// advance rounded to a 1/1024 point at the size (so the width is not
// proportional to the size), one cell in the chart's font, wider in the
// faces of other scripts.
struct TestMeasure final : TextMeasure {
  double Width(const std::string& utf8, double size) const override {
    std::u32string cps;
    Utf8ToUnicode(utf8, &cps);
    double w = 0;
    for (const char32_t c : cps)
      w += std::round((InChartFont(Utf8(c)) ? 0.6 : 0.83) * size * 1024) / 1024;
    return w;
  }
  std::string Faces(const std::string& utf8) const override { return InChartFont(utf8) ? "" : "Test Face"; }
};

// What the page's engine measures on its own, the texts in the chart's
// font; counts every other text it is asked.
struct ChartFontOnly final : TextMeasure {
  double Width(const std::string& utf8, double size) const override {
    if (!InChartFont(utf8)) ++missed;
    return TestMeasure().Width(utf8, size);
  }
  mutable int missed = 0;
};

ChartFont Font() {
  ChartFont f;
  f.family = kChartFontFamily;
  f.advance = 0.6;
  return f;
}

// A couple's sheet of one band: the husband's box (the couple's, naming
// his wife after "m. ") and hers beside it, naming him as her one spouse.
ChartSheet CoupleSheet(int w) {
  ChartSheet s;
  s.rows.assign(7, "");
  for (int box = 0; box < 2; ++box) {
    s.rows[0] += BoxTop(w);
    for (int i = 1; i <= 5; ++i) s.rows[static_cast<size_t>(i)] += BoxSide(w);
    s.rows[6] += BoxBottom(w);
  }
  s.width = 2 * w;
  s.boxWidth = w;
  s.husband = "MOSHE LEVI";
  s.wife = "LAYLA MANSOUR";
  s.husbandRecord = 1;
  s.wifeRecord = 2;
  for (int box = 0; box < 2; ++box) {
    SheetBox b;
    b.row = 1;
    b.column = box * w + 1;
    b.width = w - 1;
    b.slot = box + 1;
    b.generation = 3;
    b.record = box + 1;
    b.couple = box == 0;
    b.rows.push_back({1, BoxRowKind::Name, b.column + 1, box == 0 ? s.husband : s.wife});
    if (box == 0)
      b.rows.push_back({2, BoxRowKind::Spouse, b.column + 1, "m. " + s.wife, 2});
    else
      b.rows.push_back({2, BoxRowKind::Spouse, b.column + 1, s.husband, 1});
    s.boxes.push_back(b);
  }
  return s;
}

}  // namespace

// What the scene can ask is measured ahead: a scene of the couple at every
// box width, in every names mode, drawn from the measured texts carried in
// their file, asks nothing else outside code page 437 and comes out as
// drawn with the measure itself (the long names cut at the narrow widths).
TEST(MeasuredTexts, AChartAsksOnlyWhatWasMeasuredAhead) {
  const WrittenNames names = ParseWrittenNames(std::string(kWrittenNamesFormat) +
                                               " 1\n1\tמשה אברהם יצחק\tלוי-בן-דוד\t\t\t\t\tMOSHE LEVI\n"
                                               "2\tليلى\tمنصور\t\t\t\t\tLAYLA MANSOUR\n");
  const std::vector<int> widths = {8, 10, 18, 30, 60};
  for (const NameMode mode : {NameMode::Both, NameMode::Written, NameMode::Latin}) {
    SceneStyle style;
    style.written = &names;
    style.names = mode;
    style.date = "1 May 2026";
    const TestMeasure measure;
    const RecordingMeasure recording(measure);
    for (int n = 1; n <= 2; ++n) MeasureBoxNames(n, widths, Font(), style, recording);
    const ChartSheet any = CoupleSheet(18);
    MeasureCoupleTitle(1, any.husband, 2, any.wife, Font(), style, recording);
    EXPECT_EQ(recording.kept.empty(), mode == NameMode::Latin);
    const MeasuredTexts carried = ParseMeasuredTexts(MeasuredTextsFile(recording.kept));
    ASSERT_EQ(carried.size(), recording.kept.size());
    bool cut = false;
    for (const int w : widths) {
      const ChartFontOnly fallback;
      const VectorScene want = BuildScene(CoupleSheet(w), Font(), style, measure);
      const VectorScene got = BuildScene(CoupleSheet(w), Font(), style, TableMeasure(carried, fallback));
      const std::string label = "width " + std::to_string(w) + ", mode " + std::to_string(static_cast<int>(mode));
      EXPECT_EQ(fallback.missed, 0) << label;
      ASSERT_EQ(got.texts.size(), want.texts.size()) << label;
      for (size_t i = 0; i < want.texts.size(); ++i) {
        EXPECT_EQ(got.texts[i].text, want.texts[i].text) << label;
        EXPECT_EQ(got.texts[i].width, want.texts[i].width) << label << ": " << want.texts[i].text;
        EXPECT_EQ(got.texts[i].size, want.texts[i].size) << label;
        EXPECT_EQ(got.texts[i].faces, want.texts[i].faces) << label;
        cut = cut || (want.texts[i].shaped && want.texts[i].text.find(kCutMark) != std::string::npos);
      }
      EXPECT_EQ(got.width, want.width) << label;
    }
    EXPECT_EQ(cut, mode != NameMode::Latin);
  }
}

// The file: a first line of another format is not read; a line that cannot
// be read is passed over; sizes and widths read back as the same doubles.
TEST(MeasuredTexts, TheFileReadsBackWhatItHolds) {
  MeasuredTexts texts;
  texts["שרה לוי"] = {"Noto Sans Hebrew,DejaVu Sans Mono", {{100, 380.859375}, {17.938686131386863, 70.1}}};
  texts["Łucja"] = {"", {{100, 300}}};
  const std::string file = MeasuredTextsFile(texts);
  const MeasuredTexts back = ParseMeasuredTexts(file);
  ASSERT_EQ(back.size(), 2u);
  EXPECT_EQ(back.at("שרה לוי").faces, "Noto Sans Hebrew,DejaVu Sans Mono");
  EXPECT_EQ(back.at("שרה לוי").widths, texts["שרה לוי"].widths);
  EXPECT_EQ(back.at("Łucja").widths, texts["Łucja"].widths);
  EXPECT_TRUE(ParseMeasuredTexts("VOVOZ4 MEASURED TEXTS 2\n" + file.substr(file.find('\n') + 1)).empty());
  EXPECT_TRUE(ParseMeasuredTexts("").empty());
  const MeasuredTexts damaged =
      ParseMeasuredTexts(file + "no tab\nbad\t\t100\nbad size\t\tx 1\nbad width\t\t100 1x\ngood\tF\t9 2\n");
  EXPECT_EQ(damaged.size(), 3u);
  EXPECT_EQ(damaged.at("good").widths.at(9), 2);
  // A text the table lacks, or a size it was not measured at, is the fallback's.
  const TestMeasure fallback;
  const TableMeasure table(back, fallback);
  EXPECT_EQ(table.Width("Łucja", 100), 300);
  EXPECT_EQ(table.Width("Łucja", 50), fallback.Width("Łucja", 50));
  EXPECT_EQ(table.Faces("Zoë"), fallback.Faces("Zoë"));
}
