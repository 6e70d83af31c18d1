// Joining the sections. A section holds box columns of box-width
// characters, the second one continuing the slot numbering where the first
// ended, so putting the sections' widths side by side places every slot
// where it would be in one unbounded image. Lines that run from one section
// into the next are drawn by the second section from its left edge, so they
// meet at the join.
#include "output/chart_sheet.h"

#include <algorithm>
#include <array>
#include <cstdint>

#include "chart/box_chars.h"
#include "chart/box_contents.h"
#include "chart/chart_drawing.h"
#include "chart/chart_progress.h"
#include "chart/chart_records.h"
#include "data/data_files.h"
#include "data/record_keys.h"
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

constexpr int kNorth = 1, kEast = 2, kSouth = 4, kWest = 8;

// (A table: every cell of the sheet is asked, several times.)
constexpr std::array<uint8_t, 256> kSolidArms = [] {
  std::array<uint8_t, 256> bits{};
  for (int c = 0; c < 256; ++c) {
    const BoxArms a = ArmsOf(static_cast<unsigned char>(c));
    bits[static_cast<size_t>(c)] =
        static_cast<uint8_t>((a.up ? kNorth : 0) | (a.right ? kEast : 0) | (a.down ? kSouth : 0) | (a.left ? kWest : 0));
  }
  return bits;
}();
int SolidArms(unsigned char c) { return kSolidArms[c]; }

// The inside rows of a box: each row's text is what lies in the box column
// (the sides where the text did not cover them left out), and the grid gets
// clean sides and blanks there.
void TakeBoxRows(ChartSheet& sheet, SheetBox& box, int marriages) {
  const int w = box.width + 1;  // the box column, the blank after the right side included
  const std::string side = BoxSide(w);
  for (int line = 1; line <= 5; ++line) {
    const int r = box.row + line;
    if (r > static_cast<int>(sheet.rows.size())) break;
    std::string& row = sheet.rows[static_cast<size_t>(r - 1)];
    const size_t x0 = static_cast<size_t>(box.column - 1);
    if (x0 + static_cast<size_t>(w) > row.size()) break;
    std::string cells = row.substr(x0, static_cast<size_t>(w));
    for (size_t j : {size_t{0}, static_cast<size_t>(w - 2)})
      if (cells[j] == boxch::kVert) cells[j] = ' ';
    row.replace(x0, static_cast<size_t>(w), side);
    const size_t first = cells.find_first_not_of(' ');
    if (first == std::string::npos) continue;
    BoxRow br;
    br.line = line;
    br.kind = line == 1   ? BoxRowKind::Name
              : line == 2 ? BoxRowKind::Date
              : marriages != 1 ? BoxRowKind::Spouse
              : line == 3 ? BoxRowKind::Marriage
              : line == 4 ? BoxRowKind::Spouse
                          : BoxRowKind::Date;
    br.start = box.column + static_cast<int>(first);
    br.text = TrimRight(cells.substr(first));
    box.rows.push_back(std::move(br));
  }
}

