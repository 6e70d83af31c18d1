#include "import/gedcom_export.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

#include "data/record_keys.h"
#include "data/records.h"
#include "data/written_names.h"
#include "import/dt4_writer.h"
#include "import/export_command.h"
#include "import/gedcom.h"
#include "import/gedcom_ids.h"
#include "import/imported_set.h"
#include "tools/test_fixture.h"

namespace fs = std::filesystem;

namespace {

const char* const kDataFiles[] = {"FAMLFILE.DT4", "MARRFILE.DT4", "ALPHFILE.DT4", "MESSFILE.DT4", "LOCATEFL.DT4"};

std::string Export(const std::string& dir, GedcomExportOptions options = {}, GedcomExportReport* report = nullptr) {
  DataFiles files;
  OpenExistingDataFiles(files, dir + "/");
  const GedcomIdIndex ids = ReadGedcomIds(dir + "/");
  if (ids.found && !options.ids) options.ids = &ids;
  const WrittenNames names = ReadWrittenNames(dir + "/");
  if (names.found && !options.namesAsWritten) options.namesAsWritten = &names;
  std::string out = ExportGedcom(files, options, report);
  CloseDataFiles(files);
  return out;
}

// Imports the GEDCOM text into dir as vovoz4-import does.
void ImportInto(const std::string& gedcom, const std::string& dir) {
  Dt4Data data;
  GedcomIds ids;
  ImportReport report;
  std::string err;
  ASSERT_TRUE(ImportGedcom(gedcom, &data, &report, &err, &ids)) << err;
  EXPECT_EQ(report.unknownPartners, 0);  // a data set's own families come back as they were
  ASSERT_TRUE(WriteImportedSet(data, dir, true, &err, &ids)) << err;
}

// The names of the data files that differ between the two folders, and of
// the names file where the first folder has one.
std::string DifferingFiles(const std::string& a, const std::string& b) {
  std::string out;
  for (const char* f : kDataFiles)
    if (ReadFileBytes(a + "/" + f) != ReadFileBytes(b + "/" + f)) out += std::string(out.empty() ? "" : " ") + f;
  const std::string names = a + "/" + kWrittenNamesFile;
  if (fs::exists(names) && ReadFileBytes(names) != ReadFileBytes(b + "/" + kWrittenNamesFile))
    out += std::string(out.empty() ? "" : " ") + kWrittenNamesFile;
  return out;
}

// Export in both versions and import back: the data files that differ.
std::string RoundTrip(const std::string& dir) {
  std::string out;
  for (GedcomVersion v : {GedcomVersion::V551, GedcomVersion::V7}) {
    GedcomExportOptions o;
    o.version = v;
    FixtureDir back;
    ImportInto(Export(dir, o), back.path);
    const std::string diff = DifferingFiles(dir, back.path);
    if (!diff.empty()) out += std::string(v == GedcomVersion::V7 ? "7: " : "5.5.1: ") + diff + "; ";
  }
  return out;
}

size_t Count(const std::string& text, const std::string& part) {
  size_t n = 0;
  for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
  return n;
}

bool HasWarning(const GedcomExportReport& r, const std::string& part) {
  for (const std::string& w : r.warnings)
    if (w.find(part) != std::string::npos) return true;
  return false;
}

// Persons with gaps in the numbering, unreferenced locations, messages with
// odd spacing, and the names and dates an importer spells its own way.
const char* const kOddities =
    "P 1 M John Quincy Adams Jr | BET 1850-1860 | ABT 1920\n"
    "P 2 F Mary van der Berg | about 1852 |\n"
    "P 4 M Cher\n"             // 3 is a gap; one word
    "P 5 - *UNKNOWN\n"
    "P 6 F Ann@Home Smith | 1880 | FROM 1900-1910\n"
    "P 7 M Duncan of DULE/\n"  // a "/" in the name
    "P 8 M Two  Blanks\n"
    "P 9 F Σofia Θeodora | ca 1900 π\n"  // letters the importer transliterates in names
    "P 10 F Last Person\n"
    "M 2 = 1 + 2 | 5 JUN 1875 : 4 6 7\n"  // 1 is a gap
    "M 3 = - + 6 : 10\n"
    "M 4 = 5 + -\n"
    "L Springfield, Illinois\n"
    "L Springfield, Illinois\n"
    "L Boston\n"
    "L Σt. Θomas\n"
    "T A message line.\n"
    "T Two  blanks   and  more.\n"
    "T @ at the start\n";

TEST(GedcomExport, FamilyTextSetsComeBackByteForByte) {
  struct Case {
    const char* name;
    std::string text;
    bool plain;  // names and fields GEDCOM holds as they are: no _RAW at all
  } cases[] = {
      {"demo", ReadFileBytes(std::string(VOVOZ4_SOURCE_DIR) + "/demo/family.txt"), true},
      {"four families", kFourFamilies, true},
      {"oddities", kOddities, false},
      {"one person", "P 1 M Adam First\n", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FixtureDir dir(c.text);
    EXPECT_EQ(RoundTrip(dir.path), "");
    GedcomExportReport report;
    const std::string ged = Export(dir.path, {}, &report);
    EXPECT_TRUE(report.warnings.empty()) << report.warnings.front();
    if (c.plain) {
      EXPECT_EQ(Count(ged, "_RAW"), 0u) << ged;
    }
  }
}

TEST(GedcomExport, BracketedGroupsStayWholeOutsideTheSurnameMarks) {
  // A "/" inside brackets marks no surname for the importer, so the marks
  // go around a whole group, or around no part of one.
  struct Case {
    const char* stored;
    const char* line;
  } cases[] = {
      {"Anne (maiden name unknown)", "1 NAME Anne /(maiden name unknown)/\n"},
      {"John ( Ashton)", "1 NAME John /( Ashton)/\n"},
      {"Robert (1st/2nd Baron of Lorn) Stewart", "1 NAME Robert (1st/2nd Baron of Lorn) /Stewart/\n"},
      {"Sprota DE S. N. (Espriota de BRETAGNE)", "1 NAME Sprota DE S. N. /(Espriota de BRETAGNE)/\n"},
      {"Mary [Polly] van Dyke", "1 NAME Mary [Polly] /van Dyke/\n"},
      {"Mary (Polly Smith", "1 NAME Mary (Polly /Smith/\n"},  // never closed: the words as they are
      {"Ann (Nancy) Jones Jr", "1 NAME Ann (Nancy) /Jones/ Jr\n"},
  };
  std::string text;
  int n = 0;
  for (const Case& c : cases) text += "P " + std::to_string(++n) + " F " + c.stored + "\n";
  FixtureDir dir(text);
  const std::string ged = Export(dir.path);
  for (const Case& c : cases) EXPECT_NE(ged.find(c.line), std::string::npos) << c.line;
  EXPECT_EQ(Count(ged, "_RAW"), 0u) << ged;
  EXPECT_EQ(RoundTrip(dir.path), "");
}

TEST(GedcomExport, WritesTheStandardLinesAPeerReads) {
  FixtureDir dir(kOddities);
  const std::string ged = Export(dir.path);
  for (const char* line :
       {"0 HEAD\n1 GEDC\n2 VERS 5.5.1\n2 FORM LINEAGE-LINKED\n1 CHAR UTF-8\n1 SOUR VOVOZ4\n",
        "0 @I1@ INDI\n1 NAME John Quincy /Adams/ Jr\n1 SEX M\n1 BIRT\n2 DATE BET 1850 AND 1860\n1 DEAT\n2 DATE ABT 1920\n"
        "1 FAMS @F2@\n1 _REC 1\n",
        "1 NAME Mary /van der Berg/\n", "0 @I4@ INDI\n1 NAME Cher\n", "0 @I5@ INDI\n1 SEX U\n",
        "1 NAME Ann@@Home /Smith/\n", "2 DATE FROM 1900 TO 1910\n",
        "0 @F2@ FAM\n1 HUSB @I1@\n1 WIFE @I2@\n1 CHIL @I4@\n1 CHIL @I6@\n1 CHIL @I7@\n1 MARR\n2 DATE 5 JUN 1875\n",
        "0 @F3@ FAM\n1 WIFE @I6@\n1 CHIL @I10@\n",
        "0 _LOCATIONS\n1 PLAC Springfield, Illinois\n1 PLAC Springfield, Illinois\n1 PLAC Boston\n1 PLAC Σt. Θomas\n",
        "1 NAME Σofia /Θeodora/\n",
        "0 @MESSAGES@ NOTE A message line.\n1 CONT Two  blanks   and  more.\n1 CONT @@ at the start\n"})
    EXPECT_NE(ged.find(line), std::string::npos) << line;
  EXPECT_EQ(ged.find("@I3@"), std::string::npos);  // a gap is no individual
  EXPECT_EQ(ged.find("0 @F1@"), std::string::npos);
  EXPECT_NE(ged.find("1 _PERSONS 10\n1 _MARRIAGES 4\n"), std::string::npos);

  GedcomExportOptions seven;
  seven.version = GedcomVersion::V7;
  const std::string ged7 = Export(dir.path, seven);
  EXPECT_NE(ged7.find("0 HEAD\n1 GEDC\n2 VERS 7.0\n1 SOUR VOVOZ4\n"), std::string::npos);
  EXPECT_EQ(ged7.find("CHAR"), std::string::npos);
  EXPECT_NE(ged7.find("0 @MESSAGES@ SNOTE A message line.\n"), std::string::npos);
  EXPECT_NE(ged7.find("1 NAME Ann@Home /Smith/\n"), std::string::npos);  // only a leading @ is doubled
  EXPECT_NE(ged7.find("1 CONT @@ at the start\n"), std::string::npos);
}

// A record with the text of a field at its offset.
void Put(std::string& rec, Field f, const std::string& text) { rec.replace(static_cast<size_t>(f.offset), text.size(), text); }

// A data set as the original program might leave it: every field filled,
// bytes GEDCOM has no character for, and keys that point nowhere.
struct DamagedSet {
  FixtureDir dir;
  DamagedSet() {
    std::string p1(kPersonLen, ' '), p2(kPersonLen, ' '), p3(kPersonLen, ' '), blank(kPersonLen, ' ');
    Put(p1, person::Number, "1");
    Put(p1, person::Name, "Walter Old");
    Put(p1, person::Birth, "1801");
    Put(p1, person::BirthPlace, EncodeKey(2));
    Put(p1, person::Event2, "3 MAY 1801");
    Put(p1, person::Event2Place, EncodeKey(1));
    Put(p1, person::Event4, "1870");
    Put(p1, person::Event5, "x");
    Put(p1, person::Text1, "farmer");
    Put(p1, person::Text2, "see the parish book");
    Put(p1, person::Sex, "M");
    Put(p1, PersonMarriageField(1), EncodeKey(1));
    Put(p1, PersonMarriageField(3), EncodeKey(3));  // after a blank slot
    p1.replace(189, 41, Pad("opaque bytes \x01\x02\xFF of the old program", 41));
    Put(p2, person::Number, "0099");  // not its record number
    Put(p2, person::Name, "Ros\x01" "a \xFF" "Old");
    Put(p2, person::Sex, "X");
    Put(p2, person::Parents, EncodeKey(40));      // beyond the marriage file
    Put(p2, PersonMarriageField(1), EncodeKey(2));  // a blank marriage record
    Put(p2, person::DeathPlace, EncodeKey(9));    // beyond the location file
    Put(p3, person::Number, "3");
    Put(p3, person::Name, "Ida Old");
    Put(p3, person::Sex, "F");
    Put(p3, person::Parents, EncodeKey(1));
    std::string p4 = blank, p5 = blank;
    Put(p4, person::Sex, "F");  // a record without a name
    WriteFileBytes(dir.File("FAMLFILE.DT4"), p1 + p2 + p3 + p4 + p5);
    std::string index;
    for (const std::string& p : {p1, p2, p3, p4, p5})
      index += IsBlankKey(p.substr(5, 2)) ? std::string(kIndexLen, ' ') : IndexEntry(TrimRight(p.substr(5, 40)));
    WriteFileBytes(dir.File("ALPHFILE.DT4"), index);
    std::string m1(kMarriageLen, ' '), m3(kMarriageLen, ' ');
    Put(m1, marriage::Number, "1");
    Put(m1, marriage::Husband, EncodeKey(1));
    Put(m1, marriage::Wife, EncodeKey(50));  // beyond the person file
    Put(m1, marriage::Date, "1830");
    Put(m1, marriage::Date2, "1850");
    Put(m1, marriage::Place2, EncodeKey(2));
    Put(m1, MarriageChildField(1), EncodeKey(3));
    Put(m1, MarriageChildField(3), EncodeKey(2));  // after the blank that ends the list
    m1.replace(95, 3, "?!*");
    Put(m3, marriage::Number, "3");
    Put(m3, marriage::Husband, "\x01\x01");  // a key of bytes never written
    Put(m3, marriage::Wife, EncodeKey(5));  // a blank person record
    WriteFileBytes(dir.File("MARRFILE.DT4"), m1 + std::string(kMarriageLen, ' ') + m3);
    std::string l1 = LocationRecordOf("Leeds"), l2 = LocationRecordOf("York");
    l2.replace(50, 10, "12345AB C ");
    WriteFileBytes(dir.File("LOCATEFL.DT4"), l1 + l2);
    std::string t1(kMessageLen, ' '), t2(kMessageLen, ' ');
    t1.replace(10, 11, "First line.");
    t2.replace(0, 10, "00001    2");
    t2.replace(10, 8, "\x03tab\tend");
    t2.replace(88, 3, "Z\x01\x02");
    WriteFileBytes(dir.File("MESSFILE.DT4"), t1 + t2);
  }
  static std::string LocationRecordOf(const std::string& name) {
    std::string r(kLocationLen, ' ');
    r.replace(10, name.size(), name);
    return r;
  }
};

TEST(GedcomExport, DamagedRecordsGoOutAsFarAsTheyGoAndComeBackWhole) {
  DamagedSet set;
  GedcomExportReport report;
  const std::string ged = Export(set.dir.path, {}, &report);
  EXPECT_EQ(report.persons, 4);
  EXPECT_EQ(report.families, 2);
  for (const char* w : {"person 2 (Ros", "the parents' marriage points to record 40 of MARRFILE.DT4, which the file does not hold",
                        "marriage 1 points to a blank record 2 of MARRFILE.DT4",
                        "the death place points to record 9 of LOCATEFL.DT4",
                        "marriage 1: the wife points to record 50 of FAMLFILE.DT4",
                        "marriage 3: the husband points to record", "marriage 3: the wife points to a blank record 5",
                        "person 4: no name: exported as an unknown person"})
    EXPECT_TRUE(HasWarning(report, w)) << w;
  // What stands is exported: the husband, the first child, the events.
  for (const char* line : {"0 @F1@ FAM\n1 HUSB @I1@\n1 CHIL @I3@\n1 MARR\n2 DATE 1830\n1 _REC 1\n1 _EVENT2\n2 DATE 1850\n2 PLAC York\n3 _LOC 2\n",
                           "1 BIRT\n2 DATE 1801\n2 PLAC York\n3 _LOC 2\n", "1 _EVENT2\n2 DATE 3 MAY 1801\n2 PLAC Leeds\n3 _LOC 1\n",
                           "1 _TEXT1 farmer\n1 _TEXT2 see the parish book\n", "0 @I2@ INDI\n1 NAME Ros a /Old/\n1 SEX U\n",
                           "1 FAMS @F1@\n1 FAMS @F3@\n"})
    EXPECT_NE(ged.find(line), std::string::npos) << line;
  EXPECT_GT(Count(ged, "_RAW"), 5u);
  EXPECT_EQ(RoundTrip(set.dir.path), "");
}

// "@" is doubled on the way out and read back as one: fields whose text
// looks like a pointer, or holds "@@", once read back, come back as they stand.
TEST(GedcomExport, AtSignsComeBackAsTheyStand) {
  FixtureDir dir(kFourFamilies);
  std::string persons = ReadFileBytes(dir.File("FAMLFILE.DT4"));
  std::string marriages = ReadFileBytes(dir.File("MARRFILE.DT4"));
  std::string messages(kMessageLen, ' ');
  std::string p1 = persons.substr(0, kPersonLen), m1 = marriages.substr(0, kMarriageLen);
  const std::string fields[] = {" @I6@", "@I6@", "@@", "a@@b @F1@"};
  for (const std::string& f : fields) {
    SCOPED_TRACE(f);
    Put(m1, marriage::Date, Pad(f, marriage::Date.width));
    Put(m1, marriage::Date2, Pad(f, marriage::Date2.width));
    Put(p1, person::Text1, Pad(f, person::Text1.width));
    Put(p1, person::Event2, Pad(f, person::Event2.width));
    messages.replace(10, f.size() + 1, f + " ");
    WriteFileBytes(dir.File("FAMLFILE.DT4"), p1 + persons.substr(kPersonLen));
    WriteFileBytes(dir.File("MARRFILE.DT4"), m1 + marriages.substr(kMarriageLen));
    WriteFileBytes(dir.File("MESSFILE.DT4"), messages);
    EXPECT_EQ(RoundTrip(dir.path), "");
  }
}

TEST(GedcomExport, AFileOfAnotherProgramOrWithoutRecordNumbersIsNotRenumbered) {
  // The own tags count only in a file this program wrote, and there only
  // with every record number: otherwise the records are numbered in file
  // order (the gaps close).
  FixtureDir dir(kOddities);
  const std::string ged = Export(dir.path);
  std::string other = ged, edited = ged;
  other.replace(other.find("1 SOUR VOVOZ4"), 13, "1 SOUR OTHER ");
  edited.erase(edited.find("1 _REC 4\n"), 9);
  for (const std::string& g : {other, edited}) {
    Dt4Data data;
    ImportReport report;
    std::string err;
    ASSERT_TRUE(ImportGedcom(g, &data, &report, &err)) << err;
    // Read as another program's file, the two families with one partner
    // get an unknown partner each.
    EXPECT_EQ(data.persons.size(), 11u);
    EXPECT_EQ(report.unknownPartners, 2);
    EXPECT_EQ(data.marriages.size(), 3u);
    bool warned = false;
    for (const ImportWarning& w : report.listed) warned = warned || w.text.find("_REC record numbers") != std::string::npos;
    EXPECT_EQ(warned, g == edited);
  }
}

TEST(GedcomExport, RoundTripExceptions) {
  // The alpha index is made again from the names, as by every import: an
  // entry that does not belong to its name comes back rebuilt.
  FixtureDir dir(kFourFamilies);
  std::string index = ReadFileBytes(dir.File("ALPHFILE.DT4"));
  const std::string right = index;
  index.replace(0, kIndexLen, "ZZZZZYYYYY");
  WriteFileBytes(dir.File("ALPHFILE.DT4"), index);
  FixtureDir back;
  ImportInto(Export(dir.path), back.path);
  EXPECT_EQ(DifferingFiles(dir.path, back.path), "ALPHFILE.DT4");
  EXPECT_EQ(ReadFileBytes(back.File("ALPHFILE.DT4")), right);

  // A partial last record reads as blanks and comes back as a whole blank record.
  FixtureDir cut("P 1 M Adam First\nP 2 F Anna First\n");
  std::string persons = ReadFileBytes(cut.File("FAMLFILE.DT4"));
  WriteFileBytes(cut.File("FAMLFILE.DT4"), persons.substr(0, kPersonLen + 180));
  FixtureDir cutBack;
  ImportInto(Export(cut.path), cutBack.path);
  EXPECT_EQ(ReadFileBytes(cutBack.File("FAMLFILE.DT4")), persons.substr(0, kPersonLen) + std::string(kPersonLen, ' '));
}

TEST(GedcomExport, UsesTheGedcomIdsOfAnImportWhereTheyFit) {
  FixtureDir dir("P 1 M Adam First\nP 2 F Anna First\nP 3 M Abel First\nM 1 = 1 + 2 : 3\n");
  WriteFileBytes(dir.File(kGedcomIdsFile), "INDI\tP17\t1\tAdam First\nINDI\tI3\t2\tAnna First\nFAM\tfam-1\t1\t.\n");
  const std::string ged = Export(dir.path);
  EXPECT_NE(ged.find("0 @P17@ INDI\n"), std::string::npos);
  EXPECT_NE(ged.find("0 @I3@ INDI\n1 NAME Anna /First/"), std::string::npos);
  EXPECT_NE(ged.find("0 @I3_@ INDI\n1 NAME Abel /First/"), std::string::npos);  // I3 is taken
  EXPECT_NE(ged.find("0 @fam-1@ FAM\n1 HUSB @P17@\n1 WIFE @I3@\n1 CHIL @I3_@\n"), std::string::npos);
  GedcomExportOptions seven;
  seven.version = GedcomVersion::V7;
  EXPECT_NE(Export(dir.path, seven).find("0 @F1@ FAM\n"), std::string::npos);  // no "-" in a GEDCOM 7 id
  // The import of the export keeps the ids.
  FixtureDir back;
  ImportInto(ged, back.path);
  EXPECT_EQ(DifferingFiles(dir.path, back.path), "");
  EXPECT_NE(ReadFileBytes(back.File(kGedcomIdsFile)).find("INDI\tP17\t1\t"), std::string::npos);
}

TEST(GedcomExport, NamesAsWrittenLeadWithTheStoredNameAsRomanised) {
  FixtureDir dir("P 1 M Jorg Muller\nP 2 F Anna Muller\nP 3 M John Adams Jr\nM 1 = 1 + 2 : 3\n");
  WriteFileBytes(dir.File(kWrittenNamesFile),
                 "VOVOZ4 WRITTEN NAMES 1\n1\tJörg\tMüller\t\t\t\t\tJorg Muller\n"
                 "2\tAnna\tMuller\t\t\t\t\tAnna Muller\n3\tJohn Adams Jr\t\t\t\t\t\tJohn Adams Jr\n");
  const std::string ged = Export(dir.path);
  EXPECT_NE(ged.find("1 NAME Jörg /Müller/\n2 ROMN Jorg /Muller/\n3 TYPE code page 437\n"), std::string::npos);
  EXPECT_NE(ged.find("0 @I2@ INDI\n1 NAME Anna /Muller/\n1 SEX"), std::string::npos);  // the same: once
  EXPECT_NE(ged.find("0 @I3@ INDI\n1 NAME John Adams Jr\n1 SEX"), std::string::npos);  // split as written
  GedcomExportOptions seven;
  seven.version = GedcomVersion::V7;
  const std::string ged7 = Export(dir.path, seven);
  EXPECT_NE(ged7.find("1 NAME Jörg /Müller/\n2 TRAN Jorg /Muller/\n3 LANG und-Latn\n"), std::string::npos);
  EXPECT_EQ(RoundTrip(dir.path), "");
}

// Names in other scripts, with and without a romanised form of their own:
// the import of the export gives the data files and the names file again.
TEST(GedcomExport, MultiScriptImportComesBackWithItsNamesFile) {
  Dt4Data data;
  GedcomIds ids;
  ImportReport report;
  std::string err;
  ASSERT_TRUE(ImportGedcom(ReadFileBytes(std::string(VOVOZ4_SOURCE_DIR) + "/tests/import/multi_script.ged"), &data,
                           &report, &err, &ids))
      << err;
  FixtureDir dir;
  ASSERT_TRUE(WriteImportedSet(data, dir.path, true, &err, &ids)) << err;
  ASSERT_TRUE(fs::exists(dir.File(kWrittenNamesFile)));
  const std::string ged = Export(dir.path);
  EXPECT_NE(ged.find("1 NAME Иван /Смирнов/\n1 SEX"), std::string::npos);
  EXPECT_NE(ged.find("1 NAME שרה /לוי/\n2 ROMN Sarah /Levi/\n"), std::string::npos);
  EXPECT_EQ(RoundTrip(dir.path), "");
}

TEST(GedcomExport, SharedCorpusImportsComeBackByteForByte) {
  const fs::path corpus = fs::path(VOVOZ4_SOURCE_DIR) / ".." / "shared" / "gedcom-corpus";
  if (!fs::is_directory(corpus)) GTEST_SKIP() << "no shared GEDCOM corpus beside the source tree";
  int sets = 0;
  for (const fs::directory_entry& e : fs::recursive_directory_iterator(corpus)) {
    const std::string ext = LowerAscii(e.path().extension().string());
    if (!e.is_regular_file() || (ext != ".ged" && ext != ".gdz")) continue;
    Dt4Data data;
    GedcomIds ids;
    ImportReport report;
    std::string err;
    if (!ImportGedcom(ReadFileBytes(e.path().string()), &data, &report, &err, &ids)) continue;
    SCOPED_TRACE(e.path().string());
    FixtureDir dir;
    ASSERT_TRUE(WriteImportedSet(data, dir.path, true, &err, &ids)) << err;
    EXPECT_EQ(RoundTrip(dir.path), "");
    ++sets;
  }
  EXPECT_GT(sets, 100);
}

int RunCommand(const std::vector<std::string>& args, std::string* gedcom, std::string* out, std::string* err) {
  std::ostringstream g, o, e;
  const int status = RunExport(args, g, o, e);
  *gedcom = g.str();
  *out = o.str();
  *err = e.str();
  return status;
}

TEST(ExportCommand, WritesACompleteFileAndNeverADataFile) {
  FixtureDir dir(kFourFamilies);
  std::string gedcom, out, err;
  EXPECT_EQ(RunCommand({dir.path}, &gedcom, &out, &err), 0);
  EXPECT_EQ(gedcom, Export(dir.path));
  EXPECT_NE(err.find("14 persons, 7 families"), std::string::npos) << err;

  const std::string before = ReadFileBytes(dir.File("FAMLFILE.DT4"));
  for (const char* target : {"famlfile.dt4", "MARRFILE.DT4", "Alphfile.Dt4"}) {
    EXPECT_EQ(RunCommand({"-o", dir.File(target), dir.path}, &gedcom, &out, &err), 1) << target;
    EXPECT_NE(err.find("it is the data file"), std::string::npos) << err;
  }
  EXPECT_EQ(ReadFileBytes(dir.File("FAMLFILE.DT4")), before);
  EXPECT_FALSE(fs::exists(dir.File("famlfile.dt4")) && !fs::equivalent(dir.File("famlfile.dt4"), dir.File("FAMLFILE.DT4")));

  FixtureDir target;
  WriteFileBytes(target.File("tree.ged"), "old");
  EXPECT_EQ(RunCommand({"--gedcom", "7", "-o", target.File("tree.ged"), dir.path}, &gedcom, &out, &err), 0) << err;
  EXPECT_EQ(gedcom, "");
  GedcomExportOptions seven;
  seven.version = GedcomVersion::V7;
  EXPECT_EQ(ReadFileBytes(target.File("tree.ged")), Export(dir.path, seven));
  EXPECT_EQ(std::distance(fs::directory_iterator(target.path), fs::directory_iterator()), 1);  // no temporary file left
}

TEST(ExportCommand, RefusesBadUsageAndAFolderWithoutData) {
  FixtureDir dir(kFourFamilies), empty;
  std::string gedcom, out, err;
  struct Case {
    std::vector<std::string> args;
    int status;
    const char* message;
  } cases[] = {
      {{}, 2, "DIR is needed"},
      {{dir.path, dir.path}, 2, "unexpected argument"},
      {{"--gedcom", "6", dir.path}, 2, "--gedcom takes 5.5.1 or 7"},
      {{"--bogus", dir.path}, 2, "--bogus"},
      {{empty.path}, 1, "holds no data set"},
      {{"-o", empty.File("no/such/folder/x.ged"), dir.path}, 1, "does not exist"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(RunCommand(c.args, &gedcom, &out, &err), c.status) << c.message;
    EXPECT_NE(err.find(c.message), std::string::npos) << err;
  }
  EXPECT_TRUE(fs::is_empty(empty.path));  // nothing created in a folder without data
}

}  // namespace
