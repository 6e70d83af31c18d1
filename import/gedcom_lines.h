// Reading the lines of a GEDCOM file into its record tree.
#pragma once

#include <string>

#include "import/gedcom_model.h"
#include "import/import_report.h"

// Reads code page 437 text (lines ended by CR, LF or CR LF) into tree. On a
// line that is not GEDCOM, returns false with err "LINE: what"; warnings
// (a missing TRLR, lines after it) go to the report.
bool ReadGedcomLines(const std::string& text, GedcomTree* tree, ImportReport* report, std::string* err);
