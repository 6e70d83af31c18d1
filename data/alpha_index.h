// The alphabetical index (ALPHFILE.DT4) as it is held in memory, how it is
// read and how it is checked against the person file.
#pragma once

#include <string>
#include <vector>

#include "data/records.h"
#include "platform/dos_file.h"

struct AlphaIndex {
  std::vector<std::string> entries;  // 10 characters each, in record order
  int count = 1;                     // index count: one more than the entries
  int fileCount = 1;                 // the record count of ALPHFILE.DT4 (larger when entries were left out)

  // The entry of person record n (1..entries.size()).
  const std::string& Entry(int n) const { return entries[static_cast<size_t>(n - 1)]; }
};

constexpr int kMaxIndexEntries = kMaxRecordNumber;  // an entry beyond could never be shown

// Opens ALPHFILE.DT4 under the data path into f (created empty when
// missing) and returns its record count (one more than its records).
int OpenIndexFile(RecordFile& f, const std::string& dataPath);
// Reads the entries of the open index file (at most kMaxIndexEntries: a
// record number cannot exceed it, so entries beyond could never be shown)
// and closes it.
AlphaIndex ReadIndexEntries(RecordFile& f, int fileCount);
// True when the index belongs to a person file of personCount (one more than
// its records). The index file's own count is compared, so that an index
// cut at kMaxIndexEntries that matches its person file asks for no rebuild.
bool IndexMatchesPersons(const AlphaIndex& index, int personCount);
// What the user is told when the index does not match.
constexpr const char* kRebuildIndexMessage = "You should run the KINLOOM program and reconstruct the alpha index";
