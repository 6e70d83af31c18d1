/*
 * Checks how options become the bytes of FOPTIONS.DT4 and are read back, and how line ends and the
 * data path are derived. FirstRunValues fills an Options, OptionsFileImage lays it out in
 * fixed-length records, and ParseOptionsImage reads them by position. The image tests work on
 * strings in memory, while the OptionsFileTest cases use real files, where the length check,
 * reading and writing meet missing, wrong-sized and blocked files.
 */
#include "data/options.h"

#include <gtest/gtest.h>

#include "platform/dos_file.h"
#include "temp_folder_test.h"

namespace fs = std::filesystem;

namespace {

// The first-run options file on a colour screen with a blank data path,
// record by record (each line is followed by CR LF in the file).
const char* const kFirstRunColourLines[] = {
    "FormF=  3", "FormB=  1", "DataF=  7", "Date =  1", "Clock=  0", "Comp1=15 ", "Comp2= 0 ",
    "Comp3= 0 ", "Comp4= 0 ", "Comp5= 0 ", "Comp6= 0 ", "Comp7= 0 ", "Reg1 =18 ", "Reg2 = 0 ",
    "Reg3 = 0 ", "Reg4 = 0 ", "Reg5 = 0 ", "Reg6 = 0 ", "Reg7 = 0 ", "Bold1=27 ", "Bold2=69 ",
    "Bold3= 0 ", "Bold4= 0 ", "Bold5= 0 ", "Bold6= 0 ", "Bold7= 0 ", "Boff1=27 ", "Boff2=70 ",
    "Boff3= 0 ", "Boff4= 0 ", "Boff5= 0 ", "Boff6= 0 ", "Boff7= 0 ", "Grfsp= 18", "Pause=  0",
    "Caplk=  0", "Bo/cm=  0", "Bcksp=  0", "CRw/o=  1", "CR&LF=  0", "Horz =196", "Vert =179",
    "Cor. =192", "Right=195", "Down =194", "ShoGN=  1", "LPT  =  1", "HEAD =  1", "CHECK=  1",
    "Efcts=  1", "Outpt=  1", "Month=  1", "Enter=  0", "NUMBR= 35",
    // label records: 11-character value, 3 blanks
    "Othr1=Baptized:     ", "Othr2=  Buried:     ", "Othr3=   Other:     ", "Othr4=     Ref:     ",
    "Othr5=Occupation:   ", "OthrM=   Other:     ", "Othr =              ", "Othr =              ",
    "Othr =              ",
};

// The expected bytes come from the literal table, not from the writer under test. Each of the last
// five records takes 66 bytes: a key of 5, the equals sign, 58 blanks and CR LF.
std::string FirstRunColourImage() {
  std::string img;
  for (const char* line : kFirstRunColourLines) img += std::string(line) + "\r\n";
  for (const char* key : {"PathF", "Init1", "Init2", "Init3", "Othr "})
    img += std::string(key) + "=" + std::string(58, ' ') + "\r\n";
  return img;
}

std::string NumberRecord(const std::string& img, int n) { return img.substr((n - 1) * 11, 11); }

// Replaces the 3-character value field of number record n.
void SetValueField(std::string& img, int n, const std::string& value) {
  // The value follows the five-character key and the equals sign. It must be exactly three
  // characters long, or the records after it would shift.
  img.replace((n - 1) * 11 + 6, 3, value);
}

}  // namespace

TEST(OptionsImage, FirstRunColourFileByteForByte) {
  Options o;
  FirstRunValues(o, true);
  std::string img = OptionsFileImage(o);
  // 54 number records of 11 bytes, 9 labels of 22 and 5 long records of 66 make 594 + 198 + 330 =
  // 1122.
  ASSERT_EQ(img.size(), 1122u);
  EXPECT_EQ(img, FirstRunColourImage());
  EXPECT_EQ(NumberRecord(img, 1), "FormF=  3\r\n");
  EXPECT_EQ(NumberRecord(img, 6), "Comp1=15 \r\n");
  EXPECT_EQ(NumberRecord(img, 41), "Horz =196\r\n");
  EXPECT_EQ(NumberRecord(img, 54), "NUMBR= 35\r\n");
}

