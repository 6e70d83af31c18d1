#include "screens/field_editor.h"

#include <gtest/gtest.h>

#include "data/options.h"
#include "platform/dos_file.h"
#include "screens/test_folder.h"

namespace {

const std::string kEmpty = "<" + std::string(39, ' ');

std::string Macro(const std::string& text) {
  std::string e = text;
  e.resize(40, ' ');
  return e;
}

// A program whose options are the first-run colour values, with every
// macro empty.
struct EditorRig : Rig {
  explicit EditorRig(int enter = 0) {
    FirstRunValues(p.opt, true);
    p.opt.num[opt::Enter] = static_cast<int16_t>(enter);
    p.editorBg = p.opt.num[opt::FormB];
    for (int n = 1; n <= 35; ++n) p.keys.Entry(n) = kEmpty;
  }
  FieldEdit Edit(const std::string& text, const std::string& keys, int row = 5, int col = 10) {
    t.backend.Type(keys);
    return EditAt(p, p, row, col, text);
  }
};

std::string CellText(const Console& con, int row, int col, int n) {
  return ConRowText(con, con.visualPage, row).substr(col - 1, n);
}

}  // namespace

TEST(FieldEditor, ExitCodes) {
  struct Case {
    const char* keys;
    int code;
  } cases[] = {
      {"{Enter}", 0},  {"{Shift-Tab}", 1}, {"{Up}", 1},   {"{Tab}", 2},    {"{Down}", 2},
      {"{F1}", 3},     {"{Ctrl-F1}", 3},   {"{F10}", 3},  {"{F5}", 4},     {"{F9}", 5},
      {"{PgDn}", 5},   {"{F7}", 6},        {"{F8}", 7},   {"{Ctrl-A}", 8}, {"{Ctrl-B}", 9},
      {"{F6}", 10},
      // Ignored keys, then Enter.
      {"{Ctrl-C}{F2}{PgUp}{Enter}", 0},
  };
  for (const Case& c : cases) {
    EditorRig r;
    FieldEdit f = r.Edit("abc  ", c.keys);
    EXPECT_EQ(static_cast<int>(f.exit), c.code) << c.keys;
    EXPECT_EQ(f.text, "abc  ") << c.keys;
    EXPECT_TRUE(r.t.backend.script.empty()) << c.keys;
  }
}

TEST(FieldEditor, OneCharacterFields) {
  {
    EditorRig r(0);  // Enter 0: the character is taken at once
    FieldEdit f = r.Edit(" ", "x{F1}");
    EXPECT_EQ(f.text, "x");
    EXPECT_EQ(f.exit, FieldExit::Enter);
    EXPECT_EQ(r.t.backend.script.size(), 1u);  // F1 not read
  }
  {
    EditorRig r(1);  // Enter 1: the character waits for Enter
    FieldEdit f = r.Edit(" ", "xy{Enter}");
    EXPECT_EQ(f.text, "x");
    EXPECT_EQ(f.exit, FieldExit::Enter);
    EXPECT_EQ(r.t.backend.bells, 1);  // y: the field is full
  }
  {
    EditorRig r(0);  // insert mode can type nothing into one character
    FieldEdit f = r.Edit(" ", "{Ins}x{Enter}");
    EXPECT_EQ(f.text, " ");
    EXPECT_EQ(r.t.backend.bells, 1);
  }
  {
    EditorRig r(0);  // a macro does not end a one-character field
    r.p.keys.Entry(15) = Macro("ab<");  // Alt-A
    FieldEdit f = r.Edit(" ", "{Alt-A}{Enter}");
    EXPECT_EQ(f.text, "a");
    EXPECT_EQ(r.t.backend.bells, 1);
    EXPECT_TRUE(r.t.backend.script.empty());
  }
}

