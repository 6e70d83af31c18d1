/*
 * Checks the GEDCOM import at several depths: small helpers build GEDCOM text, UTF-16 bytes or zip
 * archives in memory, and the tests pass them to single functions, to ImportGedcom, or to
 * RunImport with a scratch folder. The full path goes from bytes to a Dt4Data model plus an
 * ImportReport, and then through WriteImportedSet to fixed-width DT4 files that are compared byte
 * for byte. Record numbers in the model count from 1 while its vectors count from 0, so persons[0]
 * is person 1. Expected names are code page 437 bytes, for instance \x82 for é and \x81 for ü.
 * Many expectations name the input line of a warning, so adding a line to a test's GEDCOM text
 * shifts those numbers.
 */
#include "import/gedcom.h"

#include <gtest/gtest.h>
#include <zip.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>

#include "data/name_rules.h"
#include "data/record_keys.h"
#include "data/records.h"
#include "import/ansel.h"
#include "import/dt4_writer.h"
#include "import/gedcom_charset.h"
#include "import/transliteration.h"
#include "import/gedcom_fields.h"
#include "import/import_summary.h"
#include "import/gedcom_ids.h"
#include "import/gedcom_lines.h"
#include "import/gedcom_model.h"
#include "import/gedzip.h"
#include "import/import_command.h"
#include "import/imported_set.h"
#include "tools/test_fixture.h"

namespace fs = std::filesystem;

namespace {

// A UTF-8 GEDCOM file around the given records.
std::string Ged(const std::string& records, const std::string& charset = "UTF-8") {
  return "0 HEAD\n1 SOUR TEST\n1 CHAR " + charset + "\n" + records + "0 TRLR\n";
}

// Returns the model even when the import fails, because EXPECT_TRUE records the failure and
// carries on. Tests that index into persons or marriages should therefore assert the sizes first.
Dt4Data Import(const std::string& bytes, ImportReport* report = nullptr) {
  Dt4Data d;
  ImportReport local;
  std::string err;
  EXPECT_TRUE(ImportGedcom(bytes, &d, report ? report : &local, &err)) << err;
  return d;
}

// Searches the listed warnings for a text fragment. A negative line accepts a match on any line;
// otherwise the text and the line must belong to the same warning. It looks at listed alone, so
// tests that care about how many warnings there were compare r.warnings as well.
bool AnyWarning(const ImportReport& r, const std::string& part, int line = -1) {
  for (const ImportWarning& w : r.listed)
    if (w.text.find(part) != std::string::npos && (line < 0 || w.line == line)) return true;
  return false;
}

// A record of blanks with texts put at offsets.
std::string Rec(size_t len, std::initializer_list<std::pair<int, std::string>> fields) {
  std::string r(len, ' ');
  // Each text overwrites as many blanks as it has characters, so the record keeps its length as
  // long as offset plus text stays within len. A text that runs past the end would lengthen the
  // string and make the comparison with the real record fail.
  for (const auto& [off, text] : fields) r.replace(static_cast<size_t>(off), text.size(), text);
  return r;
}

// Decodes well-formed UTF-8 without checking it, so use it on literals that are known to be valid.
// The lead byte gives the length and its low bits, and each following byte adds six bits: C3 A9
// starts as 3, and (3 << 6) | 0x29 gives 0xE9, é.
std::u32string U32(const std::string& utf8) {
  std::u32string out;
  for (size_t i = 0; i < utf8.size();) {
    auto c = static_cast<uint8_t>(utf8[i]);
    int n = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
    char32_t cp = n == 1 ? c : n == 2 ? c & 0x1F : n == 3 ? c & 0x0F : c & 0x07;
    for (int k = 1; k < n; ++k) cp = (cp << 6) | (static_cast<uint8_t>(utf8[i + k]) & 0x3F);
    out.push_back(cp);
    i += static_cast<size_t>(n);
  }
  return out;
}

// Encodes each code point as one 16-bit unit without surrogate pairs, so the text must stay at or
// below U+FFFF. The byte order mark goes through the same lambda as the letters and so comes out
// as FF FE or FE FF to match the chosen order.
std::string Utf16(const std::string& utf8, bool bigEndian, bool bom) {
  std::string out;
  auto unit = [&](char32_t u) {
    char hi = static_cast<char>(u >> 8), lo = static_cast<char>(u & 0xFF);
    out += bigEndian ? std::string{hi, lo} : std::string{lo, hi};
  };
  if (bom) unit(0xFEFF);
  for (char32_t c : U32(utf8)) unit(c);
  return out;
}

// Three persons and one family that several expected values depend on: Boston appears twice but
// must give one place record, and the NOTE with its CONT must give three message lines. The
// ImportCommand test that counts persons and message lines uses this text too, so a change here
// affects both.
const char* const kFamily =
    "0 @I1@ INDI\n"
    "1 NAME John /Smith/\n"
    "1 SEX M\n"
    "1 BIRT\n"
    "2 DATE 12 JAN 1900\n"
    "2 PLAC Boston, Massachusetts\n"
    "1 DEAT\n"
    "2 DATE 1970\n"
    "1 FAMS @F1@\n"
    "1 NOTE Came from Ireland in 1921 and worked in the harbour for the rest of his long life.\n"
    "2 CONT He had four brothers.\n"
    "0 @I2@ INDI\n"
    "1 NAME Maria /M\xc3\xbcller/\n"
    "1 SEX F\n"
    "1 BIRT\n"
    "2 DATE ABT 1902\n"
    "2 PLAC Z\xc3\xbcrich\n"
    "1 FAMS @F1@\n"
    "0 @I3@ INDI\n"
    "1 NAME Paul /Smith/\n"
    "1 SEX M\n"
    "1 FAMC @F1@\n"
    "0 @F1@ FAM\n"
    "1 HUSB @I1@\n"
    "1 WIFE @I2@\n"
    "1 CHIL @I3@\n"
    "1 MARR\n"
    "2 DATE 5 JUN 1925\n"
    "2 PLAC Boston, Massachusetts\n";

}  // namespace

// Follows one family through import and writing and compares whole records, so a stray byte in a
// field that should be blank fails as well.
TEST(GedcomImport, FamilyBecomesRecordsWithKeysAndIndexEntries) {
  ImportReport report;
  Dt4Data data = Import(Ged(kFamily), &report);
  FixtureDir dir;
  std::string err;
  ASSERT_TRUE(WriteImportedSet(data, dir.path, false, &err)) << err;

  std::string faml = ReadFileBytes(dir.File("FAMLFILE.DT4"));
  ASSERT_EQ(faml.size(), 3u * 230);
  // In a person record the number stands at 0, the name at 5, birth date at 45, birth place key at
  // 60, death date at 79, sex at 170, the parents' marriage key at 171 and the person's own
  // marriage keys from 173. The place keys are 1 for Boston and 2 for Zürich, in the order they
  // are met.
  EXPECT_EQ(faml.substr(0, 230), Rec(230, {{0, "1"}, {5, "John Smith"}, {45, "12 JAN 1900"}, {60, EncodeKey(1)},
                                           {79, "1970"}, {170, "M"}, {173, EncodeKey(1)}}));
  EXPECT_EQ(faml.substr(230, 230), Rec(230, {{0, "2"}, {5, "Maria M\x81ller"}, {45, "ABT 1902"},
                                             {60, EncodeKey(2)}, {170, "F"}, {173, EncodeKey(1)}}));
  // Paul has no birth, no death and no marriage of his own, so those fields must stay blank. His
  // one link is the key at 171 to the marriage of his parents.
  EXPECT_EQ(faml.substr(460, 230), Rec(230, {{0, "3"}, {5, "Paul Smith"}, {170, "M"}, {171, EncodeKey(1)}}));

  // In a marriage record the husband's key is at 5, the wife's at 7, the date at 9, the place key
  // at 24 and the children's keys start at 47. A key takes two bytes. The place is Boston again
  // and reuses location 1.
  EXPECT_EQ(ReadFileBytes(dir.File("MARRFILE.DT4")),
            Rec(98, {{0, "1"}, {5, EncodeKey(1)}, {7, EncodeKey(2)}, {9, "5 JUN 1925"}, {24, EncodeKey(1)},
                     {47, EncodeKey(3)}}));
  // The index entries are the keys the name search builds from "Given Surname".
  std::string alph = ReadFileBytes(dir.File("ALPHFILE.DT4"));
  // An entry is ten bytes: five of the surname and five of the given name, each padded with
  // blanks. Smith, John gives "SMITH" and "JOHN ", while Müller is cut to five characters and
  // keeps its ü as byte \x81.
  EXPECT_EQ(alph, "SMITHJOHN M\x81LLEMARIA" "SMITHPAUL ");
  EXPECT_EQ(alph.substr(0, 10), BuildSearchKey("John Smith"));
  EXPECT_EQ(alph.substr(10, 10), BuildSearchKey("Maria M\x81ller"));

  // Places once each, in the order met; notes wrapped to 78 characters.
  EXPECT_EQ(ReadFileBytes(dir.File("LOCATEFL.DT4")), Rec(60, {{10, "Boston, Massachusetts"}}) + Rec(60, {{10, "Z\x81rich"}}));
  std::string mess = ReadFileBytes(dir.File("MESSFILE.DT4"));
  ASSERT_EQ(mess.size(), 3u * 91);
  // The first line ends after "long" at 76 characters, because adding " life." would make 82 and
  // pass the limit of 78. The text starts at offset 10 of a 91-byte record.
  EXPECT_EQ(mess.substr(0, 91),
            Rec(91, {{10, "Came from Ireland in 1921 and worked in the harbour for the rest of his long"}}));
  EXPECT_EQ(mess.substr(91, 91), Rec(91, {{10, "life."}}));
  // The CONT line starts a record of its own and is not joined to "life.", since CONT stands for a
  // line break in the note.
  EXPECT_EQ(mess.substr(182, 91), Rec(91, {{10, "He had four brothers."}}));

  EXPECT_EQ(report.persons, 3);
  EXPECT_EQ(report.marriages, 1);
  EXPECT_EQ(report.locations, 2);
  EXPECT_EQ(report.messages, 3);
  EXPECT_EQ(report.warnings, 0);
  // The two ü are letters of code page 437, so converting them does not count as transliteration.
  EXPECT_EQ(report.transliterated, 0);
  EXPECT_EQ(report.charset, "UTF-8");
}

// Places keep whole jurisdictions within 40 characters where a comma
// allows; notes break between words at 78.
TEST(GedcomFields, PlacesAndNotesAtTheirWidths) {
  // "Aaaaaaaaa, " is 11 characters, so 29 more reach exactly 40 and the next character is the
  // comma: the whole part fits. With one more B the part ends at 41, and the cut falls back to the
  // comma before it. A place without a comma is cut hard at 40.
  const std::string b29(29, 'B');
  struct PlaceCase {
    std::string place, field;
    bool cut;
  } places[] = {
      {std::string(40, 'P'), std::string(40, 'P'), false},
      {"Aaaaaaaaa, " + b29 + ", Illinois", "Aaaaaaaaa, " + b29, true},  // the comma right after 40
      {"Aaaaaaaaa, " + b29 + "B, Illinois", "Aaaaaaaaa", true},
      {std::string(45, 'P'), std::string(40, 'P'), true},
  };
  for (const PlaceCase& c : places) {
    bool cut = false;
    EXPECT_EQ(FitPlace(c.place, &cut), c.field) << c.place;
    EXPECT_EQ(cut, c.cut) << c.place;
  }
  struct NoteCase {
    std::string para;
    // The limit counts the blank between words: 76 letters plus " x" make 78 and stay on one line,
    // while 77 plus " x" make 79 and break. A word of 80 letters starts on a new line, gives 78 of
    // them and leaves "ww" for the line after.
    std::vector<std::string> lines;
  } notes[] = {
      {std::string(76, 'w') + " x", {std::string(76, 'w') + " x"}},
      {std::string(77, 'w') + " x", {std::string(77, 'w'), "x"}},
      {std::string(78, 'w'), {std::string(78, 'w')}},
      {"a " + std::string(80, 'w'), {"a", std::string(78, 'w'), "ww"}},
  };
  for (const NoteCase& c : notes) {
    std::vector<std::string> lines;
    WrapText(c.para, &lines);
    EXPECT_EQ(lines, c.lines) << c.para;
  }
}

