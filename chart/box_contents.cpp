// The contents of one box: the record number and the marriage number in
// the top border, the name on the first inside row, the birth and death
// dates on the second, and up to three rows about the marriages (date,
// spouse and the spouse's dates for a person married once; one "m. " row
// per spouse for a person married more than once).
//
// Texts are centred on the box's inner width w - 3 with the odd blank on
// the right; a text wider than that starts left of the box and is clipped
// only at the edges of the image row.
#include "chart/box_contents.h"

#include <algorithm>
#include <string>
#include <string_view>
#include <utility>

#include "chart/chart_records.h"
#include "data/data_files.h"
#include "data/name_rules.h"
#include "data/record_keys.h"
#include "data/records.h"
#include "platform/cp437.h"
#include "platform/text.h"

namespace {

// Start of a centred text of length n in box column c.
int CentredStart(int w, int c, int n) { return w * (c - 1) + 2 + (w - 3 - n) / 2; }

void PutCentred(ChartImage& img, int row, int w, int c, std::string_view text) {
  if (!text.empty()) PutText(img, row, CentredStart(w, c, static_cast<int>(text.size())), text);
}

std::string Last4(std::string_view s) { return std::string(s.size() > 4 ? s.substr(s.size() - 4) : s); }

}  // namespace

std::string DateRow(std::string_view birth15, std::string_view death15, const ChartRequest& req) {
  const int w = req.boxWidth;
  const std::string_view b = TrimmedRight(birth15), d = TrimmedRight(death15);
  if (w >= 28) {
    std::string text = std::string(b) + " - " + std::string(death15);
    if (static_cast<int>(text.size()) > w - 3) text.resize(std::max(w - 3, 0));
    return TrimRight(text);
  }
  std::string text;
  if (!b.empty() && !d.empty())
    text = "b. " + Last4(b) + req.dateSep + Last4(d);
  else if (!d.empty())
    text.append("d. ").append(d);
  else if (!b.empty())
    text.append("b. ").append(b);
  return TrimRight(text);
}

std::string RecaseSpouseName(const std::string& name) {
  std::string s = Pad(name, 40);
  for (int i = 0; i < 10; ++i)
    if (IsAsciiLower(s[i])) return name;
  // Names are re-cased with the accented letters (José Martínez); the test
  // above looks at a-z only, so "JOSé MARTíNEZ" is re-cased too.
  s = LowerCp437(s);
  s[0] = UpperCp437(s[0]);
  // at(i) is character i counted from 1.
  auto at = [&](int i) -> char& { return s[static_cast<size_t>(i - 1)]; };
  for (int i = 2; i <= 39; ++i) {
    if (at(i) == ' ' && at(i + 1) != ' ') at(i + 1) = UpperCp437(at(i + 1));
    if ((at(i) == '(' || at(i) == '[') && at(i - 1) == ' ' && at(i + 1) != ' ') at(i + 1) = UpperCp437(at(i + 1));
    if (at(i) == 'I' && at(i + 1) == 'i') at(i + 1) = 'I';
    if (i <= 38 && at(i) == 'I' && at(i + 1) == 'v' && at(i + 2) == ' ') at(i + 1) = 'V';
    if (i <= 38 && at(i) == 'I' && at(i + 1) == 'I' && at(i + 2) == 'i') at(i + 2) = 'I';
    if (i > 3 && at(i - 2) == 'M' && at(i - 1) == 'c') at(i) = UpperCp437(at(i));
  }
  return s.substr(0, std::min<size_t>(name.size(), 40));
}

std::vector<BoxSpouse> BoxSpouses(const DataFiles& files, Chart& chart, int r) {
  std::vector<BoxSpouse> out;
  const std::string rec(ChartPerson(files, chart, r));
  const bool male = FieldView(rec, person::Sex) == "M";
  for (int m = 1; m <= 3 && out.size() < 3; ++m) {
    const std::string_view key = FieldView(rec, PersonMarriageField(m));
    if (IsBlankKey(key)) continue;
    const int mn = DecodeKey(key);
    std::string_view mrec = ChartMarriage(files, chart, mn);
    const int spouse = DecodeKey(FieldView(mrec, male ? marriage::Wife : marriage::Husband));
    if (spouse < 1 || spouse >= ChartPersonCount(files, chart)) continue;  // beyond the person file: no link
    if (IsUnknownName(FieldView(ChartPerson(files, chart, spouse), person::Name))) continue;
    out.push_back({mn, spouse});
  }
  return out;
}

void FillBox(const DataFiles& files, Chart& chart, int slot, int generation, int boxColumn) {
  const ChartRequest& req = chart.req;
  ChartImage& img = chart.img;
  const int w = req.boxWidth, c = boxColumn;
  const int t = GenerationTopRow(generation);
  const std::string numberText = chart.pa.row[slot].substr(static_cast<size_t>(t - 1), 5);
  const int r = SlotRecord(chart.pa, slot, generation);
  if (r < 1) return;  // the "0" of unknown grandparents: an empty box

  if (req.codeNumbers) {
    std::string digits;
    for (char ch : numberText)
      if (ch != ' ') digits += ch;
    PutText(img, t, w * c - 6, digits);
  }
  if (req.attribution)
    for (const auto& [person, marriage] : chart.attribution)
      if (person == r && marriage > 1) PutText(img, t, w * (c - 1) + 5, std::to_string(marriage));

  const int nameLimit = w < 43 ? w - 3 : 40;
  std::string_view rec = ChartPerson(files, chart, r);
  const std::string_view name40 = FieldView(rec, person::Name);
  std::string name = FitName(IsUnknownName(name40) ? std::string_view() : name40, nameLimit);
  name.resize(TrimmedRight(name).size());
  if (req.upperDescendants) name = UpperCp437(std::move(name));
  PutCentred(img, t + 1, w, c, name);

  PutCentred(img, t + 2, w, c, DateRow(FieldView(rec, person::Birth), FieldView(rec, person::Death), req));

  int married = 0;
  for (int m = 1; m <= kPersonMarriages; ++m)
    if (!IsBlankKey(FieldView(rec, PersonMarriageField(m)))) ++married;
  int counter = 1;
  for (const BoxSpouse& bs : BoxSpouses(files, chart, r)) {
    std::string_view mrec = ChartMarriage(files, chart, bs.marriage);
    std::string_view srec = ChartPerson(files, chart, bs.spouse);
    const std::string_view spouseName40 = FieldView(srec, person::Name);
    std::string sname = FitName(spouseName40, married > 1 ? nameLimit - 3 : nameLimit);
    if (req.upperDescendants) sname = RecaseSpouseName(sname);
    sname = Trim(sname);
    if (married == 1) {
      std::string date = "m. ";
      date.append(TrimmedRight(FieldView(mrec, marriage::Date)));
      if (date.size() >= 4) PutCentred(img, t + 3, w, c, date);
      PutCentred(img, t + 4, w, c, sname);
      PutCentred(img, t + 5, w, c, DateRow(FieldView(srec, person::Birth), FieldView(srec, person::Death), req));
    } else {
      PutText(img, t + 2 + counter, CentredStart(w, c, static_cast<int>(sname.size())) - 1, "m. " + sname);
      ++counter;
    }
  }
}
