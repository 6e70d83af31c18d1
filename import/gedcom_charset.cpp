// Choosing the character set of a GEDCOM file: what its header says, checked
// against what its bytes are.
#include "import/gedcom_charset.h"

#include <iconv.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <vector>

#include "data/records.h"
#include "import/ansel.h"
#include "import/gedcom_fields.h"
#include "import/gedcom_lines.h"
#include "platform/utf8.h"

namespace {

constexpr size_t kBlock = 64 * 1024;
constexpr size_t kHeaderBytes = 256 * 1024;  // the most of a file's start searched for its header

// What the bytes of a file read in blocks say about its character set:
// UTF-8 by the same rule the lines are decoded with (a sequence cut at the
// end of a block is completed with the next one), and ANSEL's gaps.
struct TextStats {
  int multi = 0, invalid = 0;  // characters beyond ASCII; bytes that are not UTF-8
  int notAnsel = 0;            // bytes ANSEL does not define
  bool high = false;           // any byte above 127
  std::string carry;

  void Add(std::string_view b, bool last) {
    std::string joined;
    if (!carry.empty()) {
      joined = carry + std::string(b);
      b = joined;
      carry.clear();
    }
    for (size_t i = 0; i < b.size();) {
      auto c = static_cast<uint8_t>(b[i]);
      if (c < 0x80) {
        ++i;
        // Eight ASCII bytes at a time.
        while (i + 8 <= b.size()) {
          uint64_t w;
          std::memcpy(&w, b.data() + i, 8);
          if (w & 0x8080808080808080ull) break;
          i += 8;
        }
        continue;
      }
      high = true;
      if (AnselToUnicode(c) == 0 && c != 0x88 && c != 0x89 && c != 0x8D && c != 0x8E) ++notAnsel;
      const Utf8Char u = DecodeUtf8(b.substr(i));
      if (u.kind == Utf8Char::Partial && !last) {
        carry.assign(b.substr(i));
        return;
      }
      if (u.kind == Utf8Char::Char) ++multi;
      else ++invalid;
      i += u.used;
    }
  }
  // Valid UTF-8 with at least one character beyond ASCII.
  bool LooksLikeUtf8() const { return multi > 0 && invalid == 0; }
};

// Counts the lines "0 [@X@] INDI", "0 [@X@] FAM" and "0 @X@ NOTE" of an
// 8-bit file, to size the records and the table of ids in advance (a line
// cut by the end of a block is missed).
void CountRecords(std::string_view b, GedcomCharset* cs) {
  for (size_t i = b.find("\n0 "); i != std::string_view::npos; i = b.find("\n0 ", i + 1)) {
    size_t p = i + 3;
    bool id = false;
    if (p < b.size() && b[p] == '@') {
      size_t e = b.find_first_of(" \r\n", p);
      if (e == std::string_view::npos || b[e] != ' ') continue;
      id = true;
      p = e + 1;
    }
    auto tag = [&](std::string_view t) {
      return b.compare(p, t.size(), t) == 0 &&
             (p + t.size() == b.size() || b[p + t.size()] == '\r' || b[p + t.size()] == '\n' || b[p + t.size()] == ' ');
    };
    if (tag("INDI")) ++cs->persons;
    else if (tag("FAM")) ++cs->families;
    else if (id && (tag("NOTE") || tag("SNOTE"))) ++cs->notes;
  }
}

// What the header says: "1 CHAR" (and its line), and whether "1 GEDC" /
// "2 VERS" names GEDCOM 7. The header is ASCII in every character set GEDCOM
// allows; its lines are read by the grammar of every other line.
struct HeaderFacts {
  std::string charset;
  int charLine = 0;
  bool gedcom7 = false;
};

HeaderFacts ReadHeader(std::string_view b) {
  HeaderFacts h;
  size_t pos = 0;
  int n = 0;
  bool inGedc = false;
  GedcomLine line;
  while (pos < b.size()) {
    size_t end = b.find_first_of("\r\n", pos);
    if (end == std::string_view::npos) end = b.size();
    std::string_view text = b.substr(pos, end - pos);
    pos = end + 1;
    if (end + 1 < b.size() && b[end] == '\r' && b[end + 1] == '\n') ++pos;
    ++n;
    bool levelRead = false, unclosed = false;
    const bool parsed = ParseGedcomLine(text, &line, &levelRead, &unclosed).empty();
    if (n == 1 && !(parsed && line.level == 0 && line.tag == "HEAD")) break;  // no header
    if (!parsed) continue;
    if (n > 1 && line.level == 0) break;  // the end of HEAD
    if (line.level == 1) inGedc = line.tag == "GEDC";
    if (line.level == 1 && line.tag == "CHAR") {
      h.charLine = n;
      h.charset = UpperAscii(TrimBlanks(line.value));
    }
    if (inGedc && line.level == 2 && line.tag == "VERS" && TrimBlanks(line.value).rfind('7', 0) == 0) h.gedcom7 = true;
  }
  return h;
}

// How the text of a file without a byte order mark is read.
enum class Reading { Utf8, Ansel, Ascii, Cp1252, Cp437, Other };

// The names "1 CHAR" lines give, in capitals.
struct DeclaredName {
  std::string_view name;
  Reading reading;
  const char* iconvName;  // for Other: the name iconv knows it by
};
constexpr DeclaredName kDeclared[] = {
    {"UTF-8", Reading::Utf8, ""},          {"UTF8", Reading::Utf8, ""},
    {"UNICODE", Reading::Utf8, ""},        {"ANSEL", Reading::Ansel, ""},
    {"ASCII", Reading::Ascii, ""},         {"US-ASCII", Reading::Ascii, ""},
    {"ANSI", Reading::Cp1252, ""},         {"WINDOWS", Reading::Cp1252, ""},
    {"IBM WINDOWS", Reading::Cp1252, ""},  {"CP1252", Reading::Cp1252, ""},
    {"WINDOWS-1252", Reading::Cp1252, ""}, {"WIN1252", Reading::Cp1252, ""},
    {"IBMPC", Reading::Cp437, ""},         {"IBM PC", Reading::Cp437, ""},
    {"IBM DOS", Reading::Cp437, ""},       {"MSDOS", Reading::Cp437, ""},
    {"CP437", Reading::Cp437, ""},         {"IBM437", Reading::Cp437, ""},
    {"MAC", Reading::Other, "MACINTOSH"},  {"LATIN1", Reading::Other, "ISO-8859-1"},
};

// A declared name for a message: printable ASCII as it is, every other byte
// as \xHH, so that no byte of the file reaches the terminal raw.
std::string Readable(const std::string& name) {
  static const char kHex[] = "0123456789ABCDEF";
  std::string out;
  for (char c : name) {
    auto u = static_cast<uint8_t>(c);
    if (u >= 0x20 && u < 0x7F && c != '"' && c != '\\') {
      out += c;
    } else {
      out += "\\x";
      out += kHex[u >> 4];
      out += kHex[u & 15];
    }
  }
  return out;
}

// The reading a header asks for; *named: how the summary names it.
Reading Declared(const HeaderFacts& h, std::string* iconvName, std::string* named) {
  const std::string& d = h.charset;
  if (d.empty()) {
    *named = h.gedcom7 ? "UTF-8 (GEDCOM 7)" : "ANSEL (no CHAR in the header)";
    return h.gedcom7 ? Reading::Utf8 : Reading::Ansel;
  }
  for (const DeclaredName& n : kDeclared) {
    if (n.name != d) continue;
    *iconvName = n.iconvName;
    switch (n.reading) {
      case Reading::Utf8: *named = "UTF-8"; break;
      case Reading::Ansel: *named = "ANSEL"; break;
      case Reading::Ascii: *named = "ASCII"; break;
      case Reading::Cp1252: *named = "Windows-1252 (CHAR " + d + ")"; break;
      case Reading::Cp437: *named = "code page 437 (CHAR " + d + ")"; break;
      case Reading::Other: *named = d; break;
    }
    return n.reading;
  }
  *iconvName = d;
  *named = Readable(d);
  return Reading::Other;
}

// A header the text proves wrong: the first row whose reading and test
// match is taken instead, with a warning ("the header says WHAT but ...").
struct Correction {
  Reading from;
  bool (*wrong)(const TextStats&);
  Reading to;
  const char* but;    // the rest of the warning
  const char* named;  // the summary's words
};
bool IsUtf8(const TextStats& s) { return s.LooksLikeUtf8(); }
bool NotAnsel(const TextStats& s) { return s.notAnsel > 0; }
bool NoUtf8(const TextStats& s) { return s.high && s.multi == 0 && s.invalid > 0; }
bool High(const TextStats& s) { return s.high; }
constexpr Correction kCorrections[] = {
    // ANSEL text is practically never valid UTF-8 beyond ASCII, nor is
    // Windows-1252 text: files in UTF-8 that say otherwise are common.
    {Reading::Ansel, IsUtf8, Reading::Utf8, "the text is UTF-8: read as UTF-8", "UTF-8 (detected)"},
    {Reading::Cp1252, IsUtf8, Reading::Utf8, "the text is UTF-8: read as UTF-8", "UTF-8 (detected)"},
    {Reading::Cp437, IsUtf8, Reading::Utf8, "the text is UTF-8: read as UTF-8", "UTF-8 (detected)"},
    {Reading::Ascii, IsUtf8, Reading::Utf8, "the text is UTF-8: read as UTF-8", "UTF-8 (detected)"},
    {Reading::Other, IsUtf8, Reading::Utf8, "the text is UTF-8: read as UTF-8", "UTF-8 (detected)"},
    // Bytes that ANSEL leaves undefined (0xFC, the ü of Windows-1252).
    {Reading::Ansel, NotAnsel, Reading::Cp1252,
     "the text has bytes ANSEL does not define: read as Windows-1252", "Windows-1252 (detected)"},
    {Reading::Utf8, NoUtf8, Reading::Cp1252, "the text is not UTF-8: read as Windows-1252",
     "Windows-1252 (CHAR UTF-8 with no UTF-8 in the text)"},
    {Reading::Ascii, High, Reading::Cp1252, "the text has bytes above 127: read as Windows-1252",
     "Windows-1252 (CHAR ASCII with bytes above 127)"},
};

}  // namespace