// The same two names are written in each supported encoding, with headers that are right, wrong or
// absent, and must end as the same code page 437 bytes. The rows also fix which evidence wins: a
// byte order mark over the CHAR line, and text that is UTF-8 over a header that says ANSEL, ANSI
// or ASCII.
TEST(GedcomImport, EveryCharacterSetGivesTheSameName) {
  // In the rows of Windows text, \xE9 would open a three-byte sequence in UTF-8 but a blank
  // follows it, so the text cannot be UTF-8. That lets those rows fall to Windows-1252 even when
  // the header claims UTF-8.
  const std::string utf8Name = "Jos\xc3\xa9 /M\xc3\xbcller/";
  auto body = [](const std::string& name) { return "0 @I1@ INDI\n1 NAME " + name + "\n"; };
  struct Case {
    const char* label;
    std::string bytes;
    const char* charset;  // start of report.charset
  } cases[] = {
      {"UTF-8", Ged(body(utf8Name)), "UTF-8"},
      {"UTF-8 with BOM, header says ANSEL", "\xEF\xBB\xBF" + Ged(body(utf8Name), "ANSEL"), "UTF-8 (byte order mark)"},
      {"UTF-16LE BOM", Utf16(Ged(body(utf8Name), "UNICODE"), false, true), "UTF-16LE (byte order mark)"},
      {"UTF-16BE BOM", Utf16(Ged(body(utf8Name), "UNICODE"), true, true), "UTF-16BE (byte order mark)"},
      {"UTF-16LE no BOM", Utf16(Ged(body(utf8Name), "UNICODE"), false, false), "UTF-16LE (detected"},
      {"UTF-16BE no BOM", Utf16(Ged(body(utf8Name), "UNICODE"), true, false), "UTF-16BE (detected"},
      {"ANSEL, marks before the letter", Ged(body("Jos\xE2" "e /M\xE8uller/"), "ANSEL"), "ANSEL"},
      {"no CHAR: ANSEL", "0 HEAD\n" + body("Jos\xE2" "e /M\xE8uller/") + "0 TRLR\n", "ANSEL (no CHAR"},
      {"ANSI", Ged(body("Jos\xE9 /M\xFCller/"), "ANSI"), "Windows-1252"},
      {"ASCII with high bytes", Ged(body("Jos\xE9 /M\xFCller/"), "ASCII"), "Windows-1252"},
      {"IBMPC", Ged(body("Jos\x82 /M\x81ller/"), "IBMPC"), "code page 437"},
      {"ANSEL header over UTF-8 text", Ged(body(utf8Name), "ANSEL"), "UTF-8 (detected)"},
      {"UTF-8 header over Windows text", Ged(body("Jos\xE9 /M\xFCller/")), "Windows-1252 (CHAR UTF-8"},
      {"ANSI header over UTF-8 text", Ged(body(utf8Name), "ANSI"), "UTF-8 (detected)"},
      {"ASCII header over UTF-8 text", Ged(body(utf8Name), "ASCII"), "UTF-8 (detected)"},
      {"no CHAR over Windows text", "0 HEAD\n" + body("Jos\xE9 /M\xFCller/") + "0 TRLR\n", "Windows-1252 (detected)"},
  };
  for (const Case& c : cases) {
    ImportReport report;
    Dt4Data d = Import(c.bytes, &report);
    ASSERT_EQ(d.persons.size(), 1u) << c.label;
    EXPECT_EQ(d.persons[0].name, "Jos\x82 M\x81ller") << c.label;
    // rfind with position 0 can match at the very start and nowhere else, so this is a prefix
    // test. The prefix leaves out the explanation that some charset texts carry after the name.
    EXPECT_EQ(report.charset.rfind(c.charset, 0), 0u) << c.label << ": " << report.charset;
    EXPECT_EQ(report.transliterated + report.unknownChars, 0) << c.label;
  }
}

// The header's lines are read by the grammar of every line: blanks or tabs
// between the parts, tags in any letter case. Each row: the CHAR line, the
// name's bytes (Windows-1252 letters that ANSEL defines too, so that only
// the header tells them apart) and the name field of the person record.
TEST(GedcomImport, TheCharLineIsFoundWhateverItsBlanks) {
  struct Row {
    const char* charLine;
    const char* charset;  // start of report.charset
  } rows[] = {
      {"1 CHAR ANSI", "Windows-1252 (CHAR ANSI)"},   {"1  CHAR ANSI", "Windows-1252 (CHAR ANSI)"},
      {"1\tCHAR ANSI", "Windows-1252 (CHAR ANSI)"}, {" 1 char  ANSI ", "Windows-1252 (CHAR ANSI)"},
      {"1 CHAR\tANSI", "Windows-1252 (CHAR ANSI)"}, {"2 CHAR ANSI", "ANSEL (no CHAR"},
  };
  for (const Row& r : rows) {
    ImportReport report;
    // Built by hand and not with Ged, because the CHAR line itself is what varies. In the last row
    // CHAR stands at level 2, so it does not count as the header's character set.
    std::string ged = "0 HEAD\n" + std::string(r.charLine) + "\n0 @I1@ INDI\n1 NAME Jos\xE9 /Mart\xEDnez/\n0 TRLR\n";
    Dt4Data d = Import(ged, &report);
    ASSERT_EQ(d.persons.size(), 1u) << r.charLine;
    EXPECT_EQ(report.charset.rfind(r.charset, 0), 0u) << r.charLine << ": " << report.charset;
    // The row that falls back to ANSEL is left out here, since \xE9 and \xED mean other things
    // there and the name would differ. For the Windows rows é and í must arrive as \x82 and \xA1.
    if (report.charset.rfind("Windows", 0) == 0) {
      EXPECT_EQ(FieldOf(PersonRecord(d.persons[0], 1), person::Name), Pad("Jos\x82 Mart\xA1nez", 40)) << r.charLine;
    }
  }
}

// A character set no one knows is named in the warning with its bytes
// readable, never raw.
TEST(GedcomImport, AnUnknownCharsetIsQuotedReadably) {
  // The bytes \x80 and \x1B must come out as the visible text \x80 and \x1B. An ESC sent raw to a
  // terminal would be taken as the start of a control sequence and not shown.
  ImportReport report;
  Import(Ged("0 @I1@ INDI\n1 NAME Ann /Lee/\n", "X\x80\x1B[2J"), &report);
  EXPECT_TRUE(AnyWarning(report, "unknown character set \"X\\x80\\x1B[2J\": read as Windows-1252")) << report.listed[0].text;
  EXPECT_EQ(report.charset, "Windows-1252 (CHAR X\\x80\\x1B[2J unknown)");
}

TEST(GedcomImport, InvalidBytesInUtf8BecomeQuestionMarksWithTheirLine) {
  ImportReport report;
  // The é is well-formed UTF-8 and the \xFC is not. The file still counts as UTF-8, so one bad
  // byte costs one question mark and the é survives.
  Dt4Data d = Import(Ged("0 @I1@ INDI\n1 NAME Jos\xc3\xa9 /M\xFCller/\n"), &report);
  EXPECT_EQ(d.persons[0].name, "Jos\x82 M?ller");
  EXPECT_EQ(report.unknownChars, 1);
  EXPECT_TRUE(AnyWarning(report, "not valid in the file's character set", 5));

  // A sequence cut short or overlong is one ill-formed part: one question
  // mark, as the terminal's decoder counts it.
  ImportReport cut;
  d = Import(Ged("0 @I1@ INDI\n1 NAME Jos\xc3\xa9 /M\xE2\x82ller\xE0\x80/\n"), &cut);
  EXPECT_EQ(d.persons[0].name, "Jos\x82 M?ller??");
  // E2 82 is the start of a three-byte sequence and counts once. E0 must be followed by A0 to BF,
  // so E0 and 80 are two separate ill-formed parts and give the two question marks at the end:
  // three in all.
  EXPECT_EQ(cut.unknownChars, 3);
}

TEST(GedcomImport, TransliteratesWhatCodePage437Lacks) {
  struct Case {
    const char* label;
    std::u32string text;
    std::string cp437;
    // Counts are of source characters and not of letters written. The twelve Georgian letters
    // count 12 though they give 13 Latin ones, as one becomes "dz". A combining mark that composes
    // to a letter of code page 437 counts nothing, but one that has to be dropped counts once.
    int transliterated, unknown;
  } cases[] = {
      {"precomposed in code page 437", U"\u00e9\u00c5\u00f1\u00c7\u00df", "\x82\x8F\xA4\x80\xE1", 0, 0},
      {"base + combining mark composed", U"e\u0301A\u030Au\u0308", "\x82\x8F\x81", 0, 0},
      {"l with stroke, OE, IJ", U"\u0141ucja \u0152uvre \u0132sselmeer \u0152", "Lucja Oeuvre IJsselmeer Oe", 4, 0},
      {"letters with a base letter", U"Dvo\u0159\u00e1k \u010capek \u0218tefan", "Dvor\xA0k Capek Stefan", 3, 0},
      {"mark without a code page 437 letter", U"c\u030Cq\u0301", "cq", 2, 0},
      {"quotes and dashes", U"\u201cBob\u201d \u2013 O\u2019Neil \u2014", "\"Bob\" - O'Neil -", 5, 0},
      {"no readable form", U"\U0001F600 Li", "? Li", 0, 1},
      {"no-break space and soft hyphen", U"Anna\u00a0Ma\u00adrie", "Anna Marie", 0, 0},
      // Code page 437's house sign is code 127, a control code in files.
      {"house sign", U"A\u2302B", "A?B", 0, 1},
      {"euro sign", U"\u20ac5", "EUR5", 1, 0},
      // Georgian has capitals only for headings: each word takes one.
      {"Georgian", U"\u10d2\u10d8\u10dd\u10e0\u10d2\u10d8 \u10d1\u10d4\u10e0\u10d8\u10eb\u10d4", "Giorgi Beridze", 12, 0},
      // A capital written as two letters is two capitals only among capitals.
      {"thorn in a mixed-case word", U"\u00de\u00f3r\u00f0ur", "Th\xA2rdur", 2, 0},
      {"thorn in a word of capitals", U"\u00de\u00d3R\u00d0UR \u00de", "THORDUR Th", 4, 0},
  };
  for (const Case& c : cases) {
    ImportReport r;
    EXPECT_EQ(UnicodeTextToCp437(c.text, &r), c.cp437) << c.label;
    EXPECT_EQ(r.transliterated, c.transliterated) << c.label;
    EXPECT_EQ(r.unknownChars, c.unknown) << c.label;
    // An unknown character brings a warning of its own, whereas a transliteration is counted and
    // brings none. A row that swaps the two would fail here even if the text were right.
    EXPECT_EQ(r.warnings, c.unknown) << c.label;
  }
  ImportReport r;
  UnicodeTextToCp437(U"\u0142\u0142\u0152", &r);
  // The key is the original letter in UTF-8, an arrow and the replacement. Looking up a missing
  // key with [] gives 0, so a changed key format shows up as a wrong count.
  EXPECT_EQ(r.replaced["\xc5\x82 -> l"], 2);
  EXPECT_EQ(r.replaced["\xc5\x92 -> OE"], 1);
}

