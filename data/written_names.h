// The names of a data set as the family writes them: GEDNAMES.TXT, which an
// import of a GEDCOM file writes beside the data files. The person records
// hold each name in code page 437, transliterated where the file writes it
// in another script; this file keeps the name as the GEDCOM file gives it,
// the romanised form the file gives (if any), and the code page 437 form.
// A data set made by data entry or from other data files has no such file:
// then every name is its person record's.
//
// The file is UTF-8 text with LF line ends (CR LF is read too). Its first
// line names the format and its version:
//
//   VOVOZ4 WRITTEN NAMES 1
//
// then one line per person record, fields separated by tabs:
//
//   <record number> <given names> <surname> <suffix>
//       <romanised given names> <romanised surname> <romanised suffix>
//       <code page 437 form, written in UTF-8>
//
// The names are as the GEDCOM NAME line gives them (its GIVN, SURN and NSFX
// where it has no slashes), tabs and line breaks made blanks; the romanised
// fields are empty when the file gives no romanised form (ROMN, FONE, TRAN
// in Latin letters, or a second NAME in Latin letters). A later version
// keeps these fields and adds its own after them, so a reader of version 1
// reads any version. The reader skips a line whose record number is not 1
// to 32767 or was already given, takes the fields a cut-off line still has,
// and reads a byte that is not UTF-8 as U+FFFD; a file whose first line is
// not of this format is not read at all.
#pragma once

#include <string>
#include <vector>

constexpr const char* kWrittenNamesFile = "GEDNAMES.TXT";
constexpr const char* kWrittenNamesFormat = "VOVOZ4 WRITTEN NAMES";
constexpr int kWrittenNamesVersion = 1;

struct WrittenName {
  std::string given, surname, suffix;                  // as written, UTF-8
  std::string romanGiven, romanSurname, romanSuffix;   // the file's romanised form, UTF-8; empty for none
  std::string cp437;                                   // the person record's name, code page 437
  bool Romanised() const { return !romanGiven.empty() || !romanSurname.empty() || !romanSuffix.empty(); }
  bool Empty() const { return given.empty() && surname.empty() && suffix.empty() && cp437.empty(); }
};

struct WrittenNames {
  bool found = false;               // the data folder has the file
  std::vector<WrittenName> records; // records[0] is person record 1; an empty name where the file has none
  // The name of person record n; nullptr where the file has none.
  const WrittenName* Of(int n) const;
};

// Reads the file of the data folder (dataPath as the program keeps it: ""
// or ending in a separator; the file's name in any letter case). Empty, not
// found, for a folder without it.
WrittenNames ReadWrittenNames(const std::string& dataPath);
// Whether the data folder has the file (without reading it).
bool HasWrittenNames(const std::string& dataPath);
// The same from the file's bytes.
WrittenNames ParseWrittenNames(const std::string& bytes);

// A name as written, whole: given names first, the surname first with no
// blank for Han, Kana and Hangul.
std::string FullName(const WrittenName& name);
// The name of person record n as written (FullName); "" where the file has
// none or it is the stored form itself (names nullptr or not found: "").
std::string WrittenFullName(const WrittenNames* names, int record);
// Its romanised form as the file gives it; "" for none.
std::string RomanisedFullName(const WrittenNames* names, int record);
// Whether a text is written in Latin letters (with their accents and
// marks): such a name shows once, however the names are shown.
bool WrittenInLatin(const std::string& utf8);
