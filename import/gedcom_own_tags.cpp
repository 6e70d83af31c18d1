/*
 * Puts a data set back together from the tags this program writes into its own files. Add collects
 * what the tags say, record by record; HEAD has to come first, since other records are passed over
 * until its SOUR has set own. Apply runs after the last record: it checks the record numbers,
 * moves the mapper's records to them, resolves the links and lays the _RAW bytes over the records
 * built from the fields. RawPatches makes such bytes and ApplyRawPatch takes them, so the two must
 * agree on the format.
 */
#include "import/gedcom_own_tags.h"

#include <algorithm>
#include <map>
#include <set>

#include "data/record_keys.h"
#include "data/records.h"
#include "import/gedcom_fields.h"

namespace {

constexpr size_t kRunBytes = 32;  // bytes of one _RAW line
constexpr size_t kJoinGap = 4;    // runs closer than this become one

void SetKey(std::string& rec, Field f, int n) {
  if (n > 0) SetField(rec, f, EncodeKey(n));
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

}  // namespace

std::string FullPersonRecord(const Dt4Person& p, const OwnPersonFields& own, int number) {
  std::string rec = PersonRecord(p, number);
  if (p.blank) return rec;
  SetField(rec, person::Event2, own.event2);
  SetField(rec, person::Event4, own.event4);
  SetField(rec, person::Event5, own.event5);
  SetKey(rec, person::Event2Place, own.event2Place);
  SetKey(rec, person::Event4Place, own.event4Place);
  SetKey(rec, person::Event5Place, own.event5Place);
  SetField(rec, person::Text1, own.text1);
  SetField(rec, person::Text2, own.text2);
  return rec;
}

std::string FullMarriageRecord(const Dt4Marriage& m, const OwnMarriageFields& own, int number) {
  std::string rec = MarriageRecord(m, number);
  if (m.blank) return rec;
  SetField(rec, marriage::Date2, own.date2);
  SetKey(rec, marriage::Place2, own.place2);
  return rec;
}

std::string MessageRecord(const std::string& text) {
  std::string rec(kMessageLen, ' ');
  SetField(rec, message::Text, text);
  return rec;
}

std::string LocationRecord(const std::string& name) {
  std::string rec(kLocationLen, ' ');
  SetField(rec, location::Name, name);
  return rec;
}

std::vector<std::string> RawPatches(std::string_view actual, std::string_view rebuilt) {
  static const char kHex[] = "0123456789ABCDEF";
  std::vector<std::string> out;
  const size_t n = actual.size();
  // A byte beyond the end of rebuilt counts as different, so the tail of a longer actual record is
  // given in full; bytes that only rebuilt has are not looked at.
  auto differs = [&](size_t i) { return i >= rebuilt.size() || actual[i] != rebuilt[i]; };
  for (size_t i = 0; i < n;) {
    if (!differs(i)) {
      ++i;
      continue;
    }
    size_t end = i + 1;
    // end is one past the last differing byte. With differences at 10 and 14 the three equal bytes
    // between them join one run, 10 to 14; a difference at 15 would be four equal bytes away and
    // start a new run. The bound i + kRunBytes keeps a run to 32 bytes.
    for (size_t j = end; j < n && j < i + kRunBytes; ++j)
      if (differs(j) && j - end < kJoinGap) end = j + 1;
    std::string v = std::to_string(i) + ' ';
    for (size_t j = i; j < end; ++j) {
      // Unsigned first: a negative char shifted right would give a negative index into kHex.
      const auto b = static_cast<uint8_t>(actual[j]);
      v += kHex[b >> 4];
      v += kHex[b & 15];
    }
    out.push_back(v);
    i = end;
  }
  return out;
}

// Takes "10 4A4B" as the bytes 4A and 4B at offsets 10 and 11. A value that is not two words, or
// has an odd number of digits, is refused before the record is touched.
bool ApplyRawPatch(const std::string& value, std::string* record) {
  const std::vector<std::string> w = Split(Clean(value));
  int offset = 0;
  if (w.size() != 2 || !ParseRecordNumber(w[0], &offset, true) || w[1].size() % 2 != 0) return false;
  const size_t at = static_cast<size_t>(offset), len = w[1].size() / 2;
  if (at + len > record->size()) return false;
  for (size_t i = 0; i < len; ++i) {
    int hi = HexDigit(w[1][2 * i]), lo = HexDigit(w[1][2 * i + 1]);
    if (hi < 0 || lo < 0) return false;
    (*record)[at + i] = static_cast<char>(hi * 16 + lo);
  }
  return true;
}

namespace {

// What one INDI or FAM of an own file says beyond the mapper's fields.
struct OwnRecord {
  std::string xref;
  int number = 0;                    // _REC
  // Links stay xrefs here, as a FAM may follow the INDI that names it; Apply turns them into
  // numbers when all are known.
  std::vector<std::string> links;    // INDI: FAMS; FAM: CHIL
  std::string parents, husband, wife;  // INDI: first FAMC; FAM: HUSB, WIFE
  int place1 = 0, place2 = 0;        // INDI: BIRT, DEAT _LOC; FAM: MARR _LOC
  OwnPersonFields person;
  OwnMarriageFields marriage;
  std::vector<std::string> raw;
};

}  // namespace

struct OwnTagReader::State {
  bool own = false;
  int persons = 0, marriages = 0;
  // indi[k] and fam[k] belong to persons[k] and marriages[k] of the mapper's data, so both sides
  // have to take the records in the same order.
  std::vector<OwnRecord> indi, fam;
  bool haveLocations = false, haveMessages = false;
  std::vector<std::string> locations, messages;
  std::vector<std::vector<std::string>> locationRaw;
  std::vector<std::pair<int, std::string>> messageRaw;  // line (from 0), "OFFSET HEX"
  // Set only while Add runs, as the record's storage is reused for the next one; N, Kid, PlaceOf
  // and Read depend on it.
  const GedcomRecord* rec = nullptr;