TEST(GedcomImport, AnselSpecialsAndMarksBeforeTheLetter) {
  struct Case {
    // A literal is split wherever a hex digit would follow a \x escape: "\xE2e" would be read as
    // one oversized escape, so it is written "\xE2" "e". Keep the splits when adding rows.
    std::string ansel, cp437;
    int transliterated;
  } cases[] = {
      {"\xE2" "e\xE2" "E\xE1" "a\xE3" "o", "\x82\x90\x85\x93", 0},  // é É à ô
      {"\xE8" "u\xE8" "O\xEA" "A\xEA" "a\xE4" "n\xF0" "c\xF0" "C", "\x81\x99\x8F\x86\xA4\x87\x80", 0},
      {"\xE2" "A\xE9" "c\xE9" "S\xF1" "a\xEE" "o", "AcSao", 5},  // Á č Š ą ő: base letters
      {"\xA1\xB1\xA2\xB2\xA6\xB6\xB8", "LlOoOeoei", 7},      // Ł ł Ø ø Œ œ ı
      {"\xA6UVRE \xA6uvre", "OEUVRE Oeuvre", 2},
      {"\xA5\xB5\xB9\xC5\xC6\xC7\xCF\xC0", "\x92\x91\x9C\xA8\xAD\xE1\xE1\xF8", 0},  // Æ æ £ ¿ ¡ ß ß °
      {"\xC3 1990", "(C) 1990", 1},
      {"a\xE2 b", "a b", 1},  // a mark with no letter after it
      {"Ro\x88se\x89 Ma\x8D" "ri\x8E" "e", "Rose Marie", 0},  // sorting and joiner controls
  };
  for (const Case& c : cases) {
    ImportReport r;
    // Two steps are tested together: AnselToUnicodeText moves marks behind their letter, and
    // UnicodeTextToCp437 then composes them or drops what the code page lacks. Ą has no such
    // letter, so its mark is lost and counted, while é costs nothing.
    EXPECT_EQ(UnicodeTextToCp437(AnselToUnicodeText(c.ansel), &r), c.cp437) << c.ansel;
    EXPECT_EQ(r.transliterated, c.transliterated) << c.ansel;
  }
  // Two marks before one letter both follow it in Unicode order.
  EXPECT_EQ(AnselToUnicodeText("\xE2\xE8u"), U"u\u0301\u0308");
}

// Each row: the value of a "2 DATE" line under BIRT, the birth date field
// of the person record, and whether the import warns that it was shortened.
// A shortened date keeps its qualifier, its era and its order, and loses
// detail from the day end first.
TEST(GedcomImport, DatesEndWithTheYearInFifteenCharacters) {
  // "ABT 12 JAN 1850" is exactly 15 characters and stays. "WILL 13 NOV 1694" has 16 and loses its
  // day. "12 JAN 1750/51" would fit with 14 but is still rewritten, because the field must end
  // with the year; the later year is taken, and "1799/00" carries over to 1800.
  struct Case {
    const char* given;
    const char* field;
    bool shortened;
  } cases[] = {
      {"12 JAN 1850", "12 JAN 1850", false},
      {"ABT 12 JAN 1850", "ABT 12 JAN 1850", false},
      {"  ABT   1850 ", "ABT 1850", false},
      {"BET 1850 AND 1860", "BET 1850-1860", true},
      {"BET 12 JAN 1850 AND 3 MAR 1860", "BET 1850-1860", true},
      {"BET JAN 1850 AND MAR 1850", "1850", true},
      {"BET OCT 1671 AND 74", "BET 1671-1674", true},
      {"FROM 1850 TO 1860", "FROM 1850-1860", true},
      {"BEF 12 SEPTEMBER 1850", "BEF 12 SEP 1850", true},
      {"ABOUT 12 SEPTEMBER 1850", "ABT 12 SEP 1850", true},
      {"Bef. 16 Jan 1878", "Bef 16 Jan 1878", true},
      {"Before 16 January 1878", "BEF 16 Jan 1878", true},
      {"WILL 13 NOV 1694", "WILL NOV 1694", true},
      {"Deceased abt 1990's", "abt 1990", true},
      {"PROVED 13 NOVEMBER 1694", "PROVED NOV 1694", true},
      {"510 BC", "510 BC", false},
      {"1 AUG 534 BC", "1 AUG 534 BC", false},
      {"ABT 12 AUGUST 534 B.C.", "ABT 534 B.C.", true},
      {"44 BC", "44 BC", false},
      {"1030 or 36", "1030", true},
      {"INT 12 JAN 1850 (from the census)", "INT 12 JAN 1850", true},
      {"@#DJULIAN@ 12 JAN 1700", "12 JAN 1700", true},
      {"12 JAN 1750/51", "12 JAN 1751", true},
      {"1799/00", "1800", true},
      {"EST 1850 (perhaps)", "EST 1850", true},
      {"(unknown)", "(unknown)", false},
      {"in the spring of the war", "in the spring o", true},
  };
  for (const Case& c : cases) {
    ImportReport report;
    Dt4Data d = Import(Ged("0 @I1@ INDI\n1 NAME Ann /Lee/\n1 BIRT\n2 DATE " + std::string(c.given) + "\n"), &report);
    ASSERT_EQ(d.persons.size(), 1u) << c.given;
    // Reads the date from the finished person record and not from the model, so the padding to 15
    // characters is part of the check.
    EXPECT_EQ(FieldOf(PersonRecord(d.persons[0], 1), person::Birth), Pad(c.field, 15)) << c.given;
    // Collapsing runs of blanks does not count as shortening: "  ABT   1850 " is stored as "ABT
    // 1850" with no count. Dropping a calendar escape such as @#DJULIAN@ does count.
    EXPECT_EQ(report.datesShortened, c.shortened ? 1 : 0) << c.given;
  }
}

// Many ranges shortened alike give one warning with their count; the log
// has each of them.
TEST(ImportCommand, RangesWrittenAsTheirYearsAreOneWarning) {
  FixtureDir work;
  std::string ged = work.File("t.ged"), log = work.File("t.log");
  std::string records;
  for (int i = 1; i <= 30; ++i)
    records += "0 @I" + std::to_string(i) + "@ INDI\n1 NAME A /B/\n1 BIRT\n2 DATE BET 1850 AND 1860\n";
  records += "0 @I31@ INDI\n1 NAME A /B/\n1 BIRT\n2 DATE WILL 13 NOV 1694\n";
  WriteFileBytes(ged, Ged(records));
  std::ostringstream o, e;
  ASSERT_EQ(RunImport({"--log", log, ged, work.File("d")}, o, e), 0) << e.str();
  const std::string s = o.str();
  // Thirty ranges share one warning and the WILL date has its own, which makes 2, while the count
  // of shortened dates is still 31.
  EXPECT_NE(s.find("  warnings        2\n"), std::string::npos) << s;
  EXPECT_NE(s.find("31 dates shortened"), std::string::npos) << s;
  EXPECT_NE(s.find(ged + ": 30 date ranges written as their years"), std::string::npos) << s;
  EXPECT_NE(s.find(ged + ":127: date \"WILL 13 NOV 1694\" written as \"WILL NOV 1694\" (at most 15 characters, "
                          "year last: \"13\" left out)"),
            std::string::npos)
      << s;
  EXPECT_EQ(s.find(ged + ":123: date"), std::string::npos) << s;
  EXPECT_NE(ReadFileBytes(log).find(ged + ":123: date \"BET 1850 AND 1860\" written as \"BET 1850-1860\""),
            std::string::npos);
}

// Tests the order in which a long name gives way: later given names become initials first, then
// the suffix goes, then given names go, and last the surname is cut. The index key of the
// shortened name must still match what a user types.
TEST(GedcomImport, NamesFitFortyCharactersKeepingTheSurname) {
  struct Case {
    const char* given;
    const char* surname;
    const char* suffix;
    const char* name;
    bool cut;
    // A null pointer skips the search check, as for the surname that is itself longer than 40
    // characters.
    const char* typed;  // what a user types to find the person
  } cases[] = {
      {"John Quincy", "Adams", "", "John Quincy Adams", false, "John Adams"},
      {"", "", "", "*UNKNOWN", false, nullptr},
      {"", "Smith", "", "Smith", false, "Smith"},
      {"John", "Smith", "jr", "John Smith Jr", false, "John Smith"},
      {"John", "Smith", "Esq", "John Smith Esq.", false, "John Smith"},
      {"John", "Smith", "III", "John Smith III", false, "John Smith"},
      {"Maximilian Alexander Friedrich Wilhelm", "Hohenzollern", "", "Maximilian Alexander F. W. Hohenzollern", true,
       "Maximilian Hohenzollern"},
      {"Maximilian Alexander Friedrich", "Hohenzollern-Sigmaringen", "Jr", "Maximilian A. Hohenzollern-Sigmaringen",
       true, "Maximilian Hohenzollern-Sigmaringen"},
      {"Anna", "Wolfeschlegelsteinhausenbergerdorffvoralt", "", "Wolfeschlegelsteinhausenbergerdorffvoral", true,
       nullptr},
  };
  for (const Case& c : cases) {
    // The flag starts as the opposite of the expected value, so the function has to write it in
    // both cases to pass.
    bool cut = !c.cut;
    std::string name = GedcomPersonName(c.given, c.surname, c.suffix, &cut);
    EXPECT_LE(name.size(), 40u) << c.name;
    EXPECT_EQ(name, c.name);
    EXPECT_EQ(cut, c.cut) << c.name;
    if (c.typed) {
      EXPECT_EQ(IndexEntry(name), BuildSearchKey(c.typed)) << c.name;
    }
  }
  // Initials come before the suffix goes; a last suffix word of two
  // characters keeps a blank after it inside the 40 so the search sees it.
  bool cut = false;
  // This name is 39 characters, so one blank still fits after "Jr" within the 40.
  EXPECT_EQ(GedcomPersonName("Maximilian Alexander Friedrich", "Hohenzollern-Sigmar", "Jr", &cut),
            "Maximilian A. F. Hohenzollern-Sigmar Jr");
  // With "Sebastian" in full the name would be exactly 40 characters and leave no blank after
  // "Jr". That is why this given name becomes an initial too, though the length alone would have
  // allowed it.
  EXPECT_EQ(GedcomPersonName("Johann Sebastian Christoph Friedrich", "Bach-Abendroth", "Jr", &cut),
            "Johann S. C. F. Bach-Abendroth Jr");
}

// Each row: a NAME line, the name field of the person record, and what a
// user types to find the person. Nicknames in quotes and titles in brackets
// go whole before given names become initials; a "/" inside brackets is no
// surname mark; a suffix the name search knows is written its way.
TEST(GedcomImport, NamesAreShortenedWithoutFragments) {
  struct Row {
    // Margaret's full name with the title in brackets is 66 characters. Without the title it is
    // 46, and turning Catherine into "C." brings it to 39. Brackets and quotes that fit stay as
    // they are, as with "Jack the Lad" and the Baron of LORN.
    const char* line;
    const char* field;
    const char* typed;
  } rows[] = {
      {"1 NAME Sigtrygg II \"Silkbeard\" /Olafsson/ King of Dublin", "Sigtrygg II Olafsson King of Dublin", nullptr},
      {"1 NAME Robert  (1st/2nd Baron of LORN) /STEWART/", "Robert (1st/2nd Baron of LORN) STEWART", "Robert Stewart"},
      {"1 NAME Margaret (Lady of the Isles) Elizabeth Catherine /Macdonald-Stewart/",
       "Margaret Elizabeth C. Macdonald-Stewart", "Margaret Macdonald-Stewart"},
      {"1 NAME 'Bob' Robert Alexander Montgomery /Featherstonehaugh/", "Robert Alexander M. Featherstonehaugh",
       "Robert Featherstonehaugh"},
      {"1 NAME John \"Jack the Lad\" /Smith/", "John \"Jack the Lad\" Smith", "John Smith"},
      {"1 NAME Nancy (Anne Frances/ROBBINS/", "Nancy (Anne Frances ROBBINS", "Nancy Robbins"},
      {"1 NAME Eadric /of WESSEX//", "Eadric of WESSEX", nullptr},
      {"1 NAME Fionn in/of IRELAND /of IRELAND //", "Fionn in of IRELAND of IRELAND", nullptr},
      {"1 NAME Louis /Bourbon/ iv", "Louis Bourbon IV", "Louis Bourbon"},
      {"1 NAME Henry /Tudor/ Sr", "Henry Tudor Sr", "Henry Tudor"},
      {"1 NAME Henry /Tudor/ jR", "Henry Tudor Jr", "Henry Tudor"},
      // Suffixes the search would take for the surname get a full stop.
      {"1 NAME Charles /Bourbon/ V", "Charles Bourbon V.", "Charles Bourbon"},
      {"1 NAME Charles /Bourbon/ ix", "Charles Bourbon ix.", "Charles Bourbon"},
      {"1 NAME John /Smith/ Esq", "John Smith Esq.", "John Smith"},
      {"1 NAME Ann /Lee/ PhD.", "Ann Lee PhD.", "Ann Lee"},
  };
  for (const Row& r : rows) {
    Dt4Data d = Import(Ged("0 @I1@ INDI\n" + std::string(r.line) + "\n"));
    ASSERT_EQ(d.persons.size(), 1u) << r.line;
    // The name is read back from the record at its full 40 characters, blanks included, so the
    // index key is built from the same padded field that the data file holds.
    const std::string field = FieldOf(PersonRecord(d.persons[0], 1), person::Name);
    EXPECT_EQ(field, Pad(r.field, 40)) << r.line;
    if (r.typed) {
      EXPECT_EQ(IndexEntry(field), BuildSearchKey(r.typed)) << r.line;
    }
  }
}

