// This program's own GEDCOM tags: what the data files hold that GEDCOM has
// no place for, written by the exporter (gedcom_export.h) and read back by
// the importer from a file that this program wrote (HEAD.SOUR VOVOZ4), so
// that a data set leaves and comes back byte for byte.
//
//   HEAD      1 _PERSONS n, 1 _MARRIAGES n   the record counts of FAMLFILE.DT4
//                                            and MARRFILE.DT4 (blank records too)
//   INDI/FAM  1 _REC n                       the record number
//   INDI      1 _EVENT2, _EVENT4, _EVENT5    the events without a meaning of their
//                                            own, with 2 DATE and 2 PLAC
//             1 _TEXT1 text, 1 _TEXT2 text   the two text fields
//   FAM       1 _EVENT2                      the second date and place
//   PLAC      n+1 _LOC n                     the location record of the place
//   any       n+1 _RAW OFFSET HEX            bytes of the record at OFFSET that the
//                                            other lines do not give back as they
//                                            are (damaged keys, unused fields,
//                                            characters without a GEDCOM form)
//   0 _LOCATIONS  1 PLAC name                the location file, one line a record
//   0 @MESSAGES@ NOTE (SNOTE in GEDCOM 7)    the message file, one line a record
//
// The links are read back exactly as written (FAMC is the parents'
// marriage, FAMS the marriages in order, HUSB, WIFE and CHIL in order), not
// reconciled as links of other programs' files are.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "import/dt4_writer.h"
#include "import/gedcom_ids.h"
#include "import/gedcom_model.h"
#include "import/import_report.h"

constexpr const char* kOwnSource = "VOVOZ4";
constexpr const char* kMessagesXref = "@MESSAGES@";

// The fields of a person record that only the own tags carry.
struct OwnPersonFields {
  std::string event2, event4, event5;  // dates, up to 15 characters
  int event2Place = 0, event4Place = 0, event5Place = 0;
  std::string text1, text2;
};

// The fields of a marriage record that only the own tags carry.
struct OwnMarriageFields {
  std::string date2;
  int place2 = 0;
};

// The records the importer writes from the fields it reads.
std::string FullPersonRecord(const Dt4Person& p, const OwnPersonFields& own, int number);
std::string FullMarriageRecord(const Dt4Marriage& m, const OwnMarriageFields& own, int number);
std::string MessageRecord(const std::string& text);
std::string LocationRecord(const std::string& name);

// The byte runs where a record differs from the one its fields give, as
// _RAW values "OFFSET HEX" (at most 32 bytes each); and one run applied.
std::vector<std::string> RawPatches(std::string_view actual, std::string_view rebuilt);
bool ApplyRawPatch(const std::string& value, std::string* record);

// Reads the own tags of a file this program wrote, a record at a time
// beside the mapper, and puts them into the records the mapper made.
class OwnTagReader {
 public:
  OwnTagReader();
  ~OwnTagReader();
  OwnTagReader(const OwnTagReader&) = delete;
  OwnTagReader& operator=(const OwnTagReader&) = delete;

  void Add(const GedcomRecord& record);
  // Renumbers the records, sets the links, places, messages and the bytes of
  // the own tags, and returns true; leaves data alone and returns false for a
  // file of another program, and (with a warning) for one whose record
  // numbers are missing or repeated.
  bool Apply(Dt4Data* data, GedcomIds* ids, ImportReport* report);

 private:
  struct State;
  std::unique_ptr<State> state_;
};
