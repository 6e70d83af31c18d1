// The summary the import command prints: what was written, what was cut or
// transliterated, and the first warnings with their GEDCOM lines.
#pragma once

#include <iosfwd>
#include <string>

#include "import/import_report.h"

// path names the GEDCOM file in the warnings, dir the folder written,
// logPath the file with every warning (empty: none).
void PrintImportSummary(const ImportReport& report, const std::string& path, const std::string& dir,
                        const std::string& logPath, std::ostream& out);
