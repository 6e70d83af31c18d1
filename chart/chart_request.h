// The chart request: everything the dialogue settles for one chart.
#pragma once

#include <array>
#include <string>

struct ChartRequest {
  int husband = 0, wife = 0;          // person record numbers
  std::string chosenName;             // 40 characters, for the explanatory lines
  std::array<int, 5> parent{};        // parent[1..4]: husband's father, mother, wife's father, mother
  std::array<int, 9> grandparent{};   // grandparent[1..8]: 2k-1 father, 2k mother of parent k; 0 unknown
  int boxWidth = 18;                  // even, 8..60
  int sectionCapacity = 100;          // 1950 / boxWidth, at most 100
  int slotLimit = 201;                // 2 x sectionCapacity + 1, at most 201
  std::string dateSep = " d. ";       // "   d. " for widths of 19 and more
  bool upperDescendants = true;
  bool attribution = false;
  bool codeNumbers = false;
  int generations = 4;                // 3..6
};

// Derives section capacity, slot limit and date separator
// from an already corrected box width.
void DeriveFromBoxWidth(ChartRequest& r);
