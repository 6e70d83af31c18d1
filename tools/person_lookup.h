// Finding the person of a chart in a data set imported from a modern tree:
// by the GEDCOM id, through the cross-reference file the importer writes
// into the data folder, and by any part of the name, whatever its letter
// case and accents: the name in the person record (code page 437) and,
// where the importer wrote the names file, the name as the family writes
// it and its romanised form.
//
// The cross-reference file and its reader: import/gedcom_ids.h; the names
// file: data/written_names.h.
#pragma once

#include <string>
#include <vector>

#include "data/data_files.h"
#include "data/written_names.h"
#include "import/gedcom_ids.h"

// The id a typed PERSON stands for: "@I0020@" and "I0020" give "I0020".
// Empty for text that cannot be an id (blanks, a lone "@", a plain number).
std::string GedcomIdOf(const std::string& text);
// The person record of an id: an INDI id's person, a FAM id's husband (or
// its wife when there is none). 0 when the id is not in the file.
int PersonOfGedcomId(const GedcomIdIndex& ids, const DataFiles& files, const std::string& id);

// One line per person whose name contains the text (code page 437): record
// number, name, birth and death dates, and each spouse with record number.
// A name contains the text when it holds every blank-separated word of it,
// in that order, ignoring case and accents ("warn" is in "Ann Warner",
// "Sofia Whit" in "Sofía Whitfield").
std::vector<std::string> ListPersons(const DataFiles& files, const std::string& text);
// The same for text typed on the command line (UTF-8), also found in the
// names as written and romanised (names), and, first, the person of a
// GEDCOM id (ids) the text stands for.
std::vector<std::string> ListPersons(const DataFiles& files, const std::string& typed, const WrittenNames& names,
                                     const GedcomIdIndex& ids);
// The first person record whose name as written, romanised, or in code page
// 437 contains the typed text (UTF-8) as ListPersons finds it; 0 for none.
int FirstPersonNamed(const DataFiles& files, const WrittenNames& names, const std::string& typed);
// Text typed on the command line (UTF-8) in code page 437, written the way
// the importer writes names (Łukasz as Lukasz, other scripts in Latin).
std::string TypedTextToCp437(const std::string& utf8);
