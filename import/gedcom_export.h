// Exporting a DT4 data set as GEDCOM: every person record becomes an
// individual, every marriage record a family, the location file the places
// and the message file one shared note. What GEDCOM has no place for is
// written in this program's own tags (gedcom_own_tags.h), so that importing
// the file gives the data files back byte for byte.
//
// Names are written "Given /Surname/ Suffix", dates as they are (the
// importer's "BET 1850-1860" as "BET 1850 AND 1860"), in UTF-8. Links that
// point nowhere (a key beyond its file, or to a blank record) are left out
// of the GEDCOM links with a warning naming the record; their bytes still
// go along in _RAW.
#pragma once

#include <string>
#include <vector>

#include "data/data_files.h"
#include "data/written_names.h"
#include "import/gedcom_ids.h"

enum class GedcomVersion { V551, V7 };

struct GedcomExportOptions {
  GedcomVersion version = GedcomVersion::V551;
  // GEDIDS.TXT of the data folder: its ids are used where they fit the
  // version's form of a cross-reference and are unique.
  const GedcomIdIndex* ids = nullptr;
  // The names as written of an import (GEDNAMES.TXT) when the folder holds
  // them: then NAME is the name as written, followed, where it differs from
  // the record's, by a romanised form as ROMN (GEDCOM 5.5.1) or TRAN
  // (GEDCOM 7): the file's own one, else the record's code page 437 form
  // (left out for a name in other letters than Latin, where the importer
  // would keep it as the file's romanised form).
  const WrittenNames* namesAsWritten = nullptr;
};

struct GedcomExportReport {
  int persons = 0, families = 0, locations = 0, messages = 0;
  std::vector<std::string> warnings;  // one for each damaged link or record, naming it
};

// The GEDCOM text of the open data files (files not open count as empty).
std::string ExportGedcom(const DataFiles& files, const GedcomExportOptions& options, GedcomExportReport* report);