TEST(FieldEditor, OverwriteAndMovement) {
  struct Case {
    const char* text;
    const char* keys;
    const char* result;
    int bells;
  } cases[] = {
      // A full 10-character field: the 11th character rings; Left comes back to 10.
      {"          ", "abcdefghijk{Left}Z{Enter}", "abcdefghiZ", 1},
      // End on a full field stands on the last character.
      {"abcde", "{End}Z{Enter}", "abcdZ", 0},
      {"ab   ", "{End}Z{Enter}", "abZ  ", 0},
      {"     ", "{End}Z{Enter}", "Z    ", 0},
      // Right reaches the place after the field and no further.
      {"abc", "{Right}{Right}{Right}{Right}x{Left}Z{Enter}", "abZ", 1},
      {"abc", "{Left}Z{Enter}", "Zbc", 0},
      {"abcdef", "{Right}{Right}{Right}{Home}Z{Enter}", "Zbcdef", 0},
      // Backspace and Del pull the rest left and add a blank at the end.
      {"abcdef", "{Right}{Right}{BSpace}{Enter}", "acdef ", 0},
      {"abcdef", "{BSpace}{Enter}", "abcdef", 0},
      {"abcdef", "{Right}{Del}{Enter}", "acdef ", 0},
      {"abc", "{End}{Right}{Del}{Enter}", "abc", 0},
      // Insert mode: the last blank drops out; a non-blank last character refuses.
      {"abc   ", "{Ins}XY{Enter}", "XYabc ", 0},
      {"abcdef", "{Ins}X{Enter}", "abcdef", 1},
      // Any movement key ends insert mode.
      {"abc   ", "{Ins}X{Left}Y{Enter}", "Yabc  ", 0},
      {"abc   ", "{Ins}{Ins}X{Enter}", "Xbc   ", 0},
      // Code 31 and the codes above 127 are typed.
      {"   ", "\x1f\xc4{Enter}", "\x1f\xc4 ", 0},
  };
  for (const Case& c : cases) {
    EditorRig r(1);
    FieldEdit f = r.Edit(c.text, c.keys);
    EXPECT_EQ(f.text, c.result) << c.keys;
    EXPECT_EQ(r.t.backend.bells, c.bells) << c.keys;
  }
}

TEST(FieldEditor, EscapeBlanksAndRestores) {
  const std::string smith = "SMITH     ";
  struct Case {
    int escapes;
    std::string result;
  } cases[] = {{1, "          "}, {2, smith}, {3, "          "}, {4, smith}};
  for (const Case& c : cases) {
    EditorRig r;
    std::string keys;
    for (int i = 0; i < c.escapes; ++i) keys += "{Esc}";
    FieldEdit f = r.Edit(smith, keys + "{Enter}");
    EXPECT_EQ(f.text, c.result) << c.escapes;
    EXPECT_EQ(CellText(r.t.con, 5, 10, 10), c.result) << c.escapes;
  }
  {
    EditorRig r;  // a blank field with nothing to undo stays blank
    EXPECT_EQ(r.Edit("    ", "{Esc}{Esc}{Esc}{Enter}").text, "    ");
  }
  {
    EditorRig r;  // Esc puts the cursor on the first position
    EXPECT_EQ(r.Edit("ab  ", "{End}{Esc}{Esc}Z{Enter}").text, "Zb  ");
  }
}