// With an empty NAME value the name is put together as given name, prefix, surname and suffix,
// whatever order the sub-lines have. A person without a NAME line gets *UNKNOWN.
TEST(GedcomImport, NameFromPartsWhenNameValueIsEmpty) {
  Dt4Data d = Import(Ged("0 @I1@ INDI\n1 NAME\n2 GIVN Jan\n2 SPFX van\n2 SURN Dijk\n2 NSFX Jr\n"
                         "0 @I2@ INDI\n1 SEX U\n"
                         "0 @I3@ INDI\n1 NAME Ann Lee\n1 SEX f\n"));
  ASSERT_EQ(d.persons.size(), 3u);
  EXPECT_EQ(d.persons[0].name, "Jan van Dijk Jr");
  EXPECT_EQ(d.persons[1].name, "*UNKNOWN");
  // SEX U is stored as a blank, and the lower-case f of the third person as a capital F.
  EXPECT_EQ(d.persons[1].sex, ' ');
  EXPECT_EQ(d.persons[2].name, "Ann Lee");
  EXPECT_EQ(d.persons[2].sex, 'F');
}

// Goes past two limits at once: ten marriages where a person record holds 8, and thirty children
// where a marriage record holds 24. The surplus is dropped on the side that is full, while the
// link from the other side stays.
TEST(GedcomImport, LimitsOfTheRecordsAreCutAndReported) {
  std::ostringstream g;
  // Person 1 has 10 marriages (families 1-10) with persons 2-11; family 1
  // has 30 children (persons 12-41).
  g << "0 @I1@ INDI\n1 NAME Henry /Tudor/\n1 SEX M\n";
  for (int f = 1; f <= 10; ++f) g << "1 FAMS @F" << f << "@\n";
  for (int w = 2; w <= 11; ++w) g << "0 @I" << w << "@ INDI\n1 NAME Wife" << w << " /W/\n1 SEX F\n";
  for (int c = 12; c <= 41; ++c) g << "0 @I" << c << "@ INDI\n1 NAME Child" << c << " /Tudor/\n1 FAMC @F1@\n";
  // HUSB and WIFE are written for the ten families alike, but the children go to the first. Wife f
  // + 1 matches the persons 2 to 11 made above.
  for (int f = 1; f <= 10; ++f) {
    g << "0 @F" << f << "@ FAM\n1 HUSB @I1@\n1 WIFE @I" << f + 1 << "@\n";
    if (f == 1)
      for (int c = 12; c <= 41; ++c) g << "1 CHIL @I" << c << "@\n";
  }
  ImportReport report;
  Dt4Data d = Import(Ged(g.str()), &report);
  ASSERT_EQ(d.persons.size(), 41u);
  EXPECT_EQ(d.persons[0].marriages, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8}));
  std::vector<int> first24;
  // Children are persons 12 to 41 in file order, so the 24 that fit are 12 to 35.
  for (int c = 12; c < 36; ++c) first24.push_back(c);
  EXPECT_EQ(d.marriages[0].children, first24);
  EXPECT_EQ(d.persons[40].parents, 1);  // child 30 still knows its parents
  EXPECT_EQ(d.marriages[9].husband, 1);  // marriage 10 still names its husband
  EXPECT_EQ(report.marriagesDropped, 2);
  EXPECT_EQ(report.childrenDropped, 6);
  EXPECT_TRUE(AnyWarning(report, "@I1@ (Henry Tudor) has 10 marriages", 4));
  EXPECT_TRUE(AnyWarning(report, "family @F1@ has 30 children"));

  FixtureDir dir;
  std::string err;
  ASSERT_TRUE(WriteImportedSet(d, dir.path, false, &err)) << err;
  std::string marr = ReadFileBytes(dir.File("MARRFILE.DT4")).substr(0, 98);
  std::string keys;
  for (int c : first24) keys += EncodeKey(c);
  // 24 keys of two bytes fill 48 bytes from offset 47 on.
  EXPECT_EQ(marr.substr(47, 48), keys);
  std::string henry = ReadFileBytes(dir.File("FAMLFILE.DT4")).substr(0, 230);
  // Eight marriage keys of two bytes fill the 16 bytes from offset 173. Marriages 9 and 10 have no
  // place here, though their own records still name Henry.
  EXPECT_EQ(henry.substr(173, 16), EncodeKey(1) + EncodeKey(2) + EncodeKey(3) + EncodeKey(4) + EncodeKey(5) +
                                       EncodeKey(6) + EncodeKey(7) + EncodeKey(8));
}

// The message lines follow the notes in the order of the records, a shared
// note where it is first named, and stop at the last message record.
TEST(GedcomImport, MessageLinesFollowTheNotesUpToTheRecords) {
  ImportReport report;
  Dt4Data d = Import(Ged("0 @I1@ INDI\n1 NOTE a\n1 NOTE @N2@\n1 NOTE b\n0 @I2@ INDI\n1 NOTE @N1@\n1 NOTE @N2@\n"
                         "1 NOTE @N9@\n0 @N1@ NOTE one\n0 @N2@ NOTE two\n2 CONT lines\n"),
                     &report);
  // N2 is placed where person 1 names it, between "a" and "b", and is not repeated for person 2.
  // N1 comes last although its record precedes N2 in the file, because it is first named later.
  EXPECT_EQ(d.messages, (std::vector<std::string>{"a", "two", "lines", "b", "one"}));
  EXPECT_TRUE(AnyWarning(report, "NOTE @N9@ points to no note: skipped"));

  // Two notes of 17,000 lines each, and a shared note named between them.
  auto lines = [](const std::string& name) {
    // Builds one note of 17,000 lines, numbered 0 to 16999 after the name. The number in a line
    // thus tells its position, which lets the checks below find the exact point of the cut.
    std::string note = "1 NOTE " + name + "0\n";
    for (int i = 1; i < 17000; ++i) note += "2 CONT " + name + std::to_string(i) + "\n";
    return note;
  };
  const std::string persons = "0 @I1@ INDI\n" + lines("a") + "0 @I2@ INDI\n" + lines("b");
  ImportReport inlineReport;
  d = Import(Ged(persons), &inlineReport);
  ASSERT_EQ(d.messages.size(), size_t{kMaxRecordNumber});
  EXPECT_EQ(d.messages[16999], "a16999");
  // 32767 records hold the 17,000 lines of "a" and 15,767 of "b", so the last one kept is b15766.
  EXPECT_EQ(d.messages.back(), "b15766");
  EXPECT_EQ(inlineReport.messagesDropped, 34000 - kMaxRecordNumber);
  EXPECT_TRUE(AnyWarning(inlineReport, "more than 32767 message lines: the rest of the notes are skipped"));

  ImportReport sharedReport;
  // The text of N1 stands at the end of the file, after notes that already overflow the records.
  // Its line must still take position 17000, where it is named, which pushes the last line of "b"
  // kept back by one to b15765.
  d = Import(Ged("0 @I1@ INDI\n" + lines("a") + "0 @I2@ INDI\n1 NOTE @N1@\n" + lines("b") + "0 @N1@ NOTE s\n"),
             &sharedReport);
  ASSERT_EQ(d.messages.size(), size_t{kMaxRecordNumber});
  EXPECT_EQ(d.messages[17000], "s");
  EXPECT_EQ(d.messages[17001], "b0");
  EXPECT_EQ(d.messages.back(), "b15765");
  EXPECT_EQ(sharedReport.messagesDropped, 34001 - kMaxRecordNumber);
}

TEST(GedcomImport, NameLongerThanFortyIsCutWithAWarning) {
  ImportReport report;
  Dt4Data d = Import(Ged("0 @I1@ INDI\n1 NAME Johann Sebastian Christoph Friedrich /Bach-Abendroth/ Jr\n"), &report);
  EXPECT_EQ(d.persons[0].name, "Johann S. C. F. Bach-Abendroth Jr");
  EXPECT_EQ(report.namesCut, 1);
  EXPECT_TRUE(AnyWarning(report, "cut to \"Johann S. C. F. Bach-Abendroth Jr\"", 5));
  // The cut name must still be found by the first given name and the surname, without the initials
  // and the suffix.
  EXPECT_EQ(IndexEntry(d.persons[0].name), BuildSearchKey("Johann Bach-Abendroth"));
}

// A link written on one side alone is enough: the family names no husband and omits one child, and
// both are filled in from FAMS and FAMC. Pointers to records that do not exist are left out with a
// warning each.
TEST(GedcomImport, LinksAreTakenFromEitherSide) {
  ImportReport report;
  Dt4Data d = Import(Ged("0 @I1@ INDI\n1 NAME A /X/\n1 SEX M\n1 FAMS @F1@\n"   // spouse only by FAMS
                         "0 @I2@ INDI\n1 NAME B /Y/\n1 SEX F\n"                 // spouse only by WIFE
                         "0 @I3@ INDI\n1 NAME C /X/\n"                          // child only by CHIL
                         "0 @I4@ INDI\n1 NAME D /X/\n1 FAMC @F1@\n"             // child only by FAMC
                         "0 @I5@ INDI\n1 NAME E /Z/\n1 FAMS @F9@\n1 FAMC @F2@\n"  // pointers to nothing
                         "0 @F1@ FAM\n1 WIFE @I2@\n1 CHIL @I3@\n1 CHIL @I99@\n"),
                     &report);
  ASSERT_EQ(d.marriages.size(), 1u);
  EXPECT_EQ(d.marriages[0].husband, 1);
  EXPECT_EQ(d.marriages[0].wife, 2);
  // Person 3 comes from CHIL and person 4 from FAMC; the unknown @I99@ leaves no gap in the list.
  EXPECT_EQ(d.marriages[0].children, (std::vector<int>{3, 4}));
  EXPECT_EQ(d.persons[0].marriages, std::vector<int>{1});
  EXPECT_EQ(d.persons[1].marriages, std::vector<int>{1});
  EXPECT_EQ(d.persons[2].parents, 1);
  EXPECT_EQ(d.persons[3].parents, 1);
  EXPECT_EQ(d.persons[4].parents, 0);
  EXPECT_TRUE(d.persons[4].marriages.empty());
  EXPECT_TRUE(AnyWarning(report, "FAMS @F9@ points to no family"));
  EXPECT_TRUE(AnyWarning(report, "FAMC @F2@ points to no family"));
  EXPECT_TRUE(AnyWarning(report, "CHIL @I99@ points to no individual"));
}

// One small file per kind of fault: the lenient reader imports every
// person and family with one warning on the line; the strict reader refuses
// the file there (text: its error).
struct FaultCase {
  const char* kind;
  std::string text;
  // Counts what the file itself holds. A placeholder person that the import adds for a missing
  // husband or wife is not included.
  int persons, families;
  int line;             // of the warning and of the strict error
  // A null pointer means that the lenient reader must give no warning at all for this text.
  const char* warning;  // part of the warning
  int skipped;          // lines skipped
  const char* strict;   // part of the strict error; nullptr: the strict reader accepts the file too
};

