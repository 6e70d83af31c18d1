// Reading a GEDCOM file's bytes as code page 437 text.
//
// The character set is chosen in this order: a byte order mark, the zero
// bytes of UTF-16, the header's "1 CHAR" line (checked against the text:
// files that say ANSEL but hold UTF-8, or say UTF-8 but hold Windows-1252,
// are common), and ANSEL when the header names none. Everything is read
// into Unicode (iconv, or the ANSEL table) and then written as code page
// 437 (transliteration.h).
#include "import/gedcom_charset.h"

#include <iconv.h>

#include <algorithm>
#include <cerrno>
#include <vector>

#include "data/records.h"
#include "import/ansel.h"
#include "import/gedcom_fields.h"
#include "import/transliteration.h"
#include "platform/cp437.h"

namespace {

struct Utf16Info {
  bool utf16 = false, bigEndian = false, bom = false;
};

Utf16Info DetectUtf16(const std::string& b) {
  Utf16Info u;
  if (b.size() >= 2) {
    auto b0 = static_cast<uint8_t>(b[0]), b1 = static_cast<uint8_t>(b[1]);
    if (b0 == 0xFF && b1 == 0xFE) u = {true, false, true};
    else if (b0 == 0xFE && b1 == 0xFF) u = {true, true, true};
    else if (b0 == 0 && b1 != 0) u = {true, true, false};
    else if (b0 != 0 && b1 == 0) u = {true, false, false};
  }
  return u;
}

// Converts with iconv to UTF-32. A sequence that is not valid in the source
// character set becomes U+FFFD and is skipped (unitBytes at a time).
bool IconvToUnicode(const std::string& bytes, const char* from, size_t unitBytes, std::u32string* out) {
  iconv_t cd = iconv_open("UTF-32LE", from);
  if (cd == reinterpret_cast<iconv_t>(-1)) return false;
  out->clear();
  std::vector<char> buf(64 * 1024);
  char* in = const_cast<char*>(bytes.data());
  size_t inLeft = bytes.size();
  auto flush = [&](char* end) {
    for (char* p = buf.data(); p + 4 <= end; p += 4) {
      auto u = [&](int i) { return static_cast<char32_t>(static_cast<uint8_t>(p[i])); };
      out->push_back(u(0) | (u(1) << 8) | (u(2) << 16) | (u(3) << 24));
    }
  };
  while (inLeft > 0) {
    char* o = buf.data();
    size_t oLeft = buf.size();
    size_t rc = iconv(cd, &in, &inLeft, &o, &oLeft);
    int e = errno;
    flush(o);
    if (rc != static_cast<size_t>(-1)) break;
    if (e == E2BIG) continue;
    // EILSEQ (invalid) or EINVAL (cut off at the end)
    out->push_back(0xFFFD);
    size_t skip = std::min(inLeft, unitBytes);
    in += skip;
    inLeft -= skip;
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
  }
  iconv_close(cd);
  return true;
}

// How many characters beyond ASCII the bytes hold as UTF-8, and how many
// bytes are not valid UTF-8.
struct Utf8Stats {
  int multi = 0, invalid = 0;
};

Utf8Stats CountUtf8(const std::string& b) {
  Utf8Stats st;
  for (size_t i = 0; i < b.size();) {
    auto c = static_cast<uint8_t>(b[i]);
    size_t n = c < 0x80 ? 1 : (c & 0xE0) == 0xC0 ? 2 : (c & 0xF0) == 0xE0 ? 3 : (c & 0xF8) == 0xF0 ? 4 : 0;
    bool ok = n != 0 && !(n == 2 && c < 0xC2) && i + n <= b.size();
    for (size_t k = 1; ok && k < n; ++k) ok = (static_cast<uint8_t>(b[i + k]) & 0xC0) == 0x80;
    if (!ok) {
      ++st.invalid;
      ++i;
      continue;
    }
    if (n > 1) ++st.multi;
    i += n;
  }
  return st;
}

// Valid UTF-8 with at least one character beyond ASCII.
bool LooksLikeUtf8(const std::string& b) {
  Utf8Stats st = CountUtf8(b);
  return st.multi > 0 && st.invalid == 0;
}

bool HasHighBytes(const std::string& b) {
  return std::any_of(b.begin(), b.end(), [](char c) { return static_cast<uint8_t>(c) >= 0x80; });
}

// The value of "1 CHAR" in the header of an 8-bit file (the header is
// ASCII in every character set GEDCOM allows); *line its line.
std::string HeaderCharset(const std::string& b, int* line) {
  size_t pos = 0;
  int n = 0;
  while (pos < b.size()) {
    size_t end = b.find_first_of("\r\n", pos);
    if (end == std::string::npos) end = b.size();
    ++n;
    std::string l = TrimBlanks(b.substr(pos, end - pos));
    if (n > 1 && l.size() >= 2 && l[0] == '0' && (l[1] == ' ' || l[1] == '\t')) break;  // end of HEAD
    if (l.size() > 7 && l[0] == '1' && l[1] == ' ' && UpperAscii(l.substr(2, 5)) == "CHAR ") {
      *line = n;
      return UpperAscii(TrimBlanks(l.substr(7)));
    }
    pos = end + 1;
    if (end + 1 < b.size() && b[end] == '\r' && b[end + 1] == '\n') ++pos;
  }
  return "";
}

}  // namespace