TEST(FieldEditor, TypesMacros) {
  EditorRig r;
  r.p.keys.Entry(16) = Macro("Baptized at <");  // Alt-S
  FieldEdit f = r.Edit(std::string(20, ' '), "{Alt-S}{Enter}", 5, 10);
  EXPECT_EQ(f.text, "Baptized at" + std::string(9, ' '));
  EXPECT_EQ(f.col, 10 + 12);  // cursor at position 13
  EXPECT_EQ(r.t.backend.bells, 0);

  EditorRig small;
  small.p.keys.Entry(16) = Macro("Baptized at <");
  f = small.Edit(std::string(12, ' '), "{Alt-S}{Enter}");
  EXPECT_EQ(f.text, "Baptized at ");
  EXPECT_EQ(small.t.backend.bells, 1);  // full before the end mark

  EditorRig ins;  // macros overwrite even in insert mode, and end insert mode
  ins.p.keys.Entry(33) = Macro("XY<");  // Alt-B
  f = ins.Edit("abcdef", "{Ins}{Alt-B}Z{Enter}");
  EXPECT_EQ(f.text, "XYZdef");

  EditorRig cut;  // an entry cut at 40 characters has no end mark
  cut.p.keys.Entry(1) = std::string(40, 'q');  // Alt-Q
  f = cut.Edit(std::string(42, ' '), "{Alt-Q}{Enter}");
  EXPECT_EQ(f.text, std::string(40, 'q') + "  ");

  EditorRig lf;  // a line feed in a damaged macro is never typed
  lf.p.keys.Entry(2) = Macro("a\nb<");  // Alt-W
  f = lf.Edit("     ", "{Alt-W}{Enter}", 5, 10);
  EXPECT_EQ(f.text, "ab   ");
  EXPECT_EQ(ConCell(lf.t.con, 0, 5, 11).ch, 'b');
  EXPECT_EQ(ConCell(lf.t.con, 0, 6, 1).ch, ' ');

  EditorRig none;  // empty macros and the empty Alt-= type nothing
  f = none.Edit("abc", "{Alt-M}{Alt-=}{Enter}");
  EXPECT_EQ(f.text, "abc");
  EXPECT_EQ(none.t.backend.bells, 0);
}

TEST(FieldEditor, ColoursWhileEditingAndAfter) {
  struct Case {
    int row;
    uint8_t editing, final;
  } cases[] = {
      // Rows 1-24: editing in the background colour on DataF, then DataF on it.
      {5, ConAttr(1, 7), ConAttr(7, 1)},
      // Row 25: FormF on FormB while editing, FormB on FormF afterwards.
      {25, ConAttr(3, 1), ConAttr(1, 3)},
  };
  for (const Case& c : cases) {
    EditorRig r;
    r.t.backend.Type("ab");
    bool stopped = r.RunUntilScriptEnds([&] { EditAt(r.p, r.p, c.row, 10, "xyz"); });
    ASSERT_TRUE(stopped);
    EXPECT_EQ(ConCell(r.t.con, 0, c.row, 10).attr, c.editing);
    EXPECT_EQ(ConCell(r.t.con, 0, c.row, 12).attr, c.editing);
    EXPECT_EQ(CellText(r.t.con, c.row, 10, 3), "abz");
    EXPECT_TRUE(r.t.con.cursorVisible);
    EXPECT_EQ(r.t.con.col, 12);

    EditorRig done;
    done.Edit("xyz", "{Enter}", c.row, 10);
    EXPECT_EQ(ConCell(done.t.con, 0, c.row, 11).attr, c.final);
    EXPECT_FALSE(done.t.con.cursorVisible);
  }
}

TEST(FieldEditor, CursorShapeFollowsTheMode) {
  EditorRig r;
  r.t.backend.Type("a{Ins}");
  ASSERT_TRUE(r.RunUntilScriptEnds([&] { EditAt(r.p, r.p, 5, 10, "xyz   "); }));
  EXPECT_EQ(r.t.con.cursorStart, r.p.insStart);
  EXPECT_EQ(r.t.con.cursorEnd, r.p.insEnd);
  EditorRig o;
  o.t.backend.Type("{Ins}{Left}");
  ASSERT_TRUE(o.RunUntilScriptEnds([&] { EditAt(o.p, o.p, 5, 10, "xyz   "); }));
  EXPECT_EQ(o.t.con.cursorStart, o.p.overStart);
  EXPECT_EQ(o.t.con.cursorEnd, o.p.overEnd);
}

