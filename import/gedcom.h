// Importing a GEDCOM file (the exchange format of genealogy programs) into a
// DT4 data set: individuals become person records, families marriage
// records, places location records and notes message lines.
//
//   Dt4Data data;
//   ImportReport report;
//   std::string err;
//   if (!ImportGedcom(bytes, &data, &report, &err)) ...  // err: "17: malformed line: ..."
//   WriteImportedSet(data, dir, force, &err);
//
// The file's bytes are read in the character set its header names (a byte
// order mark, or the zero bytes of UTF-16, win over the header) and
// converted to code page 437. What code page 437 lacks is transliterated
// (ł -> l, Œ -> OE, č -> c) and counted; what has no readable form becomes
// "?" and is a warning. Everything the data files cannot hold (more than
// 32767 records, 8 marriages, 24 children, 40-character names, 15-character
// dates) is cut and reported as a warning, never hidden.
#pragma once

#include <cstdint>
#include <iosfwd>
#include <map>
#include <string>
#include <vector>

#include "import/dt4_writer.h"
#include "platform/command_line.h"

struct ImportWarning {
  int line = 0;  // line of the GEDCOM file; 0 when no one line is meant
  std::string text;
};

constexpr int kListedWarnings = 20;  // warnings kept word for word in the report

struct ImportReport {
  std::string charset;  // how the text was read, e.g. "UTF-8 (byte order mark)"
  int persons = 0, marriages = 0, locations = 0, messages = 0;
  int warnings = 0;                    // every warning, the listed ones and the rest
  std::vector<ImportWarning> listed;   // the first kListedWarnings warnings
  int transliterated = 0;              // characters written as a readable replacement
  std::map<std::string, int> replaced; // "ł -> l" (UTF-8) and how often
  int unknownChars = 0;                // characters written as "?" (warnings)
  int namesCut = 0, datesShortened = 0, placesCut = 0;
  int marriagesDropped = 0, childrenDropped = 0;  // links beyond 8 marriages, 24 children
  int personsDropped = 0, familiesDropped = 0;    // records beyond 32767
  int messagesDropped = 0, locationsDropped = 0;
};

// Reads a whole GEDCOM file. On failure err is "LINE: what" (LINE counts
// from 1) and out is left alone; warnings go to the report either way.
bool ImportGedcom(const std::string& bytes, Dt4Data* out, ImportReport* report, std::string* err);

// The file's bytes as code page 437 text with its lines as they were (the
// character set chosen as ImportGedcom does; report->charset says which).
bool GedcomToCp437(const std::string& bytes, std::string* text, ImportReport* report, std::string* err);

// Unicode text to code page 437: base letter + combining marks composed where
// code page 437 has the letter, otherwise transliterated (counted), "?" for
// the rest (a warning with its line; lines are counted from firstLine).
std::string UnicodeTextToCp437(const std::u32string& text, ImportReport* report, int firstLine = 1);

// ANSEL bytes to Unicode, each combining mark moved after the letter it
// precedes in ANSEL. Bytes ANSEL does not define become U+FFFD.
std::u32string AnselToUnicodeText(const std::string& bytes);

// A GEDCOM date as free text of at most 15 characters ending with the year
// ("BET 1850 AND 1860" -> "BET 1850-1860"). *shortened tells whether
// anything but blanks and spelling was lost.
std::string GedcomDateText(const std::string& date, bool* shortened);

// A person's name of at most 40 characters: given names, surname, suffix.
// When too long, later given names become initials, then the suffix goes,
// then given names are cut; the surname stays whole while it fits. A suffix
// the name search would not recognise ("Esq", "MD") gets a full stop, so
// that the person is still found by given name and surname. An empty name
// is "*UNKNOWN".
std::string GedcomPersonName(const std::string& given, const std::string& surname,
                             const std::string& suffix, bool* cut);

// Writes the data set into dir (created when missing) under temporary names
// and renames the files into place at the end, so an interrupted import
// leaves no half data set. Refuses a folder that already holds DT4 data
// files unless force is set.
bool WriteImportedSet(const Dt4Data& data, const std::string& dir, bool force, std::string* err);

// The texts of the vovoz4-import command (--help, usage errors).
extern const CommandText kImportCommand;

// The vovoz4-import command: arguments without the program name. Returns
// the exit status: 0 done, 1 import error (unreadable or malformed file,
// refused or failed write), 2 usage.
int RunImport(const std::vector<std::string>& args, std::ostream& out, std::ostream& errOut);

// Character tables (ansel.cpp).
// ANSEL byte to Unicode (a spacing character or a combining mark); 0 for a
// byte ANSEL does not define.
char32_t AnselToUnicode(uint8_t b);
bool IsCombiningMark(char32_t cp);
// The precomposed letter of an ASCII base letter and one combining mark; 0
// when Unicode has none.
char32_t ComposeLetter(char32_t base, char32_t mark);
// The ASCII base letter of a precomposed Latin letter ('c' for č); '\0'
// when it is not one.
char BaseLetter(char32_t letter);
// A readable replacement for a letter or sign that has no base letter
// ("OE" for Œ, "l" for ł, "'" for ’); nullptr when there is none.
const char* ReplacementText(char32_t cp);
