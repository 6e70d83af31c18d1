// The key-name table. Alt+letter names come from the PC keyboard's scan
// code rows (Q..P = 16..25, [ and ] = 26 and 27, A..L = 30..38,
// Z..M = 44..50).
#include "platform/key_names.h"

#include <cctype>
#include <cstring>

#include "platform/console.h"

namespace {
// Translates key codes to names and back through two shared tables: a list of exact pairs,
// searched first in both directions, and a string indexed by scan code for Alt names the list
// lacks.
struct NamedKey {
  const char* name;
  int key;
};

const NamedKey kNamed[] = {
    {"Enter", 13},          {"Tab", 9},
    {"Esc", 27},            {"BSpace", 8},
    {"Ctrl-A", 1},          {"Ctrl-B", 2},
    {"Ctrl-C", 3},          {"Ctrl-S", 19},
    {"Shift-Tab", Ext(scan::ShiftTab)},
    {"F1", Ext(scan::F1)},  {"F2", Ext(scan::F2)},
    {"F3", Ext(61)},        {"F4", Ext(62)},
    {"F5", Ext(scan::F5)},  {"F6", Ext(scan::F6)},
    {"F7", Ext(scan::F7)},  {"F8", Ext(scan::F8)},
    {"F9", Ext(scan::F9)},  {"F10", Ext(scan::F10)},
    {"Home", Ext(scan::Home)}, {"Up", Ext(scan::Up)},
    {"PgUp", Ext(scan::PgUp)}, {"Left", Ext(scan::Left)},
    {"Right", Ext(scan::Right)}, {"End", Ext(scan::End)},
    {"Down", Ext(scan::Down)}, {"PgDn", Ext(scan::PgDn)},
    {"Ins", Ext(scan::Ins)}, {"Del", Ext(scan::Del)},
    {"Ctrl-Left", Ext(scan::CtrlLeft)}, {"Ctrl-Right", Ext(scan::CtrlRight)},
    {"Ctrl-F1", Ext(scan::CtrlF1)}, {"Alt-F2", Ext(scan::AltF2)},
    {"Alt-F10", Ext(scan::AltF10)}, {"Alt-=", Ext(scan::AltEquals)},
};

// Index plus 16 is the scan code: Q at 0 is 16, A at 14 is 30. Each '?' holds the place of a code
// unnamed here, so removing one would shift every later letter.
const char kAltRows[] = "QWERTYUIOP[]??ASDFGHJKL?????ZXCVBNM";  // scan 16..50
}  // namespace

int KeyFromName(const std::string& name) {
  for (const auto& k : kNamed)
    if (name == k.name) return k.key;
  if (name.size() == 5 && name.compare(0, 4, "Alt-") == 0) {
    char c = static_cast<char>(std::toupper(static_cast<unsigned char>(name[4])));
    const char* p = std::strchr(kAltRows, c);
    // Without the '?' test, "Alt-?" would match the first filler and return scan code 28. "Alt-b"
    // gives 16 + 32 = 48.
    if (c != '?' && p) return Ext(16 + static_cast<int>(p - kAltRows));
  }
  return kNoKey;
}

std::string KeyName(int key) {
  // Searched first so that 13 reads "Enter", not a raw control character.
  for (const auto& k : kNamed)
    if (key == k.key) return k.name;
  if (IsExtended(key)) {
    int s = ScanOf(key);
    if (s >= 16 && s <= 50 && kAltRows[s - 16] != '?') return std::string("Alt-") + kAltRows[s - 16];
    // One-way: KeyFromName returns kNoKey for this form.
    return "Scan-" + std::to_string(s);
  }
  return std::string(1, static_cast<char>(key));
}
