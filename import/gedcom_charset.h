// Which character set a GEDCOM file is written in (the reading of its
// lines in that character set: gedcom_decoder.h).
#pragma once

#include <string>

#include "import/gedcom_decoder.h"
#include "import/gedcom_source.h"
#include "import/import_report.h"

// Chooses the character set of the file: a byte order mark, the zero bytes
// of UTF-16, the header's "1 CHAR" line checked against the text (files that
// say ANSEL but hold UTF-8, or say UTF-8 but hold Windows-1252, are common),
// UTF-8 for GEDCOM 7, and ANSEL when the header names none. Reads the
// source once and rewinds it. report->charset says what was chosen and why.
bool ChooseGedcomCharset(GedcomSource& source, GedcomCharset* charset, ImportReport* report, std::string* err);
