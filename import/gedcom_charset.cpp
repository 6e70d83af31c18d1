// Reading a GEDCOM file's bytes as code page 437 text, a line at a time:
// into Unicode with iconv (or the ANSEL table), then into code page 437
// (transliteration.h).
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
#include "import/transliteration.h"
#include "platform/cp437.h"
#include "platform/utf8.h"

namespace {

constexpr size_t kBlock = 64 * 1024;
constexpr size_t kHeaderBytes = 256 * 1024;  // the most of a file's start searched for its header

// UTF-8 statistics over a file read in blocks, by the same rule the lines
// are decoded with: a sequence cut at the end of a block is completed with
// the next one.
struct Utf8Stats {
  int multi = 0, invalid = 0;  // characters beyond ASCII; bytes that are not UTF-8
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

// Counts the lines "0 [@X@] INDI" and "0 [@X@] FAM" of an 8-bit file, to
// size the records in advance (a line cut by the end of a block is missed).
void CountRecords(std::string_view b, GedcomCharset* cs) {
  for (size_t i = b.find("\n0 "); i != std::string_view::npos; i = b.find("\n0 ", i + 1)) {
    size_t p = i + 3;
    if (p < b.size() && b[p] == '@') {
      size_t e = b.find_first_of(" \r\n", p);
      if (e == std::string_view::npos || b[e] != ' ') continue;
      p = e + 1;
    }
    auto tag = [&](std::string_view t) {
      return b.compare(p, t.size(), t) == 0 &&
             (p + t.size() == b.size() || b[p + t.size()] == '\r' || b[p + t.size()] == '\n' || b[p + t.size()] == ' ');
    };
    if (tag("INDI")) ++cs->persons;
    else if (tag("FAM")) ++cs->families;
  }
}

// What the header says: "1 CHAR" (and its line), and whether "1 GEDC" /
// "2 VERS" names GEDCOM 7. The header is ASCII in every character set GEDCOM
// allows.
struct HeaderFacts {
  std::string charset;
  int charLine = 0;
  bool gedcom7 = false;
};

HeaderFacts ReadHeader(const std::string& b) {
  HeaderFacts h;
  size_t pos = 0;
  int n = 0;
  bool inGedc = false;
  while (pos < b.size()) {
    size_t end = b.find_first_of("\r\n", pos);
    if (end == std::string::npos) end = b.size();
    ++n;
    std::string l = TrimBlanks(b.substr(pos, end - pos));
    if (n == 1 && UpperAscii(l.substr(0, 6)) != "0 HEAD") break;  // no header
    if (n > 1 && l.size() >= 2 && l[0] == '0' && (l[1] == ' ' || l[1] == '\t')) break;  // end of HEAD
    if (l.size() > 7 && l[0] == '1' && l[1] == ' ' && UpperAscii(l.substr(2, 5)) == "CHAR ") {
      h.charLine = n;
      h.charset = UpperAscii(TrimBlanks(l.substr(7)));
    }
    if (l.size() >= 2 && l[0] == '1') inGedc = UpperAscii(l) == "1 GEDC";
    if (inGedc && UpperAscii(l.substr(0, 8)) == "2 VERS 7") h.gedcom7 = true;
    pos = end + 1;
    if (end + 1 < b.size() && b[end] == '\r' && b[end + 1] == '\n') ++pos;
  }
  return h;
}

}  // namespace

bool ChooseGedcomCharset(GedcomSource& source, GedcomCharset* cs, ImportReport* report, std::string* err) {
  std::vector<char> buf(kBlock);
  std::string head;  // the first bytes, for the byte order mark and the header
  Utf8Stats stats;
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
    report->charset = "UTF-8 (byte order mark)";
    return true;
  }
  HeaderFacts h = ReadHeader(head);
  const std::string& declared = h.charset;
  const int charLine = h.charLine;
  enum { Utf8, Ansel, Ascii, Cp1252, Cp437, Other } kind;
  std::string iconvName;
  if (declared.empty() && h.gedcom7) {
    kind = Utf8;
    report->charset = "UTF-8 (GEDCOM 7)";
  } else if (declared.empty()) {
    kind = Ansel;
    report->charset = "ANSEL (no CHAR in the header)";
  } else if (declared == "UTF-8" || declared == "UTF8" || declared == "UNICODE") {
    kind = Utf8;
    report->charset = "UTF-8";
  } else if (declared == "ANSEL") {
    kind = Ansel;
    report->charset = "ANSEL";
  } else if (declared == "ASCII" || declared == "US-ASCII") {
    kind = Ascii;
    report->charset = "ASCII";
  } else if (declared == "ANSI" || declared == "WINDOWS" || declared == "IBM WINDOWS" || declared == "CP1252" ||
             declared == "WINDOWS-1252" || declared == "WIN1252") {
    kind = Cp1252;
    report->charset = "Windows-1252 (CHAR " + declared + ")";
  } else if (declared == "IBMPC" || declared == "IBM PC" || declared == "IBM DOS" || declared == "MSDOS" ||
             declared == "CP437" || declared == "IBM437") {
    kind = Cp437;
    report->charset = "code page 437 (CHAR " + declared + ")";
  } else {
    kind = Other;
    iconvName = declared == "MAC" ? "MACINTOSH" : declared == "LATIN1" ? "ISO-8859-1" : declared;
    report->charset = declared;
  }
  // Files that say ANSEL (or nothing) but are written in UTF-8 are common;
  // ANSEL text is practically never valid UTF-8 beyond ASCII.
  if (kind == Ansel && stats.LooksLikeUtf8()) {
    Warn(report, charLine, std::string("the header says ") + (declared.empty() ? "no character set" : "ANSEL") +
                               " but the text is UTF-8: read as UTF-8");
    kind = Utf8;
    report->charset = "UTF-8 (detected)";
  }
  // A file that says UTF-8 without one valid UTF-8 character beyond ASCII
  // but with other high bytes was written in the Windows character set.
  if (kind == Utf8 && stats.high) {
    if (stats.multi == 0 && stats.invalid > 0) {
      Warn(report, charLine, "the header says UTF-8 but the text is not UTF-8: read as Windows-1252");
      kind = Cp1252;
      report->charset = "Windows-1252 (CHAR UTF-8 with no UTF-8 in the text)";
    }
  }
  if (kind == Ascii && stats.high) {
    Warn(report, charLine, "the header says ASCII but the text has bytes above 127: read as Windows-1252");
    kind = Cp1252;
    report->charset = "Windows-1252 (CHAR ASCII with bytes above 127)";
  }
  switch (kind) {
    case Cp437:
      cs->encoding = GedcomEncoding::Cp437;
      return true;
    case Ansel:
      cs->encoding = GedcomEncoding::Ansel;
      return true;
    case Ascii:
    case Utf8:
      cs->encoding = GedcomEncoding::Utf8;
      return true;
    case Cp1252:
      iconvName = "WINDOWS-1252";
      break;
    case Other: {
      iconv_t probe = iconv_open("UTF-32LE", iconvName.c_str());
      if (probe != reinterpret_cast<iconv_t>(-1)) {
        iconv_close(probe);
        break;
      }
      bool utf8 = stats.LooksLikeUtf8() || !stats.high;
      Warn(report, charLine, "unknown character set \"" + declared + "\": read as " + (utf8 ? "UTF-8" : "Windows-1252"));
      report->charset = (utf8 ? "UTF-8" : "Windows-1252") + std::string(" (CHAR ") + declared + " unknown)";
      if (utf8) {
        cs->encoding = GedcomEncoding::Utf8;
        return true;
      }
      iconvName = "WINDOWS-1252";
      break;
    }
  }
  cs->encoding = GedcomEncoding::Iconv;
  cs->iconvName = iconvName;
  return true;
}

