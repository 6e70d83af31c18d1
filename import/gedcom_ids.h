// GEDIDS.TXT, the cross-reference of GEDCOM ids and record numbers that an
// import writes beside the data files, so that the chart command finds a
// person of the GEDCOM file by its id. The interactive program does not
// read it. Code page 437 text, one line per person and per family, LF line
// ends, fields separated by tabs:
//
//   INDI <id> <person record number> <name as stored in the person record>
//   FAM  <id> <marriage record number> <husband's name> & <wife's name>
//
// The id is written without its @ signs. Records that have no id in the
// GEDCOM file (GEDCOM 7 allows that) get no line. The reader also takes CR
// LF line ends and skips any line that is not of the two kinds, or whose
// record number is not 1 to 32767; the names are for people reading the
// file and are not read back.
#pragma once

#include <cstdint>
#include <iosfwd>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "import/dt4_writer.h"
#include "import/gedcom_names.h"

constexpr const char* kGedcomIdsFile = "GEDIDS.TXT";

// What the file of a data folder says.
struct GedcomIdIndex {
  bool found = false;                 // the data folder has the file
  std::map<std::string, int> person;  // INDI id -> person record number
  std::map<std::string, int> family;  // FAM id -> marriage record number
};

// Reads the file of the data folder (dataPath as the program keeps it: ""
// or ending in a separator; the file's name in any letter case).
GedcomIdIndex ReadGedcomIds(const std::string& dataPath);

// The ids of records 1, 2, ... one after the other in one string ("" for a
// record without one), so that 32,767 ids take their bytes and four more.
class GedcomIdList {
 public:
  size_t size() const { return ends_.size(); }
  bool empty() const { return ends_.empty(); }
  std::string_view operator[](size_t i) const {
    const size_t begin = i == 0 ? 0 : ends_[i - 1];
    return std::string_view(text_).substr(begin, ends_[i] - begin);
  }
  void push_back(std::string_view id) {
    text_ += id;
    ends_.push_back(static_cast<uint32_t>(text_.size()));
  }
  void reserve(size_t ids, size_t bytes) {
    ends_.reserve(ids);
    text_.reserve(bytes);
  }

 private:
  std::string text_;
  std::vector<uint32_t> ends_;
};

struct GedcomIds {
  GedcomIdList persons;   // persons[0]: the id of person record 1 ("" for none)
  GedcomIdList families;  // families[0]: the id of marriage record 1
  WrittenNameTable names;             // the persons' names as written (GEDNAMES.TXT)
};

// Writes GEDIDS.TXT for the records of data, a line at a time.
void WriteGedcomIds(const Dt4Data& data, const GedcomIds& ids, std::ostream& out);
