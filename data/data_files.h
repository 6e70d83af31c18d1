// The genealogy data file set, opened under the data path and kept open
// for the whole run. This program only reads these files: an existing file
// is opened read-only, a missing one is created empty.
#pragma once

#include <string>

#include "data/records.h"
#include "platform/dos_file.h"

struct DataFiles {
  RecordFile person;    // FAMLFILE.DT4, 230
  RecordFile index;     // ALPHFILE.DT4, 10 (closed once the index is loaded)
  RecordFile marriage;  // MARRFILE.DT4, 98
  RecordFile message;   // MESSFILE.DT4, 91
  RecordFile location;  // LOCATEFL.DT4, 60
};

// Opens the five files at dataPath + name (dataPath as normalised by
// start-up, "" for the current folder). Throws OsError when a file cannot be
// opened or created.
void OpenDataFiles(DataFiles& files, const std::string& dataPath);
void CloseDataFiles(DataFiles& files);
// The same without creating anything: a file that is missing stays closed
// (and counts as empty).
void OpenExistingDataFiles(DataFiles& files, const std::string& dataPath);

// Record n of the file, always exactly its record length: a record beyond
// the end, below 1, or the partial last record reads as blanks.
std::string ReadPerson(const DataFiles& files, int n);
std::string ReadMarriage(const DataFiles& files, int n);

// One more than the number of records (see RecordCount).
int PersonCount(const DataFiles& files);
int MarriageCount(const DataFiles& files);
int MessageCount(const DataFiles& files);
int LocationCount(const DataFiles& files);
