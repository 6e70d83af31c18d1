#include "screens/option_screens.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>

#include "data/options.h"
#include "output/printer_codes.h"
#include "platform/dos_file.h"
#include "screens/output_stage.h"
#include "screens/test_folder.h"

namespace {

class OptionScreensTest : public TempFolderTest {
 protected:
  Options written;  // what FOPTIONS.DT4 holds at the start of a test
  void SetUp() override {
    TempFolderTest::SetUp();
    unsetenv("VOVOZ4_LPT1");
    unsetenv("VOVOZ4_LPT2");
    FirstRunValues(written, true);
    WriteFile();
  }
  void TearDown() override {
    unsetenv("VOVOZ4_LPT1");
    unsetenv("VOVOZ4_LPT2");
    TempFolderTest::TearDown();
  }
  void WriteFile() { WriteAll("FOPTIONS.DT4", OptionsFileImage(written)); }
  // Runs the screens on a script; true when they stopped for want of keys.
  bool Run(Rig& r, const std::string& keys) {
    r.t.backend.Type(keys);
    return r.RunUntilScriptEnds([&] { EditOptions(r.p, r.p, r.p.out); });
  }
  static std::string Cells(Rig& r, int row, int col, int n) {
    return ConRowText(r.t.con, 0, row).substr(col - 1, n);
  }
};

std::string Repeat(const std::string& s, int n) {
  std::string out;
  for (int i = 0; i < n; ++i) out += s;
  return out;
}

}  // namespace

TEST_F(OptionScreensTest, ScreenOneShowsTheFileValuesInWhite) {
  written.caption[4] = "Job title: ";
  written.pathF = "C:\\KL" + std::string(37, ' ');
  WriteFile();
  Rig r;
  ASSERT_TRUE(Run(r, ""));
  EXPECT_EQ(Cells(r, 1, 20, 18), "Options - Screen 1");
  EXPECT_EQ(Cells(r, 3, 35, 3), " 3 ");   // the working copy of FormF
  EXPECT_EQ(Cells(r, 4, 35, 3), " 7 ");   // DataF
  EXPECT_EQ(Cells(r, 5, 35, 3), " 1 ");   // FormB
  EXPECT_EQ(Cells(r, 8, 36, 9), "Baptized:");
  EXPECT_EQ(Cells(r, 12, 34, 11), "Job title: ");
  EXPECT_EQ(Cells(r, 16, 35, 3), " 1 ");
  EXPECT_EQ(Cells(r, 18, 36, 5), "C:\\KL");
  EXPECT_EQ(ConCell(r.t.con, 0, 3, 36).attr, 7);
  // While the screens run the editor draws white on black.
  EXPECT_EQ(r.p.opt.num[opt::FormF], 7);
  EXPECT_EQ(r.p.opt.num[opt::DataF], 7);
  EXPECT_EQ(r.p.opt.num[opt::FormB], 0);
  EXPECT_EQ(r.p.editorBg, 0);
  // Waiting in the prompt field.
  EXPECT_EQ(r.t.con.row, 24);
  EXPECT_EQ(r.t.con.col, 78);
}

TEST_F(OptionScreensTest, PromptOfScreenOne) {
  struct Case {
    const char* keys;
    int row, col;
  } cases[] = {
      {"{Enter}", 24, 78},            // nothing but the prompt again
      {"x", 24, 78},                  // a typed character likewise
      {"{Tab}", 3, 36},               // the first field
      {"{Down}", 3, 36},
      {"{Shift-Tab}", 18, 36},        // the path
      {"{Tab}{Shift-Tab}", 18, 36},   // from field 1 back to the path
      {"{Tab}{Shift-Tab}{Tab}", 3, 36},
      {"{Tab}{Tab}{Tab}", 5, 36},
      {"{Tab}{Up}", 18, 36},
  };
  for (const Case& c : cases) {
    Rig r;
    ASSERT_TRUE(Run(r, c.keys)) << c.keys;
    EXPECT_EQ(r.t.con.row, c.row) << c.keys;
    EXPECT_EQ(r.t.con.col, c.col) << c.keys;
    EXPECT_EQ(r.t.backend.bells, 0) << c.keys;
  }
}

