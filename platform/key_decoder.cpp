// The key decoder: one table of escape sequences, a longest-match lookup
// that also notices when the input so far could still grow into a longer
// sequence, and the assembly of typed UTF-8 text.
#include "platform/key_decoder.h"

#include <cstdint>

#include "platform/console.h"
#include "platform/cp437.h"

namespace {

constexpr char kEsc = '\x1b';
// ESC [ starts every control sequence, so Alt-[ is not in the table: it is
// ESC [ with nothing after it within the Esc timeout.
constexpr int kAltLeftBracket = 26;

// The PC scan codes of a key that terminals send with xterm's modifier
// parameter: unshifted, with Shift, with Ctrl and with Alt. The PC gives
// shifted arrows and editing keys the plain scan code.
struct ModifiedScans {
  int plain, shift, ctrl, alt;
};

constexpr ModifiedScans kFKey[12] = {
    {59, 84, 94, 104},  {60, 85, 95, 105},  {61, 86, 96, 106},  {62, 87, 97, 107},
    {63, 88, 98, 108},  {64, 89, 99, 109},  {65, 90, 100, 110}, {66, 91, 101, 111},
    {67, 92, 102, 112}, {68, 93, 103, 113}, {133, 135, 137, 139}, {134, 136, 138, 140},
};
constexpr ModifiedScans kUp{72, 72, 141, 152}, kDown{80, 80, 145, 160}, kLeft{75, 75, 115, 155},
    kRight{77, 77, 116, 157}, kHome{71, 71, 119, 151}, kEnd{79, 79, 117, 159},
    kPgUp{73, 73, 132, 153}, kPgDn{81, 81, 118, 161}, kIns{82, 82, 146, 162},
    kDel{83, 83, 147, 163};

// The scan code for xterm modifier parameter m (1 + Shift 1 + Alt 2 + Ctrl 4).
// A PC keyboard has one code per key and shift state, so Ctrl wins over Alt
// and Alt over Shift when several are held.
int ScanFor(const ModifiedScans& k, int m) {
  int bits = m - 1;
  if (bits & 4) return k.ctrl;
  if (bits & 2) return k.alt;
  if (bits & 1) return k.shift;
  return k.plain;
}

struct Template {
  const char* bytes;  // after ESC; '_' stands for the modifier digit
  const ModifiedScans* scans;
};

// xterm's modified keys: CSI 1 ; m P..S for F1-F4, CSI n ; m ~ for the
// VT220 keys, CSI 1 ; m A..D/H/F for arrows, Home and End. Older xterms and
// some VTE versions put the modifier into SS3 (ESC O m P).
const Template kXtermTemplates[] = {
    {"[1;_P", &kFKey[0]},  {"[1;_Q", &kFKey[1]},  {"[1;_R", &kFKey[2]},  {"[1;_S", &kFKey[3]},
    {"O_P", &kFKey[0]},    {"O_Q", &kFKey[1]},    {"O_R", &kFKey[2]},    {"O_S", &kFKey[3]},
    {"[15;_~", &kFKey[4]}, {"[17;_~", &kFKey[5]}, {"[18;_~", &kFKey[6]}, {"[19;_~", &kFKey[7]},
    {"[20;_~", &kFKey[8]}, {"[21;_~", &kFKey[9]}, {"[23;_~", &kFKey[10]}, {"[24;_~", &kFKey[11]},
    {"[1;_A", &kUp},       {"[1;_B", &kDown},     {"[1;_C", &kRight},    {"[1;_D", &kLeft},
    {"[1;_H", &kHome},     {"[1;_F", &kEnd},      {"[2;_~", &kIns},      {"[3;_~", &kDel},
    {"[5;_~", &kPgUp},     {"[6;_~", &kPgDn},
    // tmux and screen also modify their VT220 Home and End.
    {"[1;_~", &kHome},     {"[4;_~", &kEnd},
};

// Alt + a key of the main block: the terminal sends ESC and then the key
// (xterm with metaSendsEscape, tmux's M- keys, the Linux console). The
// PC codes run along the keyboard rows.
struct AltRow {
  const char* keys;
  int firstScan;
};
const AltRow kAltRows[] = {
    {"1234567890-=", 120},  // Alt-1 .. Alt-= are 120..131
    {"qwertyuiop", 16},     {"]", 27},  // Alt-[ (26) is ESC [ alone: see UnknownEscape
    {"asdfghjkl;'`", 30},   {"\\", 43},
    {"zxcvbnm,./", 44},
};

std::vector<KeySequence> BuildTable() {
  std::vector<KeySequence> t;
  auto add = [&t](const std::string& afterEsc, int key) { t.push_back({kEsc + afterEsc, key}); };

  // xterm and the terminals that follow it (VTE, konsole, PuTTY, Windows
  // Terminal, iTerm2): F1-F4 as SS3, F5-F12 and the editing keys as CSI n ~,
  // arrows, Home and End as CSI in normal cursor mode and SS3 in application
  // cursor mode, Shift-Tab as CSI Z, the keypad centre as CSI E.
  add("OP", Ext(59));
  add("OQ", Ext(60));
  add("OR", Ext(61));
  add("OS", Ext(62));
  add("[15~", Ext(63));
  add("[17~", Ext(64));
  add("[18~", Ext(65));
  add("[19~", Ext(66));
  add("[20~", Ext(67));
  add("[21~", Ext(68));
  add("[23~", Ext(133));
  add("[24~", Ext(134));
  for (const char* p : {"[", "O"}) {
    std::string pre = p;
    add(pre + "A", Ext(scan::Up));
    add(pre + "B", Ext(scan::Down));
    add(pre + "C", Ext(scan::Right));
    add(pre + "D", Ext(scan::Left));
    add(pre + "H", Ext(scan::Home));
    add(pre + "F", Ext(scan::End));
    add(pre + "E", Ext(76));
  }
  add("[2~", Ext(scan::Ins));
  add("[3~", Ext(scan::Del));
  add("[5~", Ext(scan::PgUp));
  add("[6~", Ext(scan::PgDn));
  add("[Z", Ext(scan::ShiftTab));
  add("OM", 13);  // keypad Enter in application keypad mode

  // xterm modifier forms, expanded for the parameters 2..8.
  for (const Template& tp : kXtermTemplates) {
    for (int m = 2; m <= 8; ++m) {
      std::string s = tp.bytes;
      s[s.find('_')] = static_cast<char>('0' + m);
      add(s, Ext(ScanFor(*tp.scans, m)));
    }
  }

  // tmux and GNU screen: the same as xterm (tmux's xterm-keys is on by
  // default), except that Home and End come in the VT220 form.
  add("[1~", Ext(scan::Home));
  add("[4~", Ext(scan::End));

  // rxvt and urxvt: VT220 Home and End as 7 and 8, F1-F4 as CSI 11..14 ~,
  // Ctrl forms ending in ^ instead of ~, Shift arrows as CSI a..d and Ctrl
  // arrows as SS3 a..d.
  add("[7~", Ext(scan::Home));
  add("[8~", Ext(scan::End));
  add("[11~", Ext(59));
  add("[12~", Ext(60));
  add("[13~", Ext(61));
  add("[14~", Ext(62));
  {
    const int fnum[] = {11, 12, 13, 14, 15, 17, 18, 19, 20, 21, 23, 24};
    for (int i = 0; i < 12; ++i) add("[" + std::to_string(fnum[i]) + "^", Ext(kFKey[i].ctrl));
    const ModifiedScans* edit[] = {&kIns, &kDel, &kPgUp, &kPgDn, &kHome, &kEnd};
    const char* editNum[] = {"2", "3", "5", "6", "7", "8"};
    for (int i = 0; i < 6; ++i) add(std::string("[") + editNum[i] + "^", Ext(edit[i]->ctrl));
    const ModifiedScans* arrows[] = {&kUp, &kDown, &kRight, &kLeft};
    for (int i = 0; i < 4; ++i) {
      add(std::string("[") + static_cast<char>('a' + i), Ext(arrows[i]->shift));
      add(std::string("O") + static_cast<char>('a' + i), Ext(arrows[i]->ctrl));
    }
  }

  // The Linux console: F1-F5 as CSI [ A..E (F6 on as xterm), Home and End as
  // VT220, the keypad centre as CSI G, Shift-Tab as ESC Tab (the usual kbd
  // keymaps bind it to Meta_Tab), Shift-F3..F10 as the VT220 keys F13..F20
  // (Shift-F1/F2 send F11/F12). Ctrl-F1 sends the same as F1 and Alt-F1..F12
  // switch consoles, so those never reach a program there.
  add("[[A", Ext(59));
  add("[[B", Ext(60));
  add("[[C", Ext(61));
  add("[[D", Ext(62));
  add("[[E", Ext(63));
  add("[G", Ext(76));
  add("\t", Ext(scan::ShiftTab));
  {
    const int num[] = {25, 26, 28, 29, 31, 32, 33, 34};
    for (int i = 0; i < 8; ++i) add("[" + std::to_string(num[i]) + "~", Ext(kFKey[2 + i].shift));
  }

  // Alt + a key of the main block, Alt-Backspace and Alt-Enter. ESC O
  // (Alt-O) is also the start of the SS3 keys and is only taken as Alt-O
  // when nothing follows within the Esc timeout.
  for (const AltRow& row : kAltRows) {
    for (int i = 0; row.keys[i]; ++i) {
      char c = row.keys[i];
      add(std::string(1, c), Ext(row.firstScan + i));
      if (c >= 'a' && c <= 'z') add(std::string(1, static_cast<char>(c - 'a' + 'A')), Ext(row.firstScan + i));
    }
  }
  add("\x7f", Ext(14));
  add("\r", Ext(28));
  return t;
}

// Longest table entry that the input starts with (0 when none), and
// whether the input is a proper prefix of some longer entry.
struct Lookup {
  size_t len = 0;
  int key = kNoKey;
  bool partial = false;
};

Lookup LookUp(std::string_view bytes) {
  Lookup r;
  for (const KeySequence& e : KeySequences()) {
    if (bytes.size() >= e.bytes.size()) {
      if (e.bytes.size() > r.len && bytes.compare(0, e.bytes.size(), e.bytes) == 0) {
        r.len = e.bytes.size();
        r.key = e.key;
      }
    } else if (e.bytes.compare(0, bytes.size(), bytes) == 0) {
      r.partial = true;
    }
  }
  return r;
}

// An escape sequence the table does not know. A control sequence
// (ESC [ parameters intermediates final) is skipped whole so that its bytes
// do not turn into typed text; so is ESC [ [ x and an SS3 key ESC O x
// (with or without modifier digits).
// ESC [ alone after the timeout is Alt-[. Anything else after ESC is the
// Esc key followed by a separate key.
Decode UnknownEscape(std::string_view b, int* key, size_t* used, bool more, int altO) {
  size_t n = b.size();
  if (n >= 2 && b[1] == '[') {
    if (n == 2 && !more) {  // nothing followed within the timeout: Alt-[
      *key = Ext(kAltLeftBracket);
      *used = 2;
      return Decode::Complete;
    }
    size_t i = 2;
    if (i < n && b[i] == '[') {  // Linux console function key form
      if (n < 4) {
        *used = n;
        return more ? Decode::Partial : Decode::NoMatch;
      }
      *used = 4;
      return Decode::NoMatch;
    }
    while (i < n && b[i] >= 0x30 && b[i] <= 0x3f) ++i;
    while (i < n && b[i] >= 0x20 && b[i] <= 0x2f) ++i;
    if (i == n) {
      *used = n;
      return more ? Decode::Partial : Decode::NoMatch;
    }
    // A final byte ends the sequence; any other byte breaks it off, and is
    // decoded on its own.
    bool final = b[i] >= 0x40 && b[i] <= 0x7e;
    *used = final ? i + 1 : i;
    return Decode::NoMatch;
  }
  if (n >= 3 && b[1] == 'O') {
    size_t i = 2;
    while (i < n && ((b[i] >= '0' && b[i] <= '9') || b[i] == ';')) ++i;
    if (i == n) {
      *used = n;
      return more ? Decode::Partial : Decode::NoMatch;
    }
    if (b[i] >= 0x40 && b[i] <= 0x7e) {
      *used = i + 1;
      return Decode::NoMatch;
    }
    *key = altO;  // ESC O and then a control byte: Alt-O, the byte follows
    *used = 2;
    return Decode::Complete;
  }
  *key = 27;
  *used = 1;
  return Decode::Complete;
}

// Typed text: one UTF-8 character, mapped to code page 437. Characters the
// code page lacks are dropped, and so are those it only has among the
// control codes 1-31 (typing "•" must not act as Ctrl-G).
Decode Utf8Key(std::string_view b, int* key, size_t* used, bool more) {
  const Utf8Char u = DecodeUtf8(b);
  *used = u.used;
  if (u.kind == Utf8Char::Partial) return more ? Decode::Partial : Decode::NoMatch;
  if (u.kind == Utf8Char::Invalid) return Decode::NoMatch;
  int c = UnicodeToCp437(u.cp);
  if (c < 32) return Decode::NoMatch;
  *key = c;
  return Decode::Complete;
}

}  // namespace

