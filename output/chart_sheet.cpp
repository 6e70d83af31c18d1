// Joining the sections. A section holds box columns of box-width
// characters, the second one continuing the slot numbering where the first
// ended, so putting the sections' used widths side by side places every
// slot at the same place as in one unbounded image. Lines that run from one
// section into the next are drawn by the second section from its left edge,
// so they meet at the join.
#include "output/chart_sheet.h"

#include <algorithm>

#include "chart/chart_engine.h"
#include "data/data_files.h"
#include "data/records.h"

namespace {

std::string Trimmed(const std::string& s) {
  std::string t = TrimRight(s);
  size_t a = t.find_first_not_of(' ');
  return a == std::string::npos ? "" : t.substr(a);
}

std::string StoredName(const DataFiles& files, int record) {
  if (record < 1) return "";
  return Trimmed(PersonName(ReadPerson(files, record)));
}

}  // namespace

void AppendSection(const DataFiles& files, const Chart& chart, ChartSheet& sheet) {
  const ChartImage& img = chart.img;
  const int w = chart.req.boxWidth;
  const int offsetColumns = sheet.width;
  const int rows = std::clamp(img.lastUsedRow, 0, kImageRows - 1);
  const int width = std::clamp(img.sectionWidth, 0, kImageWidth);
  if (static_cast<int>(sheet.rows.size()) < rows) sheet.rows.resize(static_cast<size_t>(rows), std::string(static_cast<size_t>(sheet.width), ' '));
  for (size_t r = 0; r < sheet.rows.size(); ++r) {
    const int imageRow = static_cast<int>(r) + 1;
    if (imageRow <= rows)
      sheet.rows[r] += img.row[static_cast<size_t>(imageRow)].substr(0, static_cast<size_t>(width));
    else
      sheet.rows[r] += std::string(static_cast<size_t>(width), ' ');
  }
  sheet.width += width;

  // Boxes: a top-left corner where a box column starts on a generation's
  // top border row.
  const int slotOffset = img.section == 2 ? chart.req.sectionCapacity : 0;
  for (int g = 1; g <= 6; ++g) {
    const int t = 10 * (g - 1) + 1;
    if (t > rows) break;
    for (int c = 1; w * (c - 1) + 1 <= width; ++c) {
      const int x0 = w * (c - 1) + 1;
      if (img.row[static_cast<size_t>(t)][static_cast<size_t>(x0 - 1)] != boxch::kTopLeft) continue;
      const int slot = c + slotOffset;
      SheetBox box;
      box.row = t;
      box.column = offsetColumns + x0;
      box.width = w - 1;
      if (slot >= 1 && slot < kPrintRows)
        box.record = LeadingNumber(std::string_view(chart.pa.row[static_cast<size_t>(slot)]).substr(static_cast<size_t>(10 * (g - 1)), 5));
      if (box.record >= 1 && box.record < PersonCount(files)) {
        const std::string rec = ReadPerson(files, box.record);
        box.name = IsUnknownName(PersonName(rec)) ? "" : Trimmed(PersonName(rec));
        box.birth = Trimmed(FieldOf(rec, person::Birth));
        box.death = Trimmed(FieldOf(rec, person::Death));
      } else {
        box.record = 0;
      }
      sheet.boxes.push_back(box);
    }
  }
}

ChartSheet DrawSheet(const DataFiles& files, Chart& chart, ChartProgress& progress) {
  ChartSheet sheet;
  sheet.boxWidth = chart.req.boxWidth;
  sheet.husband = StoredName(files, chart.req.husband);
  sheet.wife = StoredName(files, chart.req.wife);
  sheet.generations = chart.req.generations;
  sheet.attribution = chart.req.attribution;
  sheet.codeNumbers = chart.req.codeNumbers;
  DrawSection(files, chart, 1, progress);
  AppendSection(files, chart, sheet);
  if (HasSecondSection(chart)) {
    DrawSection(files, chart, 2, progress);
    AppendSection(files, chart, sheet);
  }
  return sheet;
}