TEST_F(OptionScreensTest, RangeChecksOnScreenOne) {
  {
    Rig r;  // 16 is refused and shown again in the same field
    ASSERT_TRUE(Run(r, "{Tab}16{Tab}"));
    EXPECT_EQ(r.t.backend.bells, 1);
    EXPECT_EQ(r.t.con.row, 3);
    EXPECT_EQ(r.t.con.col, 36);
    EXPECT_EQ(Cells(r, 3, 36, 2), "16");
  }
  {
    Rig r;  // even the accept key cannot leave it
    ASSERT_TRUE(Run(r, "{Tab}16{F1}"));
    EXPECT_EQ(r.t.backend.bells, 1);
    EXPECT_EQ(r.t.con.row, 3);
  }
  {
    Rig r;  // 15 is accepted and shown at column 36
    ASSERT_TRUE(Run(r, "{Tab}15{Tab}"));
    EXPECT_EQ(r.t.backend.bells, 0);
    EXPECT_EQ(Cells(r, 3, 35, 4), " 15 ");
    EXPECT_EQ(r.t.con.row, 4);
  }
  {
    Rig r;  // a blank Month reads 0 and is accepted
    ASSERT_TRUE(Run(r, "{Tab}{Tab}{Tab}{Tab}{Tab} "));
    EXPECT_EQ(r.t.backend.bells, 0);
    EXPECT_EQ(r.p.opt.num[opt::Month], 0);
    EXPECT_EQ(Cells(r, 7, 35, 3), " 0 ");
    EXPECT_EQ(r.t.con.row, 8);
  }
  {
    Rig r;  // Month takes 4 although its label names 0 and 1
    ASSERT_TRUE(Run(r, "{Tab}{Tab}{Tab}{Tab}{Tab}4"));
    EXPECT_EQ(r.t.backend.bells, 0);
    EXPECT_EQ(r.p.opt.num[opt::Month], 4);
  }
  {
    Rig r;  // a blank Outpt reads 0 and is refused
    ASSERT_TRUE(Run(r, "{Shift-Tab}{Shift-Tab}{Shift-Tab} "));
    EXPECT_EQ(r.t.backend.bells, 1);
    EXPECT_EQ(r.t.con.row, 16);
    EXPECT_EQ(Cells(r, 16, 36, 1), "0");
  }
}

TEST_F(OptionScreensTest, ChangedEnterAppliesFromTheNextField) {
  Rig r;
  // The Enter field (row 17) set to 1 is taken at once, as Enter 0 says; in
  // the Month field a typed 3 then waits for the key that ends the field.
  ASSERT_TRUE(Run(r, "{Shift-Tab}{Shift-Tab}1{Tab}{Tab}{Tab}{Tab}{Tab}3"));
  EXPECT_EQ(r.p.opt.num[opt::Enter], 1);
  EXPECT_EQ(r.t.con.row, 7);  // still in the Month field after typing 3
  EXPECT_EQ(r.p.opt.num[opt::Month], 1);
}

