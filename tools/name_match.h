// Persons found by typed text: the rule of the chart command's PERSON and
// --list and of the family-tree page's search, in one place. A name holds
// the text when it holds every blank-separated word of it, in that order,
// ignoring letter case and accents; the name is the person record's (code
// page 437) or, where the importer wrote the names file, the name as the
// family writes it or its romanised form.
//
// The folds that take case and accents away come through NameFold: the
// commands fold with ICU (tools/person_lookup.h), the page's engine, built
// without ICU, with the table of the same fold that the page carries
// (TableNameFold, made by NameFoldTable).
#pragma once

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "data/data_files.h"
#include "data/written_names.h"
#include "import/gedcom_ids.h"

struct NameFold {
  virtual ~NameFold() = default;
  // UTF-8 text without letter case and accents ("Þórður" gives "thordur").
  virtual std::string Written(const std::string& utf8) const = 0;
  // Text typed in UTF-8, in code page 437 as the importer writes names.
  virtual std::string TypedCp437(const std::string& utf8) const = 0;
};

// The fold of a table: one line per character the fold changes, its code
// point in hexadecimal, a tab, what it becomes (UTF-8, empty when it goes).
// Other characters stay as they are; Hangul letters written apart are
// composed into their syllable afterwards, as the fold's last step does.
struct TableNameFold final : NameFold {
  explicit TableNameFold(std::string_view table);
  std::string Written(const std::string& utf8) const override;
  // Characters of code page 437 stay, the others are folded by the table;
  // what code page 437 still lacks becomes "?".
  std::string TypedCp437(const std::string& utf8) const override;
  std::unordered_map<char32_t, std::string> folds;
};

// The id a typed PERSON stands for: "@I0020@" and "I0020" give "I0020".
// Empty for text that cannot be an id (blanks, a lone "@", a plain number).
std::string GedcomIdOf(const std::string& text);
// The person record of an id: an INDI id's person, a FAM id's husband (or
// its wife when there is none); an id the file has in other letter case
// only stands for that one ("i20" for "I20"). 0 when the id is not in the
// file.
int PersonOfGedcomId(const GedcomIdIndex& ids, const DataFiles& files, const std::string& id);

// The words of typed text in both folded forms.
struct TypedWords {
  std::vector<std::string> cp437, written;
  TypedWords() = default;
  TypedWords(const std::string& typed, const NameFold& fold);
  bool Empty() const { return cp437.empty() && written.empty(); }
};

// A person's name forms folded, to be searched many times.
struct NameKey {
  std::string stored;   // the record's name; "" for an unknown name (found by no text)
  std::string written;  // as written; "" where the names file has none
  std::string roman;    // romanised; "" for none
};
// The key of a person record and its name as written (nullptr for none).
NameKey KeyOfPerson(std::string_view record, const WrittenName* written, const NameFold& fold);
// Whether the name holds the words.
bool KeyHolds(const NameKey& key, const TypedWords& words);
// The keys of the person file read whole (count: records + 1; keys[0] is
// empty); names nullptr or not found: the record names alone.
std::vector<NameKey> BuildNameKeys(std::string_view persons, int count, const WrittenNames* names, const NameFold& fold);
// The persons whose name holds the words, in record order.
std::vector<int> PersonsNamed(const std::vector<NameKey>& keys, const TypedWords& words);

// The text in code page 437 without letter case and accents ("Sofía" and
// "SOFIA" both give "sofia").
std::string FoldedName(std::string_view cp437);
// Its blank-separated words.
std::vector<std::string> Words(const std::string& text);
