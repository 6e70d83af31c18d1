#include "platform/key_decoder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/console.h"
#include "platform/key_names.h"

namespace {

// Decodes a whole byte string the way the terminal backend does once no
// more bytes come: Partial answers are settled as after the Esc timeout.
std::vector<int> DecodeAll(std::string bytes) {
  std::vector<int> keys;
  while (!bytes.empty()) {
    int key;
    size_t used;
    Decode d = DecodeKey(bytes, &key, &used, true);
    if (d == Decode::Partial) d = DecodeKey(bytes, &key, &used, false);
    EXPECT_NE(d, Decode::Partial);
    EXPECT_GT(used, 0u) << "no progress";
    if (used == 0) break;
    if (d == Decode::Complete) keys.push_back(key);
    bytes.erase(0, used);
  }
  return keys;
}

struct Case {
  const char* family;
  std::string bytes;
  int key;
};

const Case kCases[] = {
    // xterm and friends
    {"xterm", "\x1bOP", Ext(scan::F1)},
    {"xterm", "\x1b[15~", Ext(scan::F5)},
    {"xterm", "\x1b[17~", Ext(scan::F6)},
    {"xterm", "\x1b[18~", Ext(scan::F7)},
    {"xterm", "\x1b[19~", Ext(scan::F8)},
    {"xterm", "\x1b[20~", Ext(scan::F9)},
    {"xterm", "\x1b[21~", Ext(scan::F10)},
    {"xterm", "\x1b[1;5P", Ext(scan::CtrlF1)},
    {"xterm", "\x1b[1;3Q", Ext(scan::AltF2)},
    {"xterm", "\x1b[21;3~", Ext(scan::AltF10)},
    {"xterm", "\x1b[1;2P", Ext(84)},   // Shift-F1
    {"xterm", "\x1b[1;6P", Ext(94)},   // Ctrl-Shift-F1: Ctrl wins
    {"xterm", "\x1b[1;7Q", Ext(95)},   // Ctrl-Alt-F2: Ctrl wins
    {"xterm", "\x1bO5P", Ext(94)},     // older SS3 modifier form
    {"xterm", "\x1b[Z", Ext(scan::ShiftTab)},
    {"xterm", "\x1b[A", Ext(scan::Up)},
    {"xterm", "\x1b[B", Ext(scan::Down)},
    {"xterm", "\x1b[C", Ext(scan::Right)},
    {"xterm", "\x1b[D", Ext(scan::Left)},
    {"xterm", "\x1bOA", Ext(scan::Up)},  // application cursor mode
    {"xterm", "\x1bOD", Ext(scan::Left)},
    {"xterm", "\x1b[1;5D", Ext(115)},  // Ctrl-Left
    {"xterm", "\x1b[1;2A", Ext(scan::Up)},  // Shift-Up: the PC's plain code
    {"xterm", "\x1b[H", Ext(scan::Home)},
    {"xterm", "\x1bOH", Ext(scan::Home)},
    {"xterm", "\x1b[F", Ext(scan::End)},
    {"xterm", "\x1bOF", Ext(scan::End)},
    {"xterm", "\x1b[5~", Ext(scan::PgUp)},
    {"xterm", "\x1b[6~", Ext(scan::PgDn)},
    {"xterm", "\x1b[6;5~", Ext(118)},  // Ctrl-PgDn
    {"xterm", "\x1b[2~", Ext(scan::Ins)},
    {"xterm", "\x1b[3~", Ext(scan::Del)},
    {"xterm", "\x1b[3;3~", Ext(163)},  // Alt-Del
    {"xterm", "\x1b[24~", Ext(134)},   // F12
    // tmux and screen
    {"tmux", "\x1b[1~", Ext(scan::Home)},
    {"tmux", "\x1b[4~", Ext(scan::End)},
    {"tmux", "\x1b[1;5~", Ext(119)},  // Ctrl-Home
    {"tmux", "\x1b=", Ext(scan::AltEquals)},
    {"tmux", "\x1b" "b", Ext(48)},  // Alt-B
    {"tmux", "\x1b" "B", Ext(48)},  // Alt-Shift-B
    {"tmux", "\x1b" "1", Ext(120)},  // Alt-1
    {"tmux", "\x1b\x7f", Ext(14)},  // Alt-Backspace
    // rxvt
    {"rxvt", "\x1b[7~", Ext(scan::Home)},
    {"rxvt", "\x1b[8~", Ext(scan::End)},
    {"rxvt", "\x1b[11~", Ext(scan::F1)},
    {"rxvt", "\x1b[11^", Ext(scan::CtrlF1)},
    {"rxvt", "\x1bOa", Ext(141)},  // Ctrl-Up
    // Linux console
    {"linux", "\x1b[[A", Ext(scan::F1)},
    {"linux", "\x1b[[B", Ext(scan::F2)},
    {"linux", "\x1b[[E", Ext(scan::F5)},
    {"linux", "\x1b\t", Ext(scan::ShiftTab)},
    {"linux", "\x1b[25~", Ext(86)},  // Shift-F3
    {"linux", "\x1b[G", Ext(76)},    // keypad 5
    // single bytes
    {"byte", "\r", 13},
    {"byte", "\t", 9},
    {"byte", "\x7f", 8},
    {"byte", "\x08", 8},
    {"byte", "\x01", 1},
    {"byte", "\x02", 2},
    {"byte", "\x03", 3},   // Ctrl-C is a key in raw mode
    {"byte", "\x13", 19},  // Ctrl-S too
    {"byte", "a", 'a'},
    {"byte", "~", '~'},
    {"byte", std::string(1, '\0'), Ext(3)},
    // typed UTF-8 text to code page 437
    {"utf8", "\xC3\xA9", 130},          // é
    {"utf8", "\xC2\xA3", 156},          // £
    {"utf8", "\xC3\x9F", 225},          // ß
    {"utf8", "\xE2\x96\x91", 176},      // ░
    {"utf8", "\xE2\x94\x8C", 218},      // ┌
    {"utf8", "\xCE\xB1", 224},          // α
};

TEST(KeyDecoder, EveryFamilyDecodesWholeAndEveryPrefixIsPartial) {
  for (const Case& c : kCases) {
    SCOPED_TRACE(std::string(c.family) + " " + KeyName(c.key));
    int key;
    size_t used;
    EXPECT_EQ(DecodeKey(c.bytes, &key, &used), Decode::Complete);
    EXPECT_EQ(key, c.key);
    EXPECT_EQ(used, c.bytes.size());
    // Split at every position: the first part alone must ask for more, and
    // the rest completes it.
    for (size_t k = 1; k < c.bytes.size(); ++k) {
      SCOPED_TRACE("split at " + std::to_string(k));
      EXPECT_EQ(DecodeKey(c.bytes.substr(0, k), &key, &used), Decode::Partial);
    }
    // Followed by more input, only the key's own bytes are taken.
    EXPECT_EQ(DecodeKey(c.bytes + "x", &key, &used), Decode::Complete);
    EXPECT_EQ(key, c.key);
    EXPECT_EQ(used, c.bytes.size());
  }
}

TEST(KeyDecoder, AllAltLettersInBothCases) {
  for (const char* row : {"QWERTYUIOP", "ASDFGHJKL", "ZXCVBNM"}) {
    for (const char* p = row; *p; ++p) {
      for (char c : {*p, static_cast<char>(*p - 'A' + 'a')}) {
        // Alt-O is ESC O, the start of the SS3 keys: it needs the timeout.
        std::vector<int> keys = DecodeAll(std::string("\x1b") + c);
        ASSERT_EQ(keys.size(), 1u) << c;
        EXPECT_EQ(KeyName(keys[0]), std::string("Alt-") + *p);
      }
    }
  }
}

TEST(KeyDecoder, LoneEscAndPrefixesSettledByTheTimeout) {
  int key;
  size_t used;
  // Alone, Esc might begin a sequence; once nothing follows it is Esc.
  EXPECT_EQ(DecodeKey("\x1b", &key, &used), Decode::Partial);
  EXPECT_EQ(DecodeKey("\x1b", &key, &used, false), Decode::Complete);
  EXPECT_EQ(key, 27);
  EXPECT_EQ(used, 1u);

  struct Stalled {
    std::string bytes;
    std::vector<int> keys;
  };
  const Stalled cases[] = {
      {"\x1bO", {Ext(24)}},           // Alt-O
      {"\x1b[", {Ext(26)}},           // Alt-[
      {"\x1b[1;5", {}},               // a broken-off sequence is dropped
      {"\x1b[[", {}},
      {"\xC3", {}},                   // half a UTF-8 character
      {"\x1b\x1b", {27, 27}},         // Esc twice
      {"\x1b\x1b[A", {27, Ext(scan::Up)}},
      {"\x1b\r", {Ext(28)}},          // Alt-Enter
  };
  for (const Stalled& s : cases) {
    SCOPED_TRACE(s.bytes);
    EXPECT_EQ(DecodeAll(s.bytes), s.keys);
  }
}

// Alt-[ sends ESC [, the start of every control sequence: it is Alt-[ only
// when nothing follows within the Esc timeout.
TEST(KeyDecoder, AltLeftBracketIsEscBracketAloneAfterTheTimeout) {
  const std::string bytes = "\x1b[";
  int key;
  size_t used;
  for (size_t k = 1; k <= bytes.size(); ++k) {
    SCOPED_TRACE("split at " + std::to_string(k));
    EXPECT_EQ(DecodeKey(bytes.substr(0, k), &key, &used), Decode::Partial);
  }
  ASSERT_EQ(DecodeKey(bytes, &key, &used, false), Decode::Complete);
  EXPECT_EQ(key, Ext(26));
  EXPECT_EQ(used, 2u);
  EXPECT_EQ(KeyName(key), "Alt-[");
  EXPECT_EQ(KeyFromName("Alt-["), Ext(26));
  // A sequence that continues within the timeout is its own key, whichever
  // byte the reads split it at.
  for (const std::string& seq : {std::string("\x1b[A"), std::string("\x1b[15;5~")}) {
    for (size_t k = 1; k < seq.size(); ++k) {
      SCOPED_TRACE(seq.substr(1) + " split at " + std::to_string(k));
      EXPECT_EQ(DecodeKey(seq.substr(0, k), &key, &used), Decode::Partial);
      ASSERT_EQ(DecodeKey(seq, &key, &used), Decode::Complete);
      EXPECT_NE(key, Ext(26));
      EXPECT_EQ(used, seq.size());
    }
  }
  // After the timeout the keys typed next are keys of their own.
  EXPECT_EQ(DecodeAll("\x1b["), std::vector<int>{Ext(26)});
  EXPECT_EQ(DecodeAll("a"), std::vector<int>{'a'});
}

TEST(KeyDecoder, UnknownSequencesAreSkippedWhole) {
  const struct {
    std::string bytes;
    std::vector<int> keys;
  } cases[] = {
      {"\x1b[99~a", {'a'}},             // unknown CSI ~ key
      {"\x1b[1;9P" "b", {'b'}},         // modifier parameter out of range
      {"\x1b[?1;2c" "c", {'c'}},        // a device attributes report
      {"\x1b[200~d", {'d'}},            // bracketed paste start marker
      {"\x1bOx" "e", {'e'}},            // unknown SS3 key
      {"\x1bO2z" "e", {'e'}},           // unknown SS3 key with modifier
      {"\x1b[[Zf", {'f'}},              // unknown Linux console key
      {"\x1b[1\x01", {1}},              // broken sequence: the odd byte stays a key
      {"\x1b[A\x1b[B\r", {Ext(scan::Up), Ext(scan::Down), 13}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.bytes);
    EXPECT_EQ(DecodeAll(c.bytes), c.keys);
  }
}

TEST(KeyDecoder, Utf8TextMapsToCodePage437OrIsDropped) {
  const struct {
    std::string bytes;
    std::vector<int> keys;
  } cases[] = {
      {"Gr\xC3\xBC\xC3\x9F" "e", {'G', 'r', 129, 225, 'e'}},  // Grüße
      {"\xE2\x82\xAC" "a", {'a'}},              // € is not in code page 437
      {"\xF0\x9F\x98\x80" "a", {'a'}},          // nor are emoji
      {"\xE2\x98\xBA" "a", {'a'}},              // ☺ would be Ctrl-A: dropped
      {"\x80" "a", {'a'}},                      // stray continuation byte
      {"\xC3(", {'('}},                         // lead byte without continuation
      {"\xC0\xAF", {}},                         // overlong form of /
      {"\xED\xA0\x80", {}},                     // surrogate
      {"\xF5\x80\x80\x80", {}},                 // beyond U+10FFFF
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.bytes);
    EXPECT_EQ(DecodeAll(c.bytes), c.keys);
  }
}

