// A chart's records. A chart of a few hundred boxes uses records from all
// over the files, so each file is mapped into memory for the chart (no read
// call and no copy per record; see platform/file_mapping.h). A file that
// cannot be mapped is read a block of kBlockRecords neighbours at a time
// with one read call. A bit per record marks which ones the chart used.
// A mapped page that went missing (a file shortened meanwhile, a disk that
// fails) reads as blanks; the next use of the chart's records then throws
// the input/output error a failed read would.
#include "chart/chart_records.h"

#include <algorithm>
#include <bit>
#include <cerrno>
#include <string>
#include <utility>

#include "data/data_files.h"
#include "data/records.h"

namespace {

std::string_view Blank(int recLen) {
  static const std::string kBlank(static_cast<size_t>(std::max(kPersonLen, kMarriageLen)), ' ');
  return std::string_view(kBlank).substr(0, static_cast<size_t>(recLen));
}

void MarkUsed(FileRecords& fr, int n) {
  const size_t word = static_cast<size_t>(n - 1) / 64;
  if (fr.used.size() <= word) fr.used.resize(word + 1, 0);
  fr.used[word] |= uint64_t{1} << ((n - 1) % 64);
}

// Pages of a mapped file that went missing since the last look are an
// input/output error, as a failed read is.
void CheckMapping(const FileRecords& fr, const RecordFile& file) {
  if (fr.map.Blanked() > 0) throw OsError(OsErrorText(EIO) + " reading " + file.name);
}

std::string_view Record(FileRecords& fr, const RecordFile& file, int recLen, int n, bool mapFiles) {
  if (n < 1 || !IsOpen(file)) return Blank(recLen);
  if (!fr.opened) {
    fr.opened = true;
    if (mapFiles && fr.map.Map(file.fd)) ++file.reads;
  }
  CheckMapping(fr, file);
  MarkUsed(fr, n);
  const size_t len = static_cast<size_t>(recLen), at = static_cast<size_t>(n - 1) * len;
  if (fr.map.mapped()) {
    // A record the file does not hold whole reads as blanks.
    const std::string_view all = fr.map.bytes();
    return at + len <= all.size() ? all.substr(at, len) : Blank(recLen);
  }
  const int block = (n - 1) / kBlockRecords;
  auto it = fr.blocks.find(block);
  if (it == fr.blocks.end()) {
    // Uninitialised: the read fills every byte (blanks where the file ends).
    std::unique_ptr<char[]> bytes(new char[static_cast<size_t>(kBlockRecords) * len]);
    ReadRecordsInto(file, block * kBlockRecords + 1, kBlockRecords, bytes.get());
    it = fr.blocks.emplace(block, std::move(bytes)).first;
  }
  return std::string_view(it->second.get() + static_cast<size_t>((n - 1) % kBlockRecords) * len, len);
}

long Used(const FileRecords& fr) {
  long n = 0;
  for (uint64_t w : fr.used) n += std::popcount(w);
  return n;
}

}  // namespace

std::string_view ChartPerson(const DataFiles& files, Chart& chart, int n) {
  return Record(chart.records.persons, files.person, kPersonLen, n, chart.records.mapFiles);
}

std::string_view ChartMarriage(const DataFiles& files, Chart& chart, int n) {
  return Record(chart.records.marriages, files.marriage, kMarriageLen, n, chart.records.mapFiles);
}

int ChartPersonCount(const DataFiles& files, Chart& chart) {
  if (chart.records.personCount < 0) chart.records.personCount = PersonCount(files);
  return chart.records.personCount;
}

void CheckChartRecords(const DataFiles& files, const Chart& chart) {
  CheckMapping(chart.records.persons, files.person);
  CheckMapping(chart.records.marriages, files.marriage);
}

long RecordsUsed(const ChartRecords& records) { return Used(records.persons) + Used(records.marriages); }
