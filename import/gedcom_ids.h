// The cross-reference of GEDCOM ids and record numbers that an import
// writes beside the data files as GEDIDS.TXT, so that a person of the
// GEDCOM file can be found by its id. The interactive program does not read
// it. Code page 437 text, one line per person and per family, LF line ends,
// fields separated by tabs:
//
//   INDI <id> <person record number> <name as stored in the person record>
//   FAM  <id> <marriage record number> <husband's name> & <wife's name>
//
// The id is written without its @ signs. Records that have no id in the
// GEDCOM file (GEDCOM 7 allows that) get no line.
#pragma once

#include <iosfwd>
#include <string>
#include <vector>

#include "import/dt4_writer.h"

constexpr const char* kGedcomIdsFile = "GEDIDS.TXT";

struct GedcomIds {
  std::vector<std::string> persons;   // persons[0]: the id of person record 1 ("" for none)
  std::vector<std::string> families;  // families[0]: the id of marriage record 1
};

// Writes GEDIDS.TXT for the records of data, a line at a time.
void WriteGedcomIds(const Dt4Data& data, const GedcomIds& ids, std::ostream& out);
