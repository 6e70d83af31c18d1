// Names as the GEDCOM file writes them: the code page 437 form of the person
// record (from the file's romanised form, else the transform of the name's
// language), GEDNAMES.TXT beside the data files, and the summary's counts.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "data/written_names.h"
#include "import/gedcom.h"
#include "import/gedcom_lines.h"
#include "import/gedcom_source.h"
#include "import/import_command.h"
#include "tools/test_fixture.h"

namespace {

struct Imported {
  Dt4Data data;
  GedcomIds ids;
  ImportReport report;
};

Imported Import(const std::string& ged) {
  Imported r;
  std::string err;
  EXPECT_TRUE(ImportGedcom(ged, &r.data, &r.report, &err, &r.ids)) << err;
  return r;
}

std::string Fixture() { return ReadFileBytes(std::string(VOVOZ4_SOURCE_DIR) + "/tests/import/multi_script.ged"); }

}  // namespace

// Every script of the fixture: the person record's name and the name as
// written, with the romanised form where the file gives one.
TEST(WrittenNames, EveryScriptKeepsItsNameAndGetsAReadableForm) {
  const Imported r = Import(Fixture());
  struct Case {
    int record;
    const char* given;    // as written
    const char* surname;
    const char* romanised;  // "given|surname" from the file, "" for none
    const char* cp437;
  } cases[] = {
      // Russian by default: BGN/PCGN without the soft sign's prime.
      {1, "Иван", "Смирнов", "", "Ivan Smirnov"},
      {4, "Татьяна", "Кузнецова", "", "Tatyana Kuznetsova"},
      // The NAME's LANG: Ukrainian BGN/PCGN (г as h, и as y).
      {3, "Григорій", "Сковорода", "", "Hryhoriy Skovoroda"},
      {2, "שרה", "לוי", "Sarah|Levi", "Sarah Levi"},  // ROMN
      {5, "משה", "לוי", "", "Msh Lwy"},
      {6, "ليلى", "منصور", "", "Lyly Mnswr"},
      {17, "فاطمة", "الزهراء", "Fatima|al-Zahra", "Fatima al-Zahra"},
      {7, "Γεώργιος", "Παπαδόπουλος", "", "Ge\xA2rgios Papad\xA2poulos"},  // ELOT 743
      {18, "Μαρία", "Οικονόμου", "Maria|Economou", "Maria Economou"},      // a second NAME in Latin letters
      {9, "磊", "张", "", "Lei Zhang"},
      {10, "서연", "김", "", "Seoyeon Gim"},
      {20, "민준", "박", "Minjun|Park", "Minjun Park"},  // FONE
      {16, "太郎", "山田", "Tarō|Yamada", "Taro Yamada"},  // TRAN with LANG ja-Latn
      {11, "राहुल", "शर्मा", "", "Rahula Sarma"},
      {12, "สมศรี", "ใจดี", "", "Smsri Cidi"},
      {13, "Văn An", "Nguyễn", "", "Van An Nguy\x88n"},
      {14, "Łucja", "Wąsowska-Żyńska", "", "Lucja Wasowska-Zynska"},
      {15, "Þórður", "Jónsson", "", "Th\xA2rdur J\xA2nsson"},
      {19, "Miriam", "בן-דוד", "", "Miriam Bn-dwd"},  // right to left beside Latin
  };
  const std::vector<WrittenName> names = r.ids.names.All(r.data);
  ASSERT_EQ(names.size(), 20u);
  for (const Case& c : cases) {
    const WrittenName& w = names[static_cast<size_t>(c.record - 1)];
    EXPECT_EQ(r.data.persons[static_cast<size_t>(c.record - 1)].name, c.cp437) << c.record;
    EXPECT_EQ(w.cp437, c.cp437) << c.record;
    EXPECT_EQ(w.given, c.given) << c.record;
    EXPECT_EQ(w.surname, c.surname) << c.record;
    EXPECT_EQ(w.Romanised() ? w.romanGiven + "|" + w.romanSurname : "", c.romanised) << c.record;
  }
  EXPECT_EQ(r.report.unknownChars, 0);
  EXPECT_EQ(r.report.warnings, 0);
  // Names without a romanised form in the scripts written without vowels.
  EXPECT_EQ(r.report.vowellessNames, (std::map<std::string, int>{{"Arabic", 1}, {"Hebrew", 2}}));
}

