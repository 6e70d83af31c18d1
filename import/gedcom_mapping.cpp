// The GEDCOM record tree mapped to DT4 records.
//
// Individuals and families are numbered from 1 in the order of the file.
// The links are taken from both sides, as GEDCOM stores them twice: a
// family's spouses from HUSB/WIFE (or, when missing, from the FAMS of the
// persons), its children from CHIL followed by persons whose FAMC names it;
// a person's marriages from FAMS followed by families naming the person as
// a spouse; the parents' marriage from the first FAMC (or the first family
// listing the person as a child). Places become location records, once
// each in the order met; notes (inline or shared NOTE records) become
// message lines.
#include "import/gedcom_mapping.h"

#include <algorithm>
#include <unordered_map>
#include <unordered_set>

#include "data/records.h"
#include "import/gedcom_fields.h"

namespace {

constexpr int kMaxRecords = 32767;  // the largest number a record key carries
constexpr size_t kMaxMarriages = 8, kMaxChildren = 24;

struct Importer {
  Importer(const GedcomTree& t, ImportReport* r) : tree(t), report(r) {}

  const GedcomTree& tree;
  ImportReport* report;
  Dt4Data data;
  std::unordered_map<std::string, int> personOf, familyOf, noteOf;  // xref -> number or node
  std::vector<std::string> personXref;                            // per person (index 0 = person 1)
  std::vector<std::vector<int>> famc, fams;                        // per person: family numbers
  std::vector<std::vector<int>> chil;                              // per family
  std::vector<std::string> familyXref;
  std::vector<int> personLine, familyLine;
  GedcomIds ids;
  std::unordered_map<std::string, int> placeOf;
  std::unordered_set<int> notesDone;

  const GedcomNode& N(int i) const { return tree.nodes[static_cast<size_t>(i)]; }

  std::vector<int> Kids(int i, const char* tag) const {
    std::vector<int> out;
    for (int k : N(i).kids)
      if (N(k).tag == tag) out.push_back(k);
    return out;
  }
  std::string KidValue(int i, const char* tag) const {
    for (int k : N(i).kids)
      if (N(k).tag == tag) return N(k).value;
    return "";
  }

  // A pointer value "@X1@" resolved in map; 0 when it points nowhere (with
  // a warning) or to a record beyond the limit (silently: reported once).
  int Resolve(const std::unordered_map<std::string, int>& map, int node, const char* what) {
    std::string v = TrimBlanks(N(node).value);
    auto it = map.find(v);
    if (it == map.end()) {
      Warn(report, N(node).line, N(node).tag + " " + ShowCp437(v) + " points to no " + what + ": link dropped");
      return 0;
    }
    return it->second;
  }

  std::string Who(int p) const {
    return personXref[static_cast<size_t>(p - 1)] + " (" + ShowCp437(data.persons[static_cast<size_t>(p - 1)].name, 40) + ")";
  }

  // First non-empty DATE and PLAC of the events with this tag.
  void Event(int rec, const char* tag, std::string* date, int* place) {
    bool haveDate = false, havePlace = false;
    for (int e : Kids(rec, tag)) {
      if (!haveDate) {
        for (int dn : Kids(e, "DATE")) {
          std::string v = Clean(N(dn).value);
          if (v.empty() || haveDate) continue;
          bool lost = false;
          *date = GedcomDateText(v, &lost);
          haveDate = true;
          if (lost) {
            ++report->datesShortened;
            Warn(report, N(dn).line, "date \"" + ShowCp437(v) + "\" written as \"" + ShowCp437(*date) + "\" (at most 15 characters, year last)");
          }
        }
      }
      if (!havePlace) {
        for (int pn : Kids(e, "PLAC")) {
          std::string v = Clean(N(pn).value);
          if (v.empty() || havePlace) continue;
          havePlace = true;
          *place = Place(v, N(pn).line);
        }
      }
    }
  }

