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
// The steps, one module each: the character set (gedcom_charset.h) and the
// reading of the bytes in it (gedcom_decoder.h), the lines (gedcom_lines.h), the records (gedcom_model.h), the mapping to DT4
// records (gedcom_mapping.h); the command writes the set (imported_set.h)
// and prints the summary (import_summary.h). The file is read in one pass
// over its lines (after one pass over its bytes for the character set), a
// record at a time.
#pragma once

#include <string>
#include <string_view>

#include "import/dt4_writer.h"
#include "import/gedcom_ids.h"
#include "import/gedcom_source.h"
#include "import/import_report.h"

struct GedcomReadOptions {
  bool strict = false;  // refuse the file at its first fault instead of reading past it
};

// Reads a GEDCOM file, or a GEDZIP archive (its gedcom.ged, or its only
// .ged file). On failure err
// is "LINE: what" (LINE counts from 1) and out is left alone; warnings go to
// the report either way. ids, when given, receives the GEDCOM ids of the
// records.
bool ImportGedcom(std::string_view bytes, Dt4Data* out, ImportReport* report, std::string* err,
                  GedcomIds* ids = nullptr, const GedcomReadOptions& options = {});

// The same from a source read in blocks (a file, an archive entry).
bool ImportGedcomSource(GedcomSource& source, Dt4Data* out, ImportReport* report, std::string* err,
                        GedcomIds* ids = nullptr, const GedcomReadOptions& options = {});