TEST_F(OptionScreensTest, ScreenTwoShowsValuesAndCyanBrackets) {
  Rig r;
  ASSERT_TRUE(Run(r, "{F1}"));
  EXPECT_EQ(Cells(r, 1, 12, 26), "Printer Options - Screen 2");
  EXPECT_EQ(Cells(r, 3, 35, 5), " 179 ");
  EXPECT_EQ(ConCell(r.t.con, 0, 3, 43).ch, 179);
  EXPECT_EQ(Cells(r, 12, 35, 5), "(15 )");
  EXPECT_EQ(Cells(r, 14, 35, 11), "(27 ) (69 )");
  for (int col : {35, 39, 41, 45, 71, 75}) EXPECT_EQ(ConCell(r.t.con, 0, 12, col).attr, 3) << col;
  EXPECT_EQ(ConCell(r.t.con, 0, 12, 36).attr, 7);
  EXPECT_EQ(Cells(r, 24, 61, 17), "T to test printer");
  EXPECT_EQ(Cells(r, 25, 2, 20), "Push F1 if OK  - or ");
  EXPECT_EQ(r.t.con.row, 25);
  EXPECT_EQ(r.t.con.col, 78);
  // The prompt field on row 25 is edited in FormF on FormB: white on black.
  EXPECT_EQ(ConCell(r.t.con, 0, 25, 78).attr, 7);
}

TEST_F(OptionScreensTest, RangeChecksOnScreenTwo) {
  const std::string toCodes = "{F1}{Tab}" + Repeat("{Tab}", 9);  // to Comp1
  {
    Rig r;  // 999 is accepted for a code, -1 refused
    ASSERT_TRUE(Run(r, toCodes + "999{Tab}-1{Tab}"));
    EXPECT_EQ(r.p.opt.num[opt::Comp1], 999);
    EXPECT_EQ(r.t.backend.bells, 1);
    EXPECT_EQ(r.t.con.row, 12);
    EXPECT_EQ(r.t.con.col, 42);
    EXPECT_EQ(Cells(r, 12, 42, 3), "-1 ");  // the refused number, sign kept
  }
  {
    Rig r;  // leaving the refused field unchanged is refused again, not read as 1
    ASSERT_TRUE(Run(r, toCodes + "{Tab}-1{Tab}{Tab}"));
    EXPECT_EQ(r.t.backend.bells, 2);
    EXPECT_EQ(r.p.opt.num[opt::Comp1 + 1], -1);
  }
  {
    Rig r;  // a blank line code is refused
    ASSERT_TRUE(Run(r, "{F1}{Tab}   {Tab}"));
    EXPECT_EQ(r.t.backend.bells, 1);
    EXPECT_EQ(r.t.con.row, 3);
  }
  {
    Rig r;  // blank LPT refused, 2 accepted
    ASSERT_TRUE(Run(r, "{F1}{Tab}" + Repeat("{Tab}", 6) + " 2"));
    EXPECT_EQ(r.t.backend.bells, 1);
    EXPECT_EQ(r.p.opt.num[opt::LPT], 2);
    EXPECT_EQ(r.t.con.row, 10);
  }
  {
    Rig r;  // Shift-Tab from field 1 goes to Init3, Tab from there to field 1
    ASSERT_TRUE(Run(r, "{F1}{Tab}{Shift-Tab}"));
    EXPECT_EQ(r.t.con.row, 23);
    Rig back;
    ASSERT_TRUE(Run(back, "{F1}{Shift-Tab}{Tab}"));
    EXPECT_EQ(back.t.con.row, 3);
  }
}

TEST_F(OptionScreensTest, AcceptingScreenTwoRewritesTheFile) {
  std::string old = OptionsFileImage(written);
  old.replace(44, 5, "XXXXX");  // a wrong key
  old.replace(53 * 11 + 6, 3, "  0");  // NUMBR 0
  WriteAll("FOPTIONS.DT4", old);

  Rig r;
  EXPECT_FALSE(Run(r, "{F1}{F1}"));  // no change, still written
  Options expected = written;
  EXPECT_EQ(ReadAll("FOPTIONS.DT4"), OptionsFileImage(expected));
  EXPECT_EQ(r.p.opt.num[opt::FormF], 3);
  EXPECT_EQ(r.p.opt.num[opt::FormB], 1);
  EXPECT_EQ(r.p.editorBg, 1);
  EXPECT_EQ(Cells(r, 25, 1, 79), std::string(79, ' '));

  Rig changed;  // colours come from the working copies, texts as edited
  EXPECT_FALSE(Run(changed, "{Tab}15{Tab}14{Tab}2{Tab}" + Repeat("{Tab}", 3) + "Died:{F1}{F1}"));
  expected.num[opt::FormF] = 15;
  expected.num[opt::DataF] = 14;
  expected.num[opt::FormB] = 2;
  expected.caption[1] = "Died:ied:";
  EXPECT_EQ(ReadAll("FOPTIONS.DT4"), OptionsFileImage(expected));
  EXPECT_EQ(changed.p.editorBg, 2);
}