// The tests below pick rows 0, 5, 10 and 11 by position, so add new rows at the end or adjust
// those indexes. The texts carry their own header, and their line numbers count from the first
// character of the text, not from the header that Ged adds.
const FaultCase kFaults[] = {
    {"level jump", "0 HEAD\n0 @I1@ INDI\n1 NAME A /B/\n1 BIRT\n4 DATE 1850\n1 FAMS @F1@\n0 @F1@ FAM\n1 HUSB @I1@\n0 TRLR\n",
     1, 1, 5, "malformed line: \"4 DATE 1850\" (level 4 after level 1): read as level 2", 0, "(level 4 after level 1)"},
    {"note too deep under a continuation",
     "0 HEAD\n0 @I1@ INDI\n1 NAME A /B/\n1 BIRT\n2 SOUR @S1@\n3 DATA\n4 TEXT t\n5 CONT more\n6 NOTE n\n"
     "0 @I2@ INDI\n0 @F1@ FAM\n1 HUSB @I1@\n1 WIFE @I2@\n0 TRLR\n",
     2, 1, 9, "(level 6 after level 4): read as level 5", 0, "(level 6 after level 4)"},
    {"level 99", "0 HEAD\n0 @I1@ INDI\n1 BIRT\n2 DATE 1850\n99 _X y\n0 TRLR\n", 1, 0, 5,
     "(level 99 after level 2): read as level 3", 0, "(level 99 after level 2)"},
    {"level 100", "0 HEAD\n0 @I1@ INDI\n100 NOTE x\n1 NAME A /B/\n0 TRLR\n", 1, 0, 3,
     "malformed line: \"100 NOTE x\" (level number too large): skipped", 1, "(level number too large)"},
    {"no header", "0 @I1@ INDI\n1 NAME A /B/\n0 @F1@ FAM\n1 HUSB @I1@\n0 TRLR\n", 1, 1, 1,
     "the file does not begin with a header (0 HEAD): header assumed", 0, "not a GEDCOM file: it does not begin with \"0 HEAD\""},
    {"cross-reference without its closing @", "0 HEAD\n0 @I1 INDI\n1 NAME A /B/\n0 @F1@ FAM\n1 HUSB @I1@\n0 TRLR\n", 1, 1, 2,
     "cross-reference without its closing @ in \"0 @I1 INDI\": read as @I1@", 0, "(cross-reference without its closing @)"},
    {"no level number", "0 HEAD\n0 @I1@ INDI\nNAME John\n0 @I2@ INDI\n0 TRLR\n", 2, 0, 3,
     "malformed line: \"NAME John\" (no level number): skipped", 1, "(no level number)"},
    {"no blank after the level", "0 HEAD\n0 @I1@ INDI\n1\n0 TRLR\n", 1, 0, 3, "(no blank after the level): skipped", 1,
     "(no blank after the level)"},
    {"tag that is not a tag", "0 HEAD\n0 @I1@ INDI\n1 NA-ME John\n2 GIVN John\n1 SEX M\n0 TRLR\n", 1, 0, 3,
     "(a tag of letters and digits expected): skipped with the lines under it", 2, "(a tag of letters and digits expected)"},
    {"CONC at level 0", "0 HEAD\n0 CONT x\n0 @I1@ INDI\n0 TRLR\n", 1, 0, 2, "(CONC or CONT at level 0): skipped", 1,
     "(CONC or CONT at level 0)"},
    {"GEDCOM 7: records without ids, @VOID@",
     "0 HEAD\n1 GEDC\n2 VERS 7.0\n0 INDI\n1 NAME A /B/\n0 @I2@ INDI\n0 FAM\n1 HUSB @VOID@\n1 WIFE @I2@\n1 CHIL @VOID@\n0 TRLR\n",
     2, 1, 0, nullptr, 0, nullptr},
    {"ids of any form", "0 HEAD\n0 @I-0001.a_b/c:very-long-identifier-of-a-person@ INDI\n0 @x@ FAM\n"
     "1 HUSB @I-0001.a_b/c:very-long-identifier-of-a-person@\n0 TRLR\n", 1, 1, 0, nullptr, 0, nullptr},
};

TEST(GedcomImport, ReadsPastWhatItCannotUnderstand) {
  for (const FaultCase& c : kFaults) {
    Dt4Data d;
    ImportReport r;
    std::string err;
    ASSERT_TRUE(ImportGedcom(c.text, &d, &r, &err)) << c.kind << ": " << err;
    // A family with one partner gets an added *UNKNOWN person, so the report's count of these is
    // taken off before comparing with the persons in the file.
    EXPECT_EQ(d.persons.size() - static_cast<size_t>(r.unknownPartners), static_cast<size_t>(c.persons)) << c.kind;
    EXPECT_EQ(d.marriages.size(), static_cast<size_t>(c.families)) << c.kind;
    EXPECT_EQ(r.linesSkipped, c.skipped) << c.kind;
    if (c.warning) {
      EXPECT_EQ(r.warnings, 1) << c.kind;
      EXPECT_TRUE(AnyWarning(r, c.warning, c.line)) << c.kind << ": " << (r.listed.empty() ? "" : r.listed[0].text);
    } else {
      // The streamed text is evaluated only when the expectation fails, so listed[0] is not read
      // for a row that passes with an empty list.
      EXPECT_EQ(r.warnings, 0) << c.kind << ": " << r.listed[0].text;
    }
  }
  // The links of the faulty files still hold.
  Dt4Data d = Import(kFaults[5].text);
  // The record was written as "0 @I1 INDI", and HUSB @I1@ finds it under its repaired id.
  EXPECT_EQ(d.marriages[0].husband, 1);
  d = Import(kFaults[10].text);
  // @VOID@ stands for a partner who is not known. The added person comes after the two from the
  // file and so gets number 3.
  ASSERT_EQ(d.marriages[0].husband, 3);  // the unknown partner
  EXPECT_TRUE(IsUnknownName(Pad(d.persons[2].name, 40)));
  EXPECT_EQ(d.marriages[0].wife, 2);
  EXPECT_EQ(d.persons[0].name, "A B");
  d = Import(kFaults[11].text);
  EXPECT_EQ(d.persons[0].marriages, std::vector<int>{1});
  d = Import(kFaults[0].text);
  // The DATE at level 4 is read as level 2 and therefore still belongs to the BIRT above it.
  EXPECT_EQ(d.persons[0].birth, "1850");
}

// Runs the same rows with strict reading. ImportGedcom is given null for the model, the report and
// the ids here, so it works as a pure check of the text. The error must begin with the number of
// the first faulty line.
TEST(GedcomImport, StrictReadingRefusesTheFirstFault) {
  GedcomReadOptions strict;
  strict.strict = true;
  for (const FaultCase& c : kFaults) {
    std::string err;
    bool ok = ImportGedcom(c.text, nullptr, nullptr, &err, nullptr, strict);
    if (!c.strict) {
      EXPECT_TRUE(ok) << c.kind << ": " << err;
      continue;
    }
    EXPECT_FALSE(ok) << c.kind;
    EXPECT_EQ(err.rfind(std::to_string(c.line) + ": ", 0), 0u) << c.kind << ": " << err;
    EXPECT_NE(err.find(c.strict), std::string::npos) << c.kind << ": " << err;
  }
}

TEST(GedcomImport, OnlyAFileWithoutAnyGedcomLineIsRefused) {
  // The length 16 is given because the bytes contain zeros, at which a plain literal would end:
  // eight bytes of PNG signature, four of length and the four letters IHDR. Lenient and strict
  // reading must both refuse these texts.
  for (const std::string& text : {std::string("Hello, this is not a GEDCOM file\n"),
                                  std::string("\x89PNG\r\n\x1A\n\0\0\0\rIHDR", 16), std::string("\n\n")}) {
    for (bool strict : {false, true}) {
      GedcomReadOptions o;
      o.strict = strict;
      std::string err;
      EXPECT_FALSE(ImportGedcom(text, nullptr, nullptr, &err, nullptr, o)) << text;
      EXPECT_EQ(err.rfind("1: ", 0), 0u) << err;
      EXPECT_NE(err.find("not a GEDCOM file"), std::string::npos) << err;
    }
  }
  std::string err;
  EXPECT_FALSE(ImportGedcom("", nullptr, nullptr, &err));
  EXPECT_EQ(err, "1: empty file: not a GEDCOM file");
}

TEST(GedcomImport, ContinuedValuesAndAMissingTrailer) {
  // One blank after CONC is the separator and a second one belongs to the value, so " three" joins
  // to "two three", while "ie" joins "Mar" without a blank. The lines end in CR LF, and the CR
  // must not get into the values.
  ImportReport report;
  Dt4Data d = Import("0 HEAD\r\n1 CHAR UTF-8\r\n0 @I1@ INDI\r\n1 NAME Anne Mar\r\n2 CONC ie /Curie/\r\n"
                     "1 NOTE one\r\n2 CONT two\r\n2 CONC  three\r\n",
                     &report);
  ASSERT_EQ(d.persons.size(), 1u);
  EXPECT_EQ(d.persons[0].name, "Anne Marie Curie");
  EXPECT_EQ(d.messages, (std::vector<std::string>{"one", "two three"}));
  EXPECT_EQ(report.warnings, 1);
  EXPECT_TRUE(AnyWarning(report, "no TRLR", 8));
}

TEST(GedcomImport, MoreThan32767IndividualsKeepsTheFirst) {
  std::string g = "0 HEAD\n1 CHAR ASCII\n";
  for (int i = 1; i <= 32769; ++i) g += "0 @I" + std::to_string(i) + "@ INDI\n1 NAME P /Q/\n";
  // The family sits on the limit: its husband is the last person kept and its wife the first one
  // dropped, and one child in the middle is dropped too. The children that remain must close up to
  // 1 and 2.
  g += "0 @F1@ FAM\n1 HUSB @I32767@\n1 WIFE @I32768@\n1 CHIL @I1@\n1 CHIL @I32769@\n1 CHIL @I2@\n0 TRLR\n";
  ImportReport report;
  Dt4Data d = Import(g, &report);
  ASSERT_EQ(d.persons.size(), 32767u);
  EXPECT_EQ(d.marriages[0].husband, 32767);
  // 0 means no wife. The placeholder that would otherwise stand in for her would need a person
  // record, and all 32,767 are taken.
  EXPECT_EQ(d.marriages[0].wife, 0);
  EXPECT_EQ(d.marriages[0].children, (std::vector<int>{1, 2}));
  EXPECT_EQ(report.personsDropped, 2);
  // One warning for the limit, none per link; the family's unknown wife
  // finds no room either.
  EXPECT_EQ(report.warnings, 2);
  EXPECT_TRUE(AnyWarning(report, "32769 individuals"));
  EXPECT_TRUE(AnyWarning(report, "no room for more unknown partners"));

  // The command writes the first 32,767, says so on the terminal and exits 3.
  FixtureDir work;
  WriteFileBytes(work.File("big.ged"), g);
  std::ostringstream o, e;
  // Status 3 tells a caller that the files were written but persons were left out, as opposed to 0
  // for a complete import and 1 for a refusal.
  EXPECT_EQ(RunImport({work.File("big.ged"), work.File("data")}, o, e), 3);
  EXPECT_EQ(e.str(), "vovoz4-import: 2 persons beyond the data files' limit of 32,767 were left out\n");
  EXPECT_EQ(ReadFileBytes(work.File("data/FAMLFILE.DT4")).size(), 230u * 32767);  // the first 32,767 persons
}

