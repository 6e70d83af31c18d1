// The index loading and the name search on a scripted console.
#include <gtest/gtest.h>

#include <fstream>

#include "data/name_rules.h"
#include "platform/scripted_backend.h"
#include "screens/name_search.h"
#include "data/data_set.h"
#include "data/settings.h"
#include "screens/output_target.h"
#include "screens/screen_side.h"
#include "tools/test_fixture.h"

namespace {

// Keeps every screen the program showed before a wait or key read.
struct RecordingBackend : ScriptedBackend {
  // One entry for each Present call, oldest first, so a message can be checked after later output
  // has overwritten it.
  std::vector<std::string> screens;
  void Present(const Console& con) override {
    screens.push_back(ScreenText(con));
    ScriptedBackend::Present(con);
  }
  // Looks at every screen since the last clear, so clear the list first when only the next step
  // matters.
  bool Showed(const std::string& text) const {
    for (const std::string& s : screens)
      if (s.find(text) != std::string::npos) return true;
    return false;
  }
};

// The folder is declared first: it exists before Start opens files in it, and it outlives the
// destructor body that closes them.
struct Rig {
  FixtureDir dir;
  RecordingBackend backend;
  Console con;
  // One object joins the three bases, so the same p can be passed for each parameter of
  // SearchByName.
  struct : DataSet, Settings, ScreenSide {} p;

  explicit Rig(const std::string& family) : dir(family) { Start(); }
  Rig() { Start(); }
  // The order matters: the console gets its backend before the screen side takes the console, and
  // the data path is set before the files are opened from it.
  void Start() {
    ConInit(con, &backend);
    InitScreenSide(p, p, con);
    p.dataPath = dir.DataPath();
    OpenDataFiles(p.data, p.dataPath);
  }
  ~Rig() { CloseDataFiles(p.data); }
  // Drops the screens and waits of the loading itself, so that later checks see only what the
  // search or the count check does. Tests of the loading call LoadIndex directly.
  void Load() {
    LoadIndex(*p.con, p);
    backend.screens.clear();
    backend.waitsMs.clear();
  }
  // The search's result, or -1 when it was still waiting at a candidate as
  // the keys ran out.
  int Search(const std::string& typed, const std::string& keys) {
    // An earlier search may have returned with keys unread; left in place, they would answer this
    // one.
    backend.script.clear();
    backend.Type(keys);
    try {
      return SearchByName(p, p, p, typed);
    } catch (const ScriptEnded&) {
      // The console is left as it was at the prompt, so the caller can still check the candidate's
      // rows.
      return -1;
    }
  }
  std::string Row(int r) const { return ScreenRow(con, r); }
};

const std::string kContinue = "Push F1 if this is the correct person or TAB to continue searching. F7=abort";
// Padded to the 76 characters of kContinue, so that printing it over the longer prompt leaves no
// remains.
const std::string kFinal = "Push F1 if this is the correct person or F7 to abort search.                ";

// John Smith at 5, 9 and 12 (Jr and Smithers have the same key).
const char* const kSmiths =
    "P 1 M Adam Brown\nP 2 F Mary Smith\nP 3 M Peter Jones\nP 4 F Anne Smithson\n"
    "P 5 M John Smith | 1900\nP 6 M Carl Weber\nP 7 M Jo Smith\nP 8 F Ruth Kane\n"
    "P 9 M John Smith Jr | 1930\nP 10 F Ida Moss\nP 11 F Eve Stone\nP 12 M John Smithers | 1960\n";
// The extra person does not match John Smith, so record 12 is the last match without being the
// last entry. The search ends differently when it is both.
const std::string kThirteen = std::string(kSmiths) + "P 13 M Max Brown\n";

// The fields, the blanks between them and the tail add up to a full row: 5 + 1 + 40 + 1 + 15 + 18
// = 80.
std::string CandidateRow(const std::string& number, const std::string& name, const std::string& birth) {
  return Pad(number, 5) + " " + Pad(name, 40) + " " + Pad(birth, 15) + std::string(18, ' ');
}

}  // namespace