TEST(OptionsImage, FirstRunMonochromeDiffersOnlyInTheColours) {
  Options o;
  FirstRunValues(o, false);
  std::string expected = FirstRunColourImage();
  // FormF, FormB and DataF go from 3, 1 and 7 to 7, 0 and 15.
  SetValueField(expected, 1, "  7");
  SetValueField(expected, 2, "  0");
  SetValueField(expected, 3, " 15");
  EXPECT_EQ(OptionsFileImage(o), expected);
}

TEST(OptionsImage, FirstRunLeavesPrinterCodesFourToSevenAlone) {
  Options o;
  // 99 is a marker: a slot that still holds it afterwards was not written. The zeros of codes 4 to
  // 7 in the first-run file therefore come from a fresh Options.
  for (int g : {opt::Comp1, opt::Reg1, opt::Bold1, opt::Boff1})
    for (int i = 0; i < 7; ++i) o.num[g + i] = 99;
  FirstRunValues(o, true);
  EXPECT_EQ(o.num[opt::Comp1], 15);
  EXPECT_EQ(o.num[opt::Comp1 + 2], 0);
  EXPECT_EQ(o.num[opt::Comp1 + 3], 99);
  EXPECT_EQ(o.num[opt::Bold1 + 2], 0);
  EXPECT_EQ(o.num[opt::Boff1 + 6], 99);
}

