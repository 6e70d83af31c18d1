// Latin letters with diacritics: the letter, its base letter and its
// mark(s), so that a base letter followed by a combining mark can be
// composed into the precomposed letter (and on to code page 437 when it
// has it), and a precomposed letter code page 437 lacks can fall back to
// its base letter. And readable replacements for letters without a base
// letter (Œ -> OE, ł -> l), typographic quotes and dashes, and a few signs.
#include "import/latin_letters.h"

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <unordered_map>

namespace {

struct Letter {
  char32_t letter;
  char base;            // the ASCII base letter
  char32_t mark, mark2; // its combining mark(s); mark2 0 for one mark
};

// Latin-1 Supplement, Latin Extended-A and -B and Latin Extended Additional
// letters that are a base letter with marks (their canonical decomposition),
// in code point order.
const Letter kLetters[] = {
    {0x00C0, 'A', 0x0300, 0x0000},  // À latin capital letter a with grave
    {0x00C1, 'A', 0x0301, 0x0000},  // Á latin capital letter a with acute
    {0x00C2, 'A', 0x0302, 0x0000},  // Â latin capital letter a with circumflex
    {0x00C3, 'A', 0x0303, 0x0000},  // Ã latin capital letter a with tilde
    {0x00C4, 'A', 0x0308, 0x0000},  // Ä latin capital letter a with diaeresis
    {0x00C5, 'A', 0x030A, 0x0000},  // Å latin capital letter a with ring above
    {0x00C7, 'C', 0x0327, 0x0000},  // Ç latin capital letter c with cedilla
    {0x00C8, 'E', 0x0300, 0x0000},  // È latin capital letter e with grave
    {0x00C9, 'E', 0x0301, 0x0000},  // É latin capital letter e with acute
    {0x00CA, 'E', 0x0302, 0x0000},  // Ê latin capital letter e with circumflex
    {0x00CB, 'E', 0x0308, 0x0000},  // Ë latin capital letter e with diaeresis
    {0x00CC, 'I', 0x0300, 0x0000},  // Ì latin capital letter i with grave
    {0x00CD, 'I', 0x0301, 0x0000},  // Í latin capital letter i with acute
    {0x00CE, 'I', 0x0302, 0x0000},  // Î latin capital letter i with circumflex
    {0x00CF, 'I', 0x0308, 0x0000},  // Ï latin capital letter i with diaeresis
    {0x00D1, 'N', 0x0303, 0x0000},  // Ñ latin capital letter n with tilde
    {0x00D2, 'O', 0x0300, 0x0000},  // Ò latin capital letter o with grave
    {0x00D3, 'O', 0x0301, 0x0000},  // Ó latin capital letter o with acute
    {0x00D4, 'O', 0x0302, 0x0000},  // Ô latin capital letter o with circumflex
    {0x00D5, 'O', 0x0303, 0x0000},  // Õ latin capital letter o with tilde
    {0x00D6, 'O', 0x0308, 0x0000},  // Ö latin capital letter o with diaeresis
    {0x00D9, 'U', 0x0300, 0x0000},  // Ù latin capital letter u with grave
    {0x00DA, 'U', 0x0301, 0x0000},  // Ú latin capital letter u with acute
    {0x00DB, 'U', 0x0302, 0x0000},  // Û latin capital letter u with circumflex
    {0x00DC, 'U', 0x0308, 0x0000},  // Ü latin capital letter u with diaeresis
    {0x00DD, 'Y', 0x0301, 0x0000},  // Ý latin capital letter y with acute
    {0x00E0, 'a', 0x0300, 0x0000},  // à latin small letter a with grave
    {0x00E1, 'a', 0x0301, 0x0000},  // á latin small letter a with acute
    {0x00E2, 'a', 0x0302, 0x0000},  // â latin small letter a with circumflex
    {0x00E3, 'a', 0x0303, 0x0000},  // ã latin small letter a with tilde
    {0x00E4, 'a', 0x0308, 0x0000},  // ä latin small letter a with diaeresis
    {0x00E5, 'a', 0x030A, 0x0000},  // å latin small letter a with ring above
    {0x00E7, 'c', 0x0327, 0x0000},  // ç latin small letter c with cedilla
    {0x00E8, 'e', 0x0300, 0x0000},  // è latin small letter e with grave
    {0x00E9, 'e', 0x0301, 0x0000},  // é latin small letter e with acute
    {0x00EA, 'e', 0x0302, 0x0000},  // ê latin small letter e with circumflex
    {0x00EB, 'e', 0x0308, 0x0000},  // ë latin small letter e with diaeresis
    {0x00EC, 'i', 0x0300, 0x0000},  // ì latin small letter i with grave
    {0x00ED, 'i', 0x0301, 0x0000},  // í latin small letter i with acute
    {0x00EE, 'i', 0x0302, 0x0000},  // î latin small letter i with circumflex
    {0x00EF, 'i', 0x0308, 0x0000},  // ï latin small letter i with diaeresis
    {0x00F1, 'n', 0x0303, 0x0000},  // ñ latin small letter n with tilde
    {0x00F2, 'o', 0x0300, 0x0000},  // ò latin small letter o with grave
    {0x00F3, 'o', 0x0301, 0x0000},  // ó latin small letter o with acute
    {0x00F4, 'o', 0x0302, 0x0000},  // ô latin small letter o with circumflex
    {0x00F5, 'o', 0x0303, 0x0000},  // õ latin small letter o with tilde
    {0x00F6, 'o', 0x0308, 0x0000},  // ö latin small letter o with diaeresis
    {0x00F9, 'u', 0x0300, 0x0000},  // ù latin small letter u with grave
    {0x00FA, 'u', 0x0301, 0x0000},  // ú latin small letter u with acute
    {0x00FB, 'u', 0x0302, 0x0000},  // û latin small letter u with circumflex
    {0x00FC, 'u', 0x0308, 0x0000},  // ü latin small letter u with diaeresis
    {0x00FD, 'y', 0x0301, 0x0000},  // ý latin small letter y with acute
    {0x00FF, 'y', 0x0308, 0x0000},  // ÿ latin small letter y with diaeresis
    {0x0100, 'A', 0x0304, 0x0000},  // Ā latin capital letter a with macron
    {0x0101, 'a', 0x0304, 0x0000},  // ā latin small letter a with macron
    {0x0102, 'A', 0x0306, 0x0000},  // Ă latin capital letter a with breve
    {0x0103, 'a', 0x0306, 0x0000},  // ă latin small letter a with breve
    {0x0104, 'A', 0x0328, 0x0000},  // Ą latin capital letter a with ogonek
    {0x0105, 'a', 0x0328, 0x0000},  // ą latin small letter a with ogonek
    {0x0106, 'C', 0x0301, 0x0000},  // Ć latin capital letter c with acute
    {0x0107, 'c', 0x0301, 0x0000},  // ć latin small letter c with acute
    {0x0108, 'C', 0x0302, 0x0000},  // Ĉ latin capital letter c with circumflex
    {0x0109, 'c', 0x0302, 0x0000},  // ĉ latin small letter c with circumflex
    {0x010A, 'C', 0x0307, 0x0000},  // Ċ latin capital letter c with dot above
    {0x010B, 'c', 0x0307, 0x0000},  // ċ latin small letter c with dot above
    {0x010C, 'C', 0x030C, 0x0000},  // Č latin capital letter c with caron
    {0x010D, 'c', 0x030C, 0x0000},  // č latin small letter c with caron
    {0x010E, 'D', 0x030C, 0x0000},  // Ď latin capital letter d with caron
    {0x010F, 'd', 0x030C, 0x0000},  // ď latin small letter d with caron
    {0x0112, 'E', 0x0304, 0x0000},  // Ē latin capital letter e with macron
    {0x0113, 'e', 0x0304, 0x0000},  // ē latin small letter e with macron
    {0x0114, 'E', 0x0306, 0x0000},  // Ĕ latin capital letter e with breve
    {0x0115, 'e', 0x0306, 0x0000},  // ĕ latin small letter e with breve
    {0x0116, 'E', 0x0307, 0x0000},  // Ė latin capital letter e with dot above
    {0x0117, 'e', 0x0307, 0x0000},  // ė latin small letter e with dot above
    {0x0118, 'E', 0x0328, 0x0000},  // Ę latin capital letter e with ogonek
    {0x0119, 'e', 0x0328, 0x0000},  // ę latin small letter e with ogonek
    {0x011A, 'E', 0x030C, 0x0000},  // Ě latin capital letter e with caron
    {0x011B, 'e', 0x030C, 0x0000},  // ě latin small letter e with caron
    {0x011C, 'G', 0x0302, 0x0000},  // Ĝ latin capital letter g with circumflex
    {0x011D, 'g', 0x0302, 0x0000},  // ĝ latin small letter g with circumflex
    {0x011E, 'G', 0x0306, 0x0000},  // Ğ latin capital letter g with breve
    {0x011F, 'g', 0x0306, 0x0000},  // ğ latin small letter g with breve
    {0x0120, 'G', 0x0307, 0x0000},  // Ġ latin capital letter g with dot above
    {0x0121, 'g', 0x0307, 0x0000},  // ġ latin small letter g with dot above
    {0x0122, 'G', 0x0327, 0x0000},  // Ģ latin capital letter g with cedilla
    {0x0123, 'g', 0x0327, 0x0000},  // ģ latin small letter g with cedilla
    {0x0124, 'H', 0x0302, 0x0000},  // Ĥ latin capital letter h with circumflex
    {0x0125, 'h', 0x0302, 0x0000},  // ĥ latin small letter h with circumflex
    {0x0128, 'I', 0x0303, 0x0000},  // Ĩ latin capital letter i with tilde
    {0x0129, 'i', 0x0303, 0x0000},  // ĩ latin small letter i with tilde
    {0x012A, 'I', 0x0304, 0x0000},  // Ī latin capital letter i with macron
    {0x012B, 'i', 0x0304, 0x0000},  // ī latin small letter i with macron
    {0x012C, 'I', 0x0306, 0x0000},  // Ĭ latin capital letter i with breve
    {0x012D, 'i', 0x0306, 0x0000},  // ĭ latin small letter i with breve
    {0x012E, 'I', 0x0328, 0x0000},  // Į latin capital letter i with ogonek
    {0x012F, 'i', 0x0328, 0x0000},  // į latin small letter i with ogonek
    {0x0130, 'I', 0x0307, 0x0000},  // İ latin capital letter i with dot above
    {0x0134, 'J', 0x0302, 0x0000},  // Ĵ latin capital letter j with circumflex
    {0x0135, 'j', 0x0302, 0x0000},  // ĵ latin small letter j with circumflex
    {0x0136, 'K', 0x0327, 0x0000},  // Ķ latin capital letter k with cedilla
    {0x0137, 'k', 0x0327, 0x0000},  // ķ latin small letter k with cedilla
    {0x0139, 'L', 0x0301, 0x0000},  // Ĺ latin capital letter l with acute
    {0x013A, 'l', 0x0301, 0x0000},  // ĺ latin small letter l with acute
    {0x013B, 'L', 0x0327, 0x0000},  // Ļ latin capital letter l with cedilla
    {0x013C, 'l', 0x0327, 0x0000},  // ļ latin small letter l with cedilla
    {0x013D, 'L', 0x030C, 0x0000},  // Ľ latin capital letter l with caron
    {0x013E, 'l', 0x030C, 0x0000},  // ľ latin small letter l with caron
    {0x0143, 'N', 0x0301, 0x0000},  // Ń latin capital letter n with acute
    {0x0144, 'n', 0x0301, 0x0000},  // ń latin small letter n with acute
    {0x0145, 'N', 0x0327, 0x0000},  // Ņ latin capital letter n with cedilla
    {0x0146, 'n', 0x0327, 0x0000},  // ņ latin small letter n with cedilla
    {0x0147, 'N', 0x030C, 0x0000},  // Ň latin capital letter n with caron
    {0x0148, 'n', 0x030C, 0x0000},  // ň latin small letter n with caron
    {0x014C, 'O', 0x0304, 0x0000},  // Ō latin capital letter o with macron
    {0x014D, 'o', 0x0304, 0x0000},  // ō latin small letter o with macron
    {0x014E, 'O', 0x0306, 0x0000},  // Ŏ latin capital letter o with breve
    {0x014F, 'o', 0x0306, 0x0000},  // ŏ latin small letter o with breve
    {0x0150, 'O', 0x030B, 0x0000},  // Ő latin capital letter o with double acute
    {0x0151, 'o', 0x030B, 0x0000},  // ő latin small letter o with double acute
    {0x0154, 'R', 0x0301, 0x0000},  // Ŕ latin capital letter r with acute
    {0x0155, 'r', 0x0301, 0x0000},  // ŕ latin small letter r with acute
    {0x0156, 'R', 0x0327, 0x0000},  // Ŗ latin capital letter r with cedilla
    {0x0157, 'r', 0x0327, 0x0000},  // ŗ latin small letter r with cedilla
    {0x0158, 'R', 0x030C, 0x0000},  // Ř latin capital letter r with caron
    {0x0159, 'r', 0x030C, 0x0000},  // ř latin small letter r with caron
    {0x015A, 'S', 0x0301, 0x0000},  // Ś latin capital letter s with acute
    {0x015B, 's', 0x0301, 0x0000},  // ś latin small letter s with acute
    {0x015C, 'S', 0x0302, 0x0000},  // Ŝ latin capital letter s with circumflex
    {0x015D, 's', 0x0302, 0x0000},  // ŝ latin small letter s with circumflex
    {0x015E, 'S', 0x0327, 0x0000},  // Ş latin capital letter s with cedilla
    {0x015F, 's', 0x0327, 0x0000},  // ş latin small letter s with cedilla
    {0x0160, 'S', 0x030C, 0x0000},  // Š latin capital letter s with caron
    {0x0161, 's', 0x030C, 0x0000},  // š latin small letter s with caron
    {0x0162, 'T', 0x0327, 0x0000},  // Ţ latin capital letter t with cedilla
    {0x0163, 't', 0x0327, 0x0000},  // ţ latin small letter t with cedilla
    {0x0164, 'T', 0x030C, 0x0000},  // Ť latin capital letter t with caron
    {0x0165, 't', 0x030C, 0x0000},  // ť latin small letter t with caron
    {0x0168, 'U', 0x0303, 0x0000},  // Ũ latin capital letter u with tilde
    {0x0169, 'u', 0x0303, 0x0000},  // ũ latin small letter u with tilde
    {0x016A, 'U', 0x0304, 0x0000},  // Ū latin capital letter u with macron
    {0x016B, 'u', 0x0304, 0x0000},  // ū latin small letter u with macron
    {0x016C, 'U', 0x0306, 0x0000},  // Ŭ latin capital letter u with breve
    {0x016D, 'u', 0x0306, 0x0000},  // ŭ latin small letter u with breve
    {0x016E, 'U', 0x030A, 0x0000},  // Ů latin capital letter u with ring above
    {0x016F, 'u', 0x030A, 0x0000},  // ů latin small letter u with ring above
    {0x0170, 'U', 0x030B, 0x0000},  // Ű latin capital letter u with double acute
    {0x0171, 'u', 0x030B, 0x0000},  // ű latin small letter u with double acute
    {0x0172, 'U', 0x0328, 0x0000},  // Ų latin capital letter u with ogonek
    {0x0173, 'u', 0x0328, 0x0000},  // ų latin small letter u with ogonek
    {0x0174, 'W', 0x0302, 0x0000},  // Ŵ latin capital letter w with circumflex
    {0x0175, 'w', 0x0302, 0x0000},  // ŵ latin small letter w with circumflex
    {0x0176, 'Y', 0x0302, 0x0000},  // Ŷ latin capital letter y with circumflex
    {0x0177, 'y', 0x0302, 0x0000},  // ŷ latin small letter y with circumflex
    {0x0178, 'Y', 0x0308, 0x0000},  // Ÿ latin capital letter y with diaeresis
    {0x0179, 'Z', 0x0301, 0x0000},  // Ź latin capital letter z with acute
    {0x017A, 'z', 0x0301, 0x0000},  // ź latin small letter z with acute
    {0x017B, 'Z', 0x0307, 0x0000},  // Ż latin capital letter z with dot above
    {0x017C, 'z', 0x0307, 0x0000},  // ż latin small letter z with dot above
    {0x017D, 'Z', 0x030C, 0x0000},  // Ž latin capital letter z with caron
    {0x017E, 'z', 0x030C, 0x0000},  // ž latin small letter z with caron
    {0x01A0, 'O', 0x031B, 0x0000},  // Ơ latin capital letter o with horn
    {0x01A1, 'o', 0x031B, 0x0000},  // ơ latin small letter o with horn
    {0x01AF, 'U', 0x031B, 0x0000},  // Ư latin capital letter u with horn
    {0x01B0, 'u', 0x031B, 0x0000},  // ư latin small letter u with horn
    {0x01CD, 'A', 0x030C, 0x0000},  // Ǎ latin capital letter a with caron
    {0x01CE, 'a', 0x030C, 0x0000},  // ǎ latin small letter a with caron
    {0x01CF, 'I', 0x030C, 0x0000},  // Ǐ latin capital letter i with caron
    {0x01D0, 'i', 0x030C, 0x0000},  // ǐ latin small letter i with caron
    {0x01D1, 'O', 0x030C, 0x0000},  // Ǒ latin capital letter o with caron
    {0x01D2, 'o', 0x030C, 0x0000},  // ǒ latin small letter o with caron
    {0x01D3, 'U', 0x030C, 0x0000},  // Ǔ latin capital letter u with caron
    {0x01D4, 'u', 0x030C, 0x0000},  // ǔ latin small letter u with caron
    {0x01D5, 'U', 0x0308, 0x0304},  // Ǖ latin capital letter u with diaeresis and macron
    {0x01D6, 'u', 0x0308, 0x0304},  // ǖ latin small letter u with diaeresis and macron
    {0x01D7, 'U', 0x0308, 0x0301},  // Ǘ latin capital letter u with diaeresis and acute
    {0x01D8, 'u', 0x0308, 0x0301},  // ǘ latin small letter u with diaeresis and acute
    {0x01D9, 'U', 0x0308, 0x030C},  // Ǚ latin capital letter u with diaeresis and caron
    {0x01DA, 'u', 0x0308, 0x030C},  // ǚ latin small letter u with diaeresis and caron
    {0x01DB, 'U', 0x0308, 0x0300},  // Ǜ latin capital letter u with diaeresis and grave
    {0x01DC, 'u', 0x0308, 0x0300},  // ǜ latin small letter u with diaeresis and grave
    {0x01DE, 'A', 0x0308, 0x0304},  // Ǟ latin capital letter a with diaeresis and macron
    {0x01DF, 'a', 0x0308, 0x0304},  // ǟ latin small letter a with diaeresis and macron
    {0x01E0, 'A', 0x0307, 0x0304},  // Ǡ latin capital letter a with dot above and macron
    {0x01E1, 'a', 0x0307, 0x0304},  // ǡ latin small letter a with dot above and macron
    {0x01E6, 'G', 0x030C, 0x0000},  // Ǧ latin capital letter g with caron
    {0x01E7, 'g', 0x030C, 0x0000},  // ǧ latin small letter g with caron
    {0x01E8, 'K', 0x030C, 0x0000},  // Ǩ latin capital letter k with caron
    {0x01E9, 'k', 0x030C, 0x0000},  // ǩ latin small letter k with caron
    {0x01EA, 'O', 0x0328, 0x0000},  // Ǫ latin capital letter o with ogonek
    {0x01EB, 'o', 0x0328, 0x0000},  // ǫ latin small letter o with ogonek
    {0x01EC, 'O', 0x0328, 0x0304},  // Ǭ latin capital letter o with ogonek and macron
    {0x01ED, 'o', 0x0328, 0x0304},  // ǭ latin small letter o with ogonek and macron
    {0x01F0, 'j', 0x030C, 0x0000},  // ǰ latin small letter j with caron
    {0x01F4, 'G', 0x0301, 0x0000},  // Ǵ latin capital letter g with acute
    {0x01F5, 'g', 0x0301, 0x0000},  // ǵ latin small letter g with acute
    {0x01F8, 'N', 0x0300, 0x0000},  // Ǹ latin capital letter n with grave
    {0x01F9, 'n', 0x0300, 0x0000},  // ǹ latin small letter n with grave
    {0x01FA, 'A', 0x030A, 0x0301},  // Ǻ latin capital letter a with ring above and acute
    {0x01FB, 'a', 0x030A, 0x0301},  // ǻ latin small letter a with ring above and acute
    {0x0200, 'A', 0x030F, 0x0000},  // Ȁ latin capital letter a with double grave
    {0x0201, 'a', 0x030F, 0x0000},  // ȁ latin small letter a with double grave
    {0x0202, 'A', 0x0311, 0x0000},  // Ȃ latin capital letter a with inverted breve
    {0x0203, 'a', 0x0311, 0x0000},  // ȃ latin small letter a with inverted breve
    {0x0204, 'E', 0x030F, 0x0000},  // Ȅ latin capital letter e with double grave
    {0x0205, 'e', 0x030F, 0x0000},  // ȅ latin small letter e with double grave
    {0x0206, 'E', 0x0311, 0x0000},  // Ȇ latin capital letter e with inverted breve
    {0x0207, 'e', 0x0311, 0x0000},  // ȇ latin small letter e with inverted breve
    {0x0208, 'I', 0x030F, 0x0000},  // Ȉ latin capital letter i with double grave
    {0x0209, 'i', 0x030F, 0x0000},  // ȉ latin small letter i with double grave
    {0x020A, 'I', 0x0311, 0x0000},  // Ȋ latin capital letter i with inverted breve
    {0x020B, 'i', 0x0311, 0x0000},  // ȋ latin small letter i with inverted breve
    {0x020C, 'O', 0x030F, 0x0000},  // Ȍ latin capital letter o with double grave
    {0x020D, 'o', 0x030F, 0x0000},  // ȍ latin small letter o with double grave
    {0x020E, 'O', 0x0311, 0x0000},  // Ȏ latin capital letter o with inverted breve
    {0x020F, 'o', 0x0311, 0x0000},  // ȏ latin small letter o with inverted breve
    {0x0210, 'R', 0x030F, 0x0000},  // Ȑ latin capital letter r with double grave
    {0x0211, 'r', 0x030F, 0x0000},  // ȑ latin small letter r with double grave
    {0x0212, 'R', 0x0311, 0x0000},  // Ȓ latin capital letter r with inverted breve
    {0x0213, 'r', 0x0311, 0x0000},  // ȓ latin small letter r with inverted breve
    {0x0214, 'U', 0x030F, 0x0000},  // Ȕ latin capital letter u with double grave
    {0x0215, 'u', 0x030F, 0x0000},  // ȕ latin small letter u with double grave
    {0x0216, 'U', 0x0311, 0x0000},  // Ȗ latin capital letter u with inverted breve
    {0x0217, 'u', 0x0311, 0x0000},  // ȗ latin small letter u with inverted breve
    {0x0218, 'S', 0x0326, 0x0000},  // Ș latin capital letter s with comma below
    {0x0219, 's', 0x0326, 0x0000},  // ș latin small letter s with comma below
    {0x021A, 'T', 0x0326, 0x0000},  // Ț latin capital letter t with comma below
    {0x021B, 't', 0x0326, 0x0000},  // ț latin small letter t with comma below
    {0x021E, 'H', 0x030C, 0x0000},  // Ȟ latin capital letter h with caron
    {0x021F, 'h', 0x030C, 0x0000},  // ȟ latin small letter h with caron
    {0x0226, 'A', 0x0307, 0x0000},  // Ȧ latin capital letter a with dot above
    {0x0227, 'a', 0x0307, 0x0000},  // ȧ latin small letter a with dot above
    {0x0228, 'E', 0x0327, 0x0000},  // Ȩ latin capital letter e with cedilla
    {0x0229, 'e', 0x0327, 0x0000},  // ȩ latin small letter e with cedilla
    {0x022A, 'O', 0x0308, 0x0304},  // Ȫ latin capital letter o with diaeresis and macron
    {0x022B, 'o', 0x0308, 0x0304},  // ȫ latin small letter o with diaeresis and macron
    {0x022C, 'O', 0x0303, 0x0304},  // Ȭ latin capital letter o with tilde and macron
    {0x022D, 'o', 0x0303, 0x0304},  // ȭ latin small letter o with tilde and macron
    {0x022E, 'O', 0x0307, 0x0000},  // Ȯ latin capital letter o with dot above
    {0x022F, 'o', 0x0307, 0x0000},  // ȯ latin small letter o with dot above
    {0x0230, 'O', 0x0307, 0x0304},  // Ȱ latin capital letter o with dot above and macron
    {0x0231, 'o', 0x0307, 0x0304},  // ȱ latin small letter o with dot above and macron
    {0x0232, 'Y', 0x0304, 0x0000},  // Ȳ latin capital letter y with macron
    {0x0233, 'y', 0x0304, 0x0000},  // ȳ latin small letter y with macron
    {0x1E00, 'A', 0x0325, 0x0000},  // Ḁ latin capital letter a with ring below
    {0x1E01, 'a', 0x0325, 0x0000},  // ḁ latin small letter a with ring below
    {0x1E02, 'B', 0x0307, 0x0000},  // Ḃ latin capital letter b with dot above
    {0x1E03, 'b', 0x0307, 0x0000},  // ḃ latin small letter b with dot above
    {0x1E04, 'B', 0x0323, 0x0000},  // Ḅ latin capital letter b with dot below
    {0x1E05, 'b', 0x0323, 0x0000},  // ḅ latin small letter b with dot below
    {0x1E06, 'B', 0x0331, 0x0000},  // Ḇ latin capital letter b with line below
    {0x1E07, 'b', 0x0331, 0x0000},  // ḇ latin small letter b with line below
    {0x1E08, 'C', 0x0327, 0x0301},  // Ḉ latin capital letter c with cedilla and acute
    {0x1E09, 'c', 0x0327, 0x0301},  // ḉ latin small letter c with cedilla and acute
    {0x1E0A, 'D', 0x0307, 0x0000},  // Ḋ latin capital letter d with dot above
    {0x1E0B, 'd', 0x0307, 0x0000},  // ḋ latin small letter d with dot above
    {0x1E0C, 'D', 0x0323, 0x0000},  // Ḍ latin capital letter d with dot below
    {0x1E0D, 'd', 0x0323, 0x0000},  // ḍ latin small letter d with dot below
    {0x1E0E, 'D', 0x0331, 0x0000},  // Ḏ latin capital letter d with line below
    {0x1E0F, 'd', 0x0331, 0x0000},  // ḏ latin small letter d with line below
    {0x1E10, 'D', 0x0327, 0x0000},  // Ḑ latin capital letter d with cedilla
    {0x1E11, 'd', 0x0327, 0x0000},  // ḑ latin small letter d with cedilla
    {0x1E12, 'D', 0x032D, 0x0000},  // Ḓ latin capital letter d with circumflex below
    {0x1E13, 'd', 0x032D, 0x0000},  // ḓ latin small letter d with circumflex below
    {0x1E14, 'E', 0x0304, 0x0300},  // Ḕ latin capital letter e with macron and grave
    {0x1E15, 'e', 0x0304, 0x0300},  // ḕ latin small letter e with macron and grave
    {0x1E16, 'E', 0x0304, 0x0301},  // Ḗ latin capital letter e with macron and acute
    {0x1E17, 'e', 0x0304, 0x0301},  // ḗ latin small letter e with macron and acute
    {0x1E18, 'E', 0x032D, 0x0000},  // Ḙ latin capital letter e with circumflex below
    {0x1E19, 'e', 0x032D, 0x0000},  // ḙ latin small letter e with circumflex below
    {0x1E1A, 'E', 0x0330, 0x0000},  // Ḛ latin capital letter e with tilde below
    {0x1E1B, 'e', 0x0330, 0x0000},  // ḛ latin small letter e with tilde below
    {0x1E1C, 'E', 0x0327, 0x0306},  // Ḝ latin capital letter e with cedilla and breve
    {0x1E1D, 'e', 0x0327, 0x0306},  // ḝ latin small letter e with cedilla and breve
    {0x1E1E, 'F', 0x0307, 0x0000},  // Ḟ latin capital letter f with dot above
    {0x1E1F, 'f', 0x0307, 0x0000},  // ḟ latin small letter f with dot above
    {0x1E20, 'G', 0x0304, 0x0000},  // Ḡ latin capital letter g with macron
    {0x1E21, 'g', 0x0304, 0x0000},  // ḡ latin small letter g with macron
    {0x1E22, 'H', 0x0307, 0x0000},  // Ḣ latin capital letter h with dot above
    {0x1E23, 'h', 0x0307, 0x0000},  // ḣ latin small letter h with dot above
    {0x1E24, 'H', 0x0323, 0x0000},  // Ḥ latin capital letter h with dot below
    {0x1E25, 'h', 0x0323, 0x0000},  // ḥ latin small letter h with dot below
    {0x1E26, 'H', 0x0308, 0x0000},  // Ḧ latin capital letter h with diaeresis
    {0x1E27, 'h', 0x0308, 0x0000},  // ḧ latin small letter h with diaeresis
    {0x1E28, 'H', 0x0327, 0x0000},  // Ḩ latin capital letter h with cedilla
    {0x1E29, 'h', 0x0327, 0x0000},  // ḩ latin small letter h with cedilla
    {0x1E2A, 'H', 0x032E, 0x0000},  // Ḫ latin capital letter h with breve below
    {0x1E2B, 'h', 0x032E, 0x0000},  // ḫ latin small letter h with breve below
    {0x1E2C, 'I', 0x0330, 0x0000},  // Ḭ latin capital letter i with tilde below
    {0x1E2D, 'i', 0x0330, 0x0000},  // ḭ latin small letter i with tilde below
    {0x1E2E, 'I', 0x0308, 0x0301},  // Ḯ latin capital letter i with diaeresis and acute
    {0x1E2F, 'i', 0x0308, 0x0301},  // ḯ latin small letter i with diaeresis and acute
    {0x1E30, 'K', 0x0301, 0x0000},  // Ḱ latin capital letter k with acute
    {0x1E31, 'k', 0x0301, 0x0000},  // ḱ latin small letter k with acute
    {0x1E32, 'K', 0x0323, 0x0000},  // Ḳ latin capital letter k with dot below
    {0x1E33, 'k', 0x0323, 0x0000},  // ḳ latin small letter k with dot below
    {0x1E34, 'K', 0x0331, 0x0000},  // Ḵ latin capital letter k with line below
    {0x1E35, 'k', 0x0331, 0x0000},  // ḵ latin small letter k with line below
    {0x1E36, 'L', 0x0323, 0x0000},  // Ḷ latin capital letter l with dot below
    {0x1E37, 'l', 0x0323, 0x0000},  // ḷ latin small letter l with dot below
    {0x1E38, 'L', 0x0323, 0x0304},  // Ḹ latin capital letter l with dot below and macron
    {0x1E39, 'l', 0x0323, 0x0304},  // ḹ latin small letter l with dot below and macron
    {0x1E3A, 'L', 0x0331, 0x0000},  // Ḻ latin capital letter l with line below
    {0x1E3B, 'l', 0x0331, 0x0000},  // ḻ latin small letter l with line below
    {0x1E3C, 'L', 0x032D, 0x0000},  // Ḽ latin capital letter l with circumflex below
    {0x1E3D, 'l', 0x032D, 0x0000},  // ḽ latin small letter l with circumflex below
    {0x1E3E, 'M', 0x0301, 0x0000},  // Ḿ latin capital letter m with acute
    {0x1E3F, 'm', 0x0301, 0x0000},  // ḿ latin small letter m with acute
    {0x1E40, 'M', 0x0307, 0x0000},  // Ṁ latin capital letter m with dot above
    {0x1E41, 'm', 0x0307, 0x0000},  // ṁ latin small letter m with dot above
    {0x1E42, 'M', 0x0323, 0x0000},  // Ṃ latin capital letter m with dot below
    {0x1E43, 'm', 0x0323, 0x0000},  // ṃ latin small letter m with dot below
    {0x1E44, 'N', 0x0307, 0x0000},  // Ṅ latin capital letter n with dot above
    {0x1E45, 'n', 0x0307, 0x0000},  // ṅ latin small letter n with dot above
    {0x1E46, 'N', 0x0323, 0x0000},  // Ṇ latin capital letter n with dot below
    {0x1E47, 'n', 0x0323, 0x0000},  // ṇ latin small letter n with dot below
    {0x1E48, 'N', 0x0331, 0x0000},  // Ṉ latin capital letter n with line below
    {0x1E49, 'n', 0x0331, 0x0000},  // ṉ latin small letter n with line below
    {0x1E4A, 'N', 0x032D, 0x0000},  // Ṋ latin capital letter n with circumflex below
    {0x1E4B, 'n', 0x032D, 0x0000},  // ṋ latin small letter n with circumflex below
    {0x1E4C, 'O', 0x0303, 0x0301},  // Ṍ latin capital letter o with tilde and acute
    {0x1E4D, 'o', 0x0303, 0x0301},  // ṍ latin small letter o with tilde and acute
    {0x1E4E, 'O', 0x0303, 0x0308},  // Ṏ latin capital letter o with tilde and diaeresis
    {0x1E4F, 'o', 0x0303, 0x0308},  // ṏ latin small letter o with tilde and diaeresis
    {0x1E50, 'O', 0x0304, 0x0300},  // Ṑ latin capital letter o with macron and grave
    {0x1E51, 'o', 0x0304, 0x0300},  // ṑ latin small letter o with macron and grave
    {0x1E52, 'O', 0x0304, 0x0301},  // Ṓ latin capital letter o with macron and acute
    {0x1E53, 'o', 0x0304, 0x0301},  // ṓ latin small letter o with macron and acute
    {0x1E54, 'P', 0x0301, 0x0000},  // Ṕ latin capital letter p with acute
    {0x1E55, 'p', 0x0301, 0x0000},  // ṕ latin small letter p with acute
    {0x1E56, 'P', 0x0307, 0x0000},  // Ṗ latin capital letter p with dot above
    {0x1E57, 'p', 0x0307, 0x0000},  // ṗ latin small letter p with dot above
    {0x1E58, 'R', 0x0307, 0x0000},  // Ṙ latin capital letter r with dot above
    {0x1E59, 'r', 0x0307, 0x0000},  // ṙ latin small letter r with dot above
    {0x1E5A, 'R', 0x0323, 0x0000},  // Ṛ latin capital letter r with dot below
    {0x1E5B, 'r', 0x0323, 0x0000},  // ṛ latin small letter r with dot below
    {0x1E5C, 'R', 0x0323, 0x0304},  // Ṝ latin capital letter r with dot below and macron
    {0x1E5D, 'r', 0x0323, 0x0304},  // ṝ latin small letter r with dot below and macron
    {0x1E5E, 'R', 0x0331, 0x0000},  // Ṟ latin capital letter r with line below
    {0x1E5F, 'r', 0x0331, 0x0000},  // ṟ latin small letter r with line below
    {0x1E60, 'S', 0x0307, 0x0000},  // Ṡ latin capital letter s with dot above
    {0x1E61, 's', 0x0307, 0x0000},  // ṡ latin small letter s with dot above
    {0x1E62, 'S', 0x0323, 0x0000},  // Ṣ latin capital letter s with dot below
    {0x1E63, 's', 0x0323, 0x0000},  // ṣ latin small letter s with dot below
    {0x1E64, 'S', 0x0301, 0x0307},  // Ṥ latin capital letter s with acute and dot above
    {0x1E65, 's', 0x0301, 0x0307},  // ṥ latin small letter s with acute and dot above
    {0x1E66, 'S', 0x030C, 0x0307},  // Ṧ latin capital letter s with caron and dot above
    {0x1E67, 's', 0x030C, 0x0307},  // ṧ latin small letter s with caron and dot above
    {0x1E68, 'S', 0x0323, 0x0307},  // Ṩ latin capital letter s with dot below and dot above
    {0x1E69, 's', 0x0323, 0x0307},  // ṩ latin small letter s with dot below and dot above
    {0x1E6A, 'T', 0x0307, 0x0000},  // Ṫ latin capital letter t with dot above
    {0x1E6B, 't', 0x0307, 0x0000},  // ṫ latin small letter t with dot above
    {0x1E6C, 'T', 0x0323, 0x0000},  // Ṭ latin capital letter t with dot below
    {0x1E6D, 't', 0x0323, 0x0000},  // ṭ latin small letter t with dot below
    {0x1E6E, 'T', 0x0331, 0x0000},  // Ṯ latin capital letter t with line below
    {0x1E6F, 't', 0x0331, 0x0000},  // ṯ latin small letter t with line below
    {0x1E70, 'T', 0x032D, 0x0000},  // Ṱ latin capital letter t with circumflex below
    {0x1E71, 't', 0x032D, 0x0000},  // ṱ latin small letter t with circumflex below
    {0x1E72, 'U', 0x0324, 0x0000},  // Ṳ latin capital letter u with diaeresis below
    {0x1E73, 'u', 0x0324, 0x0000},  // ṳ latin small letter u with diaeresis below
    {0x1E74, 'U', 0x0330, 0x0000},  // Ṵ latin capital letter u with tilde below
    {0x1E75, 'u', 0x0330, 0x0000},  // ṵ latin small letter u with tilde below
    {0x1E76, 'U', 0x032D, 0x0000},  // Ṷ latin capital letter u with circumflex below
    {0x1E77, 'u', 0x032D, 0x0000},  // ṷ latin small letter u with circumflex below
    {0x1E78, 'U', 0x0303, 0x0301},  // Ṹ latin capital letter u with tilde and acute
    {0x1E79, 'u', 0x0303, 0x0301},  // ṹ latin small letter u with tilde and acute
    {0x1E7A, 'U', 0x0304, 0x0308},  // Ṻ latin capital letter u with macron and diaeresis
    {0x1E7B, 'u', 0x0304, 0x0308},  // ṻ latin small letter u with macron and diaeresis
    {0x1E7C, 'V', 0x0303, 0x0000},  // Ṽ latin capital letter v with tilde
    {0x1E7D, 'v', 0x0303, 0x0000},  // ṽ latin small letter v with tilde
    {0x1E7E, 'V', 0x0323, 0x0000},  // Ṿ latin capital letter v with dot below
    {0x1E7F, 'v', 0x0323, 0x0000},  // ṿ latin small letter v with dot below
    {0x1E80, 'W', 0x0300, 0x0000},  // Ẁ latin capital letter w with grave
    {0x1E81, 'w', 0x0300, 0x0000},  // ẁ latin small letter w with grave
    {0x1E82, 'W', 0x0301, 0x0000},  // Ẃ latin capital letter w with acute
    {0x1E83, 'w', 0x0301, 0x0000},  // ẃ latin small letter w with acute
    {0x1E84, 'W', 0x0308, 0x0000},  // Ẅ latin capital letter w with diaeresis
    {0x1E85, 'w', 0x0308, 0x0000},  // ẅ latin small letter w with diaeresis
    {0x1E86, 'W', 0x0307, 0x0000},  // Ẇ latin capital letter w with dot above
    {0x1E87, 'w', 0x0307, 0x0000},  // ẇ latin small letter w with dot above
    {0x1E88, 'W', 0x0323, 0x0000},  // Ẉ latin capital letter w with dot below
    {0x1E89, 'w', 0x0323, 0x0000},  // ẉ latin small letter w with dot below
    {0x1E8A, 'X', 0x0307, 0x0000},  // Ẋ latin capital letter x with dot above
    {0x1E8B, 'x', 0x0307, 0x0000},  // ẋ latin small letter x with dot above
    {0x1E8C, 'X', 0x0308, 0x0000},  // Ẍ latin capital letter x with diaeresis
    {0x1E8D, 'x', 0x0308, 0x0000},  // ẍ latin small letter x with diaeresis
    {0x1E8E, 'Y', 0x0307, 0x0000},  // Ẏ latin capital letter y with dot above
    {0x1E8F, 'y', 0x0307, 0x0000},  // ẏ latin small letter y with dot above
    {0x1E90, 'Z', 0x0302, 0x0000},  // Ẑ latin capital letter z with circumflex
    {0x1E91, 'z', 0x0302, 0x0000},  // ẑ latin small letter z with circumflex
    {0x1E92, 'Z', 0x0323, 0x0000},  // Ẓ latin capital letter z with dot below
    {0x1E93, 'z', 0x0323, 0x0000},  // ẓ latin small letter z with dot below
    {0x1E94, 'Z', 0x0331, 0x0000},  // Ẕ latin capital letter z with line below
    {0x1E95, 'z', 0x0331, 0x0000},  // ẕ latin small letter z with line below
    {0x1E96, 'h', 0x0331, 0x0000},  // ẖ latin small letter h with line below
    {0x1E97, 't', 0x0308, 0x0000},  // ẗ latin small letter t with diaeresis
    {0x1E98, 'w', 0x030A, 0x0000},  // ẘ latin small letter w with ring above
    {0x1E99, 'y', 0x030A, 0x0000},  // ẙ latin small letter y with ring above
    {0x1EA0, 'A', 0x0323, 0x0000},  // Ạ latin capital letter a with dot below
    {0x1EA1, 'a', 0x0323, 0x0000},  // ạ latin small letter a with dot below
    {0x1EA2, 'A', 0x0309, 0x0000},  // Ả latin capital letter a with hook above
    {0x1EA3, 'a', 0x0309, 0x0000},  // ả latin small letter a with hook above
    {0x1EA4, 'A', 0x0302, 0x0301},  // Ấ latin capital letter a with circumflex and acute
    {0x1EA5, 'a', 0x0302, 0x0301},  // ấ latin small letter a with circumflex and acute
    {0x1EA6, 'A', 0x0302, 0x0300},  // Ầ latin capital letter a with circumflex and grave
    {0x1EA7, 'a', 0x0302, 0x0300},  // ầ latin small letter a with circumflex and grave
    {0x1EA8, 'A', 0x0302, 0x0309},  // Ẩ latin capital letter a with circumflex and hook above
    {0x1EA9, 'a', 0x0302, 0x0309},  // ẩ latin small letter a with circumflex and hook above
    {0x1EAA, 'A', 0x0302, 0x0303},  // Ẫ latin capital letter a with circumflex and tilde
    {0x1EAB, 'a', 0x0302, 0x0303},  // ẫ latin small letter a with circumflex and tilde
    {0x1EAC, 'A', 0x0323, 0x0302},  // Ậ latin capital letter a with circumflex and dot below
    {0x1EAD, 'a', 0x0323, 0x0302},  // ậ latin small letter a with circumflex and dot below
    {0x1EAE, 'A', 0x0306, 0x0301},  // Ắ latin capital letter a with breve and acute
    {0x1EAF, 'a', 0x0306, 0x0301},  // ắ latin small letter a with breve and acute
    {0x1EB0, 'A', 0x0306, 0x0300},  // Ằ latin capital letter a with breve and grave
    {0x1EB1, 'a', 0x0306, 0x0300},  // ằ latin small letter a with breve and grave
    {0x1EB2, 'A', 0x0306, 0x0309},  // Ẳ latin capital letter a with breve and hook above
    {0x1EB3, 'a', 0x0306, 0x0309},  // ẳ latin small letter a with breve and hook above
    {0x1EB4, 'A', 0x0306, 0x0303},  // Ẵ latin capital letter a with breve and tilde
    {0x1EB5, 'a', 0x0306, 0x0303},  // ẵ latin small letter a with breve and tilde
    {0x1EB6, 'A', 0x0323, 0x0306},  // Ặ latin capital letter a with breve and dot below
    {0x1EB7, 'a', 0x0323, 0x0306},  // ặ latin small letter a with breve and dot below
    {0x1EB8, 'E', 0x0323, 0x0000},  // Ẹ latin capital letter e with dot below
    {0x1EB9, 'e', 0x0323, 0x0000},  // ẹ latin small letter e with dot below
    {0x1EBA, 'E', 0x0309, 0x0000},  // Ẻ latin capital letter e with hook above
    {0x1EBB, 'e', 0x0309, 0x0000},  // ẻ latin small letter e with hook above
    {0x1EBC, 'E', 0x0303, 0x0000},  // Ẽ latin capital letter e with tilde
    {0x1EBD, 'e', 0x0303, 0x0000},  // ẽ latin small letter e with tilde
    {0x1EBE, 'E', 0x0302, 0x0301},  // Ế latin capital letter e with circumflex and acute
    {0x1EBF, 'e', 0x0302, 0x0301},  // ế latin small letter e with circumflex and acute
    {0x1EC0, 'E', 0x0302, 0x0300},  // Ề latin capital letter e with circumflex and grave
    {0x1EC1, 'e', 0x0302, 0x0300},  // ề latin small letter e with circumflex and grave
    {0x1EC2, 'E', 0x0302, 0x0309},  // Ể latin capital letter e with circumflex and hook above
    {0x1EC3, 'e', 0x0302, 0x0309},  // ể latin small letter e with circumflex and hook above
    {0x1EC4, 'E', 0x0302, 0x0303},  // Ễ latin capital letter e with circumflex and tilde
    {0x1EC5, 'e', 0x0302, 0x0303},  // ễ latin small letter e with circumflex and tilde
    {0x1EC6, 'E', 0x0323, 0x0302},  // Ệ latin capital letter e with circumflex and dot below
    {0x1EC7, 'e', 0x0323, 0x0302},  // ệ latin small letter e with circumflex and dot below
    {0x1EC8, 'I', 0x0309, 0x0000},  // Ỉ latin capital letter i with hook above
    {0x1EC9, 'i', 0x0309, 0x0000},  // ỉ latin small letter i with hook above
    {0x1ECA, 'I', 0x0323, 0x0000},  // Ị latin capital letter i with dot below
    {0x1ECB, 'i', 0x0323, 0x0000},  // ị latin small letter i with dot below
    {0x1ECC, 'O', 0x0323, 0x0000},  // Ọ latin capital letter o with dot below
    {0x1ECD, 'o', 0x0323, 0x0000},  // ọ latin small letter o with dot below
    {0x1ECE, 'O', 0x0309, 0x0000},  // Ỏ latin capital letter o with hook above
    {0x1ECF, 'o', 0x0309, 0x0000},  // ỏ latin small letter o with hook above
    {0x1ED0, 'O', 0x0302, 0x0301},  // Ố latin capital letter o with circumflex and acute
    {0x1ED1, 'o', 0x0302, 0x0301},  // ố latin small letter o with circumflex and acute
    {0x1ED2, 'O', 0x0302, 0x0300},  // Ồ latin capital letter o with circumflex and grave
    {0x1ED3, 'o', 0x0302, 0x0300},  // ồ latin small letter o with circumflex and grave
    {0x1ED4, 'O', 0x0302, 0x0309},  // Ổ latin capital letter o with circumflex and hook above
    {0x1ED5, 'o', 0x0302, 0x0309},  // ổ latin small letter o with circumflex and hook above
    {0x1ED6, 'O', 0x0302, 0x0303},  // Ỗ latin capital letter o with circumflex and tilde
    {0x1ED7, 'o', 0x0302, 0x0303},  // ỗ latin small letter o with circumflex and tilde
    {0x1ED8, 'O', 0x0323, 0x0302},  // Ộ latin capital letter o with circumflex and dot below
    {0x1ED9, 'o', 0x0323, 0x0302},  // ộ latin small letter o with circumflex and dot below
    {0x1EDA, 'O', 0x031B, 0x0301},  // Ớ latin capital letter o with horn and acute
    {0x1EDB, 'o', 0x031B, 0x0301},  // ớ latin small letter o with horn and acute
    {0x1EDC, 'O', 0x031B, 0x0300},  // Ờ latin capital letter o with horn and grave
    {0x1EDD, 'o', 0x031B, 0x0300},  // ờ latin small letter o with horn and grave
    {0x1EDE, 'O', 0x031B, 0x0309},  // Ở latin capital letter o with horn and hook above
    {0x1EDF, 'o', 0x031B, 0x0309},  // ở latin small letter o with horn and hook above
    {0x1EE0, 'O', 0x031B, 0x0303},  // Ỡ latin capital letter o with horn and tilde
    {0x1EE1, 'o', 0x031B, 0x0303},  // ỡ latin small letter o with horn and tilde
    {0x1EE2, 'O', 0x031B, 0x0323},  // Ợ latin capital letter o with horn and dot below
    {0x1EE3, 'o', 0x031B, 0x0323},  // ợ latin small letter o with horn and dot below
    {0x1EE4, 'U', 0x0323, 0x0000},  // Ụ latin capital letter u with dot below
    {0x1EE5, 'u', 0x0323, 0x0000},  // ụ latin small letter u with dot below
    {0x1EE6, 'U', 0x0309, 0x0000},  // Ủ latin capital letter u with hook above
    {0x1EE7, 'u', 0x0309, 0x0000},  // ủ latin small letter u with hook above
    {0x1EE8, 'U', 0x031B, 0x0301},  // Ứ latin capital letter u with horn and acute
    {0x1EE9, 'u', 0x031B, 0x0301},  // ứ latin small letter u with horn and acute
    {0x1EEA, 'U', 0x031B, 0x0300},  // Ừ latin capital letter u with horn and grave
    {0x1EEB, 'u', 0x031B, 0x0300},  // ừ latin small letter u with horn and grave
    {0x1EEC, 'U', 0x031B, 0x0309},  // Ử latin capital letter u with horn and hook above
    {0x1EED, 'u', 0x031B, 0x0309},  // ử latin small letter u with horn and hook above
    {0x1EEE, 'U', 0x031B, 0x0303},  // Ữ latin capital letter u with horn and tilde
    {0x1EEF, 'u', 0x031B, 0x0303},  // ữ latin small letter u with horn and tilde
    {0x1EF0, 'U', 0x031B, 0x0323},  // Ự latin capital letter u with horn and dot below
    {0x1EF1, 'u', 0x031B, 0x0323},  // ự latin small letter u with horn and dot below
    {0x1EF2, 'Y', 0x0300, 0x0000},  // Ỳ latin capital letter y with grave
    {0x1EF3, 'y', 0x0300, 0x0000},  // ỳ latin small letter y with grave
    {0x1EF4, 'Y', 0x0323, 0x0000},  // Ỵ latin capital letter y with dot below
    {0x1EF5, 'y', 0x0323, 0x0000},  // ỵ latin small letter y with dot below
    {0x1EF6, 'Y', 0x0309, 0x0000},  // Ỷ latin capital letter y with hook above
    {0x1EF7, 'y', 0x0309, 0x0000},  // ỷ latin small letter y with hook above
    {0x1EF8, 'Y', 0x0303, 0x0000},  // Ỹ latin capital letter y with tilde
    {0x1EF9, 'y', 0x0303, 0x0000},  // ỹ latin small letter y with tilde
};

struct Replacement {
  char32_t cp;
  const char* text;
};

// Readable replacements for what code page 437 lacks and no base letter
// covers, in code point order.
const Replacement kReplacements[] = {
    {0x00A9, "(C)"},  // ©
    {0x00AE, "(R)"},  // ®
    {0x00B3, "3"},    // ³
    {0x00B4, "'"},    // ´
    {0x00B8, ","},    // ¸
    {0x00B9, "1"},    // ¹
    {0x00BE, "3/4"},  // ¾
    {0x00C6, "AE"},   // Æ (code page 437 has it; kept for completeness)
    {0x00D0, "D"},    // Ð
    {0x00D7, "x"},    // ×
    {0x00D8, "O"},    // Ø
    {0x00DE, "TH"},   // Þ
    {0x00E6, "ae"},   // æ
    {0x00F0, "d"},    // ð
    {0x00F8, "o"},    // ø
    {0x00FE, "th"},   // þ
    {0x0110, "D"},    // Đ
    {0x0111, "d"},    // đ
    {0x0126, "H"},    // Ħ
    {0x0127, "h"},    // ħ
    {0x0131, "i"},    // ı
    {0x0132, "IJ"},   // Ĳ
    {0x0133, "ij"},   // ĳ
    {0x0138, "k"},    // ĸ
    {0x013F, "L"},    // Ŀ
    {0x0140, "l"},    // ŀ
    {0x0141, "L"},    // Ł
    {0x0142, "l"},    // ł
    {0x0149, "'n"},   // ŉ
    {0x014A, "N"},    // Ŋ
    {0x014B, "n"},    // ŋ
    {0x0152, "OE"},   // Œ
    {0x0153, "oe"},   // œ
    {0x0166, "T"},    // Ŧ
    {0x0167, "t"},    // ŧ
    {0x017F, "s"},    // ſ
    {0x0180, "b"},    // ƀ
    {0x0181, "B"},    // Ɓ
    {0x0187, "C"},    // Ƈ
    {0x0188, "c"},    // ƈ
    {0x018A, "D"},    // Ɗ
    {0x018F, "E"},    // Ə
    {0x0191, "F"},    // Ƒ
    {0x0193, "G"},    // Ɠ
    {0x0197, "I"},    // Ɨ
    {0x0198, "K"},    // Ƙ
    {0x0199, "k"},    // ƙ
    {0x019A, "l"},    // ƚ
    {0x019D, "N"},    // Ɲ
    {0x01A4, "P"},    // Ƥ
    {0x01A5, "p"},    // ƥ
    {0x01AC, "T"},    // Ƭ
    {0x01AD, "t"},    // ƭ
    {0x01B2, "V"},    // Ʋ
    {0x01B3, "Y"},    // Ƴ
    {0x01B4, "y"},    // ƴ
    {0x01B5, "Z"},    // Ƶ
    {0x01B6, "z"},    // ƶ
    {0x01C4, "DZ"},   // Ǆ
    {0x01C5, "Dz"},   // ǅ
    {0x01C6, "dz"},   // ǆ
    {0x01C7, "LJ"},   // Ǉ
    {0x01C8, "Lj"},   // ǈ
    {0x01C9, "lj"},   // ǉ
    {0x01CA, "NJ"},   // Ǌ
    {0x01CB, "Nj"},   // ǋ
    {0x01CC, "nj"},   // ǌ
    {0x01DD, "e"},    // ǝ
    {0x01E4, "G"},    // Ǥ
    {0x01E5, "g"},    // ǥ
    {0x01F1, "DZ"},   // Ǳ
    {0x01F2, "Dz"},   // ǲ
    {0x01F3, "dz"},   // ǳ
    {0x0259, "e"},    // ə
    {0x02B9, "'"},    // ʹ modifier prime
    {0x02BA, "\""},   // ʺ modifier double prime
    {0x02BB, "'"},    // ʻ turned comma (ayn)
    {0x02BC, "'"},    // ʼ modifier apostrophe (alif)
    {0x02C6, "^"},    // ˆ
    {0x02DC, "~"},    // ˜
    {0x1D49, "e"},    // ᵉ midline e
    {0x1D52, "o"},    // ᵒ midline o
    {0x1E9E, "SS"},   // ẞ
    {0x2010, "-"},    // ‐ hyphen
    {0x2011, "-"},    // ‑ non-breaking hyphen
    {0x2012, "-"},    // ‒ figure dash
    {0x2013, "-"},    // – en dash
    {0x2014, "-"},    // — em dash
    {0x2015, "-"},    // ― horizontal bar
    {0x2018, "'"},    // ‘
    {0x2019, "'"},    // ’
    {0x201A, ","},    // ‚
    {0x201B, "'"},    // ‛
    {0x201C, "\""},   // “
    {0x201D, "\""},   // ”
    {0x201E, "\""},   // „
    {0x201F, "\""},   // ‟
    {0x2020, "+"},    // †
    {0x2022, "*"},    // •
    {0x2026, "..."},  // …
    {0x2032, "'"},    // ′
    {0x2033, "\""},   // ″
    {0x2039, "<"},    // ‹
    {0x203A, ">"},    // ›
    {0x2044, "/"},    // ⁄
    {0x20AC, "EUR"},  // €
    {0x2113, "l"},    // ℓ
    {0x2117, "(P)"},  // ℗
    {0x2122, "TM"},   // ™
    {0x2212, "-"},    // − minus
    {0x266D, "b"},    // ♭
    {0x266F, "#"},    // ♯
};

}  // namespace

char32_t ComposeLetter(char32_t base, char32_t mark) {
  static const std::unordered_map<uint64_t, char32_t> composed = [] {
    std::unordered_map<uint64_t, char32_t> m;
    for (const Letter& l : kLetters)
      if (l.mark2 == 0) m.emplace((uint64_t{static_cast<unsigned char>(l.base)} << 32) | l.mark, l.letter);
    return m;
  }();
  if (base >= 0x80) return 0;
  auto it = composed.find((uint64_t{base} << 32) | mark);
  return it == composed.end() ? 0 : it->second;
}

char BaseLetter(char32_t letter) {
  auto it = std::lower_bound(std::begin(kLetters), std::end(kLetters), letter,
                             [](const Letter& l, char32_t cp) { return l.letter < cp; });
  return it != std::end(kLetters) && it->letter == letter ? it->base : '\0';
}

const char* ReplacementText(char32_t cp) {
  for (const auto& r : kReplacements)
    if (r.cp == cp) return r.text;
  return nullptr;
}