TEST(LoadIndex, ShowsTheCountThenReadsInBlinkingGrey) {
  Rig r(kThirteen);
  LoadIndex(*r.p.con, r.p);
  // The count is one more than the number of entries: 14 for 13 names, and 1 for an empty index.
  EXPECT_EQ(r.p.index.count, 14);
  EXPECT_EQ(r.p.index.Entry(5), "SMITHJOHN ");
  // A key is five characters of surname and then the first five of the full name: Max Brown gives
  // BROWN and "MAX B".
  EXPECT_EQ(r.p.index.Entry(13), "BROWNMAX B");
  EXPECT_FALSE(IsOpen(r.p.data.index));
  EXPECT_EQ(r.backend.waitsMs, (std::vector<int>{1000, 1000}));
  ASSERT_GE(r.backend.screens.size(), 2u);
  // A row takes 81 characters in the screen text, its line break included, so row 24 starts at 23
  // * 81 = 1863. The last screen but one still shows the count.
  std::string row24 = r.backend.screens[r.backend.screens.size() - 2].substr(24 * 81 - 81, 80);
  EXPECT_EQ(row24.substr(58, 20), " 13  NAMES          ");
  EXPECT_EQ(r.Row(24).substr(58, 20), "Reading alpha index ");
  // Each cell gives two hex digits. Colour 23 is 7 plus 16 for blinking, and the blink bit makes
  // 07 into 87.
  EXPECT_EQ(ScreenAttrs(r.con, 24).substr(58 * 2, 2), "87");  // colour 23 on 0
  EXPECT_EQ(r.con.fg, 23);
  EXPECT_EQ(r.con.bg, 0);
}

TEST(LoadIndex, EmptyIndexShowsNothingAndNeverMatches) {
  Rig r;
  LoadIndex(*r.p.con, r.p);
  EXPECT_EQ(r.p.index.count, 1);
  EXPECT_TRUE(r.backend.waitsMs.empty());
  EXPECT_EQ(r.Row(24), std::string(80, ' '));
  // "? ?" matches every entry, so it would turn up even a stray one. No keys are queued: the
  // search has to return without reading any.
  for (const char* typed : {"? ?", "John Smith", "Smith"}) {
    r.backend.screens.clear();
    EXPECT_EQ(r.Search(typed, ""), 0) << typed;
    EXPECT_TRUE(r.backend.Showed("No match found          ")) << typed;
  }
}

TEST(LoadIndex, KeepsEntriesUpTo32767AndSaysTheRestIsIgnored) {
  Rig r;
  {
    // The index i counts from 0, so 32766 writes entry 32767, the last one kept; three more
    // records follow it. The block closes the stream before the file is read.
    std::ofstream f(r.dir.File("ALPHFILE.DT4"), std::ios::binary | std::ios::trunc);
    for (int i = 0; i < 32770; ++i) f << (i == 32766 ? "LASTSONE  " : "SMITHJOHN ");
  }
  // Start opened the files before the index was replaced, so they are opened again here.
  OpenDataFiles(r.p.data, r.p.dataPath);
  LoadIndex(*r.p.con, r.p);
  EXPECT_EQ(r.p.index.count, 32768);
  EXPECT_EQ(r.p.index.entries.size(), 32767u);
  EXPECT_EQ(NextMatch(r.p.index, "LASTSONE  ", 1), 32767);
  EXPECT_TRUE(r.backend.Showed(" 32770  NAMES"));
  EXPECT_TRUE(r.backend.Showed("Only the first 32767 names are used; the rest is ignored"));
  // A person file of as many records as the index file is no reason to rebuild it.
  r.backend.screens.clear();
  // 32771 is one more than the 32770 records in the file, while index.count stopped at 32768.
  // Comparing with that count alone would give a false warning.
  CheckIndexAgainstPersons(*r.p.con, r.p.index, 32771);
  EXPECT_FALSE(r.backend.Showed("reconstruct the alpha index"));
}

TEST(CheckIndex, WarnsOnlyWhenTheCountsDiffer) {
  Rig r(kThirteen);
  r.Load();
  // The argument is also one more than the number of persons: 14 agrees with the 13 entries, 15
  // does not.
  CheckIndexAgainstPersons(*r.p.con, r.p.index, 14);
  EXPECT_TRUE(r.backend.waitsMs.empty());
  CheckIndexAgainstPersons(*r.p.con, r.p.index, 15);
  EXPECT_EQ(r.backend.waitsMs, (std::vector<int>{6000}));
  EXPECT_EQ(r.Row(23), Pad("You should run the KINLOOM program and reconstruct the alpha index", 80));
  EXPECT_EQ(r.Row(24), std::string(80, ' '));
  // The search keeps working with the index as it is.
  EXPECT_EQ(r.Search("Max Brown", "{F1}"), 13);
}

