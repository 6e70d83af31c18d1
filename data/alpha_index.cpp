/*
 * Loads the alphabetical index into memory in one read; the record count returned on opening is
 * what the reading step expects, and reading closes the file.
 */
#include "data/alpha_index.h"

#include <algorithm>

#include "data/records.h"

int OpenIndexFile(RecordFile& f, const std::string& dataPath) {
  OpenRecordFile(f, dataPath + "ALPHFILE.DT4", kIndexLen, OpenMode::ReadOnlyOrCreate);
  return RecordCount(FileLength(f), kIndexLen);
}

AlphaIndex ReadIndexEntries(RecordFile& f, int fileCount) {
  AlphaIndex index;
  if (fileCount > 1) {
    // With fileCount 5, entries is 4 and count becomes 5; an empty file (fileCount 1) keeps the
    // defaults.
    const int entries = std::min(fileCount - 1, kMaxIndexEntries);
    index.entries.reserve(static_cast<size_t>(entries));
    const std::string all = ReadRecords(f, 1, entries);
    for (int i = 0; i < entries; ++i)
      index.entries.push_back(all.substr(static_cast<size_t>(i) * kIndexLen, kIndexLen));
    index.count = entries + 1;
    index.fileCount = fileCount;
  }
  CloseRecordFile(f);
  return index;
}

bool IndexMatchesPersons(const AlphaIndex& index, int personCount) { return personCount == index.fileCount; }
