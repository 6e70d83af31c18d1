// Code page 437 and Unicode: the character set of the data files, images
// and output files, and its glyphs on a UTF-8 terminal.
#include "platform/cp437.h"

#include <unordered_map>

// Unicode code point of every code page 437 byte, drawn as the PC showed
// it: codes 1-31 and 127 are glyphs (smileys, arrows), not control codes.
static const char32_t kCp437[256] = {
    0x0000, 0x263A, 0x263B, 0x2665, 0x2666, 0x2663, 0x2660, 0x2022,  // 0-7
    0x25D8, 0x25CB, 0x25D9, 0x2642, 0x2640, 0x266A, 0x266B, 0x263C,  // 8-15
    0x25BA, 0x25C4, 0x2195, 0x203C, 0x00B6, 0x00A7, 0x25AC, 0x21A8,  // 16-23
    0x2191, 0x2193, 0x2192, 0x2190, 0x221F, 0x2194, 0x25B2, 0x25BC,  // 24-31
    0x0020, 0x0021, 0x0022, 0x0023, 0x0024, 0x0025, 0x0026, 0x0027,  // 32-39
    0x0028, 0x0029, 0x002A, 0x002B, 0x002C, 0x002D, 0x002E, 0x002F,  // 40-47
    0x0030, 0x0031, 0x0032, 0x0033, 0x0034, 0x0035, 0x0036, 0x0037,  // 48-55
    0x0038, 0x0039, 0x003A, 0x003B, 0x003C, 0x003D, 0x003E, 0x003F,  // 56-63
    0x0040, 0x0041, 0x0042, 0x0043, 0x0044, 0x0045, 0x0046, 0x0047,  // 64-71
    0x0048, 0x0049, 0x004A, 0x004B, 0x004C, 0x004D, 0x004E, 0x004F,  // 72-79
    0x0050, 0x0051, 0x0052, 0x0053, 0x0054, 0x0055, 0x0056, 0x0057,  // 80-87
    0x0058, 0x0059, 0x005A, 0x005B, 0x005C, 0x005D, 0x005E, 0x005F,  // 88-95
    0x0060, 0x0061, 0x0062, 0x0063, 0x0064, 0x0065, 0x0066, 0x0067,  // 96-103
    0x0068, 0x0069, 0x006A, 0x006B, 0x006C, 0x006D, 0x006E, 0x006F,  // 104-111
    0x0070, 0x0071, 0x0072, 0x0073, 0x0074, 0x0075, 0x0076, 0x0077,  // 112-119
    0x0078, 0x0079, 0x007A, 0x007B, 0x007C, 0x007D, 0x007E, 0x2302,  // 120-127
    0x00C7, 0x00FC, 0x00E9, 0x00E2, 0x00E4, 0x00E0, 0x00E5, 0x00E7,  // 128-135
    0x00EA, 0x00EB, 0x00E8, 0x00EF, 0x00EE, 0x00EC, 0x00C4, 0x00C5,  // 136-143
    0x00C9, 0x00E6, 0x00C6, 0x00F4, 0x00F6, 0x00F2, 0x00FB, 0x00F9,  // 144-151
    0x00FF, 0x00D6, 0x00DC, 0x00A2, 0x00A3, 0x00A5, 0x20A7, 0x0192,  // 152-159
    0x00E1, 0x00ED, 0x00F3, 0x00FA, 0x00F1, 0x00D1, 0x00AA, 0x00BA,  // 160-167
    0x00BF, 0x2310, 0x00AC, 0x00BD, 0x00BC, 0x00A1, 0x00AB, 0x00BB,  // 168-175
    0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x2561, 0x2562, 0x2556,  // 176-183
    0x2555, 0x2563, 0x2551, 0x2557, 0x255D, 0x255C, 0x255B, 0x2510,  // 184-191
    0x2514, 0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x255E, 0x255F,  // 192-199
    0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550, 0x256C, 0x2567,  // 200-207
    0x2568, 0x2564, 0x2565, 0x2559, 0x2558, 0x2552, 0x2553, 0x256B,  // 208-215
    0x256A, 0x2518, 0x250C, 0x2588, 0x2584, 0x258C, 0x2590, 0x2580,  // 216-223
    0x03B1, 0x00DF, 0x0393, 0x03C0, 0x03A3, 0x03C3, 0x00B5, 0x03C4,  // 224-231
    0x03A6, 0x0398, 0x03A9, 0x03B4, 0x221E, 0x03C6, 0x03B5, 0x2229,  // 232-239
    0x2261, 0x00B1, 0x2265, 0x2264, 0x2320, 0x2321, 0x00F7, 0x2248,  // 240-247
    0x00B0, 0x2219, 0x00B7, 0x221A, 0x207F, 0x00B2, 0x25A0, 0x00A0,  // 248-255
};

