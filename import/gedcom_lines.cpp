/*
 * Turns the bytes of a GEDCOM source into parsed lines, handed out one per call. Next drives the
 * work: RawLine cuts one line out of a block buffer, the decoder makes its code page 437 text (and
 * its UTF-8 form unless the line is plain), ParseGedcomLine splits that text, and UnescapeAtSigns
 * finishes the value. The reader keeps its place between calls: the line count, the level under
 * which lines are being skipped, and whether a record or the trailer has been seen. A fault ends a
 * strict reading, while a lenient one mostly warns and goes on.
 */
#include "import/gedcom_lines.h"

#include <algorithm>
#include <cstring>

#include "data/records.h"
#include "platform/cp437.h"

namespace {

constexpr size_t kBlock = 64 * 1024;

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

}  // namespace

// Works from left to right and stops at the first fault, so out is then only partly filled: tag
// and value may still hold those of an earlier line, and level counts only if *levelRead is true.
std::string ParseGedcomLine(std::string_view raw, GedcomLine* out, bool* levelRead, bool* unclosed) {
  *levelRead = false;
  *unclosed = false;
  size_t i = raw.find_first_not_of(" \t");
  // For a blank line i is npos, so the digit loop does not run and d == i reports the missing
  // level.
  size_t d = i;
  while (d < raw.size() && raw[d] >= '0' && raw[d] <= '9') ++d;
  if (d == i) return "no level number";
  if (d - i > 2) return "level number too large";
  // One or two digits: "12" gives 1 * 10 + 2 = 12, and "07" gives 7.
  out->level = (raw[i] - '0') * (d - i == 2 ? 10 : 1) + (d - i == 2 ? raw[i + 1] - '0' : 0);
  if (d >= raw.size() || !IsBlank(raw[d])) return "no blank after the level";
  *levelRead = true;
  size_t p = raw.find_first_not_of(" \t", d);
  out->xref.clear();
  if (p != std::string::npos && raw[p] == '@') {
    size_t close = raw.find('@', p + 1);
    size_t word = raw.find_first_of(" \t", p);
    if (close == p + 1) return "an empty cross-reference";
    // A closing @ beyond the first blank belongs to some later word: in "0 @I1 INDI" the
    // cross-reference becomes "@I1@" and the tag is still found.
    if (close == std::string::npos || (word != std::string::npos && close > word)) {
      // Read to the end of its word, as if the closing @ were there.
      *unclosed = true;
      if (word == std::string::npos) return "no tag";
      out->xref.assign(raw, p, word - p);
      out->xref += '@';
      p = raw.find_first_not_of(" \t", word);
    } else {
      out->xref.assign(raw, p, close - p + 1);
      // No blank is required here: "0 @I1@INDI" is read too.
      p = raw.find_first_not_of(" \t", close + 1);
    }
  }
  size_t tagEnd = p;
  auto tagChar = [](char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
  };
  while (tagEnd < raw.size() && tagChar(raw[tagEnd])) ++tagEnd;
  // With nothing left on the line p is npos, and so is tagEnd; this test must come before
  // raw[tagEnd] or the assign below use them.
  if (p == std::string::npos || tagEnd == p) return "no tag";
  if (tagEnd < raw.size() && !IsBlank(raw[tagEnd])) return "a tag of letters and digits expected";
  out->tag.assign(raw, p, tagEnd - p);
  for (char& c : out->tag)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 32);
  // Just one blank is dropped, since further ones are part of the value: "1 NOTE  x" gives " x".
  if (tagEnd < raw.size()) out->value.assign(raw, tagEnd + 1);
  else out->value.clear();
  return "";
}

void UnescapeAtSigns(std::string* value, bool gedcom7) {
  const char* const v = value->data();
  const size_t n = value->size();
  if (n < 2) return;
  // A pointer, the most common value with an "@", is told first, by its
  // ends, and left as it is.
  const auto blank = [](char c) { return c == ' ' || c == '\t'; };
  size_t first = 0, last = n;  // the value without the blanks around it
  while (first < n && blank(v[first])) ++first;
  while (last > first && blank(v[last - 1])) --last;
  if (last - first >= 3 && v[first] == '@' && v[last - 1] == '@' && v[first + 1] != '@' &&
      std::none_of(v + first, v + last, blank))
    return;
  // Looks at the very first characters, not past leading blanks, and removes one "@" at most.
  if (gedcom7) {
    if (v[0] == '@' && v[1] == '@') value->erase(0, 1);
    return;
  }
  const char* p = v;
  const char* const end = v + n;
  // (The character after an "@" that is not another one cannot begin "@@".)
  while ((p = static_cast<const char*>(std::memchr(p, '@', static_cast<size_t>(end - p)))) && p + 1 < end && p[1] != '@')
    p += 2;
  if (!p || p + 1 >= end) return;
  const auto at = static_cast<size_t>(p - v);
  size_t out = at;
  // Closes the gaps in place. out never passes i, so nothing is overwritten before it is read:
  // "a@@b" keeps its first "@", steps over the second and ends with out = 3, "a@b".
  for (size_t i = at; i < n; ++i, ++out) {
    (*value)[out] = (*value)[i];
    if ((*value)[i] == '@' && i + 1 < n && (*value)[i + 1] == '@') ++i;
  }
  value->resize(out);
}