const std::vector<KeySequence>& KeySequences() {
  static const std::vector<KeySequence> table = BuildTable();
  return table;
}

Decode DecodeKey(std::string_view bytes, int* key, size_t* used, bool moreMayCome) {
  *key = kNoKey;
  *used = 0;
  if (bytes.empty()) return Decode::NoMatch;
  uint8_t b0 = static_cast<uint8_t>(bytes[0]);
  if (b0 == 0x1b) {
    Lookup l = LookUp(bytes);
    if (l.partial && moreMayCome) {
      *used = bytes.size();
      return Decode::Partial;
    }
    // ESC O matches Alt-O; with more bytes after it, it is an SS3 key the
    // table does not know.
    bool unknownSs3 = l.len == 2 && bytes[1] == 'O' && bytes.size() > 2;
    if (l.len > 0 && !unknownSs3) {
      *key = l.key;
      *used = l.len;
      return Decode::Complete;
    }
    return UnknownEscape(bytes, key, used, moreMayCome, Ext(24));
  }
  if (b0 >= 0x80) return Utf8Key(bytes, key, used, moreMayCome);
  *used = 1;
  if (b0 == 0x7f || b0 == 0x08) {
    *key = 8;  // Backspace, whether the terminal sends DEL or Ctrl-H
  } else if (b0 == 0) {
    *key = Ext(3);  // Ctrl-Space / Ctrl-@: the PC's NUL key
  } else {
    *key = b0;  // text, Enter (13), Tab (9), Ctrl-letters (1..26)
  }
  return Decode::Complete;
}
