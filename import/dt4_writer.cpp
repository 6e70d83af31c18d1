// Writing DT4 data sets, and the readable family text they are made from.
//
// The family text is read line by line. Blank lines are ignored and "#"
// starts a comment that runs to the end of the line (so "#" cannot appear in
// a name). The text is UTF-8; names, dates and texts are converted to code
// page 437, and a character code page 437 lacks is an error. Blanks and tabs
// separate words. Each line starts with a letter that says what it holds:
//
//   P [number] sex name [| birth [| death]]
//       A person. sex is M, F, or - (or ?) for blank. The name is everything
//       up to the first "|", kept as written (given names, surname, suffix;
//       at most 40 characters). Birth and death are free text of at most 15
//       characters, year last ("12 JAN 1900", "ABT 1850", "1900"); missing
//       or empty means blank. Without a number the person gets the number of
//       the previous P line plus one (1 for the first).
//
//   M [number] = husband + wife [| date] [: child child ...]
//       A marriage. husband and wife are person numbers, or - (or 0) when
//       not known. The date is free text of at most 15 characters. The
//       children are person numbers in the order the chart shows them,
//       separated by blanks or commas; "a-b" stands for a, a+1, ..., b. At
//       most 24 children. Without a number, as for persons.
//
//   L name       a location record (name of at most 40 characters)
//   T text       a message line (at most 78 characters)
//
// Example:
//
//   # The Adams family
//   P 1 M John Quincy Adams | 12 JAN 1900 | 1970
//   P 2 F Mary Smith | 1902 |
//   P 3 M Paul Adams | 1926
//   P 5 F Ruth Adams          # number 4 is left free: written as a blank record
//   M 1 = 1 + 2 | 5 JUN 1925 : 3 5
//
// The links are derived from the M lines: every child gets that marriage as
// its parents' marriage (a person can be the child of one marriage only),
// and the husband and the wife get the marriage appended to their marriage
// list in the order of the M lines (at most 8 each). Persons and marriages
// may come in any order and leave gaps in the numbering; every number that
// no line describes is written as a record of blanks. Lines may refer to
// persons described further down.
//
// The records written: own number as decimal text left-justified in 5
// characters, the fields above, links as record keys, every other field
// blank. The alpha index entry of a person is keyed with the rule of the
// name search, so a person is found by typing "Given Surname".
#include "import/dt4_writer.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "data/name_rules.h"
#include "data/record_keys.h"
#include "data/records.h"
#include "import/gedcom_fields.h"
#include "platform/cp437.h"
#include "platform/dos_file.h"
#include "platform/output_rule.h"
#include "platform/write_faults.h"

