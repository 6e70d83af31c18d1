// The one-line field editor and the Alt-key macros.
//
// A call edits a fixed-width text at a screen position in overwrite mode
// (insert mode lasts from Ins to the next control or movement key) and
// ends on Enter or one of the movement and function keys, which it reports
// as an exit code. Alt+letter types the letter's macro; Alt-F10 defines
// one from the field's content and writes it to ALTKEYS.DT4 at once.
//
// ALTKEYS.DT4, in the current folder, 35 records of 43 bytes:
//
//   OFFSET  SIZE  DESCRIPTION
//        0    40  macro text with its "<" end mark, blank-padded
//       40     1  "*"
//       41     2  CR LF
//
// Record n belongs to the key with scan code n + 15 (Alt-Q = 16 ... Alt-M = 50).
#include "screens/field_editor.h"

#include <sys/stat.h>

#include <algorithm>
#include <string_view>
#include <vector>

#include "platform/output_rule.h"
#include "platform/dos_file.h"
#include "platform/key_names.h"
#include "platform/screen_kit.h"
#include "platform/text.h"

namespace {

constexpr int kAltRecLen = 43, kMacroWidth = 40;
constexpr int kFirstAltScan = 16, kLastAltScan = 50;
constexpr int kScreenBytes = 4000;

const std::string kEmptyMacro = "<" + std::string(kMacroWidth - 1, ' ');

bool AllBlank(const std::string& s) { return s.find_first_not_of(' ') == std::string::npos; }

// A byte no typed text holds: NUL and the other control bytes.
bool IsControlByte(char c) {
  auto b = static_cast<unsigned char>(c);
  return b < 32 || b == 127;
}

bool HoldsControlBytes(const std::string& s) {
  for (char c : s)
    if (IsControlByte(c)) return true;
  return false;
}

// The whole macro file for a macro table: a macro that is not a complete
// record of typed text is written as an empty one.
std::string MacroFileImage(const AltKeys& keys) {
  std::string image;
  for (int n = 1; n <= AltKeys::kCount; ++n) {
    const std::string& e = keys.Entry(n);
    image += (e.size() == kMacroWidth && !HoldsControlBytes(e) ? e : kEmptyMacro) + "*\r\n";
  }
  return image;
}

bool MacroFileComplete() {
  struct stat st;
  return stat(HostPath(kAltKeysFileName).c_str(), &st) == 0 && S_ISREG(st.st_mode) &&
         st.st_size >= AltKeys::kCount * kAltRecLen;
}

// Stores macro n. The file is always replaced whole, in one step: from the
// macro table when it is missing or short (so that no record before the new
// one is left a run of NUL bytes), otherwise its own bytes with the one
// record changed. A failure leaves the old file as it was. Throws OsError.
void SaveMacro(const AltKeys& keys, int n) {
  if (!MacroFileComplete()) {
    ReplaceFileContents(kAltKeysFileName, MacroFileImage(keys));
    return;
  }
  RecordFile file;
  std::string bytes;
  try {
    // Every byte, whatever follows the 35 records.
    OpenRecordFile(file, kAltKeysFileName, 1, OpenMode::ReadOnlyOrCreate);
    bytes = ReadRecords(file, 1, static_cast<int>(FileLength(file)));
  } catch (...) {
    CloseRecordFile(file);
    throw;
  }
  CloseRecordFile(file);
  bytes.replace(static_cast<size_t>(n - 1) * kAltRecLen, kAltRecLen, keys.Entry(n) + "*\r\n");
  ReplaceFileContents(kAltKeysFileName, bytes);
}

void DrawText(Console& con, int row, int col, std::string_view text);

// A message on row 25 with a wait; with `restore` the screen comes back
// afterwards.
void ShowRow25(Console& con, const std::string& text, int seconds, bool restore) {
  std::vector<uint8_t> screen;
  if (restore) SaveScreen(con, screen, kScreenBytes);
  std::string msg = text;
  msg.resize(79, ' ');
  ConColor(con, 15, 4);
  DrawText(con, 25, 1, msg);
  ConWait(con, seconds);
  if (restore) RestoreScreen(con, screen, kScreenBytes);
}

// Writes text into the cells from (row, col) in the current colours and
// leaves the cursor after it. Every byte is a character here, a line feed
// or carriage return in a macro or field included; nothing runs past column 80.
void DrawText(Console& con, int row, int col, std::string_view text) {
  uint8_t attr = ConAttr(con.fg, con.bg);
  int c = col;
  for (char ch : text) {
    if (c > kCols) break;
    ConCell(con, con.activePage, row, c) = Cell{static_cast<uint8_t>(ch), attr};
    ++c;
  }
  ConLocate(con, row, std::min(c, kCols));
}

// The state of one editor call.
struct Editor {
  ScreenSide& scr;
  const Settings& cfg;
  Console& con;
  FieldEdit& f;
  int start;          // the field's first column
  int len;            // field width L
  int pos = 1;        // cursor position 1..L+1
  bool insert = false;
  std::string undo;   // empty: nothing to undo
  bool popup = false;
  std::vector<uint8_t> saved;
  bool done = false;