GedcomLineDecoder::GedcomLineDecoder(const GedcomCharset& charset) : charset_(charset) {
  const char* from = nullptr;
  switch (charset.encoding) {
    case GedcomEncoding::Utf16LE: from = "UTF-16LE"; break;
    case GedcomEncoding::Utf16BE: from = "UTF-16BE"; break;
    case GedcomEncoding::Iconv: from = charset.iconvName.c_str(); break;
    default: break;
  }
  if (from) {
    iconv_t cd = iconv_open("UTF-32LE", from);
    if (cd != reinterpret_cast<iconv_t>(-1)) iconv_ = cd;
  }
}

GedcomLineDecoder::~GedcomLineDecoder() {
  if (iconv_) iconv_close(static_cast<iconv_t>(iconv_));
}

// UTF-8 to Unicode; each ill-formed part (DecodeUtf8: overlong forms,
// surrogates, values beyond U+10FFFF, a sequence cut short) becomes one
// U+FFFD.
static void Utf8ToUnicode(std::string_view b, std::u32string* out) {
  while (!b.empty()) {
    const Utf8Char u = DecodeUtf8(b);
    out->push_back(u.kind == Utf8Char::Char ? u.cp : U'\uFFFD');
    b.remove_prefix(u.used);
  }
}

// With iconv to UTF-32. A sequence that is not valid in the source
// character set becomes U+FFFD and is skipped (one unit at a time).
void GedcomLineDecoder::ToUnicode(std::string_view raw) {
  unicode_.clear();
  if (charset_.encoding == GedcomEncoding::Utf8) {
    Utf8ToUnicode(raw, &unicode_);
    return;
  }
  if (!iconv_) {
    for (char c : raw) unicode_.push_back(static_cast<uint8_t>(c) < 0x80 ? static_cast<uint8_t>(c) : 0xFFFD);
    return;
  }
  iconv_t cd = static_cast<iconv_t>(iconv_);
  iconv(cd, nullptr, nullptr, nullptr, nullptr);
  char out[4096];
  char* in = const_cast<char*>(raw.data());
  size_t inLeft = raw.size();
  size_t unit = charset_.UnitBytes();
  while (inLeft > 0) {
    char* o = out;
    size_t oLeft = sizeof out;
    size_t rc = iconv(cd, &in, &inLeft, &o, &oLeft);
    int e = errno;
    for (char* p = out; p + 4 <= o; p += 4) {
      auto u = [&](int i) { return static_cast<char32_t>(static_cast<uint8_t>(p[i])); };
      unicode_.push_back(u(0) | (u(1) << 8) | (u(2) << 16) | (u(3) << 24));
    }
    if (rc != static_cast<size_t>(-1)) break;
    if (e == E2BIG) continue;
    // EILSEQ (invalid) or EINVAL (cut off at the end)
    unicode_.push_back(0xFFFD);
    size_t skip = std::min(inLeft, unit);
    in += skip;
    inLeft -= skip;
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
  }
}

