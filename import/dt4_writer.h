// Writing DT4 data sets: the five data files built from plain records (for
// test fixtures, the demo data and the GEDCOM importer), and a short
// readable text form of persons, marriages and children.
#pragma once

#include <string>
#include <vector>

struct Dt4Person {
  std::string name;            // up to 40 characters, code page 437
  std::string birth, death;    // free text, up to 15 characters
  char sex = ' ';              // 'M', 'F' or ' '
  int parents = 0;             // marriage record number, 0 = none
  std::vector<int> marriages;  // up to 8 marriage record numbers
  int birthPlace = 0, deathPlace = 0;  // location record numbers, 0 = none
  bool blank = false;          // a gap in the numbering: written as a record of blanks
};

struct Dt4Marriage {
  int husband = 0, wife = 0;   // person record numbers, 0 = none
  std::string date;            // up to 15 characters
  std::vector<int> children;   // up to 24 person record numbers
  int place = 0;               // location record number of the marriage, 0 = none
  bool blank = false;          // a gap in the numbering: written as a record of blanks
};

struct Dt4Data {
  std::vector<Dt4Person> persons;      // persons[0] is record 1
  std::vector<Dt4Marriage> marriages;  // marriages[0] is record 1
  std::vector<std::string> locations;  // location names
  std::vector<std::string> messages;   // message lines
  // When set, the whole records of the two files (as many as the texts).
  std::vector<std::string> locationRecords, messageRecords;
  // When set, the whole records as written (a GEDCOM file of this program),
  // as many as the records; an empty one is made from the record's fields.
  // Apart from the records, which mostly have none.
  std::vector<std::string> personRecords, marriageRecords;
};

// Record images (exactly the record length).
std::string PersonRecord(const Dt4Person& p, int number);
std::string MarriageRecord(const Dt4Marriage& m, int number);
// The alpha index entry for a name, keyed as the name search builds keys.
std::string IndexEntry(const std::string& name);

// Writes FAMLFILE.DT4, MARRFILE.DT4, ALPHFILE.DT4, MESSFILE.DT4 and
// LOCATEFL.DT4 into dir (host path). Returns false with a reason on failure.
bool WriteDt4Set(const Dt4Data& data, const std::string& dir, std::string* err);

// The data files of a set already in dir, as named there (matched without
// regard to letter case, the way the program finds them).
std::vector<std::string> ExistingDt4Files(const std::string& dir);

// Parses the readable description (format documented in dt4_writer.cpp).
bool ParseFamilyText(const std::string& text, Dt4Data* out, std::string* err);