  Editor(ScreenSide& screen, const Settings& settings, FieldEdit& field)
      : scr(screen), cfg(settings), con(*screen.con), f(field), start(field.col), len(static_cast<int>(field.text.size())) {}

  int Column() const { return start + pos - 1; }

  void EditingColours() {
    if (f.row == 25)
      ConColor(con, cfg.opt.num[opt::FormF], cfg.opt.num[opt::FormB]);
    else
      ConColor(con, scr.editorBg, cfg.opt.num[opt::DataF]);
  }

  void FinalColours() {
    if (f.row == 25)
      ConColor(con, cfg.opt.num[opt::FormB], cfg.opt.num[opt::FormF]);
    else
      ConColor(con, cfg.opt.num[opt::DataF], scr.editorBg);
  }

  // Redraws the field from position `from` to its end in the editing colours.
  void Redraw(int from) {
    EditingColours();
    DrawText(con, f.row, start + from - 1, std::string_view(f.text).substr(static_cast<size_t>(from - 1)));
  }

  void End(FieldExit code) {
    f.exit = code;
    done = true;
  }

  // Overwrites the character at the cursor and moves right.
  void Overwrite(char c) {
    EditingColours();
    DrawText(con, f.row, Column(), std::string_view(&c, 1));
    f.text[static_cast<size_t>(pos - 1)] = c;
    ++pos;
  }

  void TypeCharacter(char c) {
    if (pos > len) {
      ConBell(con);
    } else if (!insert) {
      Overwrite(c);
      if (cfg.opt.num[opt::Enter] == 0 && len == 1) End(FieldExit::Enter);
    } else if (f.text.back() == ' ' && pos < len) {
      f.text.insert(static_cast<size_t>(pos - 1), 1, c);
      f.text.pop_back();
      Redraw(pos);
      ++pos;
    } else {
      ConBell(con);
    }
  }

  void TypeMacro(const std::string& macro) {
    for (char c : TrimRight(macro)) {
      if (IsControlByte(c)) continue;  // never typed into a field
      if (pos > len) {
        ConBell(con);
        return;
      }
      if (c == '<') return;
      Overwrite(c);
    }
  }

  void DeleteAt(int at) {  // removes the character at position `at`
    f.text.erase(static_cast<size_t>(at - 1), 1);
    f.text.push_back(' ');
  }

  void Escape() {
    if (undo.empty() || !AllBlank(f.text)) {
      undo = f.text;
      f.text.assign(static_cast<size_t>(len), ' ');
    } else {
      f.text = undo;
      undo.clear();
    }
    Redraw(1);
    pos = 1;
  }

  void EndKey() {
    size_t last = f.text.find_last_not_of(' ');
    if (last == std::string::npos)
      pos = 1;
    else if (static_cast<int>(last) + 1 == len)
      pos = len;
    else
      pos = static_cast<int>(last) + 2;
  }

