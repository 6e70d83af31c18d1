// The character sets of GEDCOM files, read as code page 437 text.
#pragma once

#include <string>

#include "import/import_report.h"

// The file's bytes as code page 437 text with its lines as they were. On
// failure err is "LINE: what"; report->charset says how the text was read,
// and characters that code page 437 lacks are counted there.
bool GedcomToCp437(const std::string& bytes, std::string* text, ImportReport* report, std::string* err);

// Unicode text to code page 437: base letter + combining marks composed where
// code page 437 has the letter, otherwise transliterated (counted), "?" for
// the rest (a warning with its line; lines are counted from firstLine).
std::string UnicodeTextToCp437(const std::u32string& text, ImportReport* report, int firstLine = 1);
