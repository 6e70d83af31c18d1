// The alphabetical index in memory, the name search and the fitting of
// names into a box width.
#pragma once

#include <string>
#include <vector>

struct Program;

struct AlphaIndex {
  std::vector<std::string> entry;  // entry[i] for i = 1..count-1 (entry[0] unused), 10 characters
  int count = 1;                   // index count: one more than the entries
  int fileCount = 1;               // the record count of ALPHFILE.DT4 (larger when entries were left out)
};

constexpr int kMaxIndexEntries = 32767;  // the largest record number a key can carry

// Loads ALPHFILE.DT4 (with its progress messages on row 24).
void LoadIndex(Program& p);
void CheckIndexAgainstPersons(Program& p, int personCount);

// The 10-character search key built from a typed name (3..40 characters).
std::string BuildSearchKey(const std::string& typed);
// True when a 10-character index entry matches the key: "?" and four blanks
// in either half of the key matches any entry there.
bool EntryMatches(const std::string& entry, const std::string& key);
// The first entry from start to count - 1 that matches the key; 0 when none.
int NextMatch(const AlphaIndex& index, const std::string& key, int start);
// Scans the index and shows candidates; 0 when nothing was chosen.
int SearchByName(Program& p, const std::string& typed);
// The name fitted into at most w characters.
std::string FitName(const std::string& name40, int w);