TEST(KeyDecoder, TableHasNoConflictsOrHiddenEntries) {
  const auto& table = KeySequences();
  for (size_t i = 0; i < table.size(); ++i) {
    for (size_t j = 0; j < table.size(); ++j) {
      if (i == j) continue;
      const std::string& a = table[i].bytes;
      const std::string& b = table[j].bytes;
      if (a == b) {
        EXPECT_EQ(table[i].key, table[j].key) << "two keys for one sequence";
      } else if (b.compare(0, a.size(), a) == 0) {
        // Only Alt-O (ESC O) is a prefix of longer sequences.
        EXPECT_EQ(a, "\x1bO") << "entry hides a longer one";
      }
    }
  }
}

TEST(KeyDecoder, XtermTemplatesCoverEveryModifier) {
  // F1-F4, F5, arrows, Home, End and the editing keys with modifiers 2..8.
  const char* forms[] = {"\x1b[1;%dP", "\x1b[15;%d~", "\x1b[1;%dA", "\x1b[1;%dH", "\x1b[1;%dF",
                         "\x1b[2;%d~", "\x1b[3;%d~", "\x1b[5;%d~", "\x1b[6;%d~"};
  for (const char* f : forms) {
    for (int m = 2; m <= 8; ++m) {
      char buf[16];
      std::snprintf(buf, sizeof buf, f, m);
      int key;
      size_t used;
      EXPECT_EQ(DecodeKey(buf, &key, &used), Decode::Complete) << buf + 1;
      EXPECT_TRUE(IsExtended(key)) << buf + 1;
    }
  }
}

}  // namespace
