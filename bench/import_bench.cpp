// Import of a generated GEDCOM file of 17,999 persons (4.4 MB): families of
// two spouses and up to four children, with dates, places, a letter
// beyond ASCII in every surname and a note per family. For the whole
// command: build/vovoz4-import on the same file under /usr/bin/time -v.
// And a tree of 681 persons whose names are written in ten scripts, against
// the same tree with ASCII names.
#include <benchmark/benchmark.h>
#include <zip.h>

#include <algorithm>
#include <cstdlib>
#include <string>

#include "import/gedcom.h"
#include "import/gedcom_source.h"
#include "import/gedzip.h"
#include "import/imported_set.h"
#include "tools/test_fixture.h"

namespace {

// The NAME value of person p: "Given<p> Middle /Suréname<p % 500>/".
std::string LatinName(int p) {
  return "Given" + std::to_string(p) + " Middle /Sur\xc3\xa9name" + std::to_string(p % 500) + "/";
}

template <typename NameOf>
std::string GeneratedTree(int persons, NameOf nameOf) {
  std::string g = "0 HEAD\n1 SOUR BENCH\n1 GEDC\n2 VERS 5.5.1\n1 CHAR UTF-8\n";
  // Persons 3k+1 and 3k+2 marry (family k+1); their children are the
  // next persons that are still without parents, up to four per family.
  int families = persons / 3;
  std::vector<int> parentsOf(static_cast<size_t>(persons) + 1, 0);
  std::vector<std::vector<int>> children(static_cast<size_t>(families) + 1);
  int next = 3;
  for (int f = 1; f <= families; ++f)
    for (int c = 0; c < 4 && next <= persons; ++c, ++next) {
      if (next == 3 * (f - 1) + 1 || next == 3 * (f - 1) + 2) continue;
      parentsOf[static_cast<size_t>(next)] = f;
      children[static_cast<size_t>(f)].push_back(next);
    }
  for (int p = 1; p <= persons; ++p) {
    std::string n = std::to_string(p);
    g += "0 @I" + n + "@ INDI\n1 NAME " + nameOf(p) + "\n";
    g += p % 3 == 2 ? "1 SEX F\n" : "1 SEX M\n";
    g += "1 BIRT\n2 DATE ABT " + std::to_string(1 + p % 28) + " JAN " + std::to_string(1700 + p % 300) + "\n";
    g += "2 PLAC Town" + std::to_string(p % 2000) + ", County, Country\n";
    if (p % 4 == 0) g += "1 DEAT\n2 DATE BET 1850 AND 1860\n";
    if (parentsOf[static_cast<size_t>(p)]) g += "1 FAMC @F" + std::to_string(parentsOf[static_cast<size_t>(p)]) + "@\n";
    if (p % 3 != 0 && (p - 1) / 3 + 1 <= families) g += "1 FAMS @F" + std::to_string((p - 1) / 3 + 1) + "@\n";
  }
  for (int f = 1; f <= families; ++f) {
    std::string n = std::to_string(f);
    g += "0 @F" + n + "@ FAM\n1 HUSB @I" + std::to_string(3 * (f - 1) + 1) + "@\n1 WIFE @I" +
         std::to_string(3 * (f - 1) + 2) + "@\n";
    g += "1 MARR\n2 DATE 5 JUN " + std::to_string(1720 + f % 280) + "\n2 PLAC Town" + std::to_string(f % 2000) + "\n";
    for (int c : children[static_cast<size_t>(f)]) g += "1 CHIL @I" + std::to_string(c) + "@\n";
    g += "1 NOTE Family note " + n + " with a text long enough to need a second message line when it\n"
         "2 CONC  is wrapped at seventy-eight characters.\n";
  }
  return g + "0 TRLR\n";
}

void BM_ImportGedcom(benchmark::State& state) {
  const std::string ged = GeneratedTree(17999, LatinName);
  for (auto _ : state) {
    Dt4Data data;
    ImportReport report;
    std::string err;
    bool ok = ImportGedcom(ged, &data, &report, &err);
    benchmark::DoNotOptimize(ok);
    if (!ok || report.persons != 17999) state.SkipWithError(err.c_str());
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(ged.size()));
}
BENCHMARK(BM_ImportGedcom)->Unit(benchmark::kMillisecond);

void BM_ImportAndWriteGedcom(benchmark::State& state) {
  const std::string ged = GeneratedTree(17999, LatinName);
  FixtureDir dir;
  for (auto _ : state) {
    Dt4Data data;
    ImportReport report;
    std::string err;
    if (!ImportGedcom(ged, &data, &report, &err) || !WriteImportedSet(data, dir.path, true, &err))
      state.SkipWithError(err.c_str());
  }
}
BENCHMARK(BM_ImportAndWriteGedcom)->Unit(benchmark::kMillisecond);

// The command's way: the file read in blocks from disk, a record at a time.
void BM_ImportGedcomFile(benchmark::State& state) {
  FixtureDir dir;
  const std::string path = dir.File("tree.ged");
  WriteFileBytes(path, GeneratedTree(17999, LatinName));
  for (auto _ : state) {
    FileSource file(path);
    Dt4Data data;
    ImportReport report;
    std::string err;
    if (!ImportGedcomSource(file, &data, &report, &err) || report.persons != 17999) state.SkipWithError(err.c_str());
  }
}
BENCHMARK(BM_ImportGedcomFile)->Unit(benchmark::kMillisecond);

// A GEDZIP archive of a few megabytes whose gedcom.ged unpacks to `repeats`
// copies of one block of records: written by libzip from a source that makes
// the bytes as they are asked for, so that the archive is never whole in
// memory, in a temporary folder.
struct RepeatedSource {
  std::string head, block, tail;
  int repeats;
  uint64_t at = 0;
  uint64_t Size() const { return head.size() + uint64_t{block.size()} * static_cast<uint64_t>(repeats) + tail.size(); }
  char Byte(uint64_t i) const {
    if (i < head.size()) return head[i];
    i -= head.size();
    uint64_t body = uint64_t{block.size()} * static_cast<uint64_t>(repeats);
    return i < body ? block[i % block.size()] : tail[i - body];
  }
};

zip_int64_t Generate(void* state, void* data, zip_uint64_t len, zip_source_cmd_t cmd) {
  auto* s = static_cast<RepeatedSource*>(state);
  switch (cmd) {
    case ZIP_SOURCE_OPEN: s->at = 0; return 0;
    case ZIP_SOURCE_READ: {
      uint64_t n = std::min<uint64_t>(len, s->Size() - s->at);
      auto* out = static_cast<char*>(data);
      for (uint64_t i = 0; i < n; ++i) out[i] = s->Byte(s->at + i);
      s->at += n;
      return static_cast<zip_int64_t>(n);
    }
    case ZIP_SOURCE_CLOSE: return 0;
    case ZIP_SOURCE_STAT: {
      auto* st = static_cast<zip_stat_t*>(data);
      zip_stat_init(st);
      st->size = s->Size();
      st->valid |= ZIP_STAT_SIZE;
      return sizeof(*st);
    }
    case ZIP_SOURCE_ERROR: return 2 * sizeof(int);
    case ZIP_SOURCE_FREE: return 0;
    case ZIP_SOURCE_SUPPORTS:
      return zip_source_make_command_bitmap(ZIP_SOURCE_OPEN, ZIP_SOURCE_READ, ZIP_SOURCE_CLOSE, ZIP_SOURCE_STAT,
                                            ZIP_SOURCE_ERROR, ZIP_SOURCE_FREE, -1);
    default: return -1;
  }
}

// The importer on an archive that unpacks to about 200 MB: the time it
// takes here; its memory under /usr/bin/time -v with the same archive
// (VOVOZ4_KEEP_BOMB=FILE keeps a copy of it there).
void BM_ImportGedzipBomb(benchmark::State& state) {
  FixtureDir dir;
  const std::string path = dir.File("bomb.gdz");
  RepeatedSource src;
  src.head = "0 HEAD\n1 CHAR UTF-8\n";
  for (int i = 0; i < 1000; ++i)
    src.block += "0 @I" + std::to_string(i) + "@ INDI\n1 NAME John /Smith/\n1 NOTE " + std::string(160, 'x') + "\n";
  src.repeats = 1000;
  src.tail = "0 TRLR\n";
  int code = 0;
  zip_t* z = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &code);
  zip_source_t* zs = z ? zip_source_function(z, Generate, &src) : nullptr;
  if (!zs || zip_file_add(z, "gedcom.ged", zs, 0) < 0 || zip_close(z) != 0) {
    state.SkipWithError("cannot write the archive");
    return;
  }
  if (const char* keep = std::getenv("VOVOZ4_KEEP_BOMB")) WriteFileBytes(keep, ReadFileBytes(path));
  for (auto _ : state) {
    GedzipEntry entry;
    Dt4Data data;
    ImportReport report;
    std::string err;
    if (!OpenGedzipFile(path, &entry, &err) || !ImportGedcomSource(*entry.source, &data, &report, &err))
      state.SkipWithError(err.c_str());
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(src.Size()));
}
BENCHMARK(BM_ImportGedzipBomb)->Unit(benchmark::kMillisecond)->Iterations(2);

