// Importing a GEDCOM file (the exchange format of genealogy programs) into a
// DT4 data set: individuals become person records, families marriage
// records, places location records and notes message lines.
//
//   Dt4Data data;
//   ImportReport report;
//   std::string err;
//   if (!ImportGedcom(bytes, &data, &report, &err)) ...  // err: "17: malformed line: ..."
//   WriteImportedSet(data, dir, force, &err);
//
// The steps, one module each: the character set (gedcom_charset.h), the
// lines and the record tree (gedcom_lines.h, gedcom_model.h), the mapping
// to DT4 records (gedcom_mapping.h); the command writes the set
// (imported_set.h) and prints the summary (import_summary.h).
#pragma once

#include <string>

#include "import/dt4_writer.h"
#include "import/gedcom_ids.h"
#include "import/import_report.h"

// Reads a whole GEDCOM file. On failure err is "LINE: what" (LINE counts
// from 1) and out is left alone; warnings go to the report either way.
// ids, when given, receives the GEDCOM ids of the records.
bool ImportGedcom(const std::string& bytes, Dt4Data* out, ImportReport* report, std::string* err,
                  GedcomIds* ids = nullptr);