  const GedcomNode& N(int i) const { return (*rec)[i]; }

  const GedcomNode* Kid(int i, const char* tag) const {
    for (int k : N(i).kids)
      if (N(k).tag == tag) return &N(k);
    return nullptr;
  }

  static int Number(const std::string& v) {
    int n = 0;
    return ParseRecordNumber(TrimBlanks(v), &n) ? n : 0;
  }

  // The _LOC of the first PLAC of the first event with the tag.
  int PlaceOf(int i, const char* tag, std::string* date) const {
    for (int e : N(i).kids) {
      if (N(e).tag != tag) continue;
      if (date)
        if (const GedcomNode* d = Kid(e, "DATE")) *date = d->value;
      for (int p : N(e).kids)
        if (N(p).tag == "PLAC")
          for (int l : N(p).kids)
            if (N(l).tag == "_LOC") return Number(N(l).value);
      // The first event with the tag decides: when its PLAC has no _LOC, a second BIRT is not
      // asked.
      return 0;
    }
    return 0;
  }

  OwnRecord Read(bool person) {
    OwnRecord o;
    o.xref = N(0).xref;
    for (int k : N(0).kids) {
      const GedcomNode& n = N(k);
      // Trimmed for numbers and links; the text fields and _RAW take n.value with its blanks.
      const std::string v = TrimBlanks(n.value);
      if (n.tag == "_REC") o.number = Number(v);
      else if (n.tag == "_RAW") o.raw.push_back(n.value);
      else if (person && n.tag == "FAMC" && o.parents.empty()) o.parents = v;
      else if (person && n.tag == "FAMS") o.links.push_back(v);
      else if (person && n.tag == "_TEXT1") o.person.text1 = n.value;
      else if (person && n.tag == "_TEXT2") o.person.text2 = n.value;
      else if (!person && n.tag == "HUSB" && o.husband.empty()) o.husband = v;
      else if (!person && n.tag == "WIFE" && o.wife.empty()) o.wife = v;
      else if (!person && n.tag == "CHIL") o.links.push_back(v);
    }
    if (person) {
      o.place1 = PlaceOf(0, "BIRT", nullptr);
      o.place2 = PlaceOf(0, "DEAT", nullptr);
      o.person.event2Place = PlaceOf(0, "_EVENT2", &o.person.event2);
      o.person.event4Place = PlaceOf(0, "_EVENT4", &o.person.event4);
      o.person.event5Place = PlaceOf(0, "_EVENT5", &o.person.event5);
    } else {
      o.place1 = PlaceOf(0, "MARR", nullptr);
      o.marriage.place2 = PlaceOf(0, "_EVENT2", &o.marriage.date2);
    }
    return o;
  }