// A file that reaches every bound of the data files and of what the import
// keeps at once: more individuals and families than record keys reach, ids
// of the longest GEDCOM form, names, dates and places too long for their
// fields, two places of their own per person (twice the location records),
// eight marriages per person and 24 children per family (more links than
// are kept), inline notes for more message lines than the file holds, and
// shared notes beyond their bound. About 100 MB. The ids have idLength
// characters with their @ signs (22, the longest GEDCOM 5.5.1 form, unless
// told), and `huge` shared notes more have ids of 200,000 characters.
std::string EveryLimitTree(size_t idLength = 22, int huge = 0) {
  constexpr int kPersons = 33000, kFamilies = 33000, kNotes = 40000;
  auto id = [idLength](char kind, int n) {
    std::string digits = std::to_string(n);
    return "@" + std::string(1, kind) + std::string(idLength - 3 - digits.size(), '0') + digits + "@";
  };
  std::string g = "0 HEAD\n1 SOUR BENCH\n1 GEDC\n2 VERS 5.5.1\n1 CHAR UTF-8\n";
  const std::string text(200, 'n');
  for (int p = 1; p <= kPersons; ++p) {
    const std::string n = std::to_string(p);
    g += "0 " + id('I', p) + " INDI\n";
    g += "1 NAME Given" + n + " Élodie-Marguerite Anne-Sophie /Surnäme" + std::to_string(p % 3000) +
         " de la Montagne-Noire/ Jr.\n2 GIVN Given" + n + " Élodie-Marguerite Anne-Sophie\n2 SURN Surnäme" +
         std::to_string(p % 3000) + " de la Montagne-Noire\n2 NSFX Jr.\n";
    g += p % 2 ? "1 SEX M\n" : "1 SEX F\n";
    g += "1 BIRT\n2 DATE ABT 12 JAN " + std::to_string(1500 + p % 400) + " (baptised in the parish)\n";
    g += "2 PLAC Hamlet " + n + ", Parish of Saint Bartholomew, County Durham, England\n";
    g += "1 DEAT\n2 DATE BET 3 MAR " + std::to_string(1550 + p % 400) + " AND 9 DEC " + std::to_string(1560 + p % 400) +
         "\n2 PLAC Farmstead " + n + ", Parish of Saint Bartholomew, County Durham, England\n";
    g += "1 FAMC " + id('F', (p * 7) % kFamilies + 1) + "\n";
    for (int k = 0; k < 8; ++k) g += "1 FAMS " + id('F', (p * 8 + k) % kFamilies + 1) + "\n";
    g += "1 NOTE " + text + "\n2 CONC " + text + "\n2 CONT " + text + "\n";
    g += "1 NOTE " + id('N', p % kNotes + 1) + "\n1 NOTE " + id('N', (p * 3) % kNotes + 1) + "\n";
  }
  for (int f = 1; f <= kFamilies; ++f) {
    g += "0 " + id('F', f) + " FAM\n1 HUSB " + id('I', (2 * f) % kPersons + 1) + "\n1 WIFE " +
         id('I', (2 * f + 1) % kPersons + 1) + "\n";
    g += "1 MARR\n2 DATE ABT 5 JUN " + std::to_string(1520 + f % 400) + " (by licence)\n2 PLAC Church " +
         std::to_string(f) + ", Parish of Saint Bartholomew, County Durham, England\n";
    for (int c = 0; c < 24; ++c) g += "1 CHIL " + id('I', (f * 24 + c) % kPersons + 1) + "\n";
    g += "1 NOTE " + text + "\n";
  }
  for (int k = 1; k <= kNotes; ++k) g += "0 " + id('N', k) + " NOTE " + text + "\n1 CONT " + text + "\n";
  for (int k = 1; k <= huge; ++k) g += "0 @" + std::string(200000, 'H') + std::to_string(k) + "@ NOTE " + text + "\n";
  return g + "0 TRLR\n";
}