TEST(FieldEditor, PopupListsMacrosAndRestoresTheScreen) {
  struct Case {
    int fieldCol;
    const char* keys;  // cursor column = fieldCol + moves
    int windowCol;
  } cases[] = {{10, "{Alt-F2}", 47}, {38, "{Right}{Right}{Right}{Alt-F2}", 5}, {40, "{Alt-F2}", 47}};
  for (const Case& c : cases) {
    EditorRig r;
    r.p.keys.Entry(33) = Macro("Smith<");  // Alt-B
    r.p.keys.altEquals = "Jones<";
    ConPrintAt(r.t.con, 2, 1, std::string(80, 'x'));
    r.t.backend.Type(c.keys);
    ASSERT_TRUE(r.RunUntilScriptEnds([&] { EditAt(r.p, r.p, 12, c.fieldCol, "abcdef"); }));
    std::string screen = ScreenText(r.t.con);
    EXPECT_NE(screen.find("Alt-B   Smith"), std::string::npos) << screen;
    EXPECT_NE(screen.find("Alt-=   Jones"), std::string::npos) << screen;
    EXPECT_EQ(screen.find("Alt-Q"), std::string::npos) << "empty macros are not listed";
    int w = c.windowCol;
    EXPECT_EQ(ConCell(r.t.con, 0, 1, w).ch, 0xDA) << c.windowCol;  // top-left corner at row 1
    EXPECT_NE(ConCell(r.t.con, 0, 1, w - 1).ch, 0xC4);
    // Shadow: right of the window and below it, attribute 8, characters kept.
    EXPECT_EQ(ConCell(r.t.con, 0, 2, w + 32).attr, 8);
    EXPECT_EQ(ConCell(r.t.con, 0, 2, w + 32).ch, 'x');
    EXPECT_EQ(ConCell(r.t.con, 0, 1, w + 32).attr, 7);  // the top row has no shadow
    int bottom = 1;
    while (ConCell(r.t.con, 0, bottom, w).ch != 0xC0) ++bottom;
    EXPECT_EQ(bottom, 4);  // top border, Alt-B, Alt-=, bottom border
    EXPECT_EQ(ConCell(r.t.con, 0, bottom + 1, w + 1).attr, 8);
    EXPECT_EQ(ConCell(r.t.con, 0, bottom + 1, w).attr, 7);
  }
  {
    // The next key restores the screen; Enter is only consumed.
    EditorRig r;
    ConPrintAt(r.t.con, 2, 1, std::string(80, 'x'));
    r.t.backend.Type("{Alt-F2}{Enter}Q{Enter}");
    FieldEdit f = EditAt(r.p, r.p, 12, 10, "abc");
    EXPECT_EQ(f.text, "Qbc");
    EXPECT_EQ(ScreenRow(r.t.con, 2), std::string(80, 'x'));
    EXPECT_EQ(ConCell(r.t.con, 0, 2, 79).attr, 7);
    EXPECT_EQ(ScreenText(r.t.con).find("Alt-key"), std::string::npos);
  }
  {
    // Any other key restores the screen and then acts.
    EditorRig r;
    r.t.backend.Type("{Alt-F2}Q{Enter}");
    FieldEdit f = EditAt(r.p, r.p, 12, 10, "abc");
    EXPECT_EQ(f.text, "Qbc");
    EXPECT_EQ(ScreenText(r.t.con).find("Alt-key"), std::string::npos);
  }
  {
    // Many macros: the window stays on the screen.
    EditorRig r;
    for (int n = 1; n <= 35; ++n) r.p.keys.Entry(n) = Macro("text of macro " + std::to_string(n) + "<");
    r.t.backend.Type("{Alt-F2}");
    ASSERT_TRUE(r.RunUntilScriptEnds([&] { EditAt(r.p, r.p, 12, 10, "abc"); }));
    std::string screen = ScreenText(r.t.con);
    EXPECT_NE(screen.find("more"), std::string::npos) << screen;
    EXPECT_NE(screen.find("Alt-=   (empty)"), std::string::npos) << screen;
    EXPECT_EQ(ConCell(r.t.con, 0, 23, 47).ch, 0xC0) << screen;
    EXPECT_EQ(ConCell(r.t.con, 0, 24, 50).attr, 8);
  }
}

using MacroFileTest = TempFolderTest;