  void Add(const GedcomRecord& record) {
    rec = &record;
    const GedcomNode& root = record.Root();
    if (root.tag == "HEAD") {
      if (const GedcomNode* s = Kid(0, "SOUR")) own = TrimBlanks(s->value) == kOwnSource;
      if (const GedcomNode* p = Kid(0, "_PERSONS")) persons = Number(p->value);
      if (const GedcomNode* m = Kid(0, "_MARRIAGES")) marriages = Number(m->value);
    } else if (!own) {
    } else if (root.tag == "INDI") {
      // One more than a record key reaches is enough to see the file will not fit.
      if (indi.size() <= static_cast<size_t>(kMaxRecordNumber)) indi.push_back(Read(true));
    } else if (root.tag == "FAM") {
      if (fam.size() <= static_cast<size_t>(kMaxRecordNumber)) fam.push_back(Read(false));
    } else if (root.tag == "_LOCATIONS") {
      haveLocations = true;
      for (int k : root.kids) {
        if (N(k).tag != "PLAC") continue;
        locations.push_back(N(k).value);
        // Grows with locations, so that entry i of both is the same place, with an empty list for
        // a place without _RAW.
        locationRaw.emplace_back();
        for (int r : N(k).kids)
          if (N(r).tag == "_RAW") locationRaw.back().push_back(N(r).value);
      }
    } else if ((root.tag == "NOTE" || root.tag == "SNOTE") && root.xref == kMessagesXref) {
      haveMessages = true;
      messages = SplitAt(root.value, '\n');  // the record exists only for one line or more
      for (int k : root.kids) {
        if (N(k).tag != "_RAW") continue;
        const std::string v = TrimBlanks(N(k).value);
        const size_t blank = v.find(' ');
        int line = Number(v.substr(0, blank));
        if (line > 0 && blank != std::string::npos) messageRaw.emplace_back(line - 1, v.substr(blank + 1));
      }
    }
    rec = nullptr;
  }

  // The record numbers of the records, checked: every one given, unique and
  // in range; empty when not.
  static std::map<std::string, int> Numbers(const std::vector<OwnRecord>& recs, size_t made, int* count) {
    std::map<std::string, int> byXref;
    std::set<int> seen;
    if (recs.size() > made) return {};  // records the mapper left out
    for (const OwnRecord& o : recs) {
      // A missing number reads as 0 and refuses the whole list, as does a repeated one: two
      // records cannot share a slot.
      if (o.number <= 0 || !seen.insert(o.number).second) return {};
      if (!o.xref.empty()) byXref.emplace(o.xref, o.number);
      *count = std::max(*count, o.number);
    }
    return byXref;
  }

  static int Link(const std::map<std::string, int>& to, const std::string& xref) {
    // An xref that names no known record becomes 0, no link.
    auto it = to.find(xref);
    return it == to.end() ? 0 : it->second;
  }

  static void Patch(const std::vector<std::string>& raw, std::string* record) {
    for (const std::string& r : raw) ApplyRawPatch(r, record);
  }

