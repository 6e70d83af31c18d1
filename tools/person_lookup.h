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
#include "tools/name_match.h"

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
// The fold of names and typed text with ICU, as ListPersons matches them.
const NameFold& IcuNameFold();
// The table of the fold that ListPersons uses for names as written, for
// TableNameFold (name_match.h): the family-tree page carries it to its
// engine, which is built without ICU.
std::string NameFoldTable();