// A scripted backend that runs an action when the script has shrunk to a
// given number of keys (before the read that takes the next one).
struct HookBackend : ScriptedBackend {
  std::map<size_t, std::function<void()>> hooks;
  int ReadKey(int timeoutMs) override {
    auto it = hooks.find(script.size());
    if (it != hooks.end()) {
      auto f = it->second;
      hooks.erase(it);
      f();
    }
    return ScriptedBackend::ReadKey(timeoutMs);
  }
};

TEST_F(OptionScreensTest, AcceptFailureKeepsWhatWasTyped) {
  HookBackend backend;
  Console con;
  ConInit(con, &backend);
  struct : Settings, ScreenSide {
    OutStream out;
  } p;
  InitScreenSide(p, p, con);
  backend.Type("{Tab}15{F1}{F1}{F1}");
  // Before the first accept of screen 2 the file's name is taken by a
  // folder; during the message it is free again.
  backend.hooks[2] = [&] {
    fs::remove("FOPTIONS.DT4");
    fs::create_directory("FOPTIONS.DT4");
  };
  backend.hooks[1] = [&] { fs::remove("FOPTIONS.DT4"); };
  EditOptions(p, p, p.out);
  EXPECT_EQ(backend.waitsMs.size(), 1u);
  Options expected = written;
  expected.num[opt::FormF] = 15;
  EXPECT_EQ(ReadAll("FOPTIONS.DT4"), OptionsFileImage(expected));
  EXPECT_EQ(p.opt.num[opt::FormF], 15);
}

namespace {

std::string Zeros(int n) { return std::string(static_cast<size_t>(n), '\0'); }

// The test page for the first-run codes; `first` is what the lines for the
// first port add at their places when the channel is the first port.
std::string TestPage(const std::string& first) {
  const std::string crlf = "\r\n", two = crlf + crlf;
  const std::string reg = "\x12" + Zeros(6), comp = "\x0f" + Zeros(6);
  const std::string on = "\x1b\x45" + Zeros(5), off = "\x1b\x46" + Zeros(5);
  const std::string bs = " If this prints in 2 different places, your printer can NOT backspace.";
  const std::string cr = " If this line prints as 2 lines, your printer can NOT CR without LF.";
  EXPECT_EQ(bs.size(), 70u);
  return reg + bs + std::string(69, '\b') + bs.substr(1) + two + two + first +  //
         cr + "\r" + cr + two + two + first +                                   //
         " The word " + on + "bold" + off + " should print bold." + two + two + first +  //
         comp + " This line should be compressed." + two + two + first +         //
         " The word " + on + "bold" + off + " will print bold and compressed if possible." + two + two +
         first + reg;
}

}  // namespace

TEST_F(OptionScreensTest, PrinterTestOnTheSecondPort) {
  written.num[opt::LPT] = 2;
  WriteFile();
  setenv("VOVOZ4_LPT1", (dir / "lpt1.out").c_str(), 1);
  setenv("VOVOZ4_LPT2", (dir / "lpt2.out").c_str(), 1);
  Rig r;
  ASSERT_TRUE(Run(r, "{F1}T"));
  EXPECT_EQ(ReadAll(dir / "lpt2.out"), TestPage(""));
  EXPECT_EQ(ReadAll(dir / "lpt1.out"), Repeat("\r\n", 5));
  // Back at the prompt, and the channel stays open on the port.
  EXPECT_EQ(r.t.con.row, 25);
  EXPECT_EQ(r.t.con.col, 78);
  EXPECT_EQ(Cells(r, 24, 61, 17), "T to test printer");
  EXPECT_TRUE(IsOpen(r.p.out));
  EXPECT_EQ(r.p.out.name, "LPT2");
}