// Byte 0 becomes a blank instead of U+0000, so it does not survive a round trip: UnicodeToCp437
// gives 32 for it.
char32_t Cp437ToUnicode(uint8_t c) { return c == 0 ? U' ' : kCp437[c]; }

// True for empty text. Line feeds and tabs make it false, because the table holds glyphs for the
// codes 1-31, not the control characters: U+25D9 is found, U+000A is not.
bool InCp437(std::string_view utf8) {
  for (size_t i = 0; i < utf8.size();) {
    const Utf8Char u = DecodeUtf8(utf8.substr(i));
    if (u.kind != Utf8Char::Char || UnicodeToCp437(u.cp) < 0) return false;
    i += u.used;
  }
  return true;
}

// Every byte becomes a glyph, line ends included: byte 10 comes out as U+25D9. Text with line ends
// to be kept goes through Cp437ToTerminal.
std::string Cp437ToUtf8(const std::string& text) {
  std::string out;
  out.reserve(text.size());
  for (char c : text) out += Utf8(Cp437ToUnicode(static_cast<uint8_t>(c)));
  return out;
}

std::string Cp437ToTerminal(std::string_view text, std::string_view lineEnd, bool formFeeds) {
  std::string out;
  out.reserve(text.size() + text.size() / 2);
  for (size_t i = 0; i < text.size();) {
    // An empty lineEnd would match at every position without moving i, and the loop would not end.
    // With "\r\n" as the line end, a "\n" on its own is still drawn as its glyph.
    if (!lineEnd.empty() && text.compare(i, lineEnd.size(), lineEnd) == 0) {
      out += lineEnd;
      i += lineEnd.size();
      continue;
    }
    if (formFeeds && text[i] == '\f') {
      out += '\f';
    } else {
      out += Utf8(Cp437ToUnicode(static_cast<uint8_t>(text[i])));
    }
    ++i;
  }
  return out;
}

// Shows control characters as their code page 437 glyphs so that the terminal does not obey them:
// Esc (27) becomes U+2190, a left arrow. Going byte by byte is enough, since in UTF-8 the bytes
// below 128 are never part of a longer character.
std::string Utf8ForTerminal(std::string_view utf8) {
  std::string out;
  out.reserve(utf8.size());
  for (size_t i = 0; i < utf8.size(); ++i) {
    auto b = static_cast<uint8_t>(utf8[i]);
    if ((b < 32 && b != '\n') || b == 127) {
      // C2 80 to C2 9F encode U+0080 to U+009F, a second set of control characters, for which the
      // code page has no glyphs. The two bytes become a single "?", hence the extra step of i.
      out += Utf8(Cp437ToUnicode(b));
    } else if (b == 0xC2 && i + 1 < utf8.size() && static_cast<uint8_t>(utf8[i + 1]) >= 0x80 &&
               static_cast<uint8_t>(utf8[i + 1]) <= 0x9F) {
      out += '?';
      ++i;
    } else {
      out += utf8[i];
    }
  }
  return out;
}

int UnicodeToCp437(char32_t cp) {
  // Printable ASCII is itself; the table for the rest is built on first need.
  if (cp >= 32 && cp < 127) return static_cast<int>(cp);
  static const std::unordered_map<char32_t, int> reverse = [] {
    std::unordered_map<char32_t, int> m;
    // Counting down lets the lowest code win if a code point ever stands in the table twice. Code
    // 0 is left out, so U+0000 gives -1.
    for (int i = 255; i >= 1; --i) m[kCp437[i]] = i;
    return m;
  }();
  auto it = reverse.find(cp);
  return it == reverse.end() ? -1 : it->second;
}