// Which romanised form counts: ROMN, then FONE, then a TRAN in Latin
// letters, then a later NAME in Latin letters; the header's LANG is the
// language of names without their own.
TEST(WrittenNames, TheFilesOwnRomanisedFormComesFirst) {
  struct Case {
    const char* label;
    const char* header;  // lines after 0 HEAD
    const char* lines;   // the person's lines after 0 @I1@ INDI
    const char* cp437;
  } cases[] = {
      {"ROMN before FONE", "", "1 NAME משה /לוי/\n2 FONE Moische /Lewi/\n2 ROMN Moshe /Levi/\n", "Moshe Levi"},
      {"FONE without ROMN", "", "1 NAME משה /לוי/\n2 FONE Moische /Lewi/\n", "Moische Lewi"},
      {"FONE before TRAN", "", "1 NAME משה /לוי/\n2 TRAN Moses /Levy/\n3 LANG en\n2 FONE Moische /Lewi/\n", "Moische Lewi"},
      {"TRAN in a language of other letters", "", "1 NAME Иван /Петров/\n2 TRAN Iwan /Petrow/\n3 LANG ru\n", "Ivan Petrov"},
      {"TRAN with GIVN and SURN", "", "1 NAME 山田 太郎\n2 TRAN\n3 LANG ja-Latn\n3 GIVN Taro\n3 SURN Yamada\n", "Taro Yamada"},
      {"later NAME in Latin letters", "", "1 NAME Иван /Петров/\n1 NAME Ivan /Petroff/\n", "Ivan Petroff"},
      // A person's second name (married, birth) is no romanised form of a Latin one.
      {"later NAME after a Latin one", "", "1 NAME Anna /Berg/\n1 NAME Anna /Lind/\n", "Anna Berg"},
      {"header LANG", "1 LANG Ukrainian\n", "1 NAME Григорій /Сковорода/\n", "Hryhoriy Skovoroda"},
      {"header LANG as a code", "1 LANG uk\n", "1 NAME Григорій /Сковорода/\n", "Hryhoriy Skovoroda"},
      {"NAME's LANG before the header's", "1 LANG uk\n", "1 NAME Григорий /Сковорода/\n2 LANG ru\n", "Grigoriy Skovoroda"},
      // For a name in Latin letters a ROMN or TRAN is another name.
      {"ROMN of a Latin name", "", "1 NAME Ladislaus /Borgula/\n2 SURN Borgula\n2 ROMN Walter /Borgula/\n", "Ladislaus Borgula"},
      {"TRAN of a Latin name", "", "1 NAME Joseph /Allen/\n2 TRAN John /Allen/\n3 LANG en\n", "Joseph Allen"},
      {"hamza at a word's start", "", "1 NAME محمد /أحمد/\n", "Mhmd Ahmd"},
      {"Persian with its LANG", "1 LANG Persian\n", "1 NAME رضا /محمدی/\n", "Rza Mhmdy"},  // ض as z, not d
      {"a language of other letters leaves Latin alone", "1 LANG Russian\n", "1 NAME Jos\xc3\xa9 /Mart\xc3\xadnez/\n", "Jos\x82 Mart\xA1nez"},
  };
  for (const Case& c : cases) {
    const Imported r = Import(std::string("0 HEAD\n1 CHAR UTF-8\n") + c.header + "0 @I1@ INDI\n" + c.lines + "0 TRLR\n");
    ASSERT_EQ(r.data.persons.size(), 1u) << c.label;
    EXPECT_EQ(r.data.persons[0].name, c.cp437) << c.label;
  }
}