  int Place(const std::string& name, int line) {
    bool cut = false;
    std::string fitted = FitPlace(name, &cut);
    auto it = placeOf.find(fitted);
    if (it != placeOf.end()) return it->second;
    if (cut) {
      ++report->placesCut;
      Warn(report, line, "place \"" + ShowCp437(name) + "\" cut to \"" + ShowCp437(fitted) + "\" (40 characters)");
    }
    if (data.locations.size() >= static_cast<size_t>(kMaxRecords)) {
      if (report->locationsDropped++ == 0) Warn(report, line, "more than 32767 places: the rest get no location record");
      return 0;
    }
    data.locations.push_back(fitted);
    int n = static_cast<int>(data.locations.size());
    placeOf.emplace(fitted, n);
    return n;
  }

  void Notes(int rec) {
    for (int k : Kids(rec, "NOTE")) {
      std::string v = N(k).value;
      std::string t = TrimBlanks(v);
      if (t.size() > 2 && t.front() == '@' && t.back() == '@' && t.find(' ') == std::string::npos) {
        auto it = noteOf.find(t);
        if (it == noteOf.end()) {
          Warn(report, N(k).line, "NOTE " + ShowCp437(t) + " points to no note: skipped");
          continue;
        }
        if (!notesDone.insert(it->second).second) continue;  // a shared note is written once
        v = N(it->second).value;
      }
      size_t pos = 0;
      while (pos <= v.size()) {
        size_t e = v.find('\n', pos);
        if (e == std::string::npos) e = v.size();
        std::vector<std::string> lines;
        WrapText(v.substr(pos, e - pos), &lines);
        for (std::string& l : lines) {
          if (data.messages.size() >= static_cast<size_t>(kMaxRecords)) {
            if (report->messagesDropped++ == 0) Warn(report, N(k).line, "more than 32767 message lines: the rest of the notes are skipped");
            continue;
          }
          data.messages.push_back(std::move(l));
        }
        pos = e + 1;
      }
    }
  }

  void Number() {
    int persons = 0, families = 0;
    for (int r : tree.records) {
      const GedcomNode& n = N(r);
      if (n.tag == "INDI") {
        if (persons == kMaxRecords) {
          ++report->personsDropped;
          continue;
        }
        ++persons;
        if (!n.xref.empty() && !personOf.emplace(n.xref, persons).second)
          Warn(report, n.line, "a second individual " + ShowCp437(n.xref) + ": links go to the first");
        personXref.push_back(n.xref.empty() ? "INDI" : n.xref);
        ids.persons.push_back(n.xref);
        personLine.push_back(n.line);
      } else if (n.tag == "FAM") {
        if (families == kMaxRecords) {
          ++report->familiesDropped;
          continue;
        }
        ++families;
        if (!n.xref.empty() && !familyOf.emplace(n.xref, families).second)
          Warn(report, n.line, "a second family " + ShowCp437(n.xref) + ": links go to the first");
        familyLine.push_back(n.line);
        familyXref.push_back(n.xref.empty() ? "FAM" : n.xref);
        ids.families.push_back(n.xref);
      } else if (n.tag == "NOTE" && !n.xref.empty()) {
        noteOf.emplace(n.xref, r);
      }
    }
    if (report->personsDropped > 0)
      Warn(report, 0, std::to_string(persons + report->personsDropped) +
                          " individuals: a record key reaches only 32767, the rest are left out");
    if (report->familiesDropped > 0)
      Warn(report, 0, std::to_string(families + report->familiesDropped) +
                          " families: a record key reaches only 32767, the rest are left out");
    // Pointers to records left out resolve to 0 without a warning of their own.
    for (int r : tree.records) {
      const GedcomNode& n = N(r);
      if (n.xref.empty()) continue;
      if (n.tag == "INDI" && personOf.find(n.xref) == personOf.end()) personOf.emplace(n.xref, 0);
      if (n.tag == "FAM" && familyOf.find(n.xref) == familyOf.end()) familyOf.emplace(n.xref, 0);
    }
    data.persons.resize(static_cast<size_t>(persons));
    data.marriages.resize(static_cast<size_t>(families));
    famc.resize(static_cast<size_t>(persons));
    fams.resize(static_cast<size_t>(persons));
    chil.resize(static_cast<size_t>(families));
  }

