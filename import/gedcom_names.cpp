#include "import/gedcom_names.h"

#include <algorithm>
#include <ostream>

#include "import/gedcom_fields.h"
#include "platform/cp437.h"
#include "platform/text.h"

namespace {

// A field without the tabs and line ends that separate fields and lines.
void Field(const std::string& s, std::string* line) {
  *line += '\t';
  if (s.find_first_of("\t\r\n") == std::string::npos) {
    *line += s;
    return;
  }
  for (char c : s) *line += c == '\t' || c == '\n' || c == '\r' ? ' ' : c;
}

}  // namespace

WrittenName SplitNameValue(std::string_view v) {
  WrittenName n;
  GedcomNameParts parts;
  if (!SplitGedcomName(std::string(v), &parts)) {
    n.given = TrimBlanks(v);
    return n;
  }
  n.given = TrimBlanks(parts.given);
  n.surname = TrimBlanks(parts.surname);
  n.suffix = TrimBlanks(parts.suffix);
  return n;
}

void WrittenNameTable::Reserve(size_t persons) {
  ends_.reserve(persons);
  whole_.reserve(persons);
  text_.reserve(persons * 24);
}

void WrittenNameTable::Add(const WrittenName& w) {
  for (const std::string* f : {&w.given, &w.surname, &w.suffix, &w.romanGiven, &w.romanSurname, &w.romanSuffix}) {
    text_ += *f;
    ends_.push_back(static_cast<uint32_t>(text_.size()));
  }
  whole_.push_back(false);
}

void WrittenNameTable::AddValue(std::string_view nameValue) {
  text_ += nameValue;
  ends_.push_back(static_cast<uint32_t>(text_.size()));
  whole_.push_back(true);
}

void WrittenNameTable::Read(size_t* begin, size_t* k, size_t i, WrittenName* w) const {
  auto next = [&] {
    const size_t end = ends_[(*k)++];
    std::string_view f = std::string_view(text_).substr(*begin, end - *begin);
    *begin = end;
    return f;
  };
  if (whole_[i]) {
    *w = SplitNameValue(next());
    return;
  }
  for (std::string* f : {&w->given, &w->surname, &w->suffix, &w->romanGiven, &w->romanSurname, &w->romanSuffix})
    f->assign(next());
}

std::vector<WrittenName> WrittenNameTable::All(const Dt4Data& data) const {
  std::vector<WrittenName> all;
  all.reserve(size());
  ForEach(data, [&](const WrittenName& w) { all.push_back(w); });
  return all;
}

void WriteWrittenNames(const WrittenNameTable& names, const Dt4Data& data, std::ostream& out) {
  std::string line = std::string(kWrittenNamesFormat) + " " + std::to_string(kWrittenNamesVersion) + "\n";
  out.write(line.data(), static_cast<std::streamsize>(line.size()));
  size_t record = 0;
  names.ForEach(data, [&](const WrittenName& w) {
    line = std::to_string(++record);
    for (const std::string* f : {&w.given, &w.surname, &w.suffix, &w.romanGiven, &w.romanSurname, &w.romanSuffix})
      Field(*f, &line);
    Field(Cp437ToUtf8(w.cp437), &line);
    line += '\n';
    out.write(line.data(), static_cast<std::streamsize>(line.size()));
  });
}