// A name counts once for its script, whatever the letter case of its tag;
// a script's letters elsewhere (places) count as characters only.
TEST(WrittenNames, SummaryCountsNamesByScriptAndNamesTheVowellessOnes) {
  FixtureDir work;
  const std::string ged = work.File("t.ged"), log = work.File("log.txt");
  WriteFileBytes(ged, "0 HEAD\n1 CHAR UTF-8\n"
                      "0 @I1@ INDI\n1 name Иван /Петров/\n1 BIRT\n2 PLAC Москва\n"
                      "0 @I2@ INDI\n1 NAME Иван /Петров/\n"
                      "0 @I3@ INDI\n1 NAME משה /לוי/\n"
                      "0 @I4@ INDI\n1 NAME שרה /לוי/\n2 ROMN Sarah /Levi/\n0 TRLR\n");
  std::ostringstream o, e;
  ASSERT_EQ(RunImport({"--log", log, ged, work.File("d")}, o, e), 0) << e.str();
  EXPECT_NE(o.str().find("written in Latin letters: Cyrillic 2 names (26 characters), Hebrew 2 names (12 characters)"),
            std::string::npos) << o.str();
  EXPECT_NE(o.str().find("1 name in a script written without vowels (Hebrew 1) has no romanised form"), std::string::npos)
      << o.str();
  EXPECT_NE(o.str().find("a romanised form (ROMN) entered in the genealogy program would make it readable"),
            std::string::npos) << o.str();
  EXPECT_EQ(ReadFileBytes(log), ged + ":10: name \"משה לוי\" is written in Hebrew without a romanised form: its consonants "
                                      "only are in the data files\n");

  // The names file beside the data files, read back by record number.
  const WrittenNames names = ReadWrittenNames(work.File("d") + "/");
  ASSERT_TRUE(names.found);
  ASSERT_NE(names.Of(4), nullptr);
  EXPECT_EQ(names.Of(4)->surname, "לוי");
  EXPECT_EQ(names.Of(4)->romanSurname, "Levi");
  EXPECT_EQ(names.Of(4)->cp437, "Sarah Levi");
  EXPECT_EQ(names.Of(5), nullptr);
}

// Each transform is built once for the process: a second file of the same
// scripts reads the same.
TEST(WrittenNames, TheSameScriptsReadAlikeInALaterFile) {
  const Imported a = Import(Fixture()), b = Import(Fixture());
  for (size_t i = 0; i < a.data.persons.size(); ++i) EXPECT_EQ(a.data.persons[i].name, b.data.persons[i].name) << i;
}

// The name as written is taken apart by the rules of the person record (a
// slash in brackets is no surname mark, extra slashes at the end go), and
// every record, an unknown partner too, has its line.
TEST(WrittenNames, TakenApartAsThePersonRecordIs) {
  const Imported r = Import(
      "0 HEAD\n1 CHAR UTF-8\n"
      "0 @I1@ INDI\n1 NAME Róbert (1st/2nd Baron of Lorn) /Stewart/\n"
      "0 @I2@ INDI\n1 NAME José /Núñez//\n"
      "0 @I3@ INDI\n1 NAME Анна /Иванова/\n2 GIVN Анна\n2 SURN Иванова\n"
      "0 @F1@ FAM\n1 HUSB @I1@\n0 TRLR\n");
  struct Case {
    const char *given, *surname, *suffix, *cp437;
  } cases[] = {
      {"Róbert (1st/2nd Baron of Lorn)", "Stewart", "", "R\xA2" "bert (1st/2nd Baron of Lorn) Stewart"},
      {"José", "Núñez", "", "Jos\x82 N\xA3\xA4" "ez"},
      {"Анна", "Иванова", "", "Anna Ivanova"},
      {"", "", "", "*UNKNOWN"},  // the unknown wife of family F1
  };
  const std::vector<WrittenName> names = r.ids.names.All(r.data);
  ASSERT_EQ(names.size(), std::size(cases));
  for (size_t i = 0; i < names.size(); ++i) {
    EXPECT_EQ(names[i].given, cases[i].given) << i + 1;
    EXPECT_EQ(names[i].surname, cases[i].surname) << i + 1;
    EXPECT_EQ(names[i].suffix, cases[i].suffix) << i + 1;
    EXPECT_EQ(names[i].cp437, cases[i].cp437) << i + 1;
  }
}

// The value as written of a line whose cross-reference is in other letters
// is found by the same line grammar as the code page 437 text.
TEST(WrittenNames, ValueAsWrittenAfterACrossReferenceInOtherLetters) {
  const std::string ged = "0 HEAD\n1 CHAR UTF-8\n0 @Жена@ NOTE Анна /Петрова/\n0 TRLR\n";
  MemorySource source(ged);
  GedcomCharset charset;
  charset.encoding = GedcomEncoding::Utf8;
  ImportReport report;
  GedcomLineReader reader(source, charset, &report, false);
  GedcomLine line;
  std::string err;
  ASSERT_TRUE(reader.Next(&line, &err)) << err;
  ASSERT_TRUE(reader.Next(&line, &err)) << err;
  ASSERT_TRUE(reader.Next(&line, &err)) << err;
  EXPECT_EQ(line.tag, "NOTE");
  EXPECT_EQ(line.written, "Анна /Петрова/");
}