  void DefineMacro();
  void ShowPopup();
  void ControlKey(int key, bool wasInsert);
  void Run();
};

// Alt-F10: the field blinks until the key that names the macro arrives.
void Editor::DefineMacro() {
  ConColor(con, scr.editorBg + 16, cfg.opt.num[opt::DataF]);
  DrawText(con, f.row, start, f.text);
  ConLocate(con, f.row, Column());
  int key = ConGetKey(con);
  ConColor(con, scr.editorBg, cfg.opt.num[opt::DataF]);
  DrawText(con, f.row, start, f.text);
  if (!IsExtended(key)) {
    ConBell(con);
    return;
  }
  int s = ScanOf(key);
  std::string content = TrimRight(f.text);
  if (s == scan::AltEquals) {
    scr.keys.altEquals = content + "<";
    return;
  }
  if (s < kFirstAltScan || s > kLastAltScan) {
    ConBell(con);
    return;
  }
  int n = s - 15;
  // Blanks typed before the cursor stay part of the macro.
  if (static_cast<int>(content.size()) < pos - 1) content = f.text.substr(0, static_cast<size_t>(pos - 1));
  // A field filled from a damaged file may hold control bytes: they become
  // blanks, so that no macro ever holds one.
  for (char& c : content)
    if (IsControlByte(c)) c = ' ';
  std::string entry = content + "<";
  entry.resize(kMacroWidth, ' ');
  scr.keys.Entry(n) = entry;
  try {
    SaveMacro(scr.keys, n);
  } catch (const OsError& e) {
    // The macro still works until the program ends; say that it was not saved.
    ShowRow25(con, std::string(" Macro not saved (") + e.what() + "). Push a key ", 10, true);
  }
}

// Alt-F2: a window listing the defined macros, closed by the next key.
void Editor::ShowPopup() {
  SaveScreen(con, saved, kScreenBytes);
  popup = true;

  constexpr int kWidth = 32;        // window cells, borders included
  constexpr int kMaxLines = 21;     // content lines between the borders
  constexpr int kTextWidth = kWidth - 4;
  std::vector<std::string> lines;
  std::vector<std::string> defined;
  for (int n = 1; n <= AltKeys::kCount; ++n) {
    const std::string& e = scr.keys.Entry(n);
    if (e.find('<') == 0 || TrimRight(e).empty()) continue;  // empty macro
    std::string text = e.substr(0, e.find('<'));
    std::string name = KeyName(Ext(n + 15));
    name.resize(8, ' ');
    defined.push_back(name + TrimRight(text));
  }
  if (defined.empty()) lines.push_back("No Alt-key macros defined");
  size_t room = kMaxLines - 1;  // one line for the Alt-= macro
  if (defined.size() > room) {
    size_t more = defined.size() - (room - 1);
    defined.resize(room - 1);
    defined.push_back("... and " + std::to_string(more) + " more");
  }
  lines.insert(lines.end(), defined.begin(), defined.end());
  std::string eq = scr.keys.altEquals.substr(0, scr.keys.altEquals.find('<'));
  lines.push_back("Alt-=   " + (eq.empty() ? std::string("(empty)") : eq));

  int top = 1;
  int left = Column() > 40 ? 5 : 47;
  int height = static_cast<int>(lines.size()) + 2;
  int fg = cfg.opt.num[opt::DataF], bg = scr.editorBg;
  if ((fg & 15) == (bg & 7)) fg = 15 - (bg & 7);
  ConColor(con, fg, bg);
  std::string title = " Alt-key macros ";
  std::string topLine = std::string(1, '\xDA') + title + std::string(kWidth - 2 - title.size(), '\xC4') + '\xBF';
  DrawText(con, top, left, topLine);
  for (size_t i = 0; i < lines.size(); ++i) {
    std::string text = lines[i].substr(0, kTextWidth);
    text.resize(kTextWidth, ' ');
    DrawText(con, top + 1 + static_cast<int>(i), left, "\xB3 " + text + " \xB3");
  }
  std::string foot = " any key closes ";
  std::string bottom = std::string(1, '\xC0') + std::string(kWidth - 2 - foot.size(), '\xC4') + foot + '\xD9';
  DrawText(con, top + height - 1, left, bottom);
  // Drop shadow: the column right of the window and the row below it.
  Page& page = con.pages[con.activePage];
  auto shade = [&](int r, int c) {
    if (r >= 1 && r <= kRows && c >= 1 && c <= kCols) page[(r - 1) * kCols + (c - 1)].attr = 8;
  };
  for (int r = top + 1; r <= top + height; ++r) shade(r, left + kWidth);
  for (int c = left + 1; c <= left + kWidth; ++c) shade(top + height, c);
}

void Editor::ControlKey(int key, bool wasInsert) {
  if (!IsExtended(key)) {
    switch (key) {
      case key::Enter: End(FieldExit::Enter); break;
      case key::Backspace:
        if (pos > 1) {
          --pos;
          DeleteAt(pos);
          Redraw(pos);
        }
        break;
      case key::Esc: Escape(); break;
      case key::Tab: End(FieldExit::Forward); break;
      case key::CtrlA: End(FieldExit::CtrlA); break;
      case key::CtrlB: End(FieldExit::CtrlB); break;
      default: break;  // other control characters are ignored
    }
    return;
  }
  int s = ScanOf(key);
  switch (s) {
    case scan::Down: End(FieldExit::Forward); break;
    case scan::ShiftTab:
    case scan::Up: End(FieldExit::Back); break;
    case scan::Home: pos = 1; break;
    case scan::End: EndKey(); break;
    case scan::F1:
    case scan::CtrlF1:
    case scan::F10: End(FieldExit::Accept); break;
    case scan::Left:
      if (pos > 1) --pos;
      break;
    case scan::Right:
      if (pos <= len) ++pos;
      break;
    case scan::F5: End(FieldExit::F5); break;
    case scan::F9:
    case scan::PgDn: End(FieldExit::PageDown); break;
    case scan::F7: End(FieldExit::Abort); break;
    case scan::F8: End(FieldExit::F8); break;
    case scan::AltF2: ShowPopup(); break;
    case scan::Ins: insert = !wasInsert; break;
    case scan::Del:
      if (pos <= len) {
        DeleteAt(pos);
        Redraw(pos);
      }
      break;
    case scan::AltF10: DefineMacro(); break;
    case scan::AltEquals: TypeMacro(scr.keys.altEquals); break;
    case scan::F6: End(FieldExit::F6); break;
    default:
      if (s >= kFirstAltScan && s <= kLastAltScan) TypeMacro(scr.keys.Entry(s - 15));
      break;  // any other extended key is ignored
  }
}

void Editor::Run() {
  f.exit = FieldExit::Enter;
  ConLocate(con, f.row, start);
  ConCursor(con, true);
  EditingColours();
  DrawText(con, f.row, start, f.text);
  while (!done) {
    ConLocate(con, f.row, Column());
    ConCursor(con, true);
    if (insert)
      ConCursorShape(con, scr.insStart, scr.insEnd);
    else
      ConCursorShape(con, scr.overStart, scr.overEnd);
    int key = ConGetKey(con);
    if (popup) {
      RestoreScreen(con, saved, kScreenBytes);
      popup = false;
      if (key == key::Enter || key == key::Esc || key == Ext(scan::AltF2)) continue;
    }
    if (!IsExtended(key) && key >= 31) {
      TypeCharacter(static_cast<char>(key));
      continue;
    }
    bool wasInsert = insert;
    insert = false;
    ConCursor(con, false);
    ControlKey(key, wasInsert);
  }
  ConLocate(con, f.row, start);
  ConCursor(con, false);
  FinalColours();
  DrawText(con, f.row, start, f.text);
  f.col = Column();
}

}  // namespace