TEST_F(MacroFileTest, LoadRewritesShortFilesOnly) {
  std::string empties;
  for (int n = 1; n <= 35; ++n) empties += kEmpty + "*\r\n";
  ASSERT_EQ(empties.size(), 1505u);

  {
    EditorRig r;  // missing: created with 35 empty macros
    LoadAltKeys(r.p);
    EXPECT_EQ(ReadAll("ALTKEYS.DT4"), empties);
    EXPECT_EQ(r.p.keys.Entry(35), kEmpty);
  }
  std::string custom = empties;
  custom.replace(32 * 43, 40, Macro("Smith<"));  // record 33: Alt-B
  {
    EditorRig r;  // 1504 bytes: rewritten
    WriteAll("ALTKEYS.DT4", custom.substr(0, 1504));
    LoadAltKeys(r.p);
    EXPECT_EQ(ReadAll("ALTKEYS.DT4"), empties);
    EXPECT_EQ(r.p.keys.Entry(33), kEmpty);
  }
  {
    EditorRig r;  // 1505 bytes: read as it is
    WriteAll("ALTKEYS.DT4", custom);
    LoadAltKeys(r.p);
    EXPECT_EQ(ReadAll("ALTKEYS.DT4"), custom);
    EXPECT_EQ(r.p.keys.Entry(33), Macro("Smith<"));
    EXPECT_EQ(r.p.keys.Entry(1), kEmpty);
  }
  {
    EditorRig r;  // longer: records after 35 are ignored, nothing rewritten
    WriteAll("ALTKEYS.DT4", custom + "junk");
    LoadAltKeys(r.p);
    EXPECT_EQ(ReadAll("ALTKEYS.DT4"), custom + "junk");
    EXPECT_EQ(r.p.keys.Entry(33), Macro("Smith<"));
  }
}

TEST_F(MacroFileTest, DefiningAMacroWritesItsRecord) {
  struct Case {
    int rights;  // cursor position = rights + 1
    std::string stored;
  } cases[] = {{8, Macro("Smith   <")}, {2, Macro("Smith<")}, {0, Macro("Smith<")}};
  for (const Case& c : cases) {
    EditorRig r;
    LoadAltKeys(r.p);
    std::string keys;
    for (int i = 0; i < c.rights; ++i) keys += "{Right}";
    FieldEdit f = r.Edit("Smith" + std::string(15, ' '), keys + "{Alt-F10}{Alt-B}Z{Enter}");
    EXPECT_EQ(r.p.keys.Entry(33), c.stored) << c.rights;
    std::string file = ReadAll("ALTKEYS.DT4");
    ASSERT_EQ(file.size(), 1505u);
    EXPECT_EQ(file.substr(32 * 43, 43), c.stored + "*\r\n") << c.rights;
    EXPECT_EQ(file.substr(0, 43), kEmpty + "*\r\n");
    // The field and the cursor are unchanged: Z lands at the cursor.
    std::string expect = "Smith" + std::string(15, ' ');
    expect[static_cast<size_t>(c.rights)] = 'Z';
    EXPECT_EQ(f.text, expect) << c.rights;
    EXPECT_EQ(r.t.backend.bells, 0);

    EditorRig again;  // typed in a later call
    LoadAltKeys(again.p);
    EXPECT_EQ(again.Edit(std::string(20, ' '), "{Alt-B}{Enter}").text, c.stored.substr(0, c.stored.find('<')) +
                                                                          std::string(20 - c.stored.find('<'), ' '));
  }
}

TEST_F(MacroFileTest, LongDefinitionIsCutWithoutEndMark) {
  EditorRig r;
  LoadAltKeys(r.p);
  std::string text(45, 'k');
  r.Edit(text, "{Alt-F10}{Alt-K}{Enter}", 5, 1);
  EXPECT_EQ(r.p.keys.Entry(22), std::string(40, 'k'));
  EXPECT_EQ(ReadAll("ALTKEYS.DT4").substr(21 * 43, 43), std::string(40, 'k') + "*\r\n");
}