// Gives one byte for each decoded character, and fallback for what cannot be decoded or is not in
// the code page: the UTF-8 bytes C3 A9 (é) become the single byte 82 hex. A line feed also becomes
// fallback, so line ends must be handled by the caller.
std::string Utf8ToCp437(const std::string& text, char fallback) {
  std::string out;
  out.reserve(text.size());
  std::string_view rest(text);
  while (!rest.empty()) {
    const Utf8Char u = DecodeUtf8(rest);
    if (u.kind == Utf8Char::Char) {
      const int c = UnicodeToCp437(u.cp);
      out += c < 0 ? fallback : static_cast<char>(c);
    } else {
      out += fallback;
    }
    rest.remove_prefix(u.used);
  }
  return out;
}

namespace {

// The ASCII letter each of the code page 437 bytes 128-165 (the accented
// letters) is written with; "-" for æ, Æ and the signs among them.
constexpr char kAccentBase[] = "CueaaaaceeeiiiAAE--ooouuyOU-----aiounN";
// 38 letters for the bytes 80 to A5 hex, plus the closing null, make 39. A letter too few or too
// many would shift the ones after it to the wrong bytes.
static_assert(sizeof kAccentBase == 0xA5 - 0x80 + 2);

}  // namespace

// One byte in, one byte out, so lengths and columns stay the same. Bytes without a case here, such
// as ß, come back unchanged.
char UpperCp437(char c) {
  const auto b = static_cast<uint8_t>(c);
  if (c >= 'a' && c <= 'z') return static_cast<char>(c - 'a' + 'A');
  switch (b) {
    case 0x87: return '\x80';  // ç
    case 0x81: return '\x9A';  // ü
    case 0x82: return '\x90';  // é
    case 0x84: return '\x8E';  // ä
    case 0x86: return '\x8F';  // å
    case 0x91: return '\x92';  // æ
    case 0x94: return '\x99';  // ö
    case 0xA4: return '\xA5';  // ñ
    // The code page has no capital for these, so they lose their accent: ê (88 hex) finds "e" at
    // index 8 and becomes "E". The arithmetic needs a lower-case letter in kAccentBase for each
    // byte listed.
    case 0x83: case 0x85: case 0x88: case 0x89: case 0x8A: case 0x8B: case 0x8C: case 0x8D:
    case 0x93: case 0x95: case 0x96: case 0x97: case 0x98: case 0xA0: case 0xA1: case 0xA2:
    case 0xA3:
      return static_cast<char>(kAccentBase[b - 0x80] - 'a' + 'A');
    default: return c;
  }
}

// Undoes the eight accented pairs of UpperCp437, but cannot bring back an accent dropped there: ê
// goes to "E" and then to "e".
char LowerCp437(char c) {
  if (c >= 'A' && c <= 'Z') return static_cast<char>(c - 'A' + 'a');
  switch (static_cast<uint8_t>(c)) {
    case 0x80: return '\x87';
    case 0x9A: return '\x81';
    case 0x90: return '\x82';
    case 0x8E: return '\x84';
    case 0x8F: return '\x86';
    case 0x92: return '\x91';
    case 0x99: return '\x94';
    case 0xA5: return '\xA4';
    default: return c;
  }
}

// Needs code page 437 text. In UTF-8 it would change parts of characters: ä is C3 A4, and A4 would
// turn into A5, which makes å.
std::string UpperCp437(std::string s) {
  for (char& c : s) c = UpperCp437(c);
  return s;
}

std::string LowerCp437(std::string s) {
  for (char& c : s) c = LowerCp437(c);
  return s;
}

// Maps letters that differ only in case or accent to one lower-case letter, for comparing: e, é
// and É all give "e". As the result is a single byte, ß gives one "s", not two.
char FoldCp437(char c) {
  const auto b = static_cast<uint8_t>(c);
  if (c >= 'A' && c <= 'Z') return static_cast<char>(c - 'A' + 'a');
  // Calls itself once at most, since the letter found is ASCII: É finds "E", which the line above
  // turns into "e". Entries with "-" fall through to LowerCp437, so Æ still matches æ.
  if (b >= 0x80 && b <= 0xA5 && kAccentBase[b - 0x80] != '-') return FoldCp437(kAccentBase[b - 0x80]);
  if (b == 0xE1) return 's';  // ß
  return LowerCp437(c);
}