GedcomLineReader::GedcomLineReader(GedcomSource& source, const GedcomCharset& charset, ImportReport* report,
                                   bool strict)
    : source_(source),
      decoder_(charset),
      report_(report),
      strict_(strict),
      unit_(charset.UnitBytes()),
      bigEndian_(charset.encoding == GedcomEncoding::Utf16BE),
      gedcom7_(charset.gedcom7) {
  // Skip the byte order mark.
  char bom[4];
  if (charset.bomBytes > 0) source_.Read(bom, charset.bomBytes);
}

std::string GedcomLineReader::Malformed(const std::string& text, const std::string& why) {
  return "malformed line: \"" + ShowCp437(text) + "\" (" + why + ")";
}

// The bytes of the next line without its line end (CR, LF or CR LF, in
// units of the character set); false at the end of the file.
bool GedcomLineReader::RawLine(std::string* raw) {
  raw->clear();
  // Drops the bytes already used and appends another block, which moves pos_ and may move the
  // buffer: offsets and pointers into buf_ taken before a call no longer hold. A short read is
  // fine; a read of zero bytes ends the input for good.
  auto fill = [&] {
    if (eof_) return false;
    buf_.erase(0, pos_);
    pos_ = 0;
    size_t have = buf_.size();
    buf_.resize(have + kBlock);
    size_t k = source_.Read(buf_.data() + have, kBlock);
    buf_.resize(have + k);
    if (k == 0) eof_ = true;
    return k > 0;
  };
  // Compares whole units, so that in big-endian UTF-16 the bytes 01 0A are 0x010A and not a line
  // feed. The caller makes sure that a full unit is there.
  auto unitAt = [&](size_t i) -> unsigned {
    if (unit_ == 1) return static_cast<uint8_t>(buf_[i]);
    auto a = static_cast<uint8_t>(buf_[i]), b = static_cast<uint8_t>(buf_[i + 1]);
    return bigEndian_ ? (a << 8) | b : (b << 8) | a;
  };
  bool any = false;
  for (;;) {
    while (pos_ + unit_ <= buf_.size()) {
      unsigned u = unitAt(pos_);
      if (u == '\n' || u == '\r') {
        pos_ += unit_;
        if (u == '\r') {
          // The CR may be the last unit in the buffer. Without more bytes its LF would count as an
          // empty line of its own and shift the line numbers after it.
          if (pos_ + unit_ > buf_.size()) fill();
          if (pos_ + unit_ <= buf_.size() && unitAt(pos_) == '\n') pos_ += unit_;
        }
        return true;
      }
      // Copy the run up to the next possible line end at once.
      size_t end = pos_ + unit_;
      if (unit_ == 1) {
        const char* from = buf_.data() + end;
        size_t left = buf_.size() - end;
        const void* nl = std::memchr(from, '\n', left);
        size_t upto = nl ? static_cast<size_t>(static_cast<const char*>(nl) - from) : left;
        // Searched only up to the LF found, so that a file without CR is not scanned to the end of
        // the buffer for each line.
        const void* cr = std::memchr(from, '\r', upto);
        end += cr ? static_cast<size_t>(static_cast<const char*>(cr) - from) : upto;
      }
      raw->append(buf_, pos_, end - pos_);
      pos_ = end;
      any = true;
      if (raw->size() > kMaxGedcomLineBytes) {
        tooLong_ = true;  // the reading stops here: the rest of the line is not kept
        return true;
      }
    }
    if (!fill()) {
      // A last unit cut in half is dropped.
      pos_ = buf_.size();
      return any;
    }
  }
}

// Returns whether reading may go on. skipUnder only chooses the wording: the caller sets
// skipAbove_ itself.
bool GedcomLineReader::Fault(int line, const std::string& text, const std::string& why, bool skipUnder,
                             std::string* err) {
  if (strict_) {
    *err = std::to_string(line) + ": " + Malformed(text, why);
    return false;
  }
  ++report_->linesSkipped;
  Warn(report_, line, Malformed(text, why) + (skipUnder ? ": skipped with the lines under it" : ": skipped"));
  return true;
}

