// Joining the sections. A section holds box columns of box-width
// characters, the second one continuing the slot numbering where the first
// ended, so putting the sections' widths side by side places every slot
// where it would be in one unbounded image. Lines that run from one section
// into the next are drawn by the second section from its left edge, so they
// meet at the join.
#include "output/chart_sheet.h"

#include <algorithm>

#include "chart/box_chars.h"
#include "chart/chart_drawing.h"
#include "chart/chart_progress.h"
#include "chart/chart_records.h"
#include "data/data_files.h"
#include "data/records.h"
#include "output/section_output.h"

namespace {

std::string StoredName(const DataFiles& files, Chart& chart, int record) {
  if (record < 1 || record >= ChartPersonCount(files, chart)) return "";
  return Trim(FieldView(ChartPerson(files, chart, record), person::Name));
}

}  // namespace

void SheetWriter::BeginSection(const SectionInfo& s) {
  if (static_cast<int>(sheet.rows.size()) < s.rows)
    sheet.rows.resize(static_cast<size_t>(s.rows), std::string(static_cast<size_t>(sheet.width), ' '));
}

void SheetWriter::Row(int r, std::string_view text) {
  if (r >= 1 && r <= static_cast<int>(sheet.rows.size())) sheet.rows[static_cast<size_t>(r - 1)].append(text);
}

// Every row as long as the longest, so the next page or section starts at
// the same column in all of them.
void SheetWriter::EndPage() {
  size_t width = static_cast<size_t>(sheet.width);
  for (const std::string& row : sheet.rows) width = std::max(width, row.size());
  for (std::string& row : sheet.rows) row.resize(width, ' ');
  sheet.width = static_cast<int>(width);
}

namespace {

// The boxes of a sheet drawn from the chart's print array (persons read
// through the chart's records): a top-left corner where a slot's box column
// starts on a generation's top border row (the second section continues the
// first one's slots, so sheet column w(slot-1)+1).
void FindSheetBoxes(const DataFiles& files, Chart& chart, ChartSheet& sheet) {
  const PrintArray& pa = chart.pa;
  const int w = std::max(chart.req.boxWidth, 1);
  const int rows = static_cast<int>(sheet.rows.size());
  for (int g = 1; g <= 6; ++g) {
    const int t = GenerationTopRow(g);
    if (t > rows) break;
    const std::string& row = sheet.rows[static_cast<size_t>(t - 1)];
    for (int slot = 1; w * (slot - 1) + 1 <= sheet.width; ++slot) {
      const int x0 = w * (slot - 1) + 1;
      if (row[static_cast<size_t>(x0 - 1)] != boxch::kTopLeft) continue;
      SheetBox box;
      box.row = t;
      box.column = x0;
      box.width = w - 1;
      if (slot < kPrintRows)
        box.record = SlotRecord(pa, slot, g);
      if (box.record >= 1 && box.record < ChartPersonCount(files, chart)) {
        std::string_view rec = ChartPerson(files, chart, box.record);
        const std::string_view name = FieldView(rec, person::Name);
        box.name = IsUnknownName(name) ? "" : Trim(name);
        box.birth = Trim(FieldView(rec, person::Birth));
        box.death = Trim(FieldView(rec, person::Death));
      } else {
        box.record = 0;
      }
      sheet.boxes.push_back(box);
    }
  }
}

}  // namespace

ChartSheet DrawSheet(const DataFiles& files, Chart& chart, ChartProgress& progress) {
  SheetWriter writer;
  OutputPlan plan;
  plan.form = OutputForm::LongLines;
  SilentOutputProgress quiet;
  BatchSections sections(files, progress);
  DrawSection(files, chart, 1, progress);
  WriteChart(chart, plan, writer, quiet, sections);
  ChartSheet& sheet = writer.sheet;
  sheet.boxWidth = chart.req.boxWidth;
  sheet.husband = StoredName(files, chart, chart.req.husband);
  sheet.wife = StoredName(files, chart, chart.req.wife);
  sheet.generations = chart.req.generations;
  sheet.attribution = chart.req.attribution;
  sheet.codeNumbers = chart.req.codeNumbers;
  FindSheetBoxes(files, chart, sheet);
  return sheet;
}