  bool Apply(Dt4Data* data, GedcomIds* ids, ImportReport* report) {
    if (!own) return false;
    int personCount = persons, marriageCount = marriages;
    const auto personOf = Numbers(indi, data->persons.size(), &personCount);
    const auto familyOf = Numbers(fam, data->marriages.size(), &marriageCount);
    // An empty map for a list with records is the refusal of Numbers; a file without any FAM
    // passes. Both maps are checked before anything is moved out of data, which lets a false
    // return leave it alone.
    if ((personOf.empty() && !indi.empty()) || (familyOf.empty() && !fam.empty())) {
      Warn(report, 0, "the file's _REC record numbers are missing, repeated or out of range: "
                      "read as another program's file, numbered in file order");
      return false;
    }
    std::vector<Dt4Person> people(static_cast<size_t>(personCount));
    std::vector<Dt4Marriage> families(static_cast<size_t>(marriageCount));
    // Numbers that no record claims stay blank: with persons 1 and 3 of 3, slot 2 is a blank
    // record.
    for (Dt4Person& p : people) p.blank = true;
    for (Dt4Marriage& m : families) m.blank = true;
    // The names as written go with their records to the records' numbers.
    std::vector<WrittenName> written = ids ? ids->names.All(*data) : std::vector<WrittenName>();
    std::vector<WrittenName> writtenAt(written.empty() ? 0 : people.size());
    // The ids go with their records too: which id each record number takes.
    std::vector<int> personId(people.size(), -1), familyId(families.size(), -1);
    std::vector<std::string> personRecords, marriageRecords;
    for (size_t k = 0; k < indi.size(); ++k) {
      const OwnRecord& o = indi[k];
      Dt4Person p = std::move(data->persons[k]);
      p.parents = Link(familyOf, o.parents);
      p.marriages.clear();
      for (const std::string& x : o.links)
        if (int m = Link(familyOf, x); m > 0 && p.marriages.size() < static_cast<size_t>(kPersonMarriages))
          p.marriages.push_back(m);
      p.birthPlace = o.place1;
      p.deathPlace = o.place2;
      std::string full = FullPersonRecord(p, o.person, o.number);
      Patch(o.raw, &full);
      // The full bytes are kept only where p alone would not give them back. The first such record
      // sizes the list for all, with empty strings for the others; when there is none, the list
      // stays empty.
      if (full != PersonRecord(p, o.number)) {
        // _RAW bytes may have changed the name field, so the name is read again from the patched
        // record.
        p.name = TrimRight(FieldView(full, person::Name));
        personRecords.resize(people.size());
        personRecords[static_cast<size_t>(o.number - 1)] = std::move(full);
      }
      if (ids && k < ids->persons.size()) personId[static_cast<size_t>(o.number - 1)] = static_cast<int>(k);
      if (k < written.size() && !writtenAt.empty()) writtenAt[static_cast<size_t>(o.number - 1)] = std::move(written[k]);
      people[static_cast<size_t>(o.number - 1)] = std::move(p);
    }
    for (size_t k = 0; k < fam.size(); ++k) {
      const OwnRecord& o = fam[k];
      Dt4Marriage m = std::move(data->marriages[k]);
      m.husband = Link(personOf, o.husband);
      m.wife = Link(personOf, o.wife);
      m.children.clear();
      for (const std::string& x : o.links)
        if (int c = Link(personOf, x); c > 0 && m.children.size() < static_cast<size_t>(kMarriageChildren))
          m.children.push_back(c);
      m.place = o.place1;
      std::string full = FullMarriageRecord(m, o.marriage, o.number);
      Patch(o.raw, &full);
      if (full != MarriageRecord(m, o.number)) {
        marriageRecords.resize(families.size());
        marriageRecords[static_cast<size_t>(o.number - 1)] = std::move(full);
      }
      if (ids && k < ids->families.size()) familyId[static_cast<size_t>(o.number - 1)] = static_cast<int>(k);
      families[static_cast<size_t>(o.number - 1)] = std::move(m);
    }
    data->persons = std::move(people);
    data->marriages = std::move(families);
    data->personRecords = std::move(personRecords);
    data->marriageRecords = std::move(marriageRecords);
    GedcomIds renumbered;
    // Without ids each k is still -1, so ids is not dereferenced. The new ids are built apart
    // because *ids is still being read.
    for (int k : personId) renumbered.persons.push_back(k < 0 ? std::string_view() : ids->persons[static_cast<size_t>(k)]);
    for (int k : familyId) renumbered.families.push_back(k < 0 ? std::string_view() : ids->families[static_cast<size_t>(k)]);
    renumbered.names.Reserve(writtenAt.size());
    // A blank slot adds an empty name, which keeps the position in the table equal to the record
    // number.
    for (const WrittenName& w : writtenAt) renumbered.names.Add(w);
    if (ids) *ids = std::move(renumbered);
    // The flag and not the list decides: a _LOCATIONS record without PLAC lines empties the
    // locations, while a file without that record keeps the mapper's.
    if (haveLocations) {
      data->locations = locations;
      data->locationRecords.clear();
      for (size_t i = 0; i < locations.size(); ++i) {
        data->locationRecords.push_back(LocationRecord(locations[i]));
        Patch(locationRaw[i], &data->locationRecords.back());
      }
    }
    if (haveMessages) {
      data->messages = messages;
      data->messageRecords.clear();
      for (const std::string& m : messages) data->messageRecords.push_back(MessageRecord(m));
      // Patches are addressed by line, so all message records have to exist by now; a patch for a
      // line beyond the last is passed over.
      for (const auto& [line, raw] : messageRaw)
        if (static_cast<size_t>(line) < messages.size())
          ApplyRawPatch(raw, &data->messageRecords[static_cast<size_t>(line)]);
    }
    return true;
  }
};

OwnTagReader::OwnTagReader() : state_(std::make_unique<State>()) {}
// Defined here, where State is complete, because unique_ptr needs the whole type to delete it.
OwnTagReader::~OwnTagReader() = default;
void OwnTagReader::Add(const GedcomRecord& record) { state_->Add(record); }
bool OwnTagReader::Apply(Dt4Data* data, GedcomIds* ids, ImportReport* report) { return state_->Apply(data, ids, report); }
