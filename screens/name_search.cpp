// The alphabetical index in memory and the search of a person by name.
//
// ALPHFILE.DT4 holds one 10-character entry per person record (surname key
// 1-5, given-name key 6-10, upper case, blank-padded; entry n belongs to
// person n). Start-up reads the whole file once; the search then compares a
// key built from the typed name with the entries in record order and reads a
// person record only for the candidate on show. The key rule and the
// comparison live in data/name_rules.cpp.
#include "screens/name_search.h"

#include <algorithm>

#include "data/name_rules.h"
#include "data/records.h"
#include "platform/console.h"
#include "screens/field_editor.h"

namespace {

const std::string kBlanks78(78, ' ');
const char* const kContinuePrompt =
    "Push F1 if this is the correct person or TAB to continue searching. F7=abort";
const char* const kFinalPrompt =
    "Push F1 if this is the correct person or F7 to abort search.                ";
const char* const kNoMatch = "No match found          ";

enum class Answer { Accept, Abort, Next };

// Shows candidate c on rows 22 and 24 and runs the one-character field until
// a key that acts: F1 (Ctrl-F1, F10) accepts, F7 aborts, Tab, Shift-Tab, Up
// and Down go on to the next candidate. Every other key leaves the prompt.
Answer ShowCandidate(ScreenSide& scr, const Settings& cfg, const DataSet& ds, int c, bool last) {
  Console& con = *scr.con;
  std::string rec = ReadPerson(ds.data, c);
  ConPrintAt(con, 22, 1,
             FieldOf(rec, person::Number) + " " + FieldOf(rec, person::Name) + " " +
                 FieldOf(rec, person::Birth));
  ConNewLine(con);
  ConPrintAt(con, 24, 1, last ? kFinalPrompt : kContinuePrompt);
  for (;;) {
    FieldEdit f;
    f.row = 24;
    f.col = 78;
    f.text = " ";
    EditField(scr, cfg, f);
    switch (f.exit) {
      case FieldExit::Accept:
        return Answer::Accept;
      case FieldExit::Abort:
        return Answer::Abort;
      case FieldExit::Back:
      case FieldExit::Forward:
        return Answer::Next;
      default:
        break;
    }
  }
}

}  // namespace

void LoadIndex(Console& con, DataSet& ds) {
  RecordFile& f = ds.data.index;
  const int fileCount = OpenIndexFile(f, ds.dataPath);
  if (fileCount > 1) {
    ConPrintAt(con, 24, 59, std::string(20, ' '));
    ConPrintAt(con, 24, 59, IntText(fileCount - 1) + " NAMES       ");
    ConWait(con, 1);
    // Blinking light grey on black; start-up's next messages keep it.
    ConColor(con, 23, 0);
    ConPrintAt(con, 24, 59, "Reading alpha index ");
    ConWait(con, 1);
  }
  ds.index = ReadIndexEntries(f, fileCount);
  if (fileCount - 1 > kMaxIndexEntries) {
    ConNewLine(con);
    ConPrint(con, "Only the first " + std::to_string(kMaxIndexEntries) + " names are used; the rest is ignored");
    ConNewLine(con);
    ConWait(con, 3);
  }
}

void CheckIndexAgainstPersons(Console& con, const AlphaIndex& index, int personCount) {
  if (IndexMatchesPersons(index, personCount)) return;
  ConNewLine(con);
  ConNewLine(con);
  ConNewLine(con);
  ConPrint(con, kRebuildIndexMessage);
  ConNewLine(con);
  ConWait(con, 6);
}

int SearchByName(ScreenSide& scr, const Settings& cfg, const DataSet& ds, const std::string& typed) {
  Console& con = *scr.con;
  for (int row = 22; row <= 24; ++row) ConPrintAt(con, row, 1, kBlanks78);

  const std::string key = BuildSearchKey(typed);
  int result = 0;
  int start = 1;
  for (;;) {
    // One candidate is held back until the next match is known, so that the
    // prompt can say whether the search may go on.
    int held = NextMatch(ds.index, key, start);
    if (held == 0) {
      ConPrintAt(con, 22, 1, kNoMatch);
      ConWait(con, 3);
      break;
    }
    int next = NextMatch(ds.index, key, held + 1);
    Answer a = ShowCandidate(scr, cfg, ds, held, next == 0);
    if (a == Answer::Accept) {
      result = held;
      break;
    }
    if (a == Answer::Abort) break;
    // After the last candidate the scan goes on from the last entry, which
    // shows that entry again when it is the candidate.
    start = next != 0 ? next : ds.index.count - 1;
  }

  ConPrintAt(con, 22, 1, kBlanks78);
  ConNewLine(con);
  ConPrintAt(con, 24, 1, kBlanks78);
  return result;
}