TEST_F(OptionScreensTest, PrinterTestTwiceThenAccept) {
  setenv("VOVOZ4_LPT1", (dir / "lpt1.out").c_str(), 1);
  setenv("VOVOZ4_LPT2", (dir / "lpt2.out").c_str(), 1);
  Rig r;
  EXPECT_FALSE(Run(r, "{F1}tT{F1}"));
  // LPT 1: the lines for the first port go into the same stream.
  EXPECT_EQ(ReadAll(dir / "lpt1.out"), TestPage("\r\n") + TestPage("\r\n"));
  EXPECT_FALSE(fs::exists(dir / "lpt2.out"));
  EXPECT_EQ(ReadAll("FOPTIONS.DT4"), OptionsFileImage(written));
}

TEST_F(OptionScreensTest, PrinterThatCannotBeOpenedIsReported) {
  setenv("VOVOZ4_LPT1", (dir / "no-such-folder" / "lpt1").c_str(), 1);
  Rig r;
  EXPECT_FALSE(Run(r, "{F1}T{F1}"));
  EXPECT_EQ(r.t.backend.waitsMs.size(), 1u);  // the message waited for a key
  EXPECT_EQ(ReadAll("FOPTIONS.DT4"), OptionsFileImage(written));
}

TEST_F(OptionScreensTest, NumberFieldTexts) {
  EXPECT_EQ(NumberFieldText(3, 2), "3 ");
  EXPECT_EQ(NumberFieldText(27, 3), "27 ");
  EXPECT_EQ(NumberFieldText(196, 3), "196");
  EXPECT_EQ(NumberFieldText(0, 1), "0");
  EXPECT_EQ(NumberFieldText(100, 2), "10");
  EXPECT_EQ(NumberFieldText(-1, 3), "-1 ");
}

using PrinterCodesTest = TempFolderTest;

TEST_F(PrinterCodesTest, GroupsAsBytes) {
  struct Case {
    int codes[7];
    std::string bytes;
  } cases[] = {
      {{27, 69, 0, 0, 0, 0, 0}, std::string("\x1b\x45", 2) + Zeros(5)},
      {{0, 69, 1, 1, 1, 1, 1}, ""},           // first code 0: nothing
      {{-3, 69, 1, 1, 1, 1, 1}, ""},          // first code below 0: nothing
      {{27, 300, 64, 256, 999, 0, 255}, std::string("\x1b\x40\x00\xff", 4)},
      {{256, 65, 256, 256, 256, 256, 256}, "A"},  // an unused first position is skipped
      {{15, -1, 256, 256, 256, 256, 256}, "\x0f"},
  };
  for (int kind = 1; kind <= 4; ++kind) {
    const int group[5] = {0, opt::Reg1, opt::Comp1, opt::Bold1, opt::Boff1};
    for (const Case& c : cases) {
      Rig r;
      for (int i = 0; i < 7; ++i) r.p.opt.num[group[kind] + i] = static_cast<int16_t>(c.codes[i]);
      std::string err;
      fs::remove("OUT.BIN");
      ASSERT_TRUE(OpenAppend(r.p.out, "OUT.BIN", &err)) << err;
      Write(r.p.out, PrinterCodeBytes(r.p.opt, static_cast<PrinterCodeGroup>(kind)));
      Close(r.p.out);
      EXPECT_EQ(ReadAll("OUT.BIN"), c.bytes) << "kind " << kind << " first " << c.codes[0];
    }
  }
}