// Which grandparent family every box belongs to: the boxes joined to a
// grandparent's box by solid lines (the dotted ones join families).
void MarkFamilies(const Chart& chart, ChartSheet& sheet) {
  const int rows = static_cast<int>(sheet.rows.size()), cols = sheet.width;
  std::vector<int> parent(static_cast<size_t>(rows) * static_cast<size_t>(cols), -1);
  auto find = [&](int i) {
    while (parent[static_cast<size_t>(i)] != i) {
      parent[static_cast<size_t>(i)] = parent[static_cast<size_t>(parent[static_cast<size_t>(i)])];
      i = parent[static_cast<size_t>(i)];
    }
    return i;
  };
  auto arms = [&](int r, int x) {
    return SolidArms(static_cast<unsigned char>(sheet.rows[static_cast<size_t>(r)][static_cast<size_t>(x)]));
  };
  for (int r = 0; r < rows; ++r)
    for (int x = 0; x < cols; ++x)
      if (arms(r, x)) parent[static_cast<size_t>(r * cols + x)] = r * cols + x;
  auto join = [&](int a, int b) { parent[static_cast<size_t>(find(a))] = find(b); };
  for (int r = 0; r < rows; ++r)
    for (int x = 0; x < cols; ++x) {
      const int a = arms(r, x);
      if ((a & kEast) && x + 1 < cols && (arms(r, x + 1) & kWest)) join(r * cols + x, r * cols + x + 1);
      if ((a & kSouth) && r + 1 < rows && (arms(r + 1, x) & kNorth)) join(r * cols + x, (r + 1) * cols + x);
    }
  auto corner = [&](const SheetBox& b) { return (b.row - 1) * cols + (b.column - 1); };
  std::vector<std::pair<int, int>> familyOf;  // (component, family)
  for (const SheetBox& b : sheet.boxes) {
    if (b.generation != 1 || b.slot >= static_cast<int>(chart.slotCouple.size())) continue;
    const int k = chart.slotCouple[static_cast<size_t>(b.slot)];
    if (k >= 1 && k <= 4) familyOf.emplace_back(find(corner(b)), k);
  }
  const int w = std::max(sheet.boxWidth, 1);
  sheet.slotFamily.assign(static_cast<size_t>(cols / w + 1), 0);
  for (SheetBox& b : sheet.boxes) {
    const int c = find(corner(b));
    for (const auto& [component, k] : familyOf)
      if (component == c) b.family = k;
    if (b.slot < static_cast<int>(sheet.slotFamily.size()) && b.family) sheet.slotFamily[static_cast<size_t>(b.slot)] = b.family;
  }
}

// The boxes of a sheet, where the drawing puts them: a box for every slot
// whose generation cell holds a number (the second section continues the
// first one's slots, so slot s starts at sheet column w(s-1)+1).
void ListBoxes(const DataFiles& files, Chart& chart, ChartSheet& sheet) {
  const PrintArray& pa = chart.pa;
  const int w = std::max(chart.req.boxWidth, 1);
  const int rows = static_cast<int>(sheet.rows.size());
  const int slots = std::min(sheet.width / w, pa.LastRow());
  const int deepest = std::clamp(chart.deepest, 1, 6);
  for (int g = 1; g <= deepest; ++g) {
    const int t = GenerationTopRow(g);
    if (t + kBoxRows - 1 > rows) break;
    for (int slot = 1; slot <= slots; ++slot) {
      if (pa.At(slot, t) == ' ') continue;
      SheetBox box;
      box.row = t;
      box.column = w * (slot - 1) + 1;
      box.width = w - 1;
      box.slot = slot;
      box.generation = g;
      box.record = SlotRecord(pa, slot, g);
      int marriages = 0;
      if (box.record >= 1 && box.record < ChartPersonCount(files, chart)) {
        std::string_view rec = ChartPerson(files, chart, box.record);
        const std::string_view name = FieldView(rec, person::Name);
        box.name = IsUnknownName(name) ? "" : Trim(name);
        box.birth = Trim(FieldView(rec, person::Birth));
        box.death = Trim(FieldView(rec, person::Death));
        for (int m = 1; m <= kPersonMarriages; ++m) marriages += !IsBlankKey(FieldView(rec, PersonMarriageField(m)));
      } else {
        box.record = 0;
      }
      box.couple = g == 3 && box.record > 0 && (box.record == chart.req.husband || box.record == chart.req.wife);
      TakeBoxRows(sheet, box, marriages);
      if (marriages > 0) {
        const std::vector<BoxSpouse> spouses = BoxSpouses(files, chart, box.record);
        for (BoxRow& row : box.rows) {
          const size_t k = marriages == 1 ? 0 : static_cast<size_t>(row.line - 3);
          if (row.kind == BoxRowKind::Spouse && k < spouses.size()) row.spouse = spouses[k].spouse;
        }
      }
      sheet.boxes.push_back(std::move(box));
    }
  }
  MarkFamilies(chart, sheet);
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
  sheet.husbandRecord = chart.req.husband;
  sheet.wifeRecord = chart.req.wife;
  for (int i = 1; i <= 8; ++i) sheet.grandparents[static_cast<size_t>(i - 1)] = StoredName(files, chart, chart.req.Grandparent(i));
  sheet.generations = std::min(std::max(chart.deepest, 1), std::max(chart.req.generations, 1));
  sheet.leftOut = chart.leftOut;
  sheet.attribution = chart.req.attribution;
  sheet.codeNumbers = chart.req.codeNumbers;
  ListBoxes(files, chart, sheet);
  return sheet;
}
