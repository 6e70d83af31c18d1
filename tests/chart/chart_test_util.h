// Helpers shared by the chart engine tests: print arrays written as text,
// image rows read back as UTF-8, and a progress sink that records what the
// engine reported.
#pragma once

#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <deque>
#include <stdexcept>
#include <string>
#include <vector>

#include "chart/chart_progress.h"
#include "chart/print_array.h"
#include "data/data_files.h"
#include "data/records.h"
#include "import/dt4_writer.h"
#include "platform/cp437.h"
#include "tools/test_fixture.h"

// A data set in a temporary folder, opened for reading.
struct FixtureFiles {
  FixtureDir dir;
  DataFiles files;
  explicit FixtureFiles(const std::string& familyText) : dir(familyText) { OpenDataFiles(files, dir.DataPath()); }
  explicit FixtureFiles(const Dt4Data& data) {
    std::string err;
    if (!WriteDt4Set(data, dir.path, &err)) throw std::runtime_error(err);
    OpenDataFiles(files, dir.DataPath());
  }
  ~FixtureFiles() { CloseDataFiles(files); }
};

inline Dt4Data ParsedFamilies(const std::string& text) {
  Dt4Data d;
  std::string err;
  if (!ParseFamilyText(text, &d, &err)) throw std::runtime_error(err);
  return d;
}

// The families of the layout and drawing tests. Grandfather 1 has children
// 11 (the husband's father), 15 and 16; 11 has the husband 21 and 23; 21 has
// 31, 32 and 33 with the wife 22; 15 has 41 and 42. Grandfather 3 has 17 and
// the husband's mother 12. The wife's father 25 and mother 26 are the only
// children of grandparents 5 + 6 and 7 + 8. Marriages whose wife would show
// up in the boxes the drawing tests check leave her out ("-"), and the
// husband's mother is stored as *UNKNOWN, so that those boxes show only
// their names.
inline const char* kExampleFamilies = R"(
P 1 M GP1
P 2 F GP2
P 3 M GP3
P 4 F GP4
P 5 M GP5
P 6 F GP6
P 7 M GP7
P 8 F GP8
P 11 M Father H
P 12 F *UNKNOWN
P 15 M Uncle
P 16 F Aunt
P 17 M Cousin
P 21 M Husband
P 22 F Wife
P 23 M Brother
P 25 M Father W
P 26 F Mother W
P 31 M Child One
P 32 F Child Two
P 33 M Child Three
P 41 M Nephew
P 42 F Niece
M 1 = 1 + - : 11 15 16
M 2 = 3 + - : 17 12
M 3 = 11 + 12 : 21 23
M 4 = 15 + - : 41 42
M 5 = 21 + 22 : 31-33
M 6 = 25 + 26 : 22
M 7 = 5 + 6 : 25
M 8 = 7 + 8 : 26
)";

inline ChartRequest ExampleRequest(int boxWidth = 12, int generations = 4) {
  ChartRequest r;
  r.husband = 21;
  r.wife = 22;
  r.parents = {11, 12, 25, 26};
  r.grandparents = {1, 2, 3, 4, 5, 6, 7, 8};
  r.boxWidth = boxWidth;
  r.generations = generations;
  DeriveFromBoxWidth(r);
  return r;
}

// A chart for a request, grandfathers prepared.
inline Chart ChartFor(const ChartRequest& r) {
  Chart c;
  c.req = r;
  PrepareGrandfathers(c);
  return c;
}

// Text for print-array slots: "|" stands for 179 and "-" for 196; box
// glyphs are written as themselves (UTF-8).
inline std::string Cp437FromSketch(const std::string& sketch) {
  std::string utf8;
  for (char c : sketch) {
    if (c == '|')
      utf8 += "\u2502";
    else if (c == '-')
      utf8 += "\u2500";
    else
      utf8 += c;
  }
  return Utf8ToCp437(utf8);
}

// Slots 1.. from the sketch lines.
inline void SetSlots(PrintArray& pa, const std::vector<std::string>& lines) {
  for (size_t i = 0; i < lines.size(); ++i) pa.row[i + 1] = Pad(Cp437FromSketch(lines[i]), kSlotWidth);
}

// Slots first..last, characters 1..width, as UTF-8 lines without trailing
// blanks, joined with "\n".
inline std::string SlotsText(const PrintArray& pa, int first, int last, int width = kSlotWidth) {
  std::string out;
  for (int r = first; r <= last; ++r) {
    out += Cp437ToUtf8(TrimRight(pa.row[r].substr(0, width)));
    if (r < last) out += "\n";
  }
  return out;
}

// Image rows first..last, characters 1..width, as UTF-8 without trailing
// blanks.
inline std::string ImageText(const ChartImage& img, int first, int last, int width) {
  std::string out;
  for (int r = first; r <= last; ++r) {
    out += Cp437ToUtf8(TrimRight(img.row[r].substr(0, width)));
    if (r < last) out += "\n";
  }
  return out;
}

inline std::string ImageRow(const ChartImage& img, int row, int from, int count) {
  return Cp437ToUtf8(img.row[row].substr(from - 1, count));
}

struct RecordingProgress : ChartProgress {
  std::vector<std::string> lines;
  std::vector<int> numbers;
  int names = 0;
  int escChecks = 0;
  int escAt = 0;  // the Esc check (1-based) that sees Esc; 0 never
  int interrupted = 0, tooMany = 0, blanked = 0, cleared = 0, leftOut = 0;
  void Line(const std::string& t) override { lines.push_back(t); }
  void Name(const std::string&) override { ++names; }
  void Number(int n) override { numbers.push_back(n); }
  bool EscPressed() override { return ++escChecks == escAt; }
  void Interrupted() override { ++interrupted; }
  void TooManyPeople(int n) override {
    ++tooMany;
    leftOut = n;
  }
  void BlankLoadingRows() override { ++blanked; }
  void ClearScreen() override { ++cleared; }
  int Count(const std::string& t) const {
    int n = 0;
    for (const auto& l : lines) n += l == t;
    return n;
  }
};

