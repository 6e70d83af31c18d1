// The chart request: everything the dialogue settles for one chart.
#pragma once

#include <array>
#include <string>

// The capacity of a chart that holds everyone: one slot per person the
// data files can number.
constexpr int kEveryoneSlots = 32767;

struct ChartRequest {
  int husband = 0, wife = 0;          // person record numbers
  std::string chosenName;             // 40 characters, for the explanatory lines
  std::array<int, 4> parents{};       // husband's father, mother, wife's father, mother
  std::array<int, 8> grandparents{};  // father and mother of parent 1, then of parents 2, 3 and 4; 0 unknown
  int boxWidth = 18;                  // even, 8..60
  // The capacity: box columns per section and slots of the print array.
  int sectionCapacity = 100;          // 1950 / boxWidth, at most 100 (or HoldEveryone)
  int slotLimit = 201;                // 2 x sectionCapacity + 1, at most 201 (or HoldEveryone)
  std::string dateSep = " d. ";       // "   d. " for widths of 19 and more
  bool upperDescendants = true;
  bool attribution = false;
  bool codeNumbers = false;
  int generations = 4;                // 3..6

  // Parent k (1..4) and grandparent i (1..8: 2k-1 the father, 2k the
  // mother of parent k), numbered as the chart numbers them.
  int& Parent(int k) { return parents[static_cast<size_t>(k - 1)]; }
  int Parent(int k) const { return parents[static_cast<size_t>(k - 1)]; }
  int& Grandparent(int i) { return grandparents[static_cast<size_t>(i - 1)]; }
  int Grandparent(int i) const { return grandparents[static_cast<size_t>(i - 1)]; }
};

// Derives section capacity, slot limit and date separator
// from an already corrected box width.
void DeriveFromBoxWidth(ChartRequest& r);
// The capacity of the forms that are not bound to the chart page image:
// one section of as many slots as the data files can number.
void HoldEveryone(ChartRequest& r);