bool GedcomLineReader::Next(GedcomLine* line, std::string* err) {
  while (RawLine(&raw_)) {
    ++number_;
    if (tooLong_) {
      *err = std::to_string(number_) + ": a line longer than " + std::to_string(kMaxGedcomLineBytes / 1024) +
             " KB: the file is not read (a GEDCOM line holds at most 255 characters)";
      return false;
    }
    const bool plain = decoder_.Plain(raw_);
    // A plain line needs no decoding, so the buffers just change places. written_ then still holds
    // an older line and must not be used.
    if (plain) text_.swap(raw_);
    else decoder_.Decode(raw_, number_, report_, &text_, &written_);
    size_t i = text_.find_first_not_of(" \t");
    if (i == std::string::npos) continue;  // blank line
    if (sawTrailer_) {
      if (!warnedAfterTrailer_) Warn(report_, number_, "lines after TRLR are ignored");
      warnedAfterTrailer_ = true;
      continue;
    }
    bool levelRead = false, unclosed = false;
    std::string why = ParseGedcomLine(text_, line, &levelRead, &unclosed);
    bool head = why.empty() && line->level == 0 && line->tag == "HEAD" && line->xref.empty();
    if (!started_ && strict_ && !head) {
      *err = std::to_string(number_) + ": not a GEDCOM file: it does not begin with \"0 HEAD\"";
      return false;
    }
    started_ = true;
    // After a fault at level 1, lines of level 2 and deeper are counted and passed over without a
    // warning each. The next line of level 1 or 0, or one whose level cannot be read, ends this
    // and is handled as usual.
    if (skipAbove_ >= 0) {
      if (levelRead && line->level > skipAbove_) {
        ++report_->linesSkipped;
        continue;
      }
      skipAbove_ = -1;
    }
    if (!why.empty()) {
      if (!Fault(number_, text_, why, levelRead, err)) return false;
      if (levelRead) skipAbove_ = line->level;
      continue;
    }
    if (line->level == 0 && (line->tag == "CONC" || line->tag == "CONT")) {
      if (!Fault(number_, text_, "CONC or CONT at level 0", false, err)) return false;
      continue;
    }
    if (unclosed) {
      if (strict_) {
        *err = std::to_string(number_) + ": " + Malformed(text_, "cross-reference without its closing @");
        return false;
      }
      Warn(report_, number_, "cross-reference without its closing @ in \"" + ShowCp437(text_) + "\": read as " +
                                 ShowCp437(line->xref));
    }
    if (gedcomLines_ == 0 && line->level != 0) {
      // Lines before the first record belong to nothing.
      if (!Fault(number_, text_, "level " + std::to_string(line->level) + " before any record", true, err))
        return false;
      // Passes over all deeper lines up to the next level 0, with this one warning.
      skipAbove_ = 0;
      continue;
    }
    if (gedcomLines_ == 0 && !head)
      Warn(report_, number_, "the file does not begin with a header (0 HEAD): header assumed");
    ++gedcomLines_;
    line->number = number_;
    line->written.clear();
    if (!plain) {
      // The same line as written. Its ASCII characters are those of the
      // code page 437 text, one for one, so where the level, cross-reference
      // and tag are ASCII the value begins at the same place in both.
      const size_t at = text_.size() - line->value.size();
      const bool asciiStart = at <= written_.size() &&
                              std::all_of(written_.begin(), written_.begin() + static_cast<std::ptrdiff_t>(at),
                                          [](char c) { return static_cast<unsigned char>(c) < 0x80; });
      if (asciiStart) {
        line->written.assign(written_, at, std::string::npos);
      } else {
        // A cross-reference or tag in other letters: the value by the same
        // grammar (the code page 437 text where that fails).
        GedcomLine asWritten;
        bool read = false, open = false;
        line->written = ParseGedcomLine(written_, &asWritten, &read, &open).empty() ? std::move(asWritten.value)
                                                                                    : Cp437ToUtf8(line->value);
      }
    }
    UnescapeAtSigns(&line->value, gedcom7_);
    if (!plain) UnescapeAtSigns(&line->written, gedcom7_);  // (else empty)
    if (line->level == 0 && line->tag == "TRLR") sawTrailer_ = true;
    return true;
  }
  // RawLine returns false for a failed read as well as at the end, so this is asked first;
  // otherwise a read error would pass for an empty or cut-off file.
  if (source_.Failed()) {
    *err = std::to_string(number_ + 1) + ": cannot read the file";
    return false;
  }
  if (gedcomLines_ == 0) {
    *err = number_ == 0 ? "1: empty file: not a GEDCOM file"
                        : "1: not a GEDCOM file: none of its lines is a GEDCOM line (\"LEVEL TAG\")";
    return false;
  }
  // At a normal end *err is left untouched, which is how a caller that passed it in empty can tell
  // the end from a fault.
  if (!sawTrailer_) Warn(report_, number_, "the file has no TRLR line at its end (it may be cut off)");
  return false;
}