TEST(SearchByName, CandidatesComeInRecordOrderUntilNoMatch) {
  Rig r(kThirteen);
  r.Load();
  // Every step is a new search from the first entry, so the Tabs add up. The final prompt appears
  // at 12 although entry 13 follows, since no later entry matches.
  struct Step {
    const char* keys;
    const char* number;
    const char* name;
    const char* birth;
    const std::string* prompt;
  } steps[] = {
      {"", "5", "John Smith", "1900", &kContinue},
      {"{Tab}", "9", "John Smith Jr", "1930", &kContinue},
      {"{Tab}{Tab}", "12", "John Smithers", "1960", &kFinal},
  };
  for (const Step& s : steps) {
    EXPECT_EQ(r.Search("John Smith", s.keys), -1) << s.keys;
    EXPECT_EQ(r.Row(22), CandidateRow(s.number, s.name, s.birth)) << s.keys;
    EXPECT_EQ(r.Row(23), std::string(80, ' '));
    EXPECT_EQ(r.Row(24).substr(0, 76), *s.prompt) << s.keys;
  }
  r.backend.waitsMs.clear();
  r.backend.screens.clear();
  EXPECT_EQ(r.Search("John Smith", "{Tab}{Tab}{Tab}"), 0);
  EXPECT_TRUE(r.backend.Showed("No match found          "));
  EXPECT_EQ(r.backend.waitsMs, (std::vector<int>{3000}));
  EXPECT_EQ(r.Row(22), std::string(80, ' '));
  EXPECT_EQ(r.Row(24), std::string(80, ' '));
}

TEST(SearchByName, LastEntryIsShownAgainAfterTab) {
  Rig r(kSmiths);  // John Smithers is entry 12 of 12
  r.Load();
  // The Tabs lead from 5 to 9 to 12 and then to 12 again. With a thirteenth entry the same keys
  // end in "No match found".
  EXPECT_EQ(r.Search("John Smith", "{Tab}{Tab}{Tab}"), -1);
  EXPECT_EQ(r.Row(22), CandidateRow("12", "John Smithers", "1960"));
  EXPECT_EQ(r.Row(24).substr(0, 76), kFinal);
  EXPECT_EQ(r.Search("John Smith", "{Tab}{Tab}{Tab}{F1}"), 12);
}

TEST(SearchByName, OnlyAcceptAbortAndMovementKeysAct) {
  Rig r(kThirteen);
  r.Load();
  // Ctrl-F1 and F10 accept just as F1 does. Every movement key goes forward, even Up and
  // Shift-Tab: from 5, Up leads to 9.
  struct Case {
    const char* keys;
    int result;
  } cases[] = {
      {"{F1}", 5},
      {"{Enter}{F5}{F6}{F8}{F9}{PgDn}{Ctrl-A}{Ctrl-B}x{F1}", 5},
      {"{Tab}{Ctrl-F1}", 9},
      {"{Down}{Shift-Tab}{F10}", 12},
      {"{Up}{F1}", 9},
      {"{F7}", 0},
      {"{Tab}{Tab}{F7}", 0},
      {"{Enter}", -1},  // still waiting at record 5
  };
  for (const Case& c : cases) EXPECT_EQ(r.Search("John Smith", c.keys), c.result) << c.keys;
  // Depends on the last case in the table, which stops with record 5 still displayed; keep that
  // case last.
  EXPECT_EQ(r.Row(22).substr(0, 16), "5     John Smith");
}

TEST(SearchByName, WildcardsAndOneWordNames) {
  Rig r(kThirteen);
  r.Load();
  EXPECT_EQ(r.Search("? Smith", "{Tab}{Tab}{Tab}{F1}"), 7);    // Mary 2, Anne Smithson 4, 5, Jo 7
  EXPECT_EQ(r.Search("Smith", ""), 0);                         // SMITHSMITH: nobody
  EXPECT_EQ(r.Search("? ?", "{Tab}{Tab}{F1}"), 3);             // every entry in turn
  // "ADAM " fills the five given-name characters, so the wildcard surname does not get into them
  // as it does with the shorter Max.
  EXPECT_EQ(r.Search("Adam ?", "{F1}"), 1);
  EXPECT_EQ(r.Search("Max ?", ""), 0);  // given-name key "MAX ?" is not "MAX B"
  EXPECT_EQ(r.Search("Jo Smith", "{F1}"), 7);
  EXPECT_EQ(r.Search(".John Smith", "{Tab}{F1}"), 9);
  // Case is ignored, and the suffix lies beyond the ten key characters, so the first match is 5
  // and not the Jr at 9.
  EXPECT_EQ(r.Search("john smith jr.", "{F1}"), 5);
}
