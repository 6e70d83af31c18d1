// Reading the lines of a GEDCOM file, one at a time, in one pass: a line
// "LEVEL [@XREF@] TAG [VALUE]" ended by CR, LF or CR LF.
//
// What cannot be understood is read past with a warning naming the line
// and what was done (a strict reader refuses the file there instead):
//   - a line without a level number, without a blank after it, with a level
//     of more than two digits, without a tag, or with a tag that is not
//     letters, digits and "_": skipped with the lines under it;
//   - a cross-reference without its closing "@": read to the end of its word;
//   - a file that does not begin with "0 HEAD": the header is assumed;
//   - lines after TRLR: ignored (one warning), and a missing TRLR is a warning.
// Only a file with no GEDCOM line at all, or with a line longer than
// kMaxGedcomLineBytes, is refused.
#pragma once

#include <string>
#include <string_view>

#include "import/gedcom_decoder.h"
#include "import/gedcom_source.h"
#include "import/import_report.h"

// The longest line read, in bytes: a longer one ends the reading with an
// error, so that no input makes the reader hold more than this of a line.
constexpr size_t kMaxGedcomLineBytes = 256 * 1024;

struct GedcomLine {
  int number = 0;  // line of the file, from 1
  int level = 0;
  std::string xref, tag, value;  // xref with its @ signs; tag in capitals
  // The value as the file writes it (UTF-8), for a line that is not plain
  // ASCII; empty for one that is (then it is value).
  std::string written;
};

// The grammar of one line of text (without its line end): blanks or tabs
// before the level and between the parts, the tag upper-cased, the value
// all that follows the one blank after the tag. Empty when text is a
// GEDCOM line, else why not; *levelRead tells whether its level could be
// read (then out->level holds it), *unclosed whether its cross-reference
// lacks the closing @ (then it is read to the end of its word).
std::string ParseGedcomLine(std::string_view text, GedcomLine* out, bool* levelRead, bool* unclosed);

// The text of a line's value with GEDCOM's escaped "@": "@@" stands for
// one "@" (in GEDCOM 7 only at the start of the value). A pointer ("@X@")
// is left as it is.
void UnescapeAtSigns(std::string* value, bool gedcom7);

class GedcomLineReader {
 public:
  // The source is read from its start (after a byte order mark).
  GedcomLineReader(GedcomSource& source, const GedcomCharset& charset, ImportReport* report, bool strict);

  // The next GEDCOM line; false at the end of the file, or on the first
  // fault of a strict reader (then *err is "LINE: what") or when the file
  // holds no GEDCOM line at all.
  bool Next(GedcomLine* line, std::string* err);

  // "malformed line: "TEXT" (why)", for faults found above the line level.
  static std::string Malformed(const std::string& text, const std::string& why);
  // The code page 437 text of the line last read.
  const std::string& Text() const { return text_; }

 private:
  bool RawLine(std::string* raw);
  bool Fault(int line, const std::string& text, const std::string& why, bool skipUnder, std::string* err);

  GedcomSource& source_;
  GedcomLineDecoder decoder_;
  ImportReport* report_;
  bool strict_;
  size_t unit_;
  bool bigEndian_, gedcom7_;
  std::string buf_;
  size_t pos_ = 0;
  bool eof_ = false, started_ = false, tooLong_ = false;
  int number_ = 0;
  int skipAbove_ = -1;  // lines of a level above this one are skipped (under a skipped line)
  int gedcomLines_ = 0;
  bool sawTrailer_ = false, warnedAfterTrailer_ = false;
  std::string raw_, text_, written_;
};
