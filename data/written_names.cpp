/*
 * Turns the bytes of the names file into a vector indexed by record number, then answers name
 * lookups from it. ReadWrittenNames loads the bytes and ParseWrittenNames checks the first line
 * before it takes any record. A missing, unopenable or foreign file gives the same result, found
 * false and no records, and the lookups then return "". Text is made well-formed UTF-8 while
 * parsing, so the joining and script tests afterwards work on clean characters.
 */
#include "data/written_names.h"

#include <fstream>
#include <iterator>
#include <string_view>

#include "data/records.h"
#include "platform/answer_number.h"
#include "platform/cp437.h"
#include "platform/dos_file.h"
#include "platform/text.h"
#include "platform/utf8.h"

namespace {

// Well-formed UTF-8: each ill-formed part becomes U+FFFD.
std::string WellFormed(std::string_view s) {
  std::string out;
  out.reserve(s.size());
  while (!s.empty()) {
    const Utf8Char u = DecodeUtf8(s);
    if (u.kind == Utf8Char::Char) out.append(s.substr(0, u.used));
    else out += "\xEF\xBF\xBD";
    s.remove_prefix(u.used);
  }
  return out;
}

bool RecordNumber(std::string_view s, int* n) {
  int v = 0;
  if (!ParseWholeNumber(s, &v) || v < 1 || v > kMaxRecordNumber) return false;
  *n = v;
  return true;
}

// Han, Kana and Hangul names put the surname first, with no blank.
bool SurnameFirst(const std::string& utf8) {
  if (utf8.empty()) return false;
  const Utf8Char u = DecodeUtf8(utf8);
  const char32_t c = u.cp;
  return u.kind == Utf8Char::Char && ((c >= 0x1100 && c < 0x1200) || (c >= 0x2E80 && c < 0xA000) ||
                                      (c >= 0xAC00 && c < 0xD7B0) || (c >= 0xF900 && c < 0xFB00) || c >= 0x20000);
}

// A blank goes in only between parts that have text, so an empty surname leaves no double blank:
// "Anna", "", "Jr" gives "Anna Jr".
std::string Joined(const std::string& a, const std::string& b, const std::string& c) {
  std::string s = a;
  for (const std::string* part : {&b, &c})
    if (!part->empty()) s += (s.empty() ? "" : " ") + *part;
  return s;
}

}  // namespace

const WrittenName* WrittenNames::Of(int n) const {
  if (n < 1 || static_cast<size_t>(n) > records.size()) return nullptr;
  const WrittenName& w = records[static_cast<size_t>(n - 1)];
  // Gaps in the numbering are filled with empty entries, so an entry inside the vector can still
  // mean no name.
  return w.Empty() ? nullptr : &w;
}

WrittenNames ParseWrittenNames(const std::string& bytes) {
  WrittenNames names;
  std::string_view rest(bytes);
  bool first = true;
  while (!rest.empty()) {
    size_t end = rest.find('\n');
    std::string_view line = rest.substr(0, end);
    rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
    // The CR must go before the version check below, which accepts digits only, and would
    // otherwise end up in a line's last field.
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (first) {
      // "VOVOZ4 WRITTEN NAMES <version>", any version.
      const std::string_view format(kWrittenNamesFormat);
      // At least one digit must follow the blank. Returning here leaves found false, so the whole
      // file counts as absent.
      if (line.substr(0, format.size()) != format || line.size() < format.size() + 2 ||
          line[format.size()] != ' ')
        return names;
      for (char c : line.substr(format.size() + 1))
        if (c < '0' || c > '9') return names;
      names.found = true;
      first = false;
      continue;
    }
    std::vector<std::string_view> f;
    // Empty fields are kept so that positions hold: a line with nothing between its second and
    // third tabs still has its suffix in f[3].
    for (size_t at = 0;;) {
      size_t tab = line.find('\t', at);
      f.push_back(line.substr(at, tab == std::string_view::npos ? std::string_view::npos : tab - at));
      if (tab == std::string_view::npos) break;
      at = tab + 1;
    }
    int n = 0;
    if (f.size() < 2 || !RecordNumber(f[0], &n)) continue;
    // Lines may come in any order: record 5 first makes five entries, four of them empty. The
    // reference below is taken after the resize, which may move the entries.
    if (names.records.size() < static_cast<size_t>(n)) names.records.resize(static_cast<size_t>(n));
    WrittenName& w = names.records[static_cast<size_t>(n - 1)];
    // Both tests are needed, as Empty() ignores the romanised fields. A line whose fields were all
    // empty does not block a later one.
    if (!w.Empty() || w.Romanised()) continue;  // the first line of a record counts
    auto field = [&](size_t i) { return i < f.size() ? WellFormed(f[i]) : std::string(); };
    w.given = field(1);
    w.surname = field(2);
    w.suffix = field(3);
    w.romanGiven = field(4);
    w.romanSurname = field(5);
    w.romanSuffix = field(6);
    w.cp437 = Utf8ToCp437(field(7));
  }
  return names;
}

bool HasWrittenNames(const std::string& dataPath) { return FileExists(dataPath + kWrittenNamesFile) == 0; }

WrittenNames ReadWrittenNames(const std::string& dataPath) {
  const std::string dosName = dataPath + kWrittenNamesFile;
  if (!HasWrittenNames(dataPath)) return {};
  std::ifstream in(HostPath(dosName), std::ios::binary);
  if (!in) return {};
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  return ParseWrittenNames(bytes);
}

std::string FullName(const WrittenName& wn) {
  // The first character of the surname alone decides the order, so 山田 and 太郎 give 山田太郎; an empty
  // surname keeps the given names first.
  return SurnameFirst(wn.surname) ? Trim(Joined(wn.surname + wn.given, wn.suffix, ""))
                                  : Trim(Joined(wn.given, wn.surname, wn.suffix));
}

std::string WrittenFullName(const WrittenNames* names, int record) {
  if (!names || !names->found || record < 1) return "";
  const WrittenName* wn = names->Of(record);
  if (!wn) return "";
  const std::string w = FullName(*wn);
  // Both sides are compared as trimmed UTF-8, so a name that code page 437 holds unchanged returns
  // "".
  return w == Cp437ToUtf8(Trim(wn->cp437)) ? "" : w;
}

std::string RomanisedFullName(const WrittenNames* names, int record) {
  if (!names || !names->found || record < 1) return "";
  const WrittenName* wn = names->Of(record);
  return wn ? Trim(Joined(wn->romanGiven, wn->romanSurname, wn->romanSuffix)) : "";
}

bool WrittenInLatin(const std::string& utf8) {
  for (size_t i = 0; i < utf8.size();) {
    const Utf8Char u = DecodeUtf8(std::string_view(utf8).substr(i));
    if (u.kind != Utf8Char::Char) return false;
    const char32_t c = u.cp;
    // Accepts Latin letters up to U+024F, combining marks, U+1E00 to U+1EFF and general
    // punctuation. Digits and blanks pass too, and an empty text returns true.
    if (!(c < 0x0250 || (c >= 0x0300 && c < 0x0370) || (c >= 0x1E00 && c < 0x1F00) || (c >= 0x2000 && c < 0x2070)))
      return false;
    i += u.used;
  }
  return true;
}
