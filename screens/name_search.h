// Loading the alphabetical index with its progress messages, and the
// interactive name search that shows candidates one by one.
#pragma once

#include <string>

struct Program;

// Loads ALPHFILE.DT4 (with its progress messages on row 24).
void LoadIndex(Program& p);
void CheckIndexAgainstPersons(Program& p, int personCount);
// Scans the index and shows candidates; 0 when nothing was chosen.
int SearchByName(Program& p, const std::string& typed);
