// A chart's records: the first use of a person or marriage record reads it
// from its file, every later use of the same chart takes the copy.
#include "chart/chart_records.h"

#include <unordered_map>

#include "data/data_files.h"

namespace {

using ReadFn = std::string (*)(const DataFiles&, int);

const std::string& Cached(std::unordered_map<int, std::string>& cache, const DataFiles& files, int n,
                          ReadFn read) {
  auto it = cache.find(n);
  if (it == cache.end()) it = cache.emplace(n, read(files, n)).first;
  return it->second;
}

}  // namespace

const std::string& ChartPerson(const DataFiles& files, Chart& chart, int n) {
  return Cached(chart.records.persons, files, n, ReadPerson);
}

const std::string& ChartMarriage(const DataFiles& files, Chart& chart, int n) {
  return Cached(chart.records.marriages, files, n, ReadMarriage);
}
