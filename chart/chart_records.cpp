// A chart's records. Records are read a block of kBlockRecords neighbours
// at a time, with one read call: the records of one family are usually
// close together in the files, so a chart of a few hundred boxes makes a
// few dozen reads instead of one per record. Each block is read once per
// chart; a bit per record marks which ones the chart used.
#include "chart/chart_records.h"

#include <bit>
#include <string>
#include <utility>

#include "data/data_files.h"
#include "data/records.h"

namespace {

std::string_view Cached(RecordBlocks& blocks, const RecordFile& file, int recLen, int n) {
  static const std::string kBlank(static_cast<size_t>(kPersonLen > kMarriageLen ? kPersonLen : kMarriageLen), ' ');
  if (n < 1 || !IsOpen(file)) return std::string_view(kBlank).substr(0, static_cast<size_t>(recLen));
  const int block = (n - 1) / kBlockRecords, at = (n - 1) % kBlockRecords;
  auto it = blocks.find(block);
  if (it == blocks.end()) {
    // Uninitialised: the read fills every byte (blanks where the file ends).
    RecordBlock b{std::unique_ptr<char[]>(new char[static_cast<size_t>(kBlockRecords * recLen)]), 0};
    ReadRecordsInto(file, block * kBlockRecords + 1, kBlockRecords, b.bytes.get());
    it = blocks.emplace(block, std::move(b)).first;
  }
  it->second.used |= uint64_t{1} << at;
  return std::string_view(it->second.bytes.get() + static_cast<size_t>(at * recLen), static_cast<size_t>(recLen));
}

long Used(const RecordBlocks& blocks) {
  long n = 0;
  for (const auto& [number, block] : blocks) n += std::popcount(block.used);
  return n;
}

}  // namespace

std::string_view ChartPerson(const DataFiles& files, Chart& chart, int n) {
  return Cached(chart.records.persons, files.person, kPersonLen, n);
}

std::string_view ChartMarriage(const DataFiles& files, Chart& chart, int n) {
  return Cached(chart.records.marriages, files.marriage, kMarriageLen, n);
}

int ChartPersonCount(const DataFiles& files, Chart& chart) {
  if (chart.records.personCount < 0) chart.records.personCount = PersonCount(files);
  return chart.records.personCount;
}

long RecordsUsed(const ChartRecords& records) { return Used(records.persons) + Used(records.marriages); }