// Alt-[ (ESC [ alone) is the macro of record 11.
TEST_F(MacroFileTest, AltLeftBracketHoldsAMacro) {
  EditorRig r;
  LoadAltKeys(r.p);
  r.Edit("Smith", "{Alt-F10}{Alt-[}{Enter}");
  EXPECT_EQ(r.p.keys.Entry(11), Macro("Smith<"));
  EXPECT_EQ(ReadAll("ALTKEYS.DT4").substr(10 * 43, 43), Macro("Smith<") + "*\r\n");
  EXPECT_EQ(r.Edit("     ", "{Alt-[}{Enter}").text, "Smith");
}

TEST_F(MacroFileTest, AltEqualsLivesInMemoryOnly) {
  EditorRig r;
  LoadAltKeys(r.p);
  std::string before = ReadAll("ALTKEYS.DT4");
  r.Edit("Jones  ", "{Alt-F10}{Alt-=}{Enter}");
  EXPECT_EQ(r.p.keys.altEquals, "Jones<");
  EXPECT_EQ(ReadAll("ALTKEYS.DT4"), before);
  r.t.backend.Type("{Alt-=}{Enter}");
  EXPECT_EQ(EditAt(r.p, r.p, 6, 1, "        ").text, "Jones   ");
}

TEST_F(MacroFileTest, DefinitionKeyMustBeAnAltKey) {
  for (const char* key : {"x", "{F1}", "{Enter}"}) {
    EditorRig r;
    LoadAltKeys(r.p);
    std::string before = ReadAll("ALTKEYS.DT4");
    FieldEdit f = r.Edit("Smith", std::string("{Alt-F10}") + key + "{Enter}");
    EXPECT_EQ(r.t.backend.bells, 1) << key;
    EXPECT_EQ(f.text, "Smith") << key;
    EXPECT_EQ(ReadAll("ALTKEYS.DT4"), before) << key;
    // The field blinked while waiting and is steady again.
    EXPECT_EQ(ConCell(r.t.con, 0, 5, 10).attr & 0x80, 0) << key;
  }
  EditorRig blink;
  blink.t.backend.Type("{Alt-F10}");
  ASSERT_TRUE(blink.RunUntilScriptEnds([&] { EditAt(blink.p, blink.p, 5, 10, "Smith"); }));
  EXPECT_EQ(ConCell(blink.t.con, 0, 5, 10).attr, ConAttr(1 + 16, 7));
}

TEST_F(MacroFileTest, UnwritableMacroFileGivesAMessage) {
  fs::create_directory("ALTKEYS.DT4");  // cannot be opened for writing
  EditorRig r;
  ConPrintAt(r.t.con, 25, 1, "row 25 text");
  r.t.backend.Type("{Alt-F10}{Alt-B}");
  bool stopped = r.RunUntilScriptEnds([&] { EditAt(r.p, r.p, 5, 10, "Smith"); });
  ASSERT_TRUE(stopped);
  // The message was shown with a wait, then the screen came back.
  EXPECT_EQ(r.t.backend.waitsMs.size(), 1u);
  EXPECT_EQ(ScreenRow(r.t.con, 25).substr(0, 11), "row 25 text");
  EXPECT_EQ(r.p.keys.Entry(33), Macro("Smith<"));  // kept for this run
}