void EditField(ScreenSide& scr, const Settings& cfg, FieldEdit& f) {
  Editor e(scr, cfg, f);
  e.Run();
}

FieldEdit EditAt(ScreenSide& scr, const Settings& cfg, int row, int col, const std::string& text) {
  FieldEdit f;
  f.row = row;
  f.col = col;
  f.text = text;
  EditField(scr, cfg, f);
  return f;
}

void LoadAltKeys(ScreenSide& scr) {
  RecordFile f;
  OpenRecordFile(f, kAltKeysFileName, kAltRecLen, OpenMode::ReadOnlyOrCreate);
  if (FileLength(f) < AltKeys::kCount * kAltRecLen) {
    // A short file is replaced, in one step, by 35 empty macros.
    CloseRecordFile(f);
    ReplaceFileContents(kAltKeysFileName, MacroFileImage(AltKeys{}));
    OpenRecordFile(f, kAltKeysFileName, kAltRecLen, OpenMode::ReadOnlyOrCreate);
  }
  int damaged = 0;
  try {
    for (int n = 1; n <= AltKeys::kCount; ++n) {
      std::string e = ReadRecord(f, n).substr(0, kMacroWidth);
      // A record with bytes no typed text holds is an empty macro.
      if (HoldsControlBytes(e)) {
        e = kEmptyMacro;
        ++damaged;
      }
      scr.keys.Entry(n) = e;
    }
  } catch (...) {
    CloseRecordFile(f);
    throw;
  }
  CloseRecordFile(f);
  if (damaged > 0)
    ShowRow25(*scr.con, " The macro file ALTKEYS.DT4 had " + std::to_string(damaged) +
                          " damaged records: they are empty macros now.", 3, false);
}
