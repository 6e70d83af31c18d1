// The data set of a run: the open data files, the alphabetical index and
// the record counts (each one more than the number of records).
#pragma once

#include <string>

#include "data/alpha_index.h"
#include "data/data_files.h"

struct DataSet {
  DataFiles data;
  AlphaIndex index;
  std::string dataPath;  // normalised PathF ("" = current folder)
  int personCount = 1, marriageCount = 1, messageCount = 1, locationCount = 1;
};

// Sets the four counts from the open files.
void CountRecords(DataSet& d);