// A macro defined before the macro file was ever loaded (the title prompt,
// the first-run option screens): the file is written whole, the macro
// survives the next load, and records of NUL bytes left by older versions
// load as empty macros with one message.
TEST_F(MacroFileTest, MacroDefinedBeforeTheFileIsLoaded) {
  std::string empties;
  for (int n = 1; n <= 35; ++n) empties += kEmpty + "*\r\n";
  auto withRecord = [&](std::string file, int n, const std::string& text) {
    return file.replace(static_cast<size_t>(n - 1) * 43, 43, Macro(text) + "*\r\n");
  };
  const std::string nulRecords = withRecord(std::string(1505, '\0'), 35, "Jones<");
  struct Case {
    const char* what;
    bool present;
    std::string before;  // ALTKEYS.DT4 before the program starts
    std::string define;  // keys typed in a field before the first load
    std::string after;   // ALTKEYS.DT4 after the definition and the load
    int messages;        // row-25 messages of the load
    std::vector<std::string> listed;
  } cases[] = {
      {"missing", false, "", "{Alt-F10}{Alt-Q}", withRecord(empties, 1, "Smith<"), 0, {"Alt-Q   Smith"}},
      {"missing, a later key", false, "", "{Alt-F10}{Alt-M}", withRecord(empties, 35, "Smith<"), 0, {"Alt-M   Smith"}},
      {"short", true, std::string(43, '\0'), "{Alt-F10}{Alt-M}", withRecord(empties, 35, "Smith<"), 0,
       {"Alt-M   Smith"}},
      {"with NUL records", true, nulRecords, "", nulRecords, 1, {"Alt-M   Jones"}},
      {"with NUL records, then a definition", true, nulRecords, "{Alt-F10}{Alt-Q}",
       withRecord(nulRecords, 1, "Smith<"), 1, {"Alt-Q   Smith", "Alt-M   Jones"}},
  };
  for (const Case& c : cases) {
    fs::remove("ALTKEYS.DT4");
    if (c.present) WriteAll("ALTKEYS.DT4", c.before);
    EditorRig r;
    for (int n = 1; n <= 35; ++n) r.p.keys.Entry(n) = "";  // nothing loaded yet
    if (!c.define.empty()) r.Edit("Smith     ", c.define + "{Enter}");
    LoadAltKeys(r.p);
    EXPECT_TRUE(ReadAll("ALTKEYS.DT4") == c.after) << c.what;
    EXPECT_EQ(r.t.backend.waitsMs.size(), static_cast<size_t>(c.messages)) << c.what;
    // Every macro is typed text: the NUL records are empty macros.
    for (int n = 1; n <= 35; ++n)
      for (char ch : r.p.keys.Entry(n)) ASSERT_GE(static_cast<unsigned char>(ch), 32) << c.what << " " << n;
    r.t.backend.Type("{Alt-F2}");
    ASSERT_TRUE(r.RunUntilScriptEnds([&] { EditAt(r.p, r.p, 12, 10, "abc"); }));
    std::string screen = ScreenText(r.t.con);
    for (const std::string& line : c.listed) EXPECT_NE(screen.find(line), std::string::npos) << c.what << screen;
    size_t lines = 0;
    for (size_t at = 0; (at = screen.find("│ Alt-", at)) != std::string::npos; ++at) ++lines;
    EXPECT_EQ(lines, c.listed.size() + 1) << c.what << screen;  // and Alt-=
  }
}

TEST_F(MacroFileTest, DamagedRecordsGetOneMessageAndNoMacroTypesControlBytes) {
  std::string file;
  for (int n = 1; n <= 35; ++n) file += (n % 2 ? std::string(40, '\0') : Macro("ok<")) + "*\r\n";
  WriteAll("ALTKEYS.DT4", file);
  EditorRig r;
  LoadAltKeys(r.p);
  ASSERT_EQ(r.t.backend.waitsMs.size(), 1u);
  EXPECT_NE(ScreenText(r.t.con).find("ALTKEYS.DT4"), std::string::npos);
  EXPECT_EQ(r.p.keys.Entry(1), kEmpty);
  EXPECT_EQ(r.p.keys.Entry(2), Macro("ok<"));
  EXPECT_EQ(ReadAll("ALTKEYS.DT4"), file) << "the load only reads";
  // A macro in memory with control bytes (the Alt-= macro of a field read
  // from a damaged file) types only its text.
  r.p.keys.altEquals = std::string("a\0b\x1b" "c<", 6);
  EXPECT_EQ(r.Edit("     ", "{Alt-=}{Enter}").text, "abc  ");
  // A definition from such a field stores blanks for them.
  r.Edit(std::string("x\0y", 3), "{Alt-F10}{Alt-W}{Enter}");
  EXPECT_EQ(r.p.keys.Entry(2), Macro("x y<"));
  EXPECT_EQ(ReadAll("ALTKEYS.DT4").substr(43, 43), Macro("x y<") + "*\r\n");
}
