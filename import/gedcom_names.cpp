/*
 * Packs the written names into string blocks and reads them back in the order they went in. Add
 * and AddValue put a kind byte, then fields with their lengths in front; Read takes the same
 * pieces off through a Cursor that ForEach carries from record to record. There is no index, so a
 * change to what is put must be matched in Read, or the records after it are read from the wrong
 * place.
 */
#include "import/gedcom_names.h"

#include <algorithm>
#include <ostream>

#include "import/gedcom_fields.h"
#include "platform/cp437.h"
#include "platform/text.h"

namespace {

constexpr size_t kNameBlock = 16 * 1024;
// What a person's entry begins with.
constexpr char kFields = 0, kWholeValue = 1;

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
  // Makes room for the block list alone, at 32 bytes a person: 1000 persons give 32000 / 16384 + 1
  // = 2 entries. The blocks themselves are made by Put.
  blocks_.reserve(persons * 32 / kNameBlock + 1);
}

void WrittenNameTable::Put(std::string_view bytes) {
  while (!bytes.empty()) {
    // Compares with capacity() and not kNameBlock, since reserve may give more room than asked. A
    // block is filled to its capacity and no further, so its bytes are not reallocated.
    if (blocks_.empty() || blocks_.back().size() == blocks_.back().capacity()) {
      blocks_.emplace_back();
      blocks_.back().reserve(kNameBlock);
    }
    std::string& b = blocks_.back();
    const size_t n = std::min(bytes.size(), b.capacity() - b.size());
    b.append(bytes.substr(0, n));
    bytes.remove_prefix(n);
  }
}

// A length in seven bits a byte, the last byte below 128.
void WrittenNameTable::PutField(std::string_view field) {
  char length[10];
  size_t k = 0;
  // A length of 300 becomes the bytes 172 (300 & 127 = 44, plus 128) and 2; an empty field is the
  // single byte 0.
  for (size_t n = field.size(); ; n >>= 7) {
    length[k++] = static_cast<char>(n < 128 ? n : (n & 127) | 128);
    if (n < 128) break;
  }
  Put(std::string_view(length, k));
  Put(field);
}

void WrittenNameTable::Get(Cursor* at, size_t n, std::string* out) const {
  out->clear();
  while (n > 0) {
    const std::string& b = blocks_[at->block];
    const size_t take = std::min(n, b.size() - at->offset);
    out->append(b, at->offset, take);
    n -= take;
    at->offset += take;
    // Steps on as soon as a block is used up, so that the next read, also the one in GetLength,
    // begins on a byte of the next block.
    if (at->offset == b.size()) ++at->block, at->offset = 0;
  }
}

size_t WrittenNameTable::GetLength(Cursor* at) const {
  size_t n = 0;
  for (int shift = 0;; shift += 7) {
    const auto c = static_cast<unsigned char>(blocks_[at->block][at->offset]);
    if (++at->offset == blocks_[at->block].size()) ++at->block, at->offset = 0;
    n |= size_t{c & 127u} << shift;
    if (c < 128) return n;
  }
}

void WrittenNameTable::Add(const WrittenName& w) {
  Put(std::string_view(&kFields, 1));
  for (const std::string* f : {&w.given, &w.surname, &w.suffix, &w.romanGiven, &w.romanSurname, &w.romanSuffix})
    PutField(*f);
  ++count_;
}

void WrittenNameTable::AddValue(std::string_view nameValue) {
  Put(std::string_view(&kWholeValue, 1));
  PutField(nameValue);
  ++count_;
}

void WrittenNameTable::Read(Cursor* at, WrittenName* w) const {
  std::string kind;
  Get(at, 1, &kind);
  // The fresh WrittenName assigned here also empties the roman fields that ForEach's reused w may
  // hold from the record before.
  if (kind[0] == kWholeValue) {
    std::string value;
    // GetLength moves the cursor past the length before Get starts, as arguments are evaluated
    // before the call.
    Get(at, GetLength(at), &value);
    *w = SplitNameValue(value);
    return;
  }
  for (std::string* f : {&w->given, &w->surname, &w->suffix, &w->romanGiven, &w->romanSurname, &w->romanSuffix})
    Get(at, GetLength(at), f);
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
