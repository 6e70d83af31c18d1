// The contents of one box: numbers, name, dates and marriages.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "chart/chart_model.h"
#include "data/data_files.h"

// Writes the contents of one box (record and marriage numbers in the top
// border, name, dates, marriages) into chart.img; the box's border strings
// are already in place. Reads the person and spouse records it needs.
void FillBox(const DataFiles& files, Chart& chart, int slot, int generation, int boxColumn);
// The spouses a box of person record r names, in the order of its rows
// (at most 3; a link beyond the person file or to an unknown name is left
// out as the box leaves it out).
struct BoxSpouse {
  int marriage = 0, spouse = 0;  // record numbers
};
std::vector<BoxSpouse> BoxSpouses(const DataFiles& files, Chart& chart, int r);
// A spouse name re-cased so that it stands out from upper-case
// descendants (left alone when it already has lower-case letters).
std::string RecaseSpouseName(const std::string& name);
// The date row of a box: birth and death dates for the box width.
std::string DateRow(std::string_view birth15, std::string_view death15, const ChartRequest& req);