  void ReadPerson(int r, int p) {
    Dt4Person& person = data.persons[static_cast<size_t>(p - 1)];
    std::vector<int> names = Kids(r, "NAME");
    std::string given, surname, suffix;
    int nameLine = N(r).line;
    if (!names.empty()) {
      int nm = names[0];
      nameLine = N(nm).line;
      std::string v = Clean(N(nm).value);
      size_t s1 = v.find('/');
      std::string kGiven = KidValue(nm, "GIVN"), kSurn = KidValue(nm, "SURN"), kSpfx = KidValue(nm, "SPFX"),
                  kSfx = KidValue(nm, "NSFX");
      if (s1 != std::string::npos) {
        size_t s2 = v.find('/', s1 + 1);
        given = v.substr(0, s1);
        surname = v.substr(s1 + 1, s2 == std::string::npos ? std::string::npos : s2 - s1 - 1);
        if (s2 != std::string::npos) suffix = v.substr(s2 + 1);
      } else if (!v.empty() && Clean(kSurn).empty()) {
        given = v;
      } else {
        given = kGiven.empty() ? v : kGiven;
        surname = Join({Clean(kSpfx), Clean(kSurn)});
        suffix = kSfx;
      }
    }
    bool cut = false;
    person.name = GedcomPersonName(given, surname, suffix, &cut);
    if (cut) {
      ++report->namesCut;
      Warn(report, nameLine, "name \"" + ShowCp437(Join({Clean(given), Clean(surname), Clean(suffix)}), 80) +
                                 "\" cut to \"" + ShowCp437(person.name) + "\" (40 characters)");
    }
    std::string sex = UpperAscii(TrimBlanks(KidValue(r, "SEX")));
    person.sex = sex == "M" || sex == "F" ? sex[0] : ' ';
    Event(r, "BIRT", &person.birth, &person.birthPlace);
    Event(r, "DEAT", &person.death, &person.deathPlace);
    for (int k : Kids(r, "FAMC"))
      if (int f = Resolve(familyOf, k, "family")) famc[static_cast<size_t>(p - 1)].push_back(f);
    auto& own = fams[static_cast<size_t>(p - 1)];
    for (int k : Kids(r, "FAMS"))
      if (int f = Resolve(familyOf, k, "family"); f && std::find(own.begin(), own.end(), f) == own.end())
        own.push_back(f);
  }

  void ReadFamily(int r, int f) {
    Dt4Marriage& m = data.marriages[static_cast<size_t>(f - 1)];
    for (int k : Kids(r, "HUSB")) {
      m.husband = Resolve(personOf, k, "individual");
      break;
    }
    for (int k : Kids(r, "WIFE")) {
      m.wife = Resolve(personOf, k, "individual");
      break;
    }
    if (m.husband != 0 && m.husband == m.wife) {
      Warn(report, N(r).line, "family " + ShowCp437(N(r).xref) + " has the same person as husband and wife: wife dropped");
      m.wife = 0;
    }
    auto& kids = chil[static_cast<size_t>(f - 1)];
    for (int k : Kids(r, "CHIL"))
      if (int c = Resolve(personOf, k, "individual"); c && std::find(kids.begin(), kids.end(), c) == kids.end())
        kids.push_back(c);
    Event(r, "MARR", &m.date, &m.place);
  }

  std::string FamilyName(int f) const { return familyXref[static_cast<size_t>(f - 1)]; }