// A large data set: four grandparent couples (records 1 to 8) whose
// descendants reach generation 6; every person of generations 2 to 5 is
// married. Grandparent couple k has shape.grandparentChildren[k - 1]
// children, every later couple whose children are of generation g has
// shape.childrenAt[g] children (g = 3..6); grandparent couple 4 has
// shape.unmarriedChildren more, who have no families. The husband's parents are the first
// children of couples 1 and 2, the wife's the first of couples 3 and 4.
// Unrelated persons pad the person file to `persons` records. The request
// for the couple is returned in *req (box width and generations left to
// the caller).
struct FamilyShape {
  std::array<int, 4> grandparentChildren;
  std::array<int, 7> childrenAt;
  int unmarriedChildren = 0;
};
inline Dt4Data WideFamilies(const FamilyShape& shape, int persons, ChartRequest* req) {
  Dt4Data d;
  auto add = [&](char sex) {
    Dt4Person p;
    p.sex = sex;
    int n = static_cast<int>(d.persons.size()) + 1;
    p.name = (sex == 'M' ? "JOHN PERSON" : "MARY PERSON") + std::to_string(n);
    p.birth = "12 JAN " + std::to_string(1800 + n % 200);
    p.death = std::to_string(1870 + n % 100);
    d.persons.push_back(p);
    return n;
  };
  auto marry = [&](int h, int w) {
    Dt4Marriage m;
    m.husband = h;
    m.wife = w;
    m.date = "5 JUN 1925";
    d.marriages.push_back(m);
    int n = static_cast<int>(d.marriages.size());
    d.persons[h - 1].marriages.push_back(n);
    d.persons[w - 1].marriages.push_back(n);
    return n;
  };
  auto child = [&](int m, char sex) {
    int c = add(sex);
    d.marriages[m - 1].children.push_back(c);
    d.persons[c - 1].parents = m;
    return c;
  };
  std::vector<int> gp;
  for (int i = 0; i < 8; ++i) gp.push_back(add(i % 2 == 0 ? 'M' : 'F'));
  int couple[4];
  for (int k = 0; k < 4; ++k) couple[k] = marry(gp[2 * k], gp[2 * k + 1]);
  // Children of a marriage at generation g, each married with children
  // of their own down to generation 6 (the first `fixed` are given).
  auto family = [&](auto&& self, int m, int g, std::vector<int> fixed, int children) -> void {
    for (int i = 0; i < children; ++i) {
      int c;
      if (i < static_cast<int>(fixed.size())) {
        c = fixed[i];
        d.marriages[m - 1].children.push_back(c);
        d.persons[c - 1].parents = m;
      } else {
        c = child(m, i % 2 == 0 ? 'M' : 'F');
      }
      if (g >= 6 || !d.persons[c - 1].marriages.empty()) continue;
      bool male = d.persons[c - 1].sex == 'M';
      int spouse = add(male ? 'F' : 'M');
      int cm = male ? marry(c, spouse) : marry(spouse, c);
      self(self, cm, g + 1, {}, shape.childrenAt[static_cast<size_t>(g + 1)]);
    }
  };
  int p1 = add('M'), p2 = add('F'), p3 = add('M'), p4 = add('F');
  int husband = add('M'), wife = add('F');
  int m12 = marry(p1, p2), m34 = marry(p3, p4), mhw = marry(husband, wife);
  family(family, mhw, 4, {}, shape.childrenAt[4]);
  family(family, m12, 3, {husband}, shape.childrenAt[3]);
  family(family, m34, 3, {wife}, shape.childrenAt[3]);
  const int parent[4] = {p1, p2, p3, p4};
  for (int k = 0; k < 4; ++k) family(family, couple[k], 2, {parent[k]}, shape.grandparentChildren[static_cast<size_t>(k)]);
  for (int i = 0; i < shape.unmarriedChildren; ++i) child(couple[3], 'M');
  while (static_cast<int>(d.persons.size()) < persons) add('M');
  if (req) {
    req->husband = husband;
    req->wife = wife;
    req->parents = {p1, p2, p3, p4};
    for (int i = 1; i <= 8; ++i) req->Grandparent(i) = gp[i - 1];
  }
  return d;
}

// Every couple with the same number of children.
constexpr FamilyShape EvenFamilies(int n) { return {{n, n, n, n}, {0, 0, 0, n, n, n, n}}; }
inline Dt4Data WideFamilies(int children, int persons, ChartRequest* req) {
  return WideFamilies(EvenFamilies(children), persons, req);
}

// The largest chart of six generations that fits the 201 slots of a box
// width up to 19: 200 slots used, nobody left out.
inline constexpr FamilyShape kFittingFamilies = {{4, 4, 3, 3}, {0, 0, 0, 2, 2, 2, 2}, 13};

// Writes the wide families of `persons` records (three children a couple
// unless given) into dir from a child process, so that the generator's
// memory does not stay with the process that measures.
inline void WriteWideDataSetInChild(const std::string& dir, int persons,
                                    const FamilyShape& shape = EvenFamilies(3)) {
  pid_t pid = fork();
  if (pid < 0) throw std::runtime_error("fork failed");
  if (pid == 0) {
    ChartRequest unused;
    Dt4Data data = WideFamilies(shape, persons, &unused);
    std::string err;
    _exit(WriteDt4Set(data, dir, &err) ? 0 : 1);
  }
  int status = 0;
  if (waitpid(pid, &status, 0) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
    throw std::runtime_error("writing the data set failed");
}