bool ChooseGedcomCharset(GedcomSource& source, GedcomCharset* cs, ImportReport* report, std::string* err) {
  std::vector<char> buf(kBlock);
  std::string head;  // the first bytes, for the byte order mark and the header
  TextStats stats;
  GedcomCharset counted;
  bool first = true, utf16 = false;
  for (;;) {
    size_t k = source.Read(buf.data(), buf.size());
    std::string_view block(buf.data(), k);
    if (head.size() < kHeaderBytes) head.append(block.substr(0, kHeaderBytes - head.size()));
    if (first && head.size() >= 2) {
      first = false;
      auto b0 = static_cast<uint8_t>(head[0]), b1 = static_cast<uint8_t>(head[1]);
      utf16 = (b0 == 0xFF && b1 == 0xFE) || (b0 == 0xFE && b1 == 0xFF) || (b0 == 0) != (b1 == 0);
      if (utf16) break;  // no statistics needed
    }
    stats.Add(block, k == 0);
    CountRecords(block, &counted);
    if (k == 0) break;
  }
  if (source.Failed() || !source.Rewind()) {
    *err = "1: cannot read the file";
    return false;
  }
  *cs = GedcomCharset{};
  cs->persons = counted.persons;
  cs->families = counted.families;
  cs->notes = counted.notes;
  if (utf16) {
    auto b0 = static_cast<uint8_t>(head[0]), b1 = static_cast<uint8_t>(head[1]);
    bool bom = (b0 == 0xFF && b1 == 0xFE) || (b0 == 0xFE && b1 == 0xFF);
    bool big = bom ? b0 == 0xFE : b0 == 0;
    cs->encoding = big ? GedcomEncoding::Utf16BE : GedcomEncoding::Utf16LE;
    cs->bomBytes = bom ? 2 : 0;
    report->charset = std::string(big ? "UTF-16BE" : "UTF-16LE") + (bom ? " (byte order mark)" : " (detected from zero bytes)");
    return true;
  }
  if (head.compare(0, 3, "\xEF\xBB\xBF") == 0) {
    cs->encoding = GedcomEncoding::Utf8;
    cs->bomBytes = 3;
    cs->gedcom7 = ReadHeader(std::string_view(head).substr(3)).gedcom7;
    report->charset = "UTF-8 (byte order mark)";
    return true;
  }
  const HeaderFacts h = ReadHeader(head);
  cs->gedcom7 = h.gedcom7;
  std::string iconvName;
  Reading reading = Declared(h, &iconvName, &report->charset);
  if (reading == Reading::Other) {
    iconv_t probe = iconv_open("UTF-32LE", iconvName.c_str());
    if (probe == reinterpret_cast<iconv_t>(-1)) {
      bool utf8 = stats.LooksLikeUtf8() || !stats.high;
      Warn(report, h.charLine,
           "unknown character set \"" + Readable(h.charset) + "\": read as " + (utf8 ? "UTF-8" : "Windows-1252"));
      report->charset = (utf8 ? "UTF-8" : "Windows-1252") + std::string(" (CHAR ") + Readable(h.charset) + " unknown)";
      reading = utf8 ? Reading::Utf8 : Reading::Cp1252;
    } else {
      iconv_close(probe);
    }
  }
  for (const Correction& c : kCorrections) {
    if (c.from != reading || !c.wrong(stats)) continue;
    const std::string says = h.charset.empty() ? "no character set" : Readable(h.charset);
    Warn(report, h.charLine, "the header says " + says + " but " + c.but);
    reading = c.to;
    report->charset = c.named;
    break;
  }
  switch (reading) {
    case Reading::Cp437: cs->encoding = GedcomEncoding::Cp437; return true;
    case Reading::Ansel: cs->encoding = GedcomEncoding::Ansel; return true;
    case Reading::Ascii:
    case Reading::Utf8: cs->encoding = GedcomEncoding::Utf8; return true;
    case Reading::Cp1252: iconvName = "WINDOWS-1252"; break;
    case Reading::Other: break;
  }
  cs->encoding = GedcomEncoding::Iconv;
  cs->iconvName = iconvName;
  return true;
}
