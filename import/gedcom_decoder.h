// The character set of a GEDCOM file and the reading of its lines' bytes as
// code page 437 text.
#pragma once

#include <string>
#include <string_view>

#include "import/import_report.h"

enum class GedcomEncoding { Utf8, Utf16LE, Utf16BE, Ansel, Cp437, Iconv };

struct GedcomCharset {
  GedcomEncoding encoding = GedcomEncoding::Ansel;
  std::string iconvName;  // for Iconv: the name iconv knows ("WINDOWS-1252", ...)
  size_t bomBytes = 0;    // a byte order mark to skip
  bool gedcom7 = false;   // the header names GEDCOM 7 (a "@" is doubled only at a value's start)
  // About how many INDI, FAM and shared NOTE records the file holds (0: not counted).
  size_t persons = 0, families = 0, notes = 0;
  size_t UnitBytes() const {
    return encoding == GedcomEncoding::Utf16LE || encoding == GedcomEncoding::Utf16BE ? 2 : 1;
  }
};

// Reads the lines of a file, one at a time, as code page 437.
class GedcomLineDecoder {
 public:
  explicit GedcomLineDecoder(const GedcomCharset& charset);
  ~GedcomLineDecoder();
  GedcomLineDecoder(const GedcomLineDecoder&) = delete;
  GedcomLineDecoder& operator=(const GedcomLineDecoder&) = delete;

  // The bytes of one line (without its line end) as code page 437 in *out.
  // Characters code page 437 lacks are transliterated and counted in the
  // report; warnings name line. written, when given, receives the line as
  // the file writes it, in UTF-8.
  void Decode(std::string_view raw, int line, ImportReport* report, std::string* out, std::string* written = nullptr);
  // Whether the bytes of a line are its code page 437 text as they are
  // (printable ASCII in an 8-bit character set): no Decode needed.
  bool Plain(std::string_view raw) const;

 private:
  void ToUnicode(std::string_view raw);

  GedcomCharset charset_;
  void* iconv_ = nullptr;  // iconv_t for UTF-16 and Iconv
  std::u32string unicode_;
};