// Builds one family twice, from GEDCOM and from the fixture's own text form, and expects equal
// bytes. This ties the import to the plain writer without spelling out any offsets.
TEST(GedcomImport, CoupleEqualsTheSameFamilyWrittenDirectly) {
  const char* ged =
      "0 @I1@ INDI\n1 NAME John Quincy /Adams/\n1 SEX M\n1 BIRT\n2 DATE 12 JAN 1900\n1 DEAT\n2 DATE 1970\n"
      "1 FAMS @F1@\n"
      "0 @I2@ INDI\n1 NAME Mary /Smith/\n1 SEX F\n1 BIRT\n2 DATE 1902\n1 FAMS @F1@\n"
      "0 @I3@ INDI\n1 NAME Paul /Adams/\n1 SEX M\n1 BIRT\n2 DATE 1926\n1 FAMC @F1@\n"
      "0 @I4@ INDI\n1 NAME Ruth /Adams/\n1 SEX F\n1 FAMC @F1@\n"
      "0 @F1@ FAM\n1 HUSB @I1@\n1 WIFE @I2@\n1 MARR\n2 DATE 5 JUN 1925\n1 CHIL @I3@\n1 CHIL @I4@\n";
  FixtureDir imported, direct;
  std::string err;
  ASSERT_TRUE(WriteImportedSet(Import(Ged(ged)), imported.path, false, &err)) << err;
  Dt4Data d;
  ASSERT_TRUE(ParseFamilyText("P 1 M John Quincy Adams | 12 JAN 1900 | 1970\n"
                              "P 2 F Mary Smith | 1902\n"
                              "P 3 M Paul Adams | 1926\n"
                              "P 4 F Ruth Adams\n"
                              "M 1 = 1 + 2 | 5 JUN 1925 : 3 4\n",
                              &d, &err))
      << err;
  ASSERT_TRUE(WriteDt4Set(d, direct.path, &err)) << err;
  for (const char* f : {"FAMLFILE.DT4", "MARRFILE.DT4", "ALPHFILE.DT4"})
    EXPECT_EQ(ReadFileBytes(imported.File(f)), ReadFileBytes(direct.File(f))) << f;
}

TEST(ImportCommand, WritesTheSetAndRefusesAFolderWithDataUnlessForced) {
  FixtureDir work;
  std::string ged = work.File("tree.ged"), dir = work.File("data");
  WriteFileBytes(ged, Ged(kFamily));
  // Returns the exit status and overwrites out and errText when they are given, so after each call
  // they hold the output of that call alone.
  auto run = [](std::vector<std::string> args, std::string* out = nullptr, std::string* errText = nullptr) {
    std::ostringstream o, e;
    int rc = RunImport(args, o, e);
    if (out) *out = o.str();
    if (errText) *errText = e.str();
    return rc;
  };
  std::string out, errText;
  ASSERT_EQ(run({ged, dir}, &out, &errText), 0) << errText;
  EXPECT_NE(out.find("  persons         3\n"), std::string::npos) << out;
  EXPECT_NE(out.find("  message lines   3\n"), std::string::npos) << out;
  std::vector<std::string> files;
  for (const auto& e : fs::directory_iterator(dir)) files.push_back(e.path().filename().string());
  // The order in which a directory iterator yields entries is unspecified, so the names are sorted
  // before they are compared. The list must match exactly, and thus a leftover temporary file
  // fails the test.
  std::sort(files.begin(), files.end());
  EXPECT_EQ(files, (std::vector<std::string>{"ALPHFILE.DT4", "FAMLFILE.DT4", "GEDIDS.TXT", "GEDNAMES.TXT",
                                             "LOCATEFL.DT4", "MARRFILE.DT4", "MESSFILE.DT4"}));  // nothing temporary left behind
  EXPECT_NE(out.find("cross-reference GEDIDS.TXT"), std::string::npos) << out;

  // A second import into the same folder is refused and changes nothing.
  WriteFileBytes(ged, Ged("0 @I1@ INDI\n1 NAME Solo /Person/\n"));
  std::string before = ReadFileBytes(dir + "/FAMLFILE.DT4");
  EXPECT_EQ(run({ged, dir}, &out, &errText), 1);
  EXPECT_NE(errText.find("already holds data files"), std::string::npos) << errText;
  EXPECT_NE(errText.find("--force"), std::string::npos) << errText;
  EXPECT_EQ(ReadFileBytes(dir + "/FAMLFILE.DT4"), before);

  // Files of another letter case count as a data set too, and --force
  // replaces them.
  fs::rename(dir + "/FAMLFILE.DT4", dir + "/famlfile.dt4");
  EXPECT_EQ(run({ged, dir}), 1);
  ASSERT_EQ(run({"--force", ged, dir}, &out, &errText), 0) << errText;
  EXPECT_FALSE(fs::exists(dir + "/famlfile.dt4"));
  EXPECT_EQ(ReadFileBytes(dir + "/FAMLFILE.DT4").substr(5, 40), Pad("Solo Person", 40));
  // One record of 230 bytes shows that the three persons of the first set were replaced and not
  // added to.
  EXPECT_EQ(ReadFileBytes(dir + "/FAMLFILE.DT4").size(), 230u);
}

TEST(ImportCommand, ReportsErrorsWithTheFileAndLine) {
  FixtureDir work;
  std::string ged = work.File("bad.ged"), dir = work.File("data");
  WriteFileBytes(ged, "0 HEAD\n1 CHAR UTF-8\n0 @I1@ INDI\n1 NAME John\n3 DATE 1850\n1 NA-ME x\n0 TRLR\n");
  std::ostringstream o, e;
  EXPECT_EQ(RunImport({"--strict", ged, dir}, o, e), 1);
  EXPECT_EQ(e.str().rfind(ged + ":5: malformed line: \"3 DATE 1850\" (level 3 after level 1)", 0), 0u) << e.str();
  // The refusal must come before any data file is written, since the next run uses the same folder
  // without --force.
  EXPECT_FALSE(fs::exists(dir + "/FAMLFILE.DT4"));
  std::ostringstream o1, e1;
  ASSERT_EQ(RunImport({ged, dir}, o1, e1), 0) << e1.str();
  EXPECT_NE(o1.str().find("1 line could not be understood and was skipped"), std::string::npos) << o1.str();
  EXPECT_NE(o1.str().find(ged + ":5: malformed line: \"3 DATE 1850\" (level 3 after level 1): read as level 2"),
            std::string::npos)
      << o1.str();
  EXPECT_NE(o1.str().find(ged + ":6: malformed line: \"1 NA-ME x\""), std::string::npos) << o1.str();

  std::ostringstream o2, e2;
  EXPECT_EQ(RunImport({work.File("missing.ged"), dir}, o2, e2), 1);
  EXPECT_NE(e2.str().find("cannot read"), std::string::npos);

  // No arguments, one, an unknown option, and three: each is a fault of usage with status 2, kept
  // apart from status 1 for files that cannot be read or imported.
  for (std::vector<std::string> args : std::vector<std::vector<std::string>>{{}, {ged}, {"-x", ged, dir}, {ged, dir, "x"}}) {
    std::ostringstream o3, e3;
    EXPECT_EQ(RunImport(args, o3, e3), 2);
    EXPECT_NE(e3.str().find("usage: vovoz4-import [--force]"), std::string::npos);
  }
}

TEST(ImportCommand, SummaryListsWarningsAndTransliterations) {
  FixtureDir work;
  std::string ged = work.File("t.ged");
  // Ł and ą are two characters that code page 437 lacks and are merely counted; the date range is
  // what makes the one warning.
  WriteFileBytes(ged, Ged("0 @I1@ INDI\n1 NAME \xc5\x81ucja /W\xc4\x85s/\n1 BIRT\n2 DATE BET 1850 AND 1860\n"));
  std::ostringstream o, e;
  ASSERT_EQ(RunImport({ged, work.File("d")}, o, e), 0) << e.str();
  std::string s = o.str();
  EXPECT_NE(s.find("  warnings        1\n"), std::string::npos) << s;
  EXPECT_NE(s.find("1 date shortened"), std::string::npos) << s;
  EXPECT_NE(s.find("2 characters that code page 437 lacks were transliterated: "), std::string::npos) << s;
  EXPECT_NE(s.find("\xc5\x81 -> L (1)"), std::string::npos) << s;
  EXPECT_NE(s.find(ged + ": 1 date range written as its years"), std::string::npos) << s;
}

// The summary names the eight commonest transliterations, most frequent
// first, and says when there are more.
TEST(ImportCommand, TheSummaryNamesAtMostEightTransliterations) {
  for (int kinds : {8, 9}) {
    ImportReport r;
    for (int k = 1; k <= kinds; ++k) {
      // Counts grow with the letter, so the commonest replacement has the last key in alphabetical
      // order: "j" with 9 when there are nine kinds. A summary that listed them in key order would
      // fail the check below.
      r.replaced[std::string(1, static_cast<char>('a' + k)) + " -> x"] = k;
      r.transliterated += k;
    }
    std::ostringstream out;
    PrintImportSummary(r, "t.ged", "d", "", out);
    const std::string s = out.str();
    // With eight kinds the list is complete and must not end in dots; with nine it must.
    EXPECT_EQ(s.find(", ...") != std::string::npos, kinds > 8) << s;
    EXPECT_NE(s.find("transliterated: " + std::string(1, static_cast<char>('a' + kinds)) + " -> x (" +
                     std::to_string(kinds) + "), "),
              std::string::npos)
        << s;
  }
}

TEST(GedcomImport, NamesInEveryScriptBecomeReadableCodePage437) {
  struct Case {
    const char* script;
    const char* gedcomName;  // UTF-8
    const char* cp437;
  } cases[] = {
      {"Cyrillic", "\xd0\x98\xd0\xb2\xd0\xb0\xd0\xbd /\xd0\x9f\xd0\xb5\xd1\x82\xd1\x80\xd0\xbe\xd0\xb2/", "Ivan Petrov"},
      // Greek letters code page 437 has as signs (Γ, α, π) go with their word.
      {"Greek", "\xce\x93\xce\xb9\xcf\x8e\xcf\x81\xce\xb3\xce\xbf\xcf\x82 /\xce\xa0\xce\xb1\xcf\x80\xce\xb1\xce\xb4\xcf\x8c\xcf\x80\xce\xbf\xcf\x85\xce\xbb\xce\xbf\xcf\x82/",
       "Gi\xA2rgos Papad\xA2poulos"},
      {"Arabic", "\xd9\x85\xd8\xad\xd9\x85\xd8\xaf /\xd8\xb9\xd9\x84\xd9\x8a/", "Mhmd 'ly"},
      {"Hebrew", "\xd7\x93\xd7\x95\xd7\x93 /\xd7\x9b\xd7\x94\xd7\x9f/", "Dwd Khn"},
      {"Han", "\xe5\xb0\x8f\xe6\x98\x8e /\xe7\x8e\x8b/", "Xiao M\xA1ng W\xA0ng"},
      // Polish: the letters code page 437 has stay (ó), the others lose their marks.
      {"Latin", "\xc5\x81ucja /W\xc4\x85s\xc3\xb3wska-\xc5\xbby\xc5\x84ska/", "Lucja W\x61s\xA2wska-Zynska"},
  };
  std::string records;
  for (size_t i = 0; i < std::size(cases); ++i)
    records += "0 @I" + std::to_string(i + 1) + "@ INDI\n1 NAME " + cases[i].gedcomName + "\n";
  // The surname is a question mark in the file itself. It has to pass through without being
  // counted as an unknown character, which the zero counts below confirm.
  records += "0 @I99@ INDI\n1 NAME Who /?/\n";
  ImportReport report;
  Dt4Data d = Import(Ged(records), &report);
  ASSERT_EQ(d.persons.size(), std::size(cases) + 1);
  for (size_t i = 0; i < std::size(cases); ++i) EXPECT_EQ(d.persons[i].name, cases[i].cp437) << cases[i].script;
  EXPECT_EQ(d.persons.back().name, "Who ?");  // the file's own "?" stays
  EXPECT_EQ(report.unknownChars, 0);
  EXPECT_EQ(report.warnings, 0);
  // Each of these scripts occurs in one person's name and counts one name, no matter how many
  // letters it has. The Cyrillic name has 4 + 6 = 10 letters.
  for (const char* script : {"Cyrillic", "Greek", "Arabic", "Hebrew", "Han"}) EXPECT_EQ(report.scriptNames[script], 1) << script;
  EXPECT_EQ(report.scriptChars["Cyrillic"], 10);
  EXPECT_EQ(report.replaced["\xc5\x81 -> L"], 1);
}

