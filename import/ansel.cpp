// ANSEL (ANSI Z39.47 with the GEDCOM additions), the default character set
// of GEDCOM 5.5. Bytes below 0x80 are ASCII. 0xA1-0xCF are spacing letters
// and signs; 0xE0-0xFE are combining marks, which ANSEL writes BEFORE the
// letter they belong to (E2 65 is e with acute). Neither iconv nor ICU knows
// ANSEL, hence the table here.
#include "import/ansel.h"

namespace {

// ANSEL 0xA0-0xFF; 0 where ANSEL defines no character.
const char32_t kAnselHigh[96] = {
    // A0-AF: -, Ł, Ø, Đ, Þ, Æ, Œ, ʹ (prime), · , ♭, ®, ±, Ơ, Ư, ʼ (alif), -
    0, 0x0141, 0x00D8, 0x0110, 0x00DE, 0x00C6, 0x0152, 0x02B9,
    0x00B7, 0x266D, 0x00AE, 0x00B1, 0x01A0, 0x01AF, 0x02BC, 0,
    // B0-BF: ʻ (ayn), ł, ø, đ, þ, æ, œ, ʺ, ı, £, ð, -, ơ, ư, □, ■ (the last two GEDCOM's)
    0x02BB, 0x0142, 0x00F8, 0x0111, 0x00FE, 0x00E6, 0x0153, 0x02BA,
    0x0131, 0x00A3, 0x00F0, 0, 0x01A1, 0x01B0, 0x25A1, 0x25A0,
    // C0-CF: °, ℓ, ℗, ©, ♯, ¿, ¡, ß, €, -, -, -, -, midline e, midline o, ß
    0x00B0, 0x2113, 0x2117, 0x00A9, 0x266F, 0x00BF, 0x00A1, 0x00DF,
    0x20AC, 0, 0, 0, 0, 0x1D49, 0x1D52, 0x00DF,
    // D0-DF: undefined
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
    // E0-EF combining: hook above, grave, acute, circumflex, tilde, macron,
    // breve, dot above, diaeresis (umlaut), caron, ring above, ligature left
    // half, ligature right half, comma above right, double acute, candrabindu
    0x0309, 0x0300, 0x0301, 0x0302, 0x0303, 0x0304, 0x0306, 0x0307,
    0x0308, 0x030C, 0x030A, 0xFE20, 0xFE21, 0x0315, 0x030B, 0x0310,
    // F0-FF combining: cedilla, ogonek (right hook), dot below, double dot
    // below, ring below, double underscore, underscore, comma below (left
    // hook), right cedilla, half circle below, double tilde left half,
    // double tilde right half, -, -, comma above, -
    0x0327, 0x0328, 0x0323, 0x0324, 0x0325, 0x0333, 0x0332, 0x0326,
    0x031C, 0x032E, 0xFE22, 0xFE23, 0, 0, 0x0313, 0,
};

}  // namespace

char32_t AnselToUnicode(uint8_t b) {
  if (b < 0x80) return b;
  if (b < 0xA0) return 0;
  return kAnselHigh[b - 0xA0];
}

bool IsCombiningMark(char32_t cp) {
  return (cp >= 0x0300 && cp <= 0x036F) || (cp >= 0x1AB0 && cp <= 0x1AFF) ||
         (cp >= 0x1DC0 && cp <= 0x1DFF) || (cp >= 0x20D0 && cp <= 0x20FF) ||
         (cp >= 0xFE20 && cp <= 0xFE2F);
}

std::u32string AnselToUnicodeText(const std::string& bytes) {
  std::u32string out;
  out.reserve(bytes.size());
  std::u32string marks;  // marks seen before their letter
  for (char ch : bytes) {
    auto b = static_cast<uint8_t>(ch);
    if (b == 0x88 || b == 0x89 || b == 0x8D || b == 0x8E) continue;  // sorting and joiner controls
    char32_t u = AnselToUnicode(b);
    if (u == 0) u = 0xFFFD;
    if (IsCombiningMark(u)) {
      marks.push_back(u);
      continue;
    }
    out.push_back(u);
    out += marks;  // after the letter, as Unicode has them
    marks.clear();
  }
  // Marks at the very end have no letter to go on: they are dropped.
  return out;
}
