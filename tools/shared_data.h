// The data files of a folder as they may be shared: read whole, with the
// data of the living persons withheld as asked (data/living.h), for the
// family-tree page and for the vector forms of vovoz4-chart --living.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "data/living.h"
#include "platform/temp_file.h"

struct SharedData {
  // The five data files, then the import's names file and GEDCOM ids when
  // there are: name, bytes.
  std::vector<std::pair<std::string, std::string>> files;
  std::vector<bool> living;                                 // living[n] for person record n
  int withheld = 0;                                         // living persons whose data is withheld
};

// Reads the five data files under dataPath (as the program keeps it) and
// withholds what the mode asks; thisYear decides who is living. With
// anything withheld the message lines go too: whose they are is not known.
// False with the reason in *why when a file cannot be read.
bool ReadSharedData(const std::string& dataPath, LivingMode mode, int thisYear, SharedData* out, std::string* why);

// A temporary folder holding a copy of shared data files, to draw from;
// removed with its files at the end of its scope.
struct SharedCopy {
  std::string path;  // ending in "/", "" until written
  TempDir folder;
  bool Write(const SharedData& data, std::string* why);
};