TEST(ImportCommand, CountsScriptsAndLogsEveryWarningWithItsLine) {
  FixtureDir work;
  std::string ged = work.File("t.ged"), log = work.File("import.log");
  std::string records;
  for (int i = 1; i <= 30; ++i)
    records += "0 @I" + std::to_string(i) + "@ INDI\n1 NAME \xd0\x98\xd0\xb2\xd0\xb0\xd0\xbd /P/\n1 BIRT\n2 DATE BET 1850 AND 1860\n";
  WriteFileBytes(ged, Ged(records));
  std::ostringstream o, e;
  ASSERT_EQ(RunImport({"--log", log, ged, work.File("d")}, o, e), 0) << e.str();
  EXPECT_NE(o.str().find("written in Latin letters: Cyrillic 30 names (120 characters)"), std::string::npos) << o.str();
  EXPECT_NE(o.str().find("every warning is in " + log), std::string::npos) << o.str();
  std::string all = ReadFileBytes(log);
  // The log lists the 30 single ranges and then the line that sums them up, so it holds more lines
  // than the terminal's single warning.
  EXPECT_EQ(std::count(all.begin(), all.end(), '\n'), 31);  // each range, and the line that sums them up
  EXPECT_EQ(all.find(ged + ":7: date \"BET 1850 AND 1860\""), 0u) << all;
  EXPECT_NE(all.find(ged + ":123: date"), std::string::npos) << all;
}

TEST(ImportCommand, WritesTheCrossReferenceOfGedcomIds) {
  FixtureDir work;
  std::string ged = work.File("t.ged"), dir = work.File("d");
  // Ids of any form; a GEDCOM 7 record without one gets no line; a family
  // without a wife still names its husband.
  WriteFileBytes(ged, Ged("0 @I0020@ INDI\n1 NAME Jos\xc3\xa9  /Mart\xc3\xadnez/ \n1 FAMS @F-1@\n"
                          "0 INDI\n1 NAME No /Id/\n"
                          "0 @p_3@ INDI\n1 NAME Ana /Lopez/\n1 FAMS @F-1@\n"
                          "0 @F-1@ FAM\n1 HUSB @I0020@\n1 WIFE @p_3@\n"
                          "0 @F2@ FAM\n1 HUSB @p_3@\n"));
  std::ostringstream o, e;
  ASSERT_EQ(RunImport({ged, dir}, o, e), 0) << e.str();
  // A line holds the kind, the id without its @ signs, the record number and a name, separated by
  // tabs, in code page 437. The person without an id still takes number 2, so p_3 is person 3, and
  // the reader must rely on the number and not on the position of the line.
  EXPECT_EQ(ReadFileBytes(dir + "/GEDIDS.TXT"),
            "INDI\tI0020\t1\tJos\x82 Mart\xA1nez\n"
            "INDI\tp_3\t3\tAna Lopez\n"
            "FAM\tF-1\t1\tJos\x82 Mart\xA1nez & Ana Lopez\n"
            "FAM\tF2\t2\tAna Lopez & *UNKNOWN\n");
  // Read back as written.
  const GedcomIdIndex ids = ReadGedcomIds(dir + "/");
  EXPECT_TRUE(ids.found);
  EXPECT_EQ(ids.person, (std::map<std::string, int>{{"I0020", 1}, {"p_3", 3}}));
  EXPECT_EQ(ids.family, (std::map<std::string, int>{{"F-1", 1}, {"F2", 2}}));
}

// The reader takes CR LF and skips lines it cannot use; the file's name is
// found in any letter case.
TEST(GedcomIds, ReaderSkipsLinesItCannotUse) {
  FixtureDir dir;
  EXPECT_FALSE(ReadGedcomIds(dir.DataPath()).found);
  // Each line tests one rule: 32767 is the last valid record number, 32768 and 0 are out of range,
  // "12a" is not a number, and an id that repeats keeps its first number. A line may end after the
  // number, as F1 does.
  WriteFileBytes(dir.File("gedids.txt"),
                 "INDI\tI1\t7\tA Name\r\n"
                 "FAM\tF1\t32767\r\n"
                 "INDI\tI2\t32768\tpast the last record\n"
                 "INDI\tI3\t0\tno record\n"
                 "INDI\tI4\t12a\tnot a number\n"
                 "INDI\t\t8\tno id\n"
                 "NOTE\tN1\t9\tanother kind\n"
                 "INDI I5 10 blanks, not tabs\n"
                 "INDI\tI1\t11\tthe first line of an id counts\n");
  const GedcomIdIndex ids = ReadGedcomIds(dir.DataPath());
  EXPECT_TRUE(ids.found);
  EXPECT_EQ(ids.person, (std::map<std::string, int>{{"I1", 7}}));
  EXPECT_EQ(ids.family, (std::map<std::string, int>{{"F1", 32767}}));
}

namespace {

// A zip archive of the given files (stored, not compressed; a name ending
// in "/" is a folder), made with libzip.
std::string Zip(const std::string& path, const std::vector<std::pair<std::string, std::string>>& files) {
  // Writes the archive to path and returns its bytes, so a test can use the file, the bytes, or a
  // patched copy of the bytes.
  int code = 0;
  zip_t* z = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &code);
  EXPECT_NE(z, nullptr);
  for (const auto& [name, bytes] : files) {
    if (!name.empty() && name.back() == '/') {  // a folder
      EXPECT_GE(zip_dir_add(z, name.c_str(), ZIP_FL_ENC_UTF_8), 0);
      continue;
    }
    // The last argument 0 tells libzip not to take ownership of the buffer. It is read when the
    // archive is closed, so the strings in files must stay alive and unchanged until zip_close has
    // returned.
    zip_source_t* src = zip_source_buffer(z, bytes.data(), bytes.size(), 0);
    zip_int64_t i = zip_file_add(z, name.c_str(), src, ZIP_FL_ENC_UTF_8);
    EXPECT_GE(i, 0);
    // Stored members keep their content as plain bytes and the method field at 0, which the tests
    // that patch the zip headers build on.
    EXPECT_EQ(zip_set_file_compression(z, static_cast<zip_uint64_t>(i), ZIP_CM_STORE, 0), 0);
  }
  // zip_close is the call that writes the archive, so the file can be read back only after it.
  EXPECT_EQ(zip_close(z), 0);
  return ReadFileBytes(path);
}

}  // namespace

TEST(ImportCommand, ReadsTheGedcomOfAGedzipArchiveAndSaysMediaAreIgnored) {
  FixtureDir work;
  const std::string ged =
      "0 HEAD\n1 GEDC\n2 VERS 7.0\n0 @I1@ INDI\n1 NAME Jos\xc3\xa9 /Mart\xc3\xadnez/\n1 OBJE @O1@\n1 FAMS @F1@\n"
      "0 @I2@ INDI\n1 NAME Ana /Lopez/\n1 FAMS @F1@\n0 @F1@ FAM\n1 HUSB @I1@\n1 WIFE @I2@\n"
      "0 @O1@ OBJE\n1 FILE photos/jose.jpg\n2 FORM image/jpeg\n0 TRLR\n";
  std::string gdz = work.File("tree.gdz");
  // Two members are not GEDCOM files, and both count as media not read, the text file as well as
  // the picture.
  std::string bytes = Zip(gdz, {{"gedcom.ged", ged}, {"photos/jose.jpg", std::string(5000, '\xFF')}, {"notes.txt", "x"}});

  std::ostringstream o, e;
  ASSERT_EQ(RunImport({gdz, work.File("d")}, o, e), 0) << e.str();
  EXPECT_NE(o.str().find("  persons         2\n"), std::string::npos) << o.str();
  EXPECT_NE(o.str().find("  marriages       1\n"), std::string::npos) << o.str();
  EXPECT_NE(o.str().find("2 media files in the archive not read"), std::string::npos) << o.str();
  EXPECT_EQ(ReadFileBytes(work.File("d") + "/FAMLFILE.DT4").substr(5, 40), Pad("Jos\x82 Mart\xA1nez", 40));

  // From the bytes too, as the same records.
  Dt4Data d;
  ImportReport r;
  std::string err;
  // ImportGedcom gets no file name here, so the archive has to be recognised by its bytes.
  // RunImport above reached the same records from the path.
  ASSERT_TRUE(ImportGedcom(bytes, &d, &r, &err)) << err;
  EXPECT_EQ(d.marriages[0].wife, 2);
  EXPECT_EQ(r.mediaIgnored, 2);

  // An archive without gedcom.ged, and a broken one, are refused.
  std::string empty = Zip(work.File("other.gdz"), {{"photo.jpg", "x"}});
  EXPECT_FALSE(ImportGedcom(empty, &d, &r, &err));
  EXPECT_NE(err.find("holds no gedcom.ged"), std::string::npos) << err;
  // The first 40 bytes still begin like a zip file, but the directory at the end of the archive is
  // cut off, so it cannot be opened.
  EXPECT_FALSE(ImportGedcom(bytes.substr(0, 40), &d, &r, &err));
  EXPECT_NE(err.find("not a readable GEDZIP archive"), std::string::npos) << err;
}

TEST(GedcomImport, LinesOfEveryKindOfCharacterReadAlike) {
  // The same text as a whole line and in the middle of plain ones: letters
  // code page 437 has, a no-break space, a soft hyphen, marks, other scripts.
  const std::string name = "Jos\xc3\xa9\xc2\xa0Ma\xc2\xadria e\xcc\x81 \xc3\xb1\xcc\x88 \xd0\x98\xd0\xb2\xd0\xb0\xd0\xbd";
  Dt4Data d = Import(Ged("0 @I1@ INDI\n1 NAME " + name + " /X/\n"));
  ImportReport r;
  // The left side comes through the line reader and the right side from converting the whole text
  // at once. Both must agree, so a shortcut for plain stretches of a line may not change the
  // result.
  EXPECT_EQ(d.persons[0].name, UnicodeTextToCp437(U32(name), &r) + " X");
  EXPECT_EQ(d.persons[0].name, "Jos\x82 Maria \x82 \xA4 Ivan X");
}

// Which file of an archive is read, what else is counted, and why an
// archive is refused. Each row: the archive's files, the start of the error
// (empty when it is read), the media counted and a warning expected.
TEST(GedcomImport, ArchivesAsTheyAreMade) {
  FixtureDir work;
  const std::string ged = "0 HEAD\n1 CHAR UTF-8\n0 @I1@ INDI\n1 NAME Ann /Lee/\n0 TRLR\n";
  using Files = std::vector<std::pair<std::string, std::string>>;
  struct Row {
    const char* label;
    Files files;
    const char* error;
    int media;
    const char* warning;
  } rows[] = {
      {"folders are not media", {{"photos/", ""}, {"photos/2019/", ""}, {"photos/2019/a.jpg", "x"}, {"gedcom.ged", ged}},
       "", 1, nullptr},
      {"a sole .ged in a folder", {{"export/", ""}, {"export/Lee Family.GED", ged}, {"a.jpg", "x"}}, "", 1,
       "no gedcom.ged at its root: export/Lee Family.GED read instead"},
      {"a second .ged is no media", {{"gedcom.ged", ged}, {"old.ged", ged}}, "", 0,
       "a second GEDCOM file in the archive is not read: old.ged"},
      {"two .ged and no gedcom.ged", {{"a.ged", ged}, {"b.ged", ged}}, "1: the GEDZIP archive holds no gedcom.ged but 2", 0,
       nullptr},
      {"media only", {{"photo.jpg", "x"}}, "1: the GEDZIP archive holds no gedcom.ged and no other .ged", 0, nullptr},
      {"folders only", {{"photos/", ""}}, "1: an empty archive", 0, nullptr},
  };
  for (const Row& r : rows) {
    // The same path is used for each row, and ZIP_TRUNCATE in Zip discards the members of the row
    // before.
    const std::string bytes = Zip(work.File("t.gdz"), r.files);
    Dt4Data d;
    ImportReport report;
    std::string err;
    EXPECT_EQ(ImportGedcom(bytes, &d, &report, &err), *r.error == 0) << r.label << ": " << err;
    // An empty expected text matches any string at position 0, so for archives that are read, the
    // comparison above is what counts.
    EXPECT_EQ(err.rfind(r.error, 0), 0u) << r.label << ": " << err;
    EXPECT_EQ(report.mediaIgnored, r.media) << r.label;
    if (r.warning) {
      EXPECT_TRUE(AnyWarning(report, r.warning)) << r.label;
    }
    if (!*r.error) {
      EXPECT_EQ(d.persons.size(), 1u) << r.label;
    }
  }

  // An archive with no member at all (the end of its directory alone).
  std::string err;
  // The record that ends a zip directory is 22 bytes long: the four-byte signature and 18 more,
  // here zeros, which say that there are no entries.
  EXPECT_FALSE(ImportGedcom(std::string("PK\x05\x06", 4) + std::string(18, '\0'), nullptr, nullptr, &err));
  EXPECT_EQ(err.rfind("1: an empty archive", 0), 0u) << err;

  // A member compressed with a method libzip cannot unpack is named with it:
  // the method fields of the local and the central header set to 97.
  std::string odd = Zip(work.File("odd.gdz"), {{"gedcom.ged", ged}});
  // The method is a two-byte little-endian field at offset 8 of a local header and at offset 10 of
  // a central one. Its high byte is already 0 for a stored member, so setting the low byte is
  // enough. Both headers are changed so that they agree.
  odd[8] = 97;
  odd[odd.find(std::string("PK\x01\x02", 4)) + 10] = 97;
  EXPECT_FALSE(ImportGedcom(odd, nullptr, nullptr, &err));
  EXPECT_NE(err.find("cannot read gedcom.ged in the GEDZIP archive: it is compressed with method 97"), std::string::npos)
      << err;
}

