// The names of the persons as the GEDCOM file writes them, as the import
// keeps them, and GEDNAMES.TXT written from them (its layout and reader:
// data/written_names.h).
#pragma once

#include <cstdint>
#include <iosfwd>
#include <string>
#include <string_view>
#include <vector>

#include "data/written_names.h"
#include "import/dt4_writer.h"

// A NAME value "Given /Surname/ Suffix" apart (the surname marks as
// SplitGedcomName finds them), each trimmed (blanks inside as they are), the suffix without
// extra slashes at its end; without a surname all of it is the given names.
WrittenName SplitNameValue(std::string_view value);

// The names of person records 1, 2, ... in one string: a name of one NAME
// line with nothing under it as that line's value (taken apart when read),
// any other as the six fields of its WrittenName (all but the code page 437
// form, which is the person record's). About 30 bytes a person.
class WrittenNameTable {
 public:
  void Reserve(size_t persons);
  void Add(const WrittenName& name);
  void AddValue(std::string_view nameValue);
  size_t size() const { return whole_.size(); }
  bool empty() const { return whole_.empty(); }
  // Calls each(name) for the records in order, the code page 437 form from
  // data's person records.
  template <typename Each>
  void ForEach(const Dt4Data& data, Each each) const {
    size_t begin = 0, k = 0;
    WrittenName w;
    for (size_t i = 0; i < whole_.size(); ++i) {
      Read(&begin, &k, i, &w);
      w.cp437 = i < data.persons.size() ? data.persons[i].name : std::string();
      each(w);
    }
  }
  std::vector<WrittenName> All(const Dt4Data& data) const;

 private:
  void Read(size_t* begin, size_t* k, size_t i, WrittenName* w) const;

  std::string text_;
  std::vector<uint32_t> ends_;  // where each field ends in text_
  std::vector<bool> whole_;     // per person: kept as the NAME's value
};

// The file for the names of the person records of data.
void WriteWrittenNames(const WrittenNameTable& names, const Dt4Data& data, std::ostream& out);
