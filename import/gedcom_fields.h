// GEDCOM values fitted to the fields of the data files.
#pragma once

#include <string>
#include <vector>

#include "platform/text.h"  // Clean, Split, Join, SplitAt, TrimBlanks

// A record number written in digits only, 1 to the last record number (0
// too when allowZero); false, *n unchanged, for anything else.
bool ParseRecordNumber(const std::string& s, int* n, bool allowZero = false);

// A GEDCOM date as free text of at most 15 characters ending with the year
// (and its era: "510 BC"), in its own order, its qualifier kept: "BET 1850
// AND 1860" -> "BET 1850-1860", "Bef. 16 Jan 1878" -> "Bef 16 Jan 1878",
// "WILL 13 NOV 1694" -> "WILL NOV 1694". What does not fit goes from the
// day end first.
struct FittedDate {
  std::string text;
  bool shortened = false;  // anything but blanks and spelling was lost
  std::string lost;        // what was left out, for the warning ("the day"); empty for spelling alone
  bool range = false;      // a range written as its years ("BET 1850-1860")
};
FittedDate GedcomDateText(const std::string& date);

// A person's name of at most 40 characters: given names, surname, suffix.
// When too long, later given names become initials, then the suffix goes,
// then given names are cut; the surname stays whole while it fits. A suffix
// the name search would not recognise ("Esq", "MD") gets a full stop, so
// that the person is still found by given name and surname. An empty name
// is "*UNKNOWN".
std::string GedcomPersonName(const std::string& given, const std::string& surname,
                             const std::string& suffix, bool* cut);

// The parts of a NAME value "Given /Surname/ Suffix". A "/" inside brackets
// marks no surname ("Robert (1st/2nd Baron of Lorn) /Stewart/") unless a
// bracket is never closed; marks left at the end of the suffix are dropped.
// False, parts untouched, for a value without a surname mark.
struct GedcomNameParts {
  std::string given, surname, suffix;
};
bool SplitGedcomName(const std::string& value, GedcomNameParts* parts);
// Whether a NAME value has surname marks ("/") that SplitGedcomName takes.
bool HasSurnameMarks(const std::string& value);

// The words of a name between blanks, the words of a bracketed group as one
// ("Anne", "(maiden name unknown)"): where surname marks may go so that
// SplitGedcomName finds them. A bracket never closed joins nothing.
std::vector<std::string> NameWords(const std::string& name);

// The place name in at most 40 characters: whole jurisdictions from the
// start ("Springfield, Sangamon, Illinois") where a comma allows.
std::string FitPlace(const std::string& place, bool* cut);

// A paragraph appended as lines of at most 78 characters, broken between words.
void WrapText(const std::string& para, std::vector<std::string>* lines);