// No input makes the import hold more than its bounds: a line beyond
// kMaxGedcomLineBytes ends it with a message, a record beyond its bounds
// is read up to there, and an archive member that says it unpacks to more
// than kMaxGedzipMember is refused before a byte of it is read.
TEST(GedcomLines, DoubledAtSignsStandForOne) {
  struct Case {
    const char* value;
    // Before GEDCOM 7 each doubled @ in a value stands for one; in GEDCOM 7 this holds for a
    // leading pair alone. So "@@@@ four" becomes "@@@ four" there, while "a@@@@b@@" becomes
    // "a@@b@" under the older rule.
    bool gedcom7;
    const char* read;
  };
  const Case cases[] = {
      {"Ann@@Home /Smith/", false, "Ann@Home /Smith/"},
      {"@@ at the start", false, "@ at the start"},
      {"a@@@@b@@", false, "a@@b@"},
      {"one @ alone", false, "one @ alone"},
      {"a@b@@c", false, "a@b@c"},                   // a lone @ before a doubled one
      {"ends in @", false, "ends in @"},
      {"@", true, "@"},
      {"@I1@", false, "@I1@"},                      // a pointer
      {"@#DJULIAN@ 1 JAN 1700", false, "@#DJULIAN@ 1 JAN 1700"},  // an escape of the calendar
      {"@@ at the start", true, "@ at the start"},   // GEDCOM 7 doubles only a leading @
      {"Ann@@Home", true, "Ann@@Home"},
      {"@@@@ four", true, "@@@ four"},
      {"", false, ""},
  };
  for (const Case& c : cases) {
    std::string v = c.value;
    UnescapeAtSigns(&v, c.gedcom7);
    EXPECT_EQ(v, c.read) << c.value;
  }
  // Read once, where the lines are read: names, notes, and the text as written.
  Dt4Data d = Import("0 HEAD\n1 CHAR UTF-8\n0 @I1@ INDI\n1 NAME Ann@@Höme /Smith/\n1 NOTE mail: ann@@example.org\n"
                     "2 CONC  @@home\n0 TRLR\n");
  ASSERT_EQ(d.persons.size(), 1u);
  EXPECT_EQ(d.persons[0].name, "Ann@H\x94me Smith");
  EXPECT_EQ(d.messages, (std::vector<std::string>{"mail: ann@example.org @home"}));
  // A GEDCOM 7 file, after its byte order mark.
  Dt4Data seven = Import("\xEF\xBB\xBF" "0 HEAD\n1 GEDC\n2 VERS 7.0\n0 @I1@ INDI\n1 NAME Ann@@Home /Smith/\n1 NOTE @@home\n0 TRLR\n");
  ASSERT_EQ(seven.persons.size(), 1u);
  EXPECT_EQ(seven.persons[0].name, "Ann@@Home Smith");
  EXPECT_EQ(seven.messages, (std::vector<std::string>{"@home"}));
}

TEST(GedcomImport, InputBeyondTheBoundsIsRefusedOrCut) {
  std::string err;
  const std::string longLine =
      "0 HEAD\n0 @I1@ INDI\n1 NAME " + std::string(kMaxGedcomLineBytes + 1, 'a') + " /B/\n0 TRLR\n";
  EXPECT_FALSE(ImportGedcom(longLine, nullptr, nullptr, &err));
  EXPECT_EQ(err, "3: a line longer than 256 KB: the file is not read (a GEDCOM line holds at most 255 characters)");

  std::string big = "0 HEAD\n1 CHAR ASCII\n0 @I1@ INDI\n1 NAME Ann /Lee/\n";
  // The FAMS lines alone use up the bound on lines of a record, so SEX F after them falls outside
  // it and the first person keeps a blank sex. The bound starts afresh with the next record.
  for (size_t i = 0; i < kMaxRecordLines; ++i) big += "1 FAMS @F1@\n";
  big += "1 SEX F\n0 @I2@ INDI\n1 NAME Bo /Lee/\n1 SEX M\n0 TRLR\n";
  ImportReport report;
  Dt4Data d = Import(big, &report);
  ASSERT_EQ(d.persons.size(), 2u);
  EXPECT_EQ(d.persons[0].sex, ' ');  // after the bound
  EXPECT_EQ(d.persons[1].sex, 'M');  // the next record is read whole
  EXPECT_TRUE(AnyWarning(report, "record @I1@ holds more than 20000 lines or 2 MB of text: the rest of it is skipped"));

  // Only names are kept as written as well: 1.2 MB of notes in other
  // letters fit the 2 MB of a record, read once.
  std::string letters = "0 HEAD\n1 CHAR UTF-8\n0 @I1@ INDI\n1 NAME Ann /Lee/\n1 NOTE x\n";
  // 10,000 lines of 124 bytes make 1.24 MB. If the text were held twice it would be 2.48 MB, pass
  // the bound and lose the SEX line at the end, which is what the checks below look for.
  for (int i = 0; i < 10000; ++i) letters += "2 CONT " + std::string(120, 'a') + "\xC3\xA9\xC3\xA9\n";  // 124 bytes a line
  letters += "1 SEX F\n0 TRLR\n";
  ImportReport lettersReport;
  const Dt4Data l = Import(letters, &lettersReport);
  ASSERT_EQ(l.persons.size(), 1u);
  EXPECT_EQ(l.persons[0].sex, 'F');
  EXPECT_FALSE(AnyWarning(lettersReport, "MB of text: the rest of it is skipped"));

  // Shared notes without text are kept no more than the message records.
  std::string notes = "0 HEAD\n0 @I1@ INDI\n1 NOTE @N40000@\n";
  for (int i = 1; i <= 40000; ++i) notes += "0 @N" + std::to_string(i) + "@ NOTE\n";
  ImportReport noteReport;
  Import(notes + "0 TRLR\n", &noteReport);
  // 40,000 notes less the 32,767 that message records can hold leaves 7,233 dropped. The note that
  // person 1 names is number 40000 and so among them.
  EXPECT_EQ(noteReport.notesDropped, 40000 - kMaxRecordNumber);
  EXPECT_TRUE(AnyWarning(noteReport, "more shared notes than the message lines hold: the rest are skipped"));

  FixtureDir work;
  std::string gdz = Zip(work.File("big.gdz"), {{"gedcom.ged", "0 HEAD\n0 TRLR\n"}});
  const size_t central = gdz.find(std::string("PK\x01\x02", 4));
  // The unpacked size is a four-byte little-endian field at offset 24 of the central header. Its
  // top byte F0 gives 0xF0000000, that is 4026531840. The real content is a few bytes long, so the
  // refusal rests on the declared size.
  for (int i = 0; i < 4; ++i) gdz[central + 24 + static_cast<size_t>(i)] = i == 3 ? '\xF0' : '\0';  // 4026531840 bytes
  EXPECT_FALSE(ImportGedcom(gdz, nullptr, nullptr, &err));
  EXPECT_EQ(err, "1: gedcom.ged in the archive unpacks to 4026531840 bytes, more than the 2 GB this importer reads");
}

TEST(GedcomImport, IdsBeyondTheirBoundsAreNotKept) {
  // An id of 128 characters with its @ signs is kept, one longer is not:
  // its record keeps no id, links and note pointers to it are dropped.
  const std::string kept = "@" + std::string(126, 'K') + "@", tooLong = "@" + std::string(127, 'L') + "@";
  const std::string huge = "@" + std::string(200000, 'H') + "@";
  ImportReport report;
  GedcomIds ids;
  Dt4Data d;
  std::string err;
  ASSERT_TRUE(ImportGedcom(Ged("0 " + kept + " INDI\n1 NAME A /X/\n1 FAMS @F1@\n1 NOTE " + huge + "\n"
                              "0 " + tooLong + " INDI\n1 NAME B /Y/\n"
                              "0 @F1@ FAM\n1 HUSB " + kept + "\n1 WIFE " + tooLong + "\n1 CHIL " + huge + "\n"
                              "0 " + huge + " NOTE Never kept\n"),
                          &d, &report, &err, &ids))
      << err;
  ASSERT_GE(d.persons.size(), 2u);
  EXPECT_EQ(ids.persons[0], kept);
  EXPECT_EQ(ids.persons[1], "");
  EXPECT_EQ(d.marriages[0].husband, 1);
  // The check asks that person 2 is not the wife and leaves open who is, since an added
  // placeholder may take the free place. For the same reason the number of persons is checked as
  // at least two.
  EXPECT_NE(d.marriages[0].wife, 2);
  EXPECT_TRUE(d.persons[1].marriages.empty());
  EXPECT_TRUE(d.marriages[0].children.empty());
  EXPECT_TRUE(d.messages.empty());
  EXPECT_EQ(report.idsDropped, 5);  // each time one is met
  int idWarnings = 0;
  for (const ImportWarning& w : report.listed) idWarnings += w.text.find("an id longer than 128 characters") == 0;
  EXPECT_EQ(idWarnings, 1);
  EXPECT_TRUE(AnyWarning(report, "or beyond 2621440 characters of ids in all, is not kept: its record keeps no id, "
                                 "links to it are dropped", 7));

  // Past 2.5 MB of id text a new id is not kept, one met before still is.
  std::string many;
  const int kIds = 21000;
  // Makes ids of 126 characters with their @ signs: the number, then x up to 124 characters.
  // Different numbers give different ids, because the digits end at the first x.
  auto id = [](int i) { return "@" + std::to_string(i) + std::string(124 - std::to_string(i).size(), 'x') + "@"; };
  for (int i = 1; i <= kIds; ++i) many += "0 " + id(i) + " INDI\n1 FAMC @F1@\n";
  many += "0 @F1@ FAM\n1 HUSB " + id(1) + "\n";
  ImportReport budget;
  GedcomIds manyIds;
  ASSERT_TRUE(ImportGedcom(Ged(many), &d, &budget, &err, &manyIds)) << err;
  // 5 << 19 is 2621440. Less the 4 characters of @F1@ and divided by 126 this gives 20805 ids that
  // fit, so 195 of the 21,000 are dropped. The rest of the division is 6 characters, too few for
  // one more id.
  const int keptIds = ((5 << 19) - 4) / 126;  // after @F1@
  EXPECT_EQ(manyIds.persons[keptIds - 1], id(keptIds));
  // The first person past the budget is still imported but has an empty id, so the list of ids
  // stays in step with the list of persons.
  EXPECT_EQ(manyIds.persons[keptIds], "");
  EXPECT_EQ(budget.idsDropped, kIds - keptIds);  // @F1@, met before, is still found
  // HUSB names the first person, whose id was kept before the budget ran out, so the lookup must
  // still succeed when no new id can be added.
  EXPECT_EQ(d.marriages[0].husband, 1);
}