// The import of one such file, kept at the file the environment variable
// keep names when it is set; done when the report is as expected.
template <typename Expected>
void ImportLimitTree(benchmark::State& state, const std::string& ged, const char* keep, Expected expected) {
  if (const char* file = std::getenv(keep)) WriteFileBytes(file, ged);
  for (auto _ : state) {
    Dt4Data data;
    ImportReport report;
    GedcomIds ids;
    std::string err;
    if (!ImportGedcom(ged, &data, &report, &err, &ids) || !expected(report)) state.SkipWithError(err.c_str());
    benchmark::DoNotOptimize(data);
  }
}

// The time of that import; its memory under /usr/bin/time -v on the
// command with the same file (VOVOZ4_KEEP_LIMITS=FILE keeps a copy there).
void BM_ImportAtEveryLimit(benchmark::State& state) {
  ImportLimitTree(state, EveryLimitTree(), "VOVOZ4_KEEP_LIMITS", [](const ImportReport& r) { return r.persons == 32767; });
}
BENCHMARK(BM_ImportAtEveryLimit)->Unit(benchmark::kMillisecond)->Iterations(2);

// The same file with ids of 120 characters, far more id text than the
// import keeps, and 100 ids of 200,000 characters: its memory under
// /usr/bin/time -v (VOVOZ4_KEEP_LONG_IDS=FILE keeps a copy there).
void BM_ImportLongIds(benchmark::State& state) {
  ImportLimitTree(state, EveryLimitTree(120, 100), "VOVOZ4_KEEP_LONG_IDS",
                  [](const ImportReport& r) { return r.idsDropped > 0; });
}
BENCHMARK(BM_ImportLongIds)->Unit(benchmark::kMillisecond)->Iterations(2);

