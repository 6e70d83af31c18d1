// Reading a GEDCOM file's bytes as code page 437 text, a line at a time:
// into Unicode with iconv (or the ANSEL table), then into code page 437
// (transliteration.h).
#include "import/gedcom_decoder.h"

#include <iconv.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>

#include "import/ansel.h"
#include "import/transliteration.h"
#include "platform/cp437.h"
#include "platform/utf8.h"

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
