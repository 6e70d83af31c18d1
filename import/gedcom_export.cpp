// The GEDCOM export. Each record is written with the lines a genealogy
// program reads (NAME, SEX, BIRT, DEAT, FAMC, FAMS; HUSB, WIFE, CHIL,
// MARR), then this program's own tags. The record the importer would build
// from those lines is made with the importer's own field rules (the name,
// date and record rules of gedcom_fields.h, dt4_writer.h and
// gedcom_own_tags.h) and compared with the record in the file: every byte
// that differs goes into a _RAW line, so nothing is lost, and a record that
// the lines give back whole (every record this program writes) has none.
#include "import/gedcom_export.h"

#include <algorithm>
#include <set>

#include "data/record_keys.h"
#include "data/records.h"
#include "import/gedcom_charset.h"
#include "import/gedcom_fields.h"
#include "import/gedcom_lines.h"
#include "import/gedcom_names.h"
#include "import/gedcom_own_tags.h"
#include "import/transliteration.h"
#include "platform/cp437.h"
#include "platform/dos_file.h"

namespace {

bool IsBlankRecord(std::string_view rec) { return rec.find_first_not_of(' ') == std::string_view::npos; }

// A code page 437 byte the importer reads back as itself from UTF-8: not a
// control, not DEL, not the no-break space (which it reads as a blank).
bool Safe(char c) {
  const auto b = static_cast<uint8_t>(c);
  return b >= 32 && b != 127 && b != 255;
}

// Suffix words as the name search knows them ("Jr", "III").
bool IsSuffix(const std::string& w) {
  static const char* const kSuffixes[] = {"Jr", "JR", "Sr", "SR", "II", "III", "IV"};
  return std::find(std::begin(kSuffixes), std::end(kSuffixes), w) != std::end(kSuffixes) ||
         (w.size() > 1 && w.back() == '.');
}

bool IsSurnamePrefix(const std::string& w) {
  static const char* const kPrefixes[] = {"VAN", "VANDER", "VON", "ST", "ST.", "DE", "MC", "MAC", "DER", "DEN"};
  const std::string u = UpperAscii(w);
  return std::find(std::begin(kPrefixes), std::end(kPrefixes), u) != std::end(kPrefixes);
}

struct NameParts {
  std::string given, surname, suffix;
};

// Given names, surname (with its prefixes: "van Buren") and suffix words of
// a stored name; one word is a given name. A bracketed group is one word,
// so that no surname mark falls inside it ("Anne /(maiden name unknown)/").
NameParts SplitName(const std::string& name) {
  std::vector<std::string> w = NameWords(name);
  NameParts parts;
  size_t end = w.size();
  while (end > 1 && IsSuffix(w[end - 1])) --end;
  if (end == 0) return parts;
  if (end == 1 && end == w.size()) {
    parts.given = w[0];
    return parts;
  }
  if (end == 1) end = w.size();  // only suffix-like words: no suffix
  size_t s = end - 1;
  while (s > 1 && IsSurnamePrefix(w[s - 1])) --s;
  parts.given = Join(std::vector<std::string>(w.begin(), w.begin() + static_cast<long>(s)));
  parts.surname = Join(std::vector<std::string>(w.begin() + static_cast<long>(s), w.begin() + static_cast<long>(end)));
  parts.suffix = Join(std::vector<std::string>(w.begin() + static_cast<long>(end), w.end()));
  return parts;
}

// A name as written as a NAME value that the importer takes apart into the
// same given names, surname and suffix: "Given /Surname/ Suffix", the given
// names alone without a surname, "Given // Suffix" for a suffix without
// one; "" where none of these reads back the same.
std::string WrittenNameValue(const std::string& given, const std::string& surname, const std::string& suffix) {
  const std::string candidates[] = {surname.empty() && suffix.empty() ? given : std::string(),
                                    Join({given, "/" + surname + "/", suffix})};
  for (const std::string& value : candidates) {
    if (value.empty()) continue;
    const WrittenName back = SplitNameValue(value);
    if (back.given == given && back.surname == surname && back.suffix == suffix) return value;
  }
  return "";
}

// "BET 1850-1860" and "FROM 1850-1860" (the importer's short forms of
// ranges) as GEDCOM ranges; other dates as they are.
std::string GedcomDate(const std::string& date) {
  for (const char* key : {"BET ", "FROM "}) {
    const size_t k = std::char_traits<char>::length(key);
    if (date.compare(0, k, key) != 0) continue;
    const std::string range = date.substr(k);
    const size_t dash = range.find('-');
    if (dash == std::string::npos) continue;
    const std::string a = range.substr(0, dash), b = range.substr(dash + 1);
    auto year = [](const std::string& y) {
      return y.size() >= 3 && y.size() <= 4 && y.find_first_not_of("0123456789") == std::string::npos;
    };
    if (year(a) && year(b)) return std::string(key) + a + (key[0] == 'B' ? " AND " : " TO ") + b;
  }
  return date;
}

// A cross-reference as the version allows it: GEDCOM 7 takes capitals,
// digits and "_"; GEDCOM 5.5.1 up to 20 characters other than "@", blanks
// and controls.
bool ValidXref(const std::string& id, GedcomVersion v) {
  if (id.empty() || id.size() > 20 || id == "VOID") return false;
  for (char c : id) {
    const auto b = static_cast<uint8_t>(c);
    if (v == GedcomVersion::V7 ? !((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_')
                               : (b <= 32 || c == '@' || b == 127))
      return false;
  }
  return true;
}

class Exporter {
 public:
  Exporter(const DataFiles& files, const GedcomExportOptions& options, GedcomExportReport* report)
      : options_(options), report_(*report), v7_(options.version == GedcomVersion::V7), decoder_(Utf8Charset()) {
    personCount_ = std::min(PersonCount(files) - 1, kMaxRecordNumber);
    marriageCount_ = std::min(MarriageCount(files) - 1, kMaxRecordNumber);
    locationCount_ = LocationCount(files) - 1;  // beyond 32767 no key reaches them, but they are records
    messageCount_ = MessageCount(files) - 1;
    if (personCount_ > 0) persons_ = ReadRecords(files.person, 1, personCount_);
    if (marriageCount_ > 0) marriages_ = ReadRecords(files.marriage, 1, marriageCount_);
    if (locationCount_ > 0) locations_ = ReadRecords(files.location, 1, locationCount_);
    if (messageCount_ > 0) messages_ = ReadRecords(files.message, 1, messageCount_);
    if (PersonCount(files) - 1 > kMaxRecordNumber)
      Warn("the person file holds more than 32767 records: a record key reaches no further, the rest are left out");
    if (MarriageCount(files) - 1 > kMaxRecordNumber)
      Warn("the marriage file holds more than 32767 records: a record key reaches no further, the rest are left out");
  }

  std::string Run() {
    out_.reserve(static_cast<size_t>(personCount_) * 200 + static_cast<size_t>(marriageCount_) * 120 +
                 static_cast<size_t>(messageCount_) * 90 + 1024);
    ChooseIds();
    Header();
    for (int n = 1; n <= personCount_; ++n)
      if (!IsBlankRecord(Person(n))) Individual(n);
    for (int n = 1; n <= marriageCount_; ++n)
      if (!IsBlankRecord(Marriage(n))) Family(n);
    Locations();
    Messages();
    Line(0, "TRLR");
    return std::move(out_);
  }

 private:
  std::string_view Person(int n) const {
    return std::string_view(persons_).substr(static_cast<size_t>(n - 1) * kPersonLen, kPersonLen);
  }
  std::string_view Marriage(int n) const {
    return std::string_view(marriages_).substr(static_cast<size_t>(n - 1) * kMarriageLen, kMarriageLen);
  }
  std::string_view Location(int n) const {
    return std::string_view(locations_).substr(static_cast<size_t>(n - 1) * kLocationLen, kLocationLen);
  }
  std::string_view Message(int n) const {
    return std::string_view(messages_).substr(static_cast<size_t>(n - 1) * kMessageLen, kMessageLen);
  }

  void Warn(std::string text) { report_.warnings.push_back(std::move(text)); }

  // The text of a field as the importer will read it from the line: bytes
  // it would not read back as they are become blanks, and "@" is doubled
  // as GEDCOM asks (every one in 5.5.1, a leading one in 7).
  std::string Wire(std::string_view field) const {
    std::string t = TrimRight(field);
    std::string out;
    out.reserve(t.size());
    for (size_t i = 0; i < t.size(); ++i) {
      const char c = Safe(t[i]) ? t[i] : ' ';
      out += c;
      if (c == '@' && (!v7_ || i == 0)) out += '@';
    }
    return out;
  }

  static GedcomCharset Utf8Charset() {
    GedcomCharset c;
    c.encoding = GedcomEncoding::Utf8;
    return c;
  }

  // A wire text as the importer reads it back from its UTF-8: the same,
  // except where it transliterates (the Greek letters of code page 437 in
  // a name, say), which the importer's own decoder tells.
  std::string Read(const std::string& wire) {
    std::string out;
    if (std::all_of(wire.begin(), wire.end(), [](char c) { return static_cast<uint8_t>(c) < 128; })) out = wire;
    else decoder_.Decode(Cp437ToUtf8(wire), 0, &scratch_, &out);
    UnescapeAtSigns(&out, v7_);  // the doubled "@" of Wire, read back as the line reader does
    return out;
  }

  void Line(int level, const char* tag, const std::string& cp437Value = "", const std::string& xref = "") {
    out_ += static_cast<char>('0' + level);
    if (!xref.empty()) {
      out_ += ' ';
      out_ += xref;
    }
    out_ += ' ';
    out_ += tag;
    if (!cp437Value.empty()) {
      out_ += ' ';
      AppendUtf8(cp437Value);
    }
    out_ += '\n';
  }

  void AppendUtf8(const std::string& cp437) {
    for (char c : cp437) {
      if (static_cast<uint8_t>(c) < 128) out_ += c;
      else out_ += Utf8(Cp437ToUnicode(static_cast<uint8_t>(c)));
    }
  }

  // A line of UTF-8 text from outside the data files: controls as blanks.
  void Utf8Line(int level, const char* tag, const std::string& utf8) {
    out_ += static_cast<char>('0' + level);
    out_ += ' ';
    out_ += tag;
    if (!utf8.empty()) out_ += ' ';
    for (char c : utf8) out_ += static_cast<uint8_t>(c) < 32 ? ' ' : c;
    out_ += '\n';
  }

  // Record n's own id from GEDIDS.TXT when it fits, otherwise I<n> / F<n>,
  // made unique.
  void ChooseIds() {
    personIds_.assign(static_cast<size_t>(personCount_) + 1, "");
    familyIds_.assign(static_cast<size_t>(marriageCount_) + 1, "");
    std::set<std::string> used = {"MESSAGES", "SUBM"};
    auto take = [&](const std::map<std::string, int>& from, std::vector<std::string>& ids) {
      for (const auto& [id, n] : from)
        if (n >= 1 && n < static_cast<int>(ids.size()) && ids[static_cast<size_t>(n)].empty() &&
            ValidXref(id, options_.version) && used.insert(id).second)
          ids[static_cast<size_t>(n)] = id;
    };
    if (options_.ids) {
      take(options_.ids->person, personIds_);
      take(options_.ids->family, familyIds_);
    }
    auto fill = [&](std::vector<std::string>& ids, char letter) {
      for (size_t n = 1; n < ids.size(); ++n) {
        if (!ids[n].empty()) continue;
        std::string id = letter + std::to_string(n);
        while (!used.insert(id).second) id += '_';
        ids[n] = id;
      }
    };
    fill(personIds_, 'I');
    fill(familyIds_, 'F');
    for (std::string& id : personIds_) id = '@' + id + '@';
    for (std::string& id : familyIds_) id = '@' + id + '@';
  }

  void Header() {
    Line(0, "HEAD");
    Line(1, "GEDC");
    Line(2, "VERS", v7_ ? "7.0" : "5.5.1");
    if (!v7_) Line(2, "FORM", "LINEAGE-LINKED");
    if (!v7_) Line(1, "CHAR", "UTF-8");
    Line(1, "SOUR", kOwnSource);
    Line(2, "NAME", "VOVOZ4");
    if (!v7_) Line(1, "SUBM", "@SUBM@");
    Line(1, "_PERSONS", std::to_string(personCount_));
    Line(1, "_MARRIAGES", std::to_string(marriageCount_));
    if (!v7_) {
      Line(0, "SUBM", "", "@SUBM@");
      Line(1, "NAME", "vovoz4-export");
    }
  }

  // "person 12 (John Adams)" for warnings, UTF-8.
  std::string Who(int n) const {
    const std::string name = TrimRight(FieldView(Person(n), person::Name));
    return "person " + std::to_string(n) + (name.empty() ? "" : " (" + Cp437ToUtf8(name) + ")");
  }

  // The record a key points to, 0 (with a warning) when there is none.
  int Target(std::string_view key, int count, bool (*exists)(const Exporter&, int), const std::string& owner,
             const char* what, const char* file) {
    if (IsBlankKey(key)) return 0;
    const int n = DecodeKey(key);
    if (n >= 1 && n <= count && exists(*this, n)) return n;
    Warn(owner + ": " + what + " points to " + (n >= 1 && n <= count ? "a blank record " : "record ") +
         std::to_string(n) + " of " + file + ", which " + (n >= 1 && n <= count ? "holds nothing" : "the file does not hold") +
         ": left out");
    return 0;
  }
  static bool PersonExists(const Exporter& e, int n) { return !IsBlankRecord(e.Person(n)); }
  static bool MarriageExists(const Exporter& e, int n) { return !IsBlankRecord(e.Marriage(n)); }
  static bool LocationExists(const Exporter&, int) { return true; }

  // An event: DATE and PLAC (with its location record), when either is there.
  void Event(const char* tag, const std::string& date, int place, bool ownTag) {
    if (date.empty() && place == 0) return;
    Line(1, tag);
    if (!date.empty()) Line(2, "DATE", ownTag ? date : GedcomDate(date));
    if (place > 0) {
      Line(2, "PLAC", Wire(FieldView(Location(place), location::Name)));
      Line(3, "_LOC", std::to_string(place));
    }
  }

  // The date field as the importer stores it from the DATE line.
  std::string ImportedDate(const std::string& wire) {
    const std::string v = Clean(Read(GedcomDate(wire)));
    return v.empty() ? std::string() : GedcomDateText(v).text;
  }

  // The name field as the importer stores it from the NAME line (which
  // has no GIVN or SURN below it).
  std::string ImportedName(const std::string& wire) {
    const std::string v = Clean(Read(wire));
    GedcomNameParts n;
    if (!SplitGedcomName(v, &n)) n.given = v;
    bool cut = false;
    return GedcomPersonName(n.given, n.surname, n.suffix, &cut);
  }

  int Place(std::string_view rec, Field f, const std::string& owner, const char* what) {
    return Target(FieldView(rec, f), locationCount_, LocationExists, owner, what, "LOCATEFL.DT4");
  }

  void Raw(int level, std::string_view actual, const std::string& rebuilt, const std::string& prefix = "") {
    for (const std::string& r : RawPatches(actual, rebuilt)) Line(level, "_RAW", prefix + r);
  }

  void Individual(int n) {
    const std::string_view rec = Person(n);
    const std::string who = Who(n);
    Dt4Person p;  // the record as the importer will make it
    OwnPersonFields own;
    Line(0, "INDI", "", personIds_[static_cast<size_t>(n)]);
    const std::string name = Wire(FieldView(rec, person::Name));
    // The name as written, where it has one that a NAME line can carry
    // (else the name goes out as stored).
    const WrittenName* written = options_.namesAsWritten ? options_.namesAsWritten->Of(n) : nullptr;
    const std::string writtenValue =
        written ? WrittenNameValue(written->given, written->surname, written->suffix) : std::string();
    if (writtenValue.empty()) written = nullptr;
    // A "/" of the name itself would read as the surname's mark, unless it
    // stands inside brackets ("Robert (1st/2nd Baron of Lorn) Stewart"):
    // such a name goes without the marks, the "/" as a blank (and back in
    // _RAW).
    GedcomNameParts marked;
    const bool slash = SplitGedcomName(name, &marked);
    std::string plain = name;
    if (slash) std::replace(plain.begin(), plain.end(), '/', ' ');
    NameParts parts = SplitName(plain);
    if (slash) parts = NameParts{Join(Split(plain)), "", ""};
    std::string gedcomName = parts.surname.empty() ? parts.given
                                                   : Join({parts.given, "/" + parts.surname + "/", parts.suffix});
    if (written && Join({written->given, written->surname, written->suffix}) == Cp437ToUtf8(Trim(name))) {
      // The same name: one NAME line, split as written so that the import
      // keeps the same parts.
      Utf8Line(1, "NAME", writtenValue);
      p.name = ImportedName(Utf8ToCp437(writtenValue));
    } else if (written) {
      // The name as written leads, with a romanised form: the file's own,
      // from which the importer makes the stored name again; else the
      // stored name, which the importer takes for the file's romanised
      // form only when the name is in other letters than Latin, so there
      // it is left out. The stored name comes back through _RAW.
      Utf8Line(1, "NAME", writtenValue);
      const bool latin = IsLatinText(Join({written->given, written->surname, written->suffix}));
      const std::string roman = WrittenNameValue(written->romanGiven, written->romanSurname, written->romanSuffix);
      if (written->Romanised()) {
        if (!roman.empty()) {
          Utf8Line(2, v7_ ? "TRAN" : "ROMN", roman);
          Line(3, v7_ ? "LANG" : "TYPE", v7_ ? "und-Latn" : "romanised");
        }
      } else if (latin) {
        Line(2, v7_ ? "TRAN" : "ROMN", gedcomName);
        Line(3, v7_ ? "LANG" : "TYPE", v7_ ? "und-Latn" : "code page 437");
      }
      // Every byte of the stored name differs from this, so _RAW holds it all.
      p.name = std::string(FieldView(rec, person::Name));
      for (char& c : p.name) c = static_cast<char>(c ^ 1);
    } else if (Trim(name) == "*UNKNOWN" || name.empty()) {
      p.name = "*UNKNOWN";  // no NAME: an unknown person
      if (name.empty()) Warn(who + ": no name: exported as an unknown person");
    } else {
      Line(1, "NAME", gedcomName);
      p.name = ImportedName(gedcomName);
    }
    const char sex = FieldView(rec, person::Sex)[0];
    p.sex = sex == 'M' || sex == 'F' ? sex : ' ';
    Line(1, "SEX", p.sex == ' ' ? "U" : std::string(1, p.sex));
    const std::string birth = Wire(FieldView(rec, person::Birth)), death = Wire(FieldView(rec, person::Death));
    p.birthPlace = Place(rec, person::BirthPlace, who, "the birth place");
    p.deathPlace = Place(rec, person::DeathPlace, who, "the death place");
    Event("BIRT", birth, p.birthPlace, false);
    Event("DEAT", death, p.deathPlace, false);
    p.birth = ImportedDate(birth);
    p.death = ImportedDate(death);
    p.parents = Target(FieldView(rec, person::Parents), marriageCount_, MarriageExists, who,
                       "the parents' marriage", "MARRFILE.DT4");
    if (p.parents > 0) Line(1, "FAMC", familyIds_[static_cast<size_t>(p.parents)]);
    for (int m = 1; m <= kPersonMarriages; ++m) {
      const int f = Target(FieldView(rec, PersonMarriageField(m)), marriageCount_, MarriageExists, who,
                           ("marriage " + std::to_string(m)).c_str(), "MARRFILE.DT4");
      if (f == 0) continue;
      p.marriages.push_back(f);
      Line(1, "FAMS", familyIds_[static_cast<size_t>(f)]);
    }
    Line(1, "_REC", std::to_string(n));
    own.event2 = Wire(FieldView(rec, person::Event2));
    own.event4 = Wire(FieldView(rec, person::Event4));
    own.event5 = Wire(FieldView(rec, person::Event5));
    own.event2Place = Place(rec, person::Event2Place, who, "the place of event 2");
    own.event4Place = Place(rec, person::Event4Place, who, "the place of event 4");
    own.event5Place = Place(rec, person::Event5Place, who, "the place of event 5");
    Event("_EVENT2", own.event2, own.event2Place, true);
    Event("_EVENT4", own.event4, own.event4Place, true);
    Event("_EVENT5", own.event5, own.event5Place, true);
    own.text1 = Wire(FieldView(rec, person::Text1));
    own.text2 = Wire(FieldView(rec, person::Text2));
    if (!own.text1.empty()) Line(1, "_TEXT1", own.text1);
    if (!own.text2.empty()) Line(1, "_TEXT2", own.text2);
    OwnPersonFields read = own;
    for (std::string* f : {&read.event2, &read.event4, &read.event5, &read.text1, &read.text2}) *f = Read(*f);
    Raw(1, rec, FullPersonRecord(p, read, n));
    ++report_.persons;
  }

  void Family(int n) {
    const std::string_view rec = Marriage(n);
    const std::string who = "marriage " + std::to_string(n);
    Dt4Marriage m;
    OwnMarriageFields own;
    Line(0, "FAM", "", familyIds_[static_cast<size_t>(n)]);
    m.husband = Target(FieldView(rec, marriage::Husband), personCount_, PersonExists, who, "the husband",
                       "FAMLFILE.DT4");
    m.wife = Target(FieldView(rec, marriage::Wife), personCount_, PersonExists, who, "the wife", "FAMLFILE.DT4");
    if (m.husband > 0) Line(1, "HUSB", personIds_[static_cast<size_t>(m.husband)]);
    if (m.wife > 0) Line(1, "WIFE", personIds_[static_cast<size_t>(m.wife)]);
    if (m.husband > 0 && m.husband == m.wife) Warn(who + ": the same person is husband and wife");
    if (m.husband == 0 && m.wife == 0 && IsBlankKey(FieldView(rec, marriage::Husband)) &&
        IsBlankKey(FieldView(rec, marriage::Wife)))
      Warn(who + ": neither husband nor wife");
    // The list of children ends at the first blank key.
    for (int c = 1; c <= kMarriageChildren && !IsBlankKey(FieldView(rec, MarriageChildField(c))); ++c) {
      const int child = Target(FieldView(rec, MarriageChildField(c)), personCount_, PersonExists, who,
                               ("child " + std::to_string(c)).c_str(), "FAMLFILE.DT4");
      if (child == 0) continue;
      m.children.push_back(child);
      Line(1, "CHIL", personIds_[static_cast<size_t>(child)]);
    }
    const std::string date = Wire(FieldView(rec, marriage::Date));
    m.place = Place(rec, marriage::Place, who, "the marriage place");
    Event("MARR", date, m.place, false);
    m.date = ImportedDate(date);
    Line(1, "_REC", std::to_string(n));
    own.date2 = Wire(FieldView(rec, marriage::Date2));
    own.place2 = Place(rec, marriage::Place2, who, "the second place");
    Event("_EVENT2", own.date2, own.place2, true);
    OwnMarriageFields read = own;
    read.date2 = Read(own.date2);
    Raw(1, rec, FullMarriageRecord(m, read, n));
    ++report_.families;
  }

  void Locations() {
    if (locationCount_ <= 0) return;
    Line(0, "_LOCATIONS");
    for (int n = 1; n <= locationCount_; ++n) {
      const std::string name = Wire(FieldView(Location(n), location::Name));
      Line(1, "PLAC", name);
      Raw(2, Location(n), LocationRecord(Read(name)));
    }
    report_.locations = locationCount_;
  }

  void Messages() {
    if (messageCount_ <= 0) return;
    std::vector<std::string> raw;
    for (int n = 1; n <= messageCount_; ++n) {
      const std::string text = Wire(FieldView(Message(n), message::Text));
      if (n == 1) Line(0, v7_ ? "SNOTE" : "NOTE", text, kMessagesXref);
      else Line(1, "CONT", text);
      for (const std::string& r : RawPatches(Message(n), MessageRecord(Read(text))))
        raw.push_back(std::to_string(n) + ' ' + r);
    }
    for (const std::string& r : raw) Line(1, "_RAW", r);
    report_.messages = messageCount_;
  }

  const GedcomExportOptions& options_;
  GedcomExportReport& report_;
  const bool v7_;
  GedcomLineDecoder decoder_;
  ImportReport scratch_;  // what the decoder counts, unused
  int personCount_ = 0, marriageCount_ = 0, locationCount_ = 0, messageCount_ = 0;
  std::string persons_, marriages_, locations_, messages_;
  std::vector<std::string> personIds_, familyIds_;  // by record number, with their @ signs
  std::string out_;
};

}  // namespace

std::string ExportGedcom(const DataFiles& files, const GedcomExportOptions& options, GedcomExportReport* report) {
  GedcomExportReport local;
  return Exporter(files, options, report ? report : &local).Run();
}