bool GedcomToCp437(const std::string& rawBytes, std::string* text, ImportReport* report, std::string* err) {
  std::string bytes = rawBytes;
  Utf16Info u16 = DetectUtf16(bytes);
  std::u32string uni;
  if (u16.utf16) {
    std::string body = u16.bom ? bytes.substr(2) : bytes;
    const char* name = u16.bigEndian ? "UTF-16BE" : "UTF-16LE";
    report->charset = std::string(name) + (u16.bom ? " (byte order mark)" : " (detected from zero bytes)");
    if (!IconvToUnicode(body, name, 2, &uni)) {
      *err = "1: cannot convert from " + std::string(name);
      return false;
    }
    *text = UnicodeTextToCp437(uni, report);
    return true;
  }
  if (bytes.size() >= 3 && bytes.compare(0, 3, "\xEF\xBB\xBF") == 0) {
    report->charset = "UTF-8 (byte order mark)";
    IconvToUnicode(bytes.substr(3), "UTF-8", 1, &uni);
    *text = UnicodeTextToCp437(uni, report);
    return true;
  }
  while (!bytes.empty() && bytes.back() == '\x1A') bytes.pop_back();  // DOS end-of-file mark

  int charLine = 0;
  std::string declared = HeaderCharset(bytes, &charLine);
  enum { Utf8, Ansel, Ascii, Cp1252, Cp437, Other } kind;
  std::string iconvName;
  if (declared.empty()) {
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
  if (kind == Ansel && LooksLikeUtf8(bytes)) {
    Warn(report, charLine, std::string("the header says ") + (declared.empty() ? "no character set" : "ANSEL") +
                               " but the text is UTF-8: read as UTF-8");
    kind = Utf8;
    report->charset = "UTF-8 (detected)";
  }
  // A file that says UTF-8 without one valid UTF-8 character beyond ASCII
  // but with other high bytes was written in the Windows character set.
  if (kind == Utf8 && HasHighBytes(bytes)) {
    Utf8Stats st = CountUtf8(bytes);
    if (st.multi == 0 && st.invalid > 0) {
      Warn(report, charLine, "the header says UTF-8 but the text is not UTF-8: read as Windows-1252");
      kind = Cp1252;
      report->charset = "Windows-1252 (CHAR UTF-8 with no UTF-8 in the text)";
    }
  }
  if (kind == Ascii && HasHighBytes(bytes)) {
    Warn(report, charLine, "the header says ASCII but the text has bytes above 127: read as Windows-1252");
    kind = Cp1252;
    report->charset = "Windows-1252 (CHAR ASCII with bytes above 127)";
  }
  switch (kind) {
    case Cp437: {
      std::string t = bytes;
      for (char& c : t)
        if ((static_cast<uint8_t>(c) < 32 && c != '\n' && c != '\r') || c == 127) c = ' ';
      *text = t;
      return true;
    }
    case Ansel:
      *text = UnicodeTextToCp437(AnselToUnicodeText(bytes), report);
      return true;
    case Ascii:
    case Utf8:
      IconvToUnicode(bytes, "UTF-8", 1, &uni);
      break;
    case Cp1252:
      IconvToUnicode(bytes, "WINDOWS-1252", 1, &uni);
      break;
    case Other:
      if (!IconvToUnicode(bytes, iconvName.c_str(), 1, &uni)) {
        bool utf8 = LooksLikeUtf8(bytes) || !HasHighBytes(bytes);
        Warn(report, charLine, "unknown character set \"" + declared + "\": read as " +
                                   (utf8 ? "UTF-8" : "Windows-1252"));
        report->charset = (utf8 ? "UTF-8" : "Windows-1252") + std::string(" (CHAR ") + declared + " unknown)";
        IconvToUnicode(bytes, utf8 ? "UTF-8" : "WINDOWS-1252", 1, &uni);
      }
      break;
  }
  *text = UnicodeTextToCp437(uni, report);
  return true;
}