// Five given names and five surnames in each of ten scripts.
struct ScriptNames {
  const char* given[5];
  const char* surnames[5];
};
const ScriptNames kScripts[] = {
    {{"Łucja", "Þórður", "Văn An", "Zoë", "Ðorđe"}, {"Wąsowska", "Jónsson", "Nguyễn", "Dvořák", "Šimić"}},
    {{"Иван", "Татьяна", "Мария", "Алексей", "Наталья"}, {"Смирнов", "Кузнецова", "Попов", "Соколова", "Лебедев"}},
    {{"Γεώργιος", "Ελένη", "Νικόλαος", "Μαρία", "Δημήτρης"}, {"Παπαδόπουλος", "Οικονόμου", "Γεωργίου", "Νικολάου", "Βλάχος"}},
    {{"משה", "שרה", "דוד", "רחל", "יוסף"}, {"לוי", "כהן", "מזרחי", "פרץ", "ביטון"}},
    {{"ليلى", "محمد", "فاطمة", "علي", "يوسف"}, {"منصور", "حداد", "الزهراء", "خوري", "نصار"}},
    {{"磊", "伟", "芳", "娜", "敏"}, {"张", "王", "李", "刘", "陈"}},
    {{"민준", "서연", "지훈", "하은", "도윤"}, {"김", "이", "박", "최", "정"}},
    {{"राहुल", "प्रिया", "अमित", "सुनीता", "विजय"}, {"शर्मा", "वर्मा", "गुप्ता", "सिंह", "पटेल"}},
    {{"สมชาย", "สมศรี", "ประยุทธ", "มาลี", "วิชัย"}, {"ใจดี", "สุขใจ", "ศรีสุข", "รักไทย", "มั่นคง"}},
    {{"タロウ", "ハナコ", "ケンジ", "ユミ", "ヒロシ"}, {"ヤマダ", "タナカ", "スズキ", "サトウ", "ワタナベ"}},
};

// Person p's name in script p % 10; its given name and surname change
// every 10 and 50 persons.
std::string WrittenName(int p) {
  const ScriptNames& s = kScripts[p % 10];
  return std::string(s.given[(p / 10) % 5]) + " /" + s.surnames[(p / 50) % 5] + "/";
}

// The same tree in ASCII names of about the same length.
std::string AsciiName(int p) { return "Given" + std::to_string((p / 10) % 5) + " /Surname" + std::to_string(p % 10) + "/"; }

void ImportTree(benchmark::State& state, const std::string& ged, int persons) {
  for (auto _ : state) {
    Dt4Data data;
    ImportReport report;
    GedcomIds ids;
    std::string err;
    if (!ImportGedcom(ged, &data, &report, &err, &ids) || report.persons != persons) state.SkipWithError(err.c_str());
    benchmark::DoNotOptimize(data);
  }
}

// Every transform is built in the first iteration and kept for the process,
// as in one command that imports one file.
void BM_ImportMultiScriptTree(benchmark::State& state) { ImportTree(state, GeneratedTree(681, WrittenName), 681); }
BENCHMARK(BM_ImportMultiScriptTree)->Unit(benchmark::kMicrosecond);

void BM_ImportAsciiTree(benchmark::State& state) { ImportTree(state, GeneratedTree(681, AsciiName), 681); }
BENCHMARK(BM_ImportAsciiTree)->Unit(benchmark::kMicrosecond);

}  // namespace