  void Link() {
    const int persons = static_cast<int>(data.persons.size());
    const int families = static_cast<int>(data.marriages.size());
    // Spouses named only by FAMS.
    for (int p = 1; p <= persons; ++p) {
      auto& own = fams[static_cast<size_t>(p - 1)];
      char sex = data.persons[static_cast<size_t>(p - 1)].sex;
      for (auto it = own.begin(); it != own.end();) {
        Dt4Marriage& m = data.marriages[static_cast<size_t>(*it - 1)];
        bool ok = m.husband == p || m.wife == p;
        if (!ok && sex == 'F' && m.wife == 0) m.wife = p, ok = true;
        if (!ok && m.husband == 0) m.husband = p, ok = true;
        if (!ok && m.wife == 0) m.wife = p, ok = true;
        if (!ok) {
          Warn(report, personLine[static_cast<size_t>(p - 1)],
               Who(p) + " is a spouse in family " + FamilyName(*it) + ", which has another husband and wife: link dropped");
          it = own.erase(it);
        } else {
          ++it;
        }
      }
    }
    // Marriages named only by HUSB/WIFE, after the person's own FAMS order.
    for (int f = 1; f <= families; ++f) {
      const Dt4Marriage& m = data.marriages[static_cast<size_t>(f - 1)];
      for (int s : {m.husband, m.wife}) {
        if (s == 0) continue;
        auto& own = fams[static_cast<size_t>(s - 1)];
        if (std::find(own.begin(), own.end(), f) == own.end()) own.push_back(f);
      }
    }
    // Children named only by FAMC follow those of CHIL; CHIL counts as FAMC.
    std::unordered_set<int64_t> isChild;
    auto key = [](int f, int p) { return (int64_t{f} << 16) | p; };
    for (int f = 1; f <= families; ++f)
      for (int c : chil[static_cast<size_t>(f - 1)]) isChild.insert(key(f, c));
    for (int p = 1; p <= persons; ++p)
      for (int f : famc[static_cast<size_t>(p - 1)])
        if (isChild.insert(key(f, p)).second) chil[static_cast<size_t>(f - 1)].push_back(p);
    for (int f = 1; f <= families; ++f)
      for (int c : chil[static_cast<size_t>(f - 1)]) {
        auto& up = famc[static_cast<size_t>(c - 1)];
        if (std::find(up.begin(), up.end(), f) == up.end()) up.push_back(f);
      }
    for (int p = 1; p <= persons; ++p) {
      Dt4Person& person = data.persons[static_cast<size_t>(p - 1)];
      const auto& up = famc[static_cast<size_t>(p - 1)];
      person.parents = up.empty() ? 0 : up[0];
      person.marriages = fams[static_cast<size_t>(p - 1)];
      if (person.marriages.size() > kMaxMarriages) {
        report->marriagesDropped += static_cast<int>(person.marriages.size() - kMaxMarriages);
        Warn(report, personLine[static_cast<size_t>(p - 1)],
             Who(p) + " has " + std::to_string(person.marriages.size()) + " marriages: only the first 8 are linked");
        person.marriages.resize(kMaxMarriages);
      }
    }
    for (int f = 1; f <= families; ++f) {
      Dt4Marriage& m = data.marriages[static_cast<size_t>(f - 1)];
      m.children = chil[static_cast<size_t>(f - 1)];
      if (m.children.size() > kMaxChildren) {
        report->childrenDropped += static_cast<int>(m.children.size() - kMaxChildren);
        Warn(report, familyLine[static_cast<size_t>(f - 1)],
             "family " + FamilyName(f) + " has " + std::to_string(m.children.size()) +
                 " children: only the first 24 are listed (the others still name it as their parents)");
        m.children.resize(kMaxChildren);
      }
    }
  }

  void Run() {
    Number();
    int p = 0, f = 0;
    for (int r : tree.records) {
      const GedcomNode& n = N(r);
      if (n.tag == "INDI" && p < static_cast<int>(data.persons.size())) {
        ReadPerson(r, ++p);
        Notes(r);
      } else if (n.tag == "FAM" && f < static_cast<int>(data.marriages.size())) {
        ReadFamily(r, ++f);
        Notes(r);
      }
    }
    Link();
    if (data.persons.empty()) Warn(report, 0, "the file holds no individuals");
  }
};

}  // namespace

Dt4Data MapGedcomTree(const GedcomTree& tree, ImportReport* report, GedcomIds* ids) {
  Importer im(tree, report);
  im.Run();
  if (ids) *ids = std::move(im.ids);
  return std::move(im.data);
}
