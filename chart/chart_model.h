// The chart of one request: print array, loading results and the chart
// page image of the section being output.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "chart/chart_request.h"
#include "platform/file_mapping.h"

constexpr int kSlotWidth = 65;     // characters per print-array slot
constexpr int kPrintRows = 212;    // rows 0..211: 204 slots plus room for layout insertions
constexpr int kImageRows = 60;     // chart page image rows 0..59 (row 0 unused)
constexpr int kImageWidth = 1950;  // characters per image row (at least; a wider capacity widens it)

// Generation g (1..6) takes ten image rows: its boxes' top border is row
// GenerationTopRow(g), and a box is kBoxRows high (the top border, five
// rows inside, the bottom border). The image is the print array turned, so
// the same number is the first character of generation g in a slot.
constexpr int kGenerationRows = 10;
constexpr int kBoxRows = 7;
constexpr int GenerationTopRow(int g) { return kGenerationRows * (g - 1) + 1; }

// Print array: slot r is row r (1-based characters as in the layout rules;
// use At(r, i) for character i). Generation g owns characters 10(g-1)+1..10g,
// its number text first. The loading gives it kPrintRows rows, or more for
// a larger slot limit.
struct PrintArray {
  std::vector<std::string> row = std::vector<std::string>(kPrintRows, std::string(kSlotWidth, ' '));
  int LastRow() const { return static_cast<int>(row.size()) - 1; }
  char& At(int r, int i) { return row[r][i - 1]; }
  char At(int r, int i) const { return row[r][i - 1]; }
};

// The record number in slot `slot` at generation g (the digits of the
// generation's number text; 0 for none).
int SlotRecord(const PrintArray& pa, int slot, int g);

// Rows are kImageWidth characters, or as wide as a section of a larger
// capacity needs.
struct ChartImage {
  std::vector<std::string> row = std::vector<std::string>(kImageRows, std::string(kImageWidth, ' '));
  int lastUsedRow = 0;   // rows 1..lastUsedRow hold the chart
  int sectionWidth = 0;  // characters 1..sectionWidth of each row
  int section = 1;       // 1 first, 2 second
  int boxes = 0;         // boxes in this section
};

// Writes text into image row `row` from character x (1-based), dropping
// whatever falls outside the row (rows 1-59, characters 1 to the row width).
void PutText(ChartImage& img, int row, int x, std::string_view text);

// The person and marriage records one chart has used. Each file is mapped
// into memory once per chart; where it cannot be, it is read a block of
// kBlockRecords neighbours at a time (records 1..32 are block 0), each
// block once, however many lists and boxes use its records.
constexpr int kBlockRecords = 32;
struct FileRecords {
  bool opened = false;  // mapping tried
  FileMapping map;
  std::unordered_map<int, std::unique_ptr<char[]>> blocks;  // block number: kBlockRecords records
  std::vector<uint64_t> used;                               // bit n - 1: record n used
};
struct ChartRecords {
  FileRecords persons, marriages;
  bool mapFiles = true;  // false: blocks only
  int personCount = -1;  // PersonCount of the files, once known
};

struct Chart {
  ChartRequest req;
  PrintArray pa;
  int currentSlot = 1;       // after loading: one past the last used slot
  int usedSlots = 0;         // after layout: the number of used slots
  int deepest = 2;           // deepest generation that received a person
  bool loadingComplete = false;
  // Persons the chart has no room for (loading and layout count them), the
  // grandparent couples 1..4 whose families they belong to, and the slots
  // the whole chart would need (0 when it fitted).
  int leftOut = 0;
  std::array<bool, 5> incompleteCouple{};
  int slotsNeeded = 0;
  std::vector<std::pair<int, int>> attribution;  // (record number, marriage number)
  std::vector<int> slotCouple;  // per slot: which grandparent couple (1..4) a generation-1 entry belongs to
  std::array<std::string, 4> grandfatherKeys;  // generation-1 list: keys of grandparents 1, 3, 5, 7
  // The key of grandfather k (1..4), the father of parent k.
  std::string& GrandfatherKey(int k) { return grandfatherKeys[static_cast<size_t>(k - 1)]; }
  ChartImage img;
  ChartRecords records;
};

// More used slots than one section holds.
inline bool HasSecondSection(const Chart& c) { return c.usedSlots > c.req.sectionCapacity; }

// Thrown to end the chart request early (Esc, Q at the print-mode
// question, the viewer's Esc): the main menu comes back.
struct ChartEnded {};
