// The alphabetical index (ALPHFILE.DT4) as it is held in memory.
#pragma once

#include <string>
#include <vector>

struct AlphaIndex {
  std::vector<std::string> entry;  // entry[i] for i = 1..count-1 (entry[0] unused), 10 characters
  int count = 1;                   // index count: one more than the entries
  int fileCount = 1;               // the record count of ALPHFILE.DT4 (larger when entries were left out)
};

constexpr int kMaxIndexEntries = 32767;  // the largest record number a key can carry
