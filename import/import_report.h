// What an import found: the counts of records written, and every warning
// with the GEDCOM line it belongs to.
#pragma once

#include <iosfwd>
#include <map>
#include <string>
#include <vector>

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
  std::map<std::string, int> replaced; // "ł -> l" (UTF-8) and how often, for Latin letters and signs
  std::map<std::string, int> scriptChars;  // characters of other scripts transliterated, by ICU script name
  std::map<std::string, int> scriptNames;  // persons' NAME lines with words of that script
  // Names in a script written without vowels (Hebrew, Arabic) that have no
  // romanised form in the file, by script.
  std::map<std::string, int> vowellessNames;
  int unknownChars = 0;                // characters written as "?" (warnings)
  int namesCut = 0, datesShortened = 0, placesCut = 0;
  int rangesAsYears = 0;  // of the dates shortened, ranges written as their years (one warning for all)
  int marriagesDropped = 0, childrenDropped = 0;  // links beyond 8 marriages, 24 children
  int personsDropped = 0, familiesDropped = 0;    // records beyond 32767
  int messagesDropped = 0, locationsDropped = 0;
  int notesDropped = 0, linksDropped = 0;  // beyond the bounds of what the import keeps
  int idsDropped = 0;  // ids beyond the bounds of their length and of their text in all
  int unknownPartners = 0;         // "*UNKNOWN" persons written for families with one partner in the file
  int unknownPartnersDropped = 0;  // those beyond 32767 person records
  int linesSkipped = 0;  // lines that could not be understood, and the lines under them
  int mediaIgnored = 0;  // files of a GEDZIP archive beside gedcom.ged
  // When set, every warning is also written there as "logName:LINE: text".
  std::ostream* log = nullptr;
  std::string logName;
};

// Counts a warning and keeps its text while fewer than kListedWarnings are kept.
void Warn(ImportReport* r, int line, std::string text);
// Writes a line to the log only, not counted as a warning: one of many
// warnings alike that a single warning sums up, or a note for the log.
void Log(ImportReport* r, int line, const std::string& text);

// A code page 437 text for a message on the UTF-8 terminal, cut after max
// characters.
std::string ShowCp437(const std::string& cp437, size_t max = 60);
