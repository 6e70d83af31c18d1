// Loading the alphabetical index with its progress messages, and the
// interactive name search that shows candidates one by one.
#pragma once

#include <string>

#include "data/data_set.h"
#include "data/settings.h"
#include "platform/console.h"
#include "screens/screen_side.h"

// Loads ALPHFILE.DT4 (with its progress messages on row 24).
void LoadIndex(Console& con, DataSet& ds);
// The rebuild message when the index does not belong to the person file.
void CheckIndexAgainstPersons(Console& con, const AlphaIndex& index, int personCount);
// Scans the index and shows candidates; 0 when nothing was chosen.
int SearchByName(ScreenSide& scr, const Settings& cfg, const DataSet& ds, const std::string& typed);
