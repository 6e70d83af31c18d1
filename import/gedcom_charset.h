// The character sets of GEDCOM files, read as code page 437 text.
#pragma once

#include <string>

#include "import/import_report.h"

// The file's bytes as code page 437 text with its lines as they were. On
// failure err is "LINE: what"; report->charset says how the text was read,
// and characters that code page 437 lacks are counted there.
bool GedcomToCp437(const std::string& bytes, std::string* text, ImportReport* report, std::string* err);