bool GedcomLineDecoder::Plain(std::string_view raw) const {
  return charset_.UnitBytes() == 1 && std::all_of(raw.begin(), raw.end(), [](char c) { return c >= 0x20 && c < 0x7F; });
}

// UTF-8 whose every character code page 437 has as it is (no marks, no
// other scripts), written straight into out; false (out undefined) for
// anything else.
static bool DirectUtf8(std::string_view b, std::string* out) {
  out->clear();
  for (size_t i = 0; i < b.size();) {
    auto c = static_cast<uint8_t>(b[i]);
    if (c >= 0x20 && c < 0x7F) {
      out->push_back(static_cast<char>(c));
      ++i;
      continue;
    }
    // Characters below U+0300, not followed by a combining mark.
    const Utf8Char u = DecodeUtf8(b.substr(i));
    if (u.kind != Utf8Char::Char || u.cp < 0xA0 || u.cp >= 0x300) return false;
    if (i + 2 < b.size() && static_cast<uint8_t>(b[i + 2]) >= 0xCC) return false;
    int code = u.cp == 0xA0 ? -1 : UnicodeToCp437(u.cp);  // a no-break space is written as a blank
    if (code < 32 || code == 127) return false;
    out->push_back(static_cast<char>(code));
    i += 2;
  }
  return true;
}

// Unicode as UTF-8.
static void AppendUtf8(const std::u32string& text, std::string* out) {
  for (char32_t c : text) *out += Utf8(c);
}

void GedcomLineDecoder::Decode(std::string_view raw, int line, ImportReport* report, std::string* out,
                               std::string* written) {
  if (written) written->clear();
  if (Plain(raw)) {  // ASCII, the common case
    out->assign(raw);
    if (written) written->assign(raw);
    return;
  }
  if (charset_.encoding == GedcomEncoding::Utf8 && DirectUtf8(raw, out)) {
    if (written) written->assign(raw);
    return;
  }
  switch (charset_.encoding) {
    case GedcomEncoding::Cp437:
      out->assign(raw);
      for (char& c : *out)
        if (static_cast<uint8_t>(c) < 32 || c == 127) c = ' ';
      if (written) *written = Cp437ToUtf8(*out);
      return;
    case GedcomEncoding::Ansel: {
      const std::u32string text = AnselToUnicodeText(std::string(raw));
      *out = UnicodeTextToCp437(text, report, line);
      if (written) AppendUtf8(text, written);
      return;
    }
    default:
      ToUnicode(raw);
      *out = UnicodeTextToCp437(unicode_, report, line);
      if (written) AppendUtf8(unicode_, written);
      return;
  }
}