namespace {

constexpr int kMaxNumber = kMaxRecordNumber;
constexpr int kMaxMarriages = kPersonMarriages;
constexpr int kMaxChildren = kMarriageChildren;

// The next blank-separated word from pos on; pos moves past it.
std::string NextWord(const std::string& s, size_t& pos) {
  while (pos < s.size() && s[pos] == ' ') ++pos;
  size_t start = pos;
  while (pos < s.size() && s[pos] != ' ') ++pos;
  return s.substr(start, pos - start);
}

bool IsDigits(const std::string& s) {
  if (s.empty()) return false;
  for (char c : s)
    if (c < '0' || c > '9') return false;
  return true;
}

struct Parsed {
  struct Person {
    int line = 0;
    Dt4Person rec;
  };
  struct Marriage {
    int line = 0, number = 0;
    Dt4Marriage rec;
  };
  std::map<int, Person> persons;
  std::vector<Marriage> marriages;  // in the order of the M lines
  std::map<int, int> marriageLine;  // number -> line
  std::vector<std::string> locations, messages;
  int lastPerson = 0, lastMarriage = 0;
};

// A mistake in the family text, thrown from deep in the parser.
struct LineError {
  int line;
  std::string what;
  LineError(int l, std::string w) : line(l), what(std::move(w)) {}
  std::string Text() const { return "line " + std::to_string(line) + ": " + what; }
};

void CheckLength(int line, const std::string& what, const std::string& s, size_t max) {
  if (s.size() > max)
    throw LineError(line, what + " is longer than " + std::to_string(max) + " characters: \"" +
                              Cp437ToUtf8(s) + "\"");
}

void ParsePerson(Parsed& d, int line, const std::string& rest) {
  std::vector<std::string> parts = SplitAt(rest, '|');
  if (parts.size() > 3) throw LineError(line, "a person line has at most two \"|\" (name | birth | death)");
  const std::string& head = parts[0];
  size_t pos = 0;
  std::string word = NextWord(head, pos);
  int number = d.lastPerson + 1;
  if (IsDigits(word)) {
    if (!ParseRecordNumber(word, &number)) throw LineError(line, "person number must be 1 to 32767");
    word = NextWord(head, pos);
  } else if (number > kMaxNumber) {
    throw LineError(line, "person number must be 1 to 32767");
  }
  Parsed::Person p;
  p.line = line;
  if (word == "M" || word == "m") {
    p.rec.sex = 'M';
  } else if (word == "F" || word == "f") {
    p.rec.sex = 'F';
  } else if (word == "-" || word == "?") {
    p.rec.sex = ' ';
  } else {
    throw LineError(line, "expected the sex M, F or - before the name, found \"" + Cp437ToUtf8(word) + "\"");
  }
  p.rec.name = Trim(head.substr(pos));
  if (p.rec.name.empty()) throw LineError(line, "person " + std::to_string(number) + " has no name");
  CheckLength(line, "the name", p.rec.name, 40);
  if (parts.size() > 1) p.rec.birth = Trim(parts[1]);
  if (parts.size() > 2) p.rec.death = Trim(parts[2]);
  CheckLength(line, "the birth date", p.rec.birth, 15);
  CheckLength(line, "the death date", p.rec.death, 15);
  auto [it, fresh] = d.persons.emplace(number, p);
  if (!fresh)
    throw LineError(line, "person " + std::to_string(number) + " is already described on line " +
                              std::to_string(it->second.line));
  d.lastPerson = number;
}

// A husband or wife: a person number, or "-", "?" or "0" for none.
int ParsePartner(int line, const std::string& s, const char* role) {
  if (s == "-" || s == "?") return 0;
  int n = 0;
  if (!ParseRecordNumber(s, &n, true))
    throw LineError(line, std::string("the ") + role + " must be a person number or -, found \"" +
                              Cp437ToUtf8(s) + "\"");
  return n;
}

void ParseMarriage(Parsed& d, int line, const std::string& rest) {
  const char* form = "expected \"M number = husband + wife | date : children\"";
  size_t colon = rest.find(':');
  std::string head = rest.substr(0, colon);
  std::vector<std::string> parts = SplitAt(head, '|');
  if (parts.size() > 2) throw LineError(line, "a marriage line has at most one \"|\" before the children");
  std::string core;
  for (char c : parts[0]) {
    if (c == '=' || c == '+') {
      core += ' ';
      core += c;
      core += ' ';
    } else {
      core += c;
    }
  }
  std::vector<std::string> w = Split(core);
  Parsed::Marriage m;
  m.line = line;
  m.number = d.lastMarriage + 1;
  size_t i = 0;
  if (!w.empty() && IsDigits(w[0])) {
    if (!ParseRecordNumber(w[0], &m.number)) throw LineError(line, "marriage number must be 1 to 32767");
    i = 1;
  } else if (m.number > kMaxNumber) {
    throw LineError(line, "marriage number must be 1 to 32767");
  }
  if (w.size() != i + 4 || w[i] != "=" || w[i + 2] != "+") throw LineError(line, form);
  m.rec.husband = ParsePartner(line, w[i + 1], "husband");
  m.rec.wife = ParsePartner(line, w[i + 3], "wife");
  if (parts.size() > 1) m.rec.date = Trim(parts[1]);
  CheckLength(line, "the marriage date", m.rec.date, 15);
  if (colon != std::string::npos) {
    std::string kids = rest.substr(colon + 1);
    for (char& c : kids)
      if (c == ',') c = ' ';
    for (const std::string& k : Split(kids)) {
      size_t dash = k.find('-');
      int a = 0, b = 0;
      bool ok = dash == std::string::npos
                    ? ParseRecordNumber(k, &a) && (b = a, true)
                    : ParseRecordNumber(k.substr(0, dash), &a) && ParseRecordNumber(k.substr(dash + 1), &b) && a <= b;
      if (!ok) throw LineError(line, "a child must be a person number or a range a-b, found \"" + Cp437ToUtf8(k) + "\"");
      for (int c = a; c <= b; ++c) m.rec.children.push_back(c);
      if (m.rec.children.size() > static_cast<size_t>(kMaxChildren))
        throw LineError(line, "a marriage has at most 24 children");
    }
  }
  auto [it, fresh] = d.marriageLine.emplace(m.number, line);
  if (!fresh)
    throw LineError(line, "marriage " + std::to_string(m.number) + " is already described on line " +
                              std::to_string(it->second));
  d.lastMarriage = m.number;
  d.marriages.push_back(m);
}

// Turns the parsed lines into records and derives the links.
Dt4Data Build(Parsed& d) {
  Dt4Data out;
  int maxPerson = d.persons.empty() ? 0 : d.persons.rbegin()->first;
  int maxMarriage = d.marriageLine.empty() ? 0 : d.marriageLine.rbegin()->first;
  out.persons.resize(static_cast<size_t>(maxPerson));
  for (Dt4Person& p : out.persons) p.blank = true;
  for (auto& [n, p] : d.persons) out.persons[static_cast<size_t>(n - 1)] = p.rec;
  out.marriages.resize(static_cast<size_t>(maxMarriage));
  for (Dt4Marriage& m : out.marriages) m.blank = true;

  auto person = [&](int line, int n, const std::string& role) -> Dt4Person& {
    if (d.persons.count(n) == 0)
      throw LineError(line, role + " " + std::to_string(n) + " is not a person of the file");
    return out.persons[static_cast<size_t>(n - 1)];
  };
  for (const Parsed::Marriage& m : d.marriages) {
    if (m.rec.husband != 0 && m.rec.husband == m.rec.wife)
      throw LineError(m.line, "husband and wife are the same person");
    for (int spouse : {m.rec.husband, m.rec.wife}) {
      if (spouse == 0) continue;
      Dt4Person& p = person(m.line, spouse, spouse == m.rec.husband ? "husband" : "wife");
      if (p.marriages.size() == static_cast<size_t>(kMaxMarriages))
        throw LineError(m.line, "person " + std::to_string(spouse) + " has more than 8 marriages");
      p.marriages.push_back(m.number);
    }
    for (int c : m.rec.children) {
      Dt4Person& p = person(m.line, c, "child");
      if (p.parents != 0)
        throw LineError(m.line, "person " + std::to_string(c) + " is already a child of marriage " +
                                    std::to_string(p.parents));
      p.parents = m.number;
    }
    out.marriages[static_cast<size_t>(m.number - 1)] = m.rec;
  }
  out.locations = d.locations;
  out.messages = d.messages;
  return out;
}

bool InRange(int n) { return n >= 0 && n <= kMaxNumber; }

// A data file written record by record, in blocks (through the write seam,
// so that a test can fail it at a chosen byte).
class Dt4File {
 public:
  Dt4File(const std::string& dir, const char* name) : path_(dir) {
    if (!path_.empty() && path_.back() != '/') path_ += '/';
    path_ += name;
    fd_ = ::open(path_.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (fd_ < 0) error_ = errno;
  }
  ~Dt4File() {
    if (fd_ >= 0) ::close(fd_);
  }
  Dt4File(const Dt4File&) = delete;
  Dt4File& operator=(const Dt4File&) = delete;
  void Put(const std::string& rec) {
    kept_ += rec;
    if (kept_.size() >= 64 * 1024) Flush();
  }
  bool Close(std::string* err) {
    Flush();
    if (fd_ >= 0 && ::close(fd_) != 0 && error_ == 0) error_ = errno;
    fd_ = -1;
    if (error_ != 0) {
      if (err) *err = "cannot write " + path_ + ": " + std::strerror(error_);
      return false;
    }
    return true;
  }

 private:
  void Flush() {
    if (fd_ >= 0 && error_ == 0 && !kept_.empty()) WriteAll(fd_, kept_, &error_);
    kept_.clear();
  }

  std::string path_;
  int fd_ = -1;
  int error_ = 0;
  std::string kept_;
};

}  // namespace

std::string PersonRecord(const Dt4Person& p, int number) {
  std::string rec(kPersonLen, ' ');
  if (p.blank) return rec;
  SetField(rec, person::Number, std::to_string(number));
  SetField(rec, person::Name, p.name);
  SetField(rec, person::Birth, p.birth);
  SetField(rec, person::Death, p.death);
  if (p.birthPlace > 0) SetField(rec, person::BirthPlace, EncodeKey(p.birthPlace));
  if (p.deathPlace > 0) SetField(rec, person::DeathPlace, EncodeKey(p.deathPlace));
  SetField(rec, person::Sex, std::string(1, p.sex));
  if (p.parents > 0) SetField(rec, person::Parents, EncodeKey(p.parents));
  for (size_t i = 0; i < p.marriages.size() && i < static_cast<size_t>(kMaxMarriages); ++i)
    if (p.marriages[i] > 0)
      SetField(rec, Field{person::Marriages.offset + 2 * static_cast<int>(i), 2}, EncodeKey(p.marriages[i]));
  return rec;
}

std::string MarriageRecord(const Dt4Marriage& m, int number) {
  std::string rec(kMarriageLen, ' ');
  if (m.blank) return rec;
  SetField(rec, marriage::Number, std::to_string(number));
  if (m.husband > 0) SetField(rec, marriage::Husband, EncodeKey(m.husband));
  if (m.wife > 0) SetField(rec, marriage::Wife, EncodeKey(m.wife));
  SetField(rec, marriage::Date, m.date);
  if (m.place > 0) SetField(rec, marriage::Place, EncodeKey(m.place));
  for (size_t i = 0; i < m.children.size() && i < static_cast<size_t>(kMaxChildren); ++i)
    if (m.children[i] > 0)
      SetField(rec, Field{marriage::Children.offset + 2 * static_cast<int>(i), 2}, EncodeKey(m.children[i]));
  return rec;
}

std::string IndexEntry(const std::string& name) {
  std::string trimmed = TrimRight(Pad(name, 40));
  if (trimmed.empty()) return std::string(kIndexLen, ' ');
  return BuildSearchKey(trimmed);
}

bool WriteDt4Set(const Dt4Data& data, const std::string& dir, std::string* err) {
  auto fail = [err](const std::string& why) {
    if (err) *err = why;
    return false;
  };
  if (data.persons.size() > static_cast<size_t>(kMaxNumber)) return fail("more than 32767 persons");
  if (data.marriages.size() > static_cast<size_t>(kMaxNumber)) return fail("more than 32767 marriages");
  // Everything is checked before the first byte is written.
  for (size_t i = 0; i < data.persons.size(); ++i) {
    const Dt4Person& p = data.persons[i];
    if (p.blank) continue;
    int n = static_cast<int>(i + 1);
    if (p.marriages.size() > static_cast<size_t>(kMaxMarriages))
      return fail("person " + std::to_string(n) + " has more than 8 marriages");
    bool ok = InRange(p.parents) && InRange(p.birthPlace) && InRange(p.deathPlace);
    for (int m : p.marriages) ok = ok && InRange(m);
    if (!ok) return fail("person " + std::to_string(n) + " links a record number outside 0 to 32767");
  }
  for (size_t i = 0; i < data.marriages.size(); ++i) {
    const Dt4Marriage& m = data.marriages[i];
    if (m.blank) continue;
    int n = static_cast<int>(i + 1);
    if (m.children.size() > static_cast<size_t>(kMaxChildren))
      return fail("marriage " + std::to_string(n) + " has more than 24 children");
    bool ok = InRange(m.husband) && InRange(m.wife) && InRange(m.place);
    for (int c : m.children) ok = ok && InRange(c);
    if (!ok) return fail("marriage " + std::to_string(n) + " links a record number outside 0 to 32767");
  }
  // Each file is written a record at a time through a buffer of its own.
  Dt4File faml(dir, "FAMLFILE.DT4"), alph(dir, "ALPHFILE.DT4"), marr(dir, "MARRFILE.DT4"),
      mess(dir, "MESSFILE.DT4"), loc(dir, "LOCATEFL.DT4");
  for (size_t i = 0; i < data.persons.size(); ++i) {
    const Dt4Person& p = data.persons[i];
    const bool whole = i < data.personRecords.size() && !data.personRecords[i].empty();
    faml.Put(whole ? data.personRecords[i] : PersonRecord(p, static_cast<int>(i + 1)));
    alph.Put(p.blank ? std::string(kIndexLen, ' ') : IndexEntry(p.name));
  }
  for (size_t i = 0; i < data.marriages.size(); ++i) {
    const Dt4Marriage& m = data.marriages[i];
    const bool whole = i < data.marriageRecords.size() && !data.marriageRecords[i].empty();
    marr.Put(whole ? data.marriageRecords[i] : MarriageRecord(m, static_cast<int>(i + 1)));
  }
  std::string rec;
  for (size_t i = 0; i < data.messages.size(); ++i) {
    if (i < data.messageRecords.size()) {
      mess.Put(data.messageRecords[i]);
      continue;
    }
    rec.assign(kMessageLen, ' ');
    SetField(rec, message::Text, data.messages[i]);
    mess.Put(rec);
  }
  for (size_t i = 0; i < data.locations.size(); ++i) {
    if (i < data.locationRecords.size()) {
      loc.Put(data.locationRecords[i]);
      continue;
    }
    rec.assign(kLocationLen, ' ');
    SetField(rec, location::Name, data.locations[i]);
    loc.Put(rec);
  }
  return faml.Close(err) && alph.Close(err) && marr.Close(err) && mess.Close(err) && loc.Close(err);
}

std::vector<std::string> ExistingDt4Files(const std::string& dir) {
  std::vector<std::string> found;
  std::error_code ec;
  for (const std::filesystem::directory_entry& e :
       std::filesystem::directory_iterator(dir.empty() ? "." : dir, ec)) {
    std::string name = e.path().filename().string();
    if (std::find_if(std::begin(kDataFileNames), std::end(kDataFileNames),
                     [&](const char* n) { return UpperAscii(name) == n; }) != std::end(kDataFileNames))
      found.push_back(name);
  }
  std::sort(found.begin(), found.end());
  return found;
}

bool ParseFamilyText(const std::string& text, Dt4Data* out, std::string* err) {
  Parsed d;
  try {
    std::istringstream in(text);
    std::string raw;
    int line = 0;
    while (std::getline(in, raw)) {
      ++line;
      if (!raw.empty() && raw.back() == '\r') raw.pop_back();
      size_t hash = raw.find('#');
      if (hash != std::string::npos) raw.resize(hash);
      for (char& c : raw)
        if (c == '\t') c = ' ';
      // '\0' cannot come from a text file's UTF-8, so it marks a character
      // code page 437 does not have.
      std::string s = Trim(Utf8ToCp437(raw, '\0'));
      if (s.empty()) continue;
      if (s.find('\0') != std::string::npos)
        throw LineError(line, "a character that code page 437 does not have");
      char kind = s[0];
      if (kind >= 'a' && kind <= 'z') kind = static_cast<char>(kind - 32);
      if (s.size() > 1 && s[1] != ' ') kind = '?';
      std::string rest = s.substr(1);
      switch (kind) {
        case 'P':
          ParsePerson(d, line, rest);
          break;
        case 'M':
          ParseMarriage(d, line, rest);
          break;
        case 'L':
          CheckLength(line, "the location", Trim(rest), 40);
          d.locations.push_back(Trim(rest));
          break;
        case 'T':
          CheckLength(line, "the message line", Trim(rest), 78);
          d.messages.push_back(Trim(rest));
          break;
        default:
          throw LineError(line, "a line starts with P (person), M (marriage), L (location) or T (text)");
      }
    }
    Dt4Data data = Build(d);
    if (out) *out = std::move(data);
    return true;
  } catch (const LineError& e) {
    if (err) *err = e.Text();
    return false;
  }
}