TEST(OptionsImage, WrittenForms) {
  // Plain keeps a place for the sign and then cuts to three characters, so 100 becomes a blank, 1
  // and 0. Code puts a single digit in the middle, LineCode pads on the right and Count on the
  // left.
  struct Case {
    int value;
    NumberForm form;
    const char* field;
  } cases[] = {
      {3, NumberForm::Plain, "  3"},     {18, NumberForm::Plain, " 18"},
      {-1, NumberForm::Plain, " -1"},    {100, NumberForm::Plain, " 10"},  // does not fit
      {-100, NumberForm::Plain, "-10"},  {0, NumberForm::Plain, "  0"},
      {27, NumberForm::Code, "27 "},     {0, NumberForm::Code, " 0 "},
      {255, NumberForm::Code, "255"},    {5, NumberForm::Code, " 5 "},
      {999, NumberForm::Code, "999"},    {1000, NumberForm::Code, "100"},
      {196, NumberForm::LineCode, "196"}, {45, NumberForm::LineCode, "45 "},
      {7, NumberForm::LineCode, "7  "},  {35, NumberForm::Count, " 35"},
      {5, NumberForm::Count, "  5"},     {1234, NumberForm::Count, "123"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(WrittenForm(c.value, c.form), c.field) << c.value << " form " << static_cast<int>(c.form);
}

TEST(OptionsImage, FormsByRecord) {
  EXPECT_EQ(FormOfOption(opt::FormF), NumberForm::Plain);
  EXPECT_EQ(FormOfOption(opt::Comp1), NumberForm::Code);
  EXPECT_EQ(FormOfOption(opt::Boff1 + 6), NumberForm::Code);
  // Grfsp is record 34, directly after the last Code record, and ShoGN is record 46, directly
  // after Down, so a run of forms that reaches too far shows up.
  EXPECT_EQ(FormOfOption(opt::Grfsp), NumberForm::Plain);
  EXPECT_EQ(FormOfOption(opt::Horz), NumberForm::LineCode);
  EXPECT_EQ(FormOfOption(opt::Down), NumberForm::LineCode);
  EXPECT_EQ(FormOfOption(opt::ShoGN), NumberForm::Plain);
  EXPECT_EQ(FormOfOption(opt::NUMBR), NumberForm::Count);
}

TEST(NumberReading, Rule) {
  // Blanks are skipped wherever they stand, and reading stops at the first other character after
  // the digits. A leading minus counts, a plus does not. Results wrap to 16 bits: 70000 - 65536 =
  // 4464.
  struct Case {
    const char* text;
    int value;
  } cases[] = {
      {"  3", 3},    {" 3 ", 3},     {"3  ", 3},        {"1 2", 12},     {"12x", 12},
      {"12-3", 12},  {"", 0},        {"   ", 0},        {"-", 0},        {"-5", -5},
      {" - 7", -7},  {"abc", 0},     {"x12", 0},        {"+5", 0},       {"255", 255},
      {"32767", 32767}, {"32768", -32768}, {"65535", -1}, {"70000", 4464}, {"-32768", -32768},
  };
  for (const Case& c : cases) EXPECT_EQ(ReadNumber(c.text), c.value) << '"' << c.text << '"';
}

TEST(NumberReading, WrittenFormsReadBack) {
  for (int rec = 1; rec <= 54; ++rec)
    for (int v : {0, 1, 7, 15, 27, 99, 196, 255}) {
      // In Plain form 196 is written as a blank, 1 and 9, and would read back as 19.
      if (FormOfOption(rec) == NumberForm::Plain && v > 99) continue;  // plain keeps 2 digits
      EXPECT_EQ(ReadNumber(WrittenForm(v, FormOfOption(rec))), v) << "record " << rec;
    }
}

TEST(OptionsImage, ParseReadsPositionsNotKeys) {
  Options o;
  FirstRunValues(o, true);
  o.caption[1] = "  Buried:";
  // Long values are held with their blanks at 42 characters, here 5 + 37 and below 2 + 40, though
  // the record has room for 58.
  o.pathF = "C:\\KL" + std::string(37, ' ');
  o.init2 = std::string("\x1b@") + std::string(40, ' ');
  std::string img = OptionsFileImage(o);

  // Swap number records 1 and 3 (keys and all): the values swap.
  std::string swapped = img;
  // Both records are taken from img, because this first replace already overwrites record 1 in
  // swapped.
  swapped.replace(0, 11, NumberRecord(img, 3));
  swapped.replace(22, 11, NumberRecord(img, 1));
  Options r;
  ParseOptionsImage(r, swapped);
  EXPECT_EQ(r.num[opt::FormF], 7);
  EXPECT_EQ(r.num[opt::DataF], 3);
  EXPECT_EQ(r.num[opt::Comp1], 15);
  EXPECT_EQ(r.num[opt::Horz], 196);
  EXPECT_EQ(r.caption[1], "  Buried:");
  EXPECT_EQ(r.caption[4], "Occupation:");
  EXPECT_EQ(r.pathF, o.pathF);
  EXPECT_EQ(r.init2, o.init2);

  // Keys of nonsense still read by position.
  std::string garbled = img;
  for (int n = 1; n <= 54; ++n) garbled.replace((n - 1) * 11, 6, "??????");
  Options g;
  ParseOptionsImage(g, garbled);
  EXPECT_EQ(g.num, o.num);
}

TEST(OptionsImage, DamagedValuesAndSpecialCases) {
  Options o;
  FirstRunValues(o, true);
  o.init1 = "ABC" + std::string(39, ' ');
  o.init2 = "DEF" + std::string(39, ' ');
  std::string img = OptionsFileImage(o);
  SetValueField(img, opt::NUMBR, "  0");
  SetValueField(img, opt::DateFmt, "1x5");
  SetValueField(img, opt::Grfsp, "   ");
  SetValueField(img, opt::Pause, "1 0");
  // 792 skips the number and label records, 66 skips PathF, and 6 skips the key and equals sign of
  // Init1.
  img[792 + 66 + 6] = '\0';  // Init1 begins with character code 0

  Options r;
  ParseOptionsImage(r, img);
  EXPECT_EQ(r.num[opt::NUMBR], 35);
  EXPECT_EQ(r.num[opt::DateFmt], 1);
  EXPECT_EQ(r.num[opt::Grfsp], 0);
  EXPECT_EQ(r.num[opt::Pause], 10);
  EXPECT_EQ(r.init1, std::string(42, ' '));
  // A zero byte at the start of Init1 blanks all three strings, so the DEF of init2 goes too.
  EXPECT_EQ(r.init2, std::string(42, ' '));
  EXPECT_EQ(r.init3, std::string(42, ' '));

  Options zero = r;
  zero.num[opt::NUMBR] = 0;
  EXPECT_EQ(NumberRecord(OptionsFileImage(zero), opt::NUMBR), "NUMBR= 35\r\n");
}

TEST(DerivedSettings, LineEnds) {
  EXPECT_EQ(LineEndFor(0), "\r\n");
  EXPECT_EQ(LineEndFor(1), "\n\r");
  EXPECT_EQ(LineEndFor(2), "\r");
  EXPECT_EQ(LineEndFor(3), "\n");
  // Codes outside 0 to 3 fall back to CR LF.
  EXPECT_EQ(LineEndFor(4), "\r\n");
  EXPECT_EQ(LineEndFor(-1), "\r\n");
}

TEST(DerivedSettings, DataPath) {
  // Trailing blanks go and letters become capitals. A drive with a folder gains a closing
  // backslash unless it has one, while "\KL" without a drive gains none. A lone B or c gets a
  // colon, a lone D does not.
  struct Case {
    const char* pathF;
    const char* path;
  } cases[] = {
      {"c", "C:"},          {"B", "B:"},         {"c:\\kl", "C:\\KL\\"}, {"C:\\", "C:\\"},
      {"D:", "D:"},         {"\\KL", "\\KL"},    {"", ""},               {"      ", ""},
      {"d:\\data\\  ", "D:\\DATA\\"}, {"b:", "B:"}, {"D", "D"},
  };
  for (const Case& c : cases) EXPECT_EQ(DataPathFor(c.pathF), c.path) << '"' << c.pathF << '"';
}

using OptionsFileTest = TempFolderTest;

TEST_F(OptionsFileTest, LengthCheck) {
  EXPECT_FALSE(OptionsLengthOk());  // missing: created empty
  ASSERT_TRUE(fs::exists("FOPTIONS.DT4"));
  EXPECT_EQ(fs::file_size("FOPTIONS.DT4"), 0u);
  Options o;
  FirstRunValues(o, true);
  std::string img = OptionsFileImage(o);
  WriteAll("FOPTIONS.DT4", img.substr(0, 1121));
  EXPECT_FALSE(OptionsLengthOk());
  WriteAll("FOPTIONS.DT4", img + " ");
  EXPECT_FALSE(OptionsLengthOk());
  WriteAll("FOPTIONS.DT4", std::string(1122, 'x'));  // keys wrong, length right
  EXPECT_TRUE(OptionsLengthOk());
}

TEST_F(OptionsFileTest, FolderInPlaceOfTheFileIsReportedClearly) {
  fs::create_directory("FOPTIONS.DT4");
  Options r;
  // The unary plus turns each lambda into a plain function pointer; without it the three would
  // have different types and could not share one list.
  for (auto f : {+[](Options&) { OptionsLengthOk(); }, +[](Options& x) { ReadOptions(x); },
                 +[](Options& x) { WriteOptions(x); }}) {
    try {
      f(r);
      ADD_FAILURE() << "no error";
    } catch (const OsError& e) {
      EXPECT_NE(std::string(e.what()).find("FOPTIONS.DT4"), std::string::npos) << e.what();
      EXPECT_NE(std::string(e.what()).find("is a folder"), std::string::npos) << e.what();
    }
  }
  // None of the three calls may remove or replace the folder.
  EXPECT_TRUE(fs::is_directory("FOPTIONS.DT4"));
}

TEST_F(OptionsFileTest, WriteThenReadRoundTrip) {
  Options r;
  FirstRunValues(r, true);
  // WriteOptions must correct this 0 in r itself, not just in the file, so r is compared with 35
  // after the call.
  r.num[opt::NUMBR] = 0;
  r.num[opt::Comp1 + 5] = 300;
  r.pathF = "B:" + std::string(40, ' ');
  // Writing must replace the old content whole: if it only overwrote the start, the file would
  // stay at 3000 bytes.
  WriteAll("FOPTIONS.DT4", std::string(3000, 'z'));  // an old, overlong file
  WriteOptions(r);
  EXPECT_EQ(r.num[opt::NUMBR], 35);
  std::string bytes = ReadAll("FOPTIONS.DT4");
  ASSERT_EQ(bytes.size(), 1122u);
  EXPECT_EQ(bytes, OptionsFileImage(r));
  EXPECT_TRUE(OptionsLengthOk());

  Options back;
  ReadOptions(back);
  EXPECT_EQ(back.num, r.num);
  EXPECT_EQ(back.caption, r.caption);
  EXPECT_EQ(back.pathF, r.pathF);
  EXPECT_EQ(back.num[opt::FormB], 1);
  // No temporary file left beside it.
  int entries = 0;
  for (auto& e : fs::directory_iterator(dir)) entries += e.is_regular_file();
  EXPECT_EQ(entries, 1);
}
