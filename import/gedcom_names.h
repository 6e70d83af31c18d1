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

// The names of person records 1, 2, ... one after the other in blocks that
// are never moved (so the table grows without a copy and without room
// beyond its last block): a name of one NAME line with nothing under it as
// that line's value (taken apart when read), any other as the six fields
// of its WrittenName (all but the code page 437 form, which is the person
// record's), each field after its length. About 30 bytes a person.
class WrittenNameTable {
 public:
  void Reserve(size_t persons);
  void Add(const WrittenName& name);
  void AddValue(std::string_view nameValue);
  size_t size() const { return count_; }
  bool empty() const { return count_ == 0; }
  // Calls each(name) for the records in order, the code page 437 form from
  // data's person records.
  template <typename Each>
  void ForEach(const Dt4Data& data, Each each) const {
    Cursor at;
    WrittenName w;
    for (size_t i = 0; i < count_; ++i) {
      Read(&at, &w);
      w.cp437 = i < data.persons.size() ? data.persons[i].name : std::string();
      each(w);
    }
  }
  std::vector<WrittenName> All(const Dt4Data& data) const;

 private:
  struct Cursor {
    size_t block = 0, offset = 0;
  };
  void Put(std::string_view bytes);
  void PutField(std::string_view field);
  void Get(Cursor* at, size_t n, std::string* out) const;
  size_t GetLength(Cursor* at) const;
  void Read(Cursor* at, WrittenName* w) const;

  std::vector<std::string> blocks_;  // each filled up to the room it was made with
  size_t count_ = 0;
};

// The file for the names of the person records of data.
void WriteWrittenNames(const WrittenNameTable& names, const Dt4Data& data, std::ostream& out);
