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
//
// The records arrive one at a time, in the order of the file; links and
// shared notes may point forward, so they are kept as small pending
// entries (an interned cross-reference, a line) and resolved by Finish.
#include "import/gedcom_mapping.h"

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <memory>
#include <new>
#include <string>
#include <unordered_map>

#include "data/records.h"
#include "import/gedcom_fields.h"
#include "import/gedcom_names.h"
#include "import/transliteration.h"

namespace {

constexpr int kMaxRecords = kMaxRecordNumber;  // the largest number a record key carries
constexpr size_t kMaxMarriages = kPersonMarriages, kMaxChildren = kMarriageChildren;
const std::string kMaxText = std::to_string(kMaxRecords);
// Bounds of what is kept until the end of the file, far above what the
// records can hold, so that no input makes the import grow without end: the
// links between records, and the text of shared notes.
constexpr size_t kMaxLinks = 400000;
constexpr size_t kMaxNoteBytes = size_t{kMaxRecords} * message::Text.width;
constexpr size_t kMaxNoteParts = size_t{4} * kMaxRecords;  // notes named or written in the records
// The ids kept (of records, and those links and notes name): each at most
// kMaxIdLength characters with its @ signs (GEDCOM 5.5.1 allows 22, GEDCOM 7
// sets no bound, exporters write UUIDs of about 38), and kMaxIdBytes in
// all: a person and a family id of 38 characters for every record key.
constexpr size_t kMaxIdLength = 128;
constexpr size_t kMaxIdBytes = size_t{5} << 19;  // 2.5 MB

// Frees a container's storage (assigning {} would keep its capacity).
template <typename T>
void Release(T& x) {
  T().swap(x);
}

// A sequence that grows a block at a time, so that it grows without a copy
// and without room beyond its last block (as a deque does), an element
// found with a shift and a mask.
template <typename T>
class Blocks {
 public:
  static constexpr size_t kShift = 10, kPerBlock = size_t{1} << kShift;

  class Iterator {
   public:
    using iterator_category = std::forward_iterator_tag;
    using value_type = T;
    using difference_type = std::ptrdiff_t;
    using pointer = const T*;
    using reference = const T&;
    Iterator(const Blocks* of, size_t i) : of_(of), i_(i) {}
    const T& operator*() const { return (*of_)[i_]; }
    Iterator& operator++() {
      ++i_;
      return *this;
    }
    bool operator==(const Iterator& o) const { return i_ == o.i_; }

   private:
    const Blocks* of_;
    size_t i_;
  };

  size_t size() const { return size_; }
  T& operator[](size_t i) { return blocks_[i >> kShift][i & (kPerBlock - 1)]; }
  const T& operator[](size_t i) const { return blocks_[i >> kShift][i & (kPerBlock - 1)]; }
  void swap(Blocks& other) {
    blocks_.swap(other.blocks_);
    std::swap(size_, other.size_);
  }
  void push_back(const T& x) {
    if ((size_ >> kShift) == blocks_.size()) blocks_.push_back(std::make_unique_for_overwrite<T[]>(kPerBlock));
    (*this)[size_++] = x;
  }
  Iterator begin() const { return Iterator(this, 0); }
  Iterator end() const { return Iterator(this, size_); }

 private:
  std::vector<std::unique_ptr<T[]>> blocks_;
  size_t size_ = 0;
};

enum LinkKind : uint8_t { kFamc, kFams, kHusb, kWife, kChil };

// A link read but not yet resolved: owner is the person or family number.
struct PendingLink {
  uint64_t owner : 15;  // the records are numbered up to 32767
  uint64_t kind : 3;    // a LinkKind
  uint64_t xref : 22;   // the interned cross-reference
  uint64_t after : 24;  // its line, after the line of the owner's record
};
constexpr uint64_t kMaxLinkXref = (uint64_t{1} << 22) - 1, kMaxLinkAfter = (uint64_t{1} << 24) - 1;

// Message lines in the order of the records: inline notes already wrapped
// (the lines of one follow those of the inline note before it), or a shared
// note to be written where it is first named.
struct MessagePart {
  int line;
  int32_t at;  // a shared note: its interned cross-reference; inline lines: ~ where they end
  bool Shared() const { return at >= 0; }
  size_t End() const { return static_cast<uint32_t>(~at); }
};

// Strings numbered in the order stored, in blocks that are never moved, so
// that they grow without a copy and without room beyond the last block; a
// string longer than a block (at most a line of the file) gets a block of
// its own. Each string takes its bytes and four more (where it begins; it
// ends where the next one of its block begins). The blocks before a string
// can be freed once the strings before it are no longer read.
class TextBlocks {
 public:
  void Store(std::string_view x) {
    if (blocks_.empty() || used_ + x.size() > kBlock || used_ == kBlock) {
      // (Beyond 65,536 blocks, 4 GB and more, the numbering would not hold.)
      if (blocks_.size() == kMaxBlocks) throw std::bad_alloc();
      blocks_.push_back(std::make_unique_for_overwrite<char[]>(std::max(kBlock, x.size())));
      ends_.push_back(0);
      used_ = 0;
    }
    std::copy(x.begin(), x.end(), blocks_.back().get() + used_);
    starts_.push_back(static_cast<uint32_t>(((blocks_.size() - 1) << 16) | used_));
    ends_.back() = static_cast<uint32_t>(used_ + x.size());
    used_ = x.size() > kBlock ? kBlock : used_ + x.size();
  }
  std::string_view Text(size_t i) const {
    const uint32_t s = starts_[i];
    const size_t block = s >> 16, begin = s & 0xFFFF;
    const size_t end = i + 1 < starts_.size() && starts_[i + 1] >> 16 == block ? starts_[i + 1] & 0xFFFF : ends_[block];
    return std::string_view(blocks_[block].get() + begin, end - begin);
  }
  size_t size() const { return starts_.size(); }
  // Frees the blocks that hold only strings before string i (all of them
  // for i at the end); those strings are not read any more.
  void DropBefore(size_t i) {
    const size_t block = i < starts_.size() ? starts_[i] >> 16 : blocks_.size();
    for (; dropped_ < block; ++dropped_) blocks_[dropped_].reset();
  }

 private:
  static constexpr size_t kBlock = 64 * 1024, kMaxBlocks = 64 * 1024;  // offsets in 16 bits, blocks in the other 16

  std::vector<std::unique_ptr<char[]>> blocks_;
  std::vector<uint32_t> ends_;   // per block: the end of its last string
  size_t used_ = 0;              // bytes of the last block in use
  size_t dropped_ = 0;           // blocks freed
  Blocks<uint32_t> starts_;      // per string: block << 16 | offset
};

// Strings (cross-references, place names) stored once each and numbered in
// the order met: open addressing, kept at most half full, a slot holding the
// number and a few bits of the string's hash, so that a probe of another
// string mostly fails on those bits without reading the string.
class StringTable {
 public:
  // A slot: the top bits of the hash (the low ones choose the slot), then
  // the string's number + 1; 0 for a free slot. The numbers reach far
  // beyond the strings the callers keep.
  static constexpr int kNumberBits = 22;
  static constexpr uint32_t kNumberMask = (uint32_t{1} << kNumberBits) - 1;
  static constexpr size_t kMaxStrings = kNumberMask - 1;

  int Intern(std::string_view x) {
    if (size() * 2 >= slots_.size()) Grow(std::max<size_t>(1024, slots_.size() * 2));
    const size_t h = Hash(x);
    const uint32_t tag = Tag(h);
    for (size_t i = h & mask_;; i = (i + 1) & mask_) {
      const uint32_t slot = slots_[i];
      if (slot == 0) {
        const int k = static_cast<int>(size());
        slots_[i] = tag | static_cast<uint32_t>(k + 1);
        strings_.Store(x);
        return k;
      }
      if ((slot & ~kNumberMask) == tag && Text(Number(slot)) == x) return Number(slot);
    }
  }
  // The number of a string stored, -1 for one never stored.
  int Find(std::string_view x) const {
    if (slots_.empty()) return -1;
    const size_t h = Hash(x);
    const uint32_t tag = Tag(h);
    for (size_t i = h & mask_;; i = (i + 1) & mask_) {
      const uint32_t slot = slots_[i];
      if (slot == 0) return -1;
      if ((slot & ~kNumberMask) == tag && Text(Number(slot)) == x) return Number(slot);
    }
  }
  std::string_view Text(int i) const { return strings_.Text(static_cast<size_t>(i)); }
  size_t size() const { return strings_.size(); }
  // Room for about this many strings.
  void Reserve(size_t strings) {
    size_t slots = 1024;
    while (slots < 2 * strings + 2) slots *= 2;
    if (slots > slots_.size()) Grow(slots);
  }
  // Frees the hash table once no string is looked up or added any more:
  // the strings and their numbers stay.
  void DropIndex() {
    Release(slots_);
    mask_ = 0;
  }

 private:
  static size_t Hash(std::string_view x) { return std::hash<std::string_view>()(x); }
  static uint32_t Tag(size_t h) {
    return static_cast<uint32_t>(h >> (8 * sizeof(size_t) - (32 - kNumberBits))) << kNumberBits;
  }
  static int Number(uint32_t slot) { return static_cast<int>(slot & kNumberMask) - 1; }

  void Grow(size_t size) {
    std::vector<uint32_t> slots(size, 0);
    const size_t mask = slots.size() - 1;
    for (size_t k = 0; k < strings_.size(); ++k) {
      const size_t h = Hash(Text(static_cast<int>(k)));
      size_t i = h & mask;
      while (slots[i] != 0) i = (i + 1) & mask;
      slots[i] = Tag(h) | static_cast<uint32_t>(k + 1);
    }
    slots_ = std::move(slots);
    mask_ = mask;
  }

  TextBlocks strings_;
  std::vector<uint32_t> slots_;   // hash bits and number + 1; 0 for free
  size_t mask_ = 0;
};

// The cross-references interned: the ids of the records and shared notes
// kept, and those named by the links and note lines kept.
static_assert(3 * size_t{kMaxRecords} + kMaxLinks + kMaxNoteParts + 1 <= StringTable::kMaxStrings);

// What a cross-reference names: a person or family number (0 for one
// beyond the record limit), the note text index; -1 where it names none.
struct XrefTarget {
  int16_t person = -1, family = -1, note = -1;  // each below 32768
};

}  // namespace

struct GedcomMapper::State {
  ImportReport* report;
  const GedcomRecord* rec = nullptr;
  Dt4Data data;
  StringTable xrefs;
  Blocks<XrefTarget> targets;  // per cross-reference
  Blocks<PendingLink> links;
  std::vector<std::string> noteTexts;
  size_t noteBytes = 0;  // of noteTexts
  size_t idBytes = 0;    // of the ids in xrefs
  TextBlocks wrapped;                  // the lines of the inline notes, as many as the message records
  size_t wrappedCount = 0;             // those lines and the lines beyond them
  std::vector<std::string> noteLines;  // the lines of one inline note
  Blocks<MessagePart> parts;
  std::vector<int> personLine, familyLine;
  std::vector<int> personXref, familyXref;  // cross-reference of each record, -1 for none
  StringTable placeNames;     // the fitted place names met, one per location record
  int personsSeen = 0, familiesSeen = 0;
  std::string headerLanguage;               // the header's LANG, as a language code
  WrittenNameTable writtenNames;  // per person record
  explicit State(ImportReport* r) : report(r) {}

  const GedcomNode& N(int i) const { return (*rec)[i]; }

  std::vector<int> Kids(int i, const char* tag) const {
    std::vector<int> out;
    for (int k : N(i).kids)
      if (N(k).tag == tag) out.push_back(k);
    return out;
  }
  const std::string& KidValue(int i, std::string_view tag) const {
    static const std::string kNone;
    for (int k : N(i).kids)
      if (N(k).tag == tag) return N(k).value;
    return kNone;
  }

  // The number of an id, interned when new; -1 for a new one beyond the
  // bounds of the ids kept (warned once, counted in the log at the end).
  int Intern(const std::string& xref, int line) {
    if (xref.size() > kMaxIdLength || idBytes + xref.size() > kMaxIdBytes) {
      const int found = xref.size() > kMaxIdLength ? -1 : xrefs.Find(xref);
      if (found < 0 && report->idsDropped++ == 0)
        Warn(report, line, "an id longer than " + std::to_string(kMaxIdLength) + " characters, or beyond " +
                               std::to_string(kMaxIdBytes) + " characters of ids in all, is not kept: " +
                               "its record keeps no id, links to it are dropped");
      return found;
    }
    int i = xrefs.Intern(xref);
    if (static_cast<size_t>(i) == targets.size()) targets.push_back(XrefTarget{}), idBytes += xref.size();
    return i;
  }
  std::string XrefText(int i) const { return i < 0 ? std::string() : std::string(xrefs.Text(i)); }

  // A pointer line kept for Finish. @VOID@ (GEDCOM 7) is a link to no one.
  void Pend(LinkKind kind, int owner, const GedcomNode& n) {
    std::string v = TrimBlanks(n.value);
    if (v == "@VOID@") return;
    if (v.size() > 1 && v.front() == '@' && v.find('@', 1) == std::string::npos) {
      Warn(report, n.line, n.tag + " " + ShowCp437(v) + " without its closing @: read as " + ShowCp437(v) + "@");
      v += '@';
    }
    if (links.size() >= kMaxLinks) {
      if (report->linksDropped++ == 0)
        Warn(report, n.line, "more than " + std::to_string(kMaxLinks) + " links between records: the rest are dropped");
      return;
    }
    const int interned = Intern(v, n.line);
    if (interned < 0) {
      ++report->linksDropped;
      return;
    }
    const auto x = static_cast<uint64_t>(interned);
    const int recordLine = kind == kFamc || kind == kFams ? personLine[static_cast<size_t>(owner - 1)]
                                                          : familyLine[static_cast<size_t>(owner - 1)];
    if (x > kMaxLinkXref) {
      ++report->linksDropped;
      return;
    }
    links.push_back({static_cast<uint64_t>(owner), kind, x,
                     std::min<uint64_t>(static_cast<uint64_t>(n.line - recordLine), kMaxLinkAfter)});
  }

  std::string Who(int p) {
    int x = personXref[static_cast<size_t>(p - 1)];
    return (x < 0 ? std::string("INDI") : XrefText(x)) + " (" +
           ShowCp437(data.persons[static_cast<size_t>(p - 1)].name, person::Name.width) + ")";
  }

  std::string FamilyName(int f) {
    int x = familyXref[static_cast<size_t>(f - 1)];
    return x < 0 ? "FAM" : XrefText(x);
  }

  // First non-empty DATE and PLAC of the events with this tag.
  void Event(int rec, std::string_view tag, std::string* date, int* place) {
    bool haveDate = false, havePlace = false;
    for (int e : N(rec).kids) {
      if (N(e).tag != tag) continue;
      if (!haveDate) {
        for (int dn : N(e).kids) {
          if (N(dn).tag != "DATE") continue;
          std::string v = Clean(N(dn).value);
          if (v.empty() || haveDate) continue;
          const FittedDate fitted = GedcomDateText(v);
          *date = fitted.text;
          haveDate = true;
          if (!fitted.shortened) continue;
          ++report->datesShortened;
          std::string what = "date \"" + ShowCp437(v) + "\" written as \"" + ShowCp437(*date) + "\" (at most " +
                             std::to_string(person::Birth.width) + " characters, year last" +
                             (fitted.lost.empty() ? "" : ": " + ShowCp437(fitted.lost)) + ")";
          // Ranges written as their years are alike: the log has each, the
          // summary one line with their count.
          if (fitted.range) {
            ++report->rangesAsYears;
            Log(report, N(dn).line, what);
          } else {
            Warn(report, N(dn).line, what);
          }
        }
      }
      if (!havePlace) {
        for (int pn : N(e).kids) {
          if (N(pn).tag != "PLAC") continue;
          std::string v = Clean(N(pn).value);
          if (v.empty() || havePlace) continue;
          havePlace = true;
          *place = Place(v, N(pn).line);
        }
      }
    }
  }

  // The location record of a place: the place names are numbered in the
  // order met, as their records are, and written into the records by Finish.
  int Place(const std::string& name, int line) {
    bool cut = false;
    std::string fitted = FitPlace(name, &cut);
    // Once the location records are all used, a new place is not kept.
    const size_t places = placeNames.size();
    const bool full = places >= static_cast<size_t>(kMaxRecords);
    const int found = full ? placeNames.Find(fitted) : placeNames.Intern(fitted);
    if (found >= 0 && static_cast<size_t>(found) < places) return found + 1;
    if (cut) {
      ++report->placesCut;
      Warn(report, line, "place \"" + ShowCp437(name) + "\" cut to \"" + ShowCp437(fitted) + "\" (" + std::to_string(location::Name.width) + " characters)");
    }
    if (full) {
      if (report->locationsDropped++ == 0) Warn(report, line, "more than " + kMaxText + " places: the rest get no location record");
      return 0;
    }
    return found + 1;
  }

  void Notes(int rec) {
    for (int k : Kids(rec, "NOTE")) Note(N(k));
    for (int k : Kids(rec, "SNOTE")) Note(N(k));
  }

  void Note(const GedcomNode& n) {
    std::string t = TrimBlanks(n.value);
    if (t.size() > 2 && t.front() == '@' && t.back() == '@' && t.find(' ') == std::string::npos) {
      // Each named note gives a message line at least where first named:
      // more names than message records are not kept.
      if (parts.size() > kMaxNoteParts) {
        ++report->messagesDropped;
        return;
      }
      if (const int x = Intern(t, n.line); x >= 0) parts.push_back({n.line, x});
      return;
    }
    // Lines beyond the last message record are never written (shared notes
    // only add lines before them): they are counted, not kept.
    size_t begin = wrappedCount;
    if (begin > static_cast<size_t>(kMaxRecords)) {
      ++report->messagesDropped;
      return;
    }
    noteLines.clear();
    Wrap(n.value, &noteLines);
    for (const std::string& l : noteLines) {
      if (wrapped.size() == static_cast<size_t>(kMaxRecords)) break;
      wrapped.Store(l);
    }
    wrappedCount += noteLines.size();
    if (noteLines.capacity() > 1024) Release(noteLines);
    parts.push_back({n.line, ~static_cast<int32_t>(wrappedCount)});
  }

  static void Wrap(const std::string& v, std::vector<std::string>* lines) {
    size_t pos = 0;
    while (pos <= v.size()) {
      size_t e = v.find('\n', pos);
      if (e == std::string::npos) e = v.size();
      WrapText(v.substr(pos, e - pos), lines);
      pos = e + 1;
    }
  }

  // The record number of an individual or family (0 beyond the limit: then
  // links to it resolve to nothing, silently); its cross-reference names
  // the first record that has it.
  int Number(const GedcomNode& n, int* seen, int* dropped, int16_t XrefTarget::*target, const char* what,
             std::vector<int>* xrefOf, std::vector<int>* lineOf) {
    int number = *seen == kMaxRecords ? 0 : ++*seen;
    if (number == 0) ++*dropped;
    // The id of a record beyond the limit is kept only when a link named it
    // already (links to it are then dropped silently), so that the records
    // left out take no memory.
    int x = n.xref.empty() ? -1 : number > 0 ? Intern(n.xref, n.line) : xrefs.Find(n.xref);
    if (x >= 0) {
      int16_t& t = targets[static_cast<size_t>(x)].*target;
      if (t < 0) t = static_cast<int16_t>(number);
      else if (number > 0) Warn(report, n.line, std::string("a second ") + what + " " + ShowCp437(n.xref) + ": links go to the first");
    }
    if (number > 0) {
      xrefOf->push_back(x);
      lineOf->push_back(n.line);
    }
    return number;
  }

  void Add(const GedcomRecord& record) {
    rec = &record;
    const GedcomNode& n = record.Root();
    if (n.tag == "INDI") {
      if (int p = Number(n, &personsSeen, &report->personsDropped, &XrefTarget::person, "individual", &personXref,
                         &personLine)) {
        data.persons.emplace_back();
        ReadPerson(0, p);
        Notes(0);
      }
    } else if (n.tag == "FAM") {
      if (int f = Number(n, &familiesSeen, &report->familiesDropped, &XrefTarget::family, "family", &familyXref,
                         &familyLine)) {
        data.marriages.emplace_back();
        ReadFamily(0, f);
        Notes(0);
      }
    } else if (n.tag == "HEAD") {
      headerLanguage = NameLanguage(KidValue(0, "LANG"));
    } else if ((n.tag == "NOTE" || n.tag == "SNOTE") && !n.xref.empty()) {
      // Beyond the bound, a note is not kept, nor its id unless named already.
      // Each note kept gives a line at most once: no more notes are kept
      // than there are message records, however short they are.
      const bool room = noteBytes + n.value.size() <= kMaxNoteBytes && noteTexts.size() < size_t{kMaxRecords};
      const int x = room ? Intern(n.xref, n.line) : xrefs.Find(n.xref);
      if (x < 0 && room) {
        rec = nullptr;  // its id is not kept, so no pointer can name it
        return;
      }
      if (x < 0) {
        if (report->notesDropped++ == 0)
          Warn(report, n.line, "more shared notes than the message lines hold: the rest are skipped");
        rec = nullptr;
        return;
      }
      XrefTarget& t = targets[static_cast<size_t>(x)];
      if (t.note < 0 && !room) {
        if (report->notesDropped++ == 0)
          Warn(report, n.line, "more shared notes than the message lines hold: the rest are skipped");
      } else if (t.note < 0) {
        t.note = static_cast<int16_t>(noteTexts.size());
        noteTexts.push_back(n.value);
        noteBytes += n.value.size();
      }
    }
    rec = nullptr;
  }

  // The value of a node as the file writes it (UTF-8).
  const std::string& Written(int i) const { return N(i).written.empty() ? N(i).value : N(i).written; }
  const std::string& KidWritten(int i, std::string_view tag) const {
    static const std::string kNone;
    for (int k : N(i).kids)
      if (N(k).tag == tag) return Written(k);
    return kNone;
  }

  struct NameParts {
    std::string given, surname, suffix;
  };

  // Given names, surname and suffix of a NAME (or ROMN, FONE, TRAN) line:
  // "Given /Surname/ Suffix", else its GIVN, SPFX, SURN and NSFX; in code
  // page 437 or as written.
  NameParts Parts(int nm, bool written) const {
    NameParts n;
    auto value = [&](int i) -> const std::string& { return written ? Written(i) : N(i).value; };
    auto kid = [&](std::string_view tag) -> const std::string& { return written ? KidWritten(nm, tag) : KidValue(nm, tag); };
    std::string v = Clean(value(nm));
    const std::string &kGiven = kid("GIVN"), &kSurn = kid("SURN"), &kSpfx = kid("SPFX"), &kSfx = kid("NSFX");
    if (HasSurnameMarks(v)) {
      WrittenName split = SplitNameValue(v);
      n = {std::move(split.given), std::move(split.surname), std::move(split.suffix)};
    } else if (!v.empty() && Clean(kSurn).empty()) {
      n.given = v;
    } else {
      n.given = kGiven.empty() ? v : kGiven;
      n.surname = Join({Clean(kSpfx), Clean(kSurn)});
      n.suffix = kSfx;
    }
    return n;
  }

  // Whether a NAME line and the lines under it are all plain ASCII.
  bool Plain(int nm) const {
    if (!N(nm).written.empty()) return false;
    for (int k : N(nm).kids)
      if (!N(k).written.empty()) return false;
    return true;
  }

  // The romanised form the file gives for a person's first NAME when it is
  // written in other letters than Latin (for a Latin one a ROMN or a second
  // NAME is another name, "Walter" for "Ladislaus"): its ROMN, else its
  // FONE, else a TRAN in a language written in Latin letters (all in Latin
  // letters), else a later NAME in Latin letters; -1 for none.
  int Romanised(const std::vector<int>& names, bool latinName) const {
    if (latinName) return -1;
    const int nm = names[0];
    int fone = -1, tran = -1;
    for (int k : N(nm).kids) {
      const std::string& tag = N(k).tag;
      if (tag != "ROMN" && tag != "FONE" && tag != "TRAN") continue;
      if (Clean(Written(k)).empty() && N(k).kids.empty()) continue;
      if (!IsLatinText(Written(k))) continue;
      if (tag == "ROMN") return k;
      if (tag == "FONE" && fone < 0) fone = k;
      const std::string& lang = KidValue(k, "LANG");
      if (tag == "TRAN" && tran < 0 && (lang.empty() || LanguageInLatin(lang))) tran = k;
    }
    if (fone >= 0) return fone;
    if (tran >= 0) return tran;
    for (size_t i = 1; i < names.size(); ++i)
      if (IsLatinText(Written(names[i])) && !Clean(Written(names[i])).empty()) return names[i];
    return -1;
  }

  // For a name in other scripts without a romanised form: its code page
  // 437 form in the name's language (lang, its LANG line), else the
  // header's, where one is given; and, for a script written without
  // vowels, a count and a line in the log.
  void CodePage437InLanguage(const NameParts& w, const std::string& lang, int line,
                             const std::vector<std::string>& scripts, NameParts* cp) {
    std::string language = lang.empty() ? std::string() : NameLanguage(lang);
    if (language.empty()) language = headerLanguage;
    if (!language.empty()) {
      ImportReport counted;  // the line's characters are counted where it is read
      *cp = {Utf8TextToCp437(w.given, &counted, line, language), Utf8TextToCp437(w.surname, &counted, line, language),
             Utf8TextToCp437(w.suffix, &counted, line, language)};
    }
    for (const std::string& script : scripts) {
      if (!WrittenWithoutVowels(script)) continue;
      ++report->vowellessNames[script];
      Log(report, line, "name \"" + Join({w.given, w.surname, w.suffix}) + "\" is written in " + script +
                                " without a romanised form: its consonants only are in the data files");
      break;
    }
  }

  // Keeps the name as written of a person whose NAME lines are names (the
  // first one's line is line), and puts the code page 437 form the file's
  // romanised form or the name's language gives into cp.
  void KeepName(const std::vector<int>& names, int nameLine, NameParts* out) {
    const int nm = names[0];
    NameParts& cp = *out;
    // The scripts of the first name, and each name counted by its scripts.
    std::vector<std::string> scripts;
    for (int k : names) {
      if (N(k).written.empty()) continue;
      std::vector<std::string> s = ScriptsOfText(N(k).written);
      for (const std::string& script : s) ++report->scriptNames[script];
      if (k == nm) scripts = std::move(s);
    }
    const bool hasKids = !N(nm).kids.empty();
    if (scripts.empty() && hasKids && N(nm).written.empty() && !Plain(nm)) {
      const NameParts parts = Parts(nm, true);
      scripts = ScriptsOfText(parts.given + " " + parts.surname + " " + parts.suffix);
    }
    const int rom = hasKids || names.size() > 1 ? Romanised(names, scripts.empty()) : -1;
    if (!hasKids && rom < 0) {
      // The common case: one NAME line, kept as it is.
      writtenNames.AddValue(Written(nm));
      if (!scripts.empty()) {
        const WrittenName w = SplitNameValue(Written(nm));
        CodePage437InLanguage({w.given, w.surname, w.suffix}, "", nameLine, scripts, &cp);
      }
    } else {
      const bool plain = Plain(nm);
      NameParts w = plain ? cp : Parts(nm, true);
      WrittenName written;
      written.given = TrimBlanks(w.given);
      written.surname = TrimBlanks(w.surname);
      written.suffix = TrimBlanks(w.suffix);
      if (rom >= 0) {
        // The code page 437 form from the file's own romanised form.
        const NameParts rp = Parts(rom, true);
        written.romanGiven = TrimBlanks(rp.given);
        written.romanSurname = TrimBlanks(rp.surname);
        written.romanSuffix = TrimBlanks(rp.suffix);
        ImportReport counted;  // the line's characters are counted where it is read
        cp = {Utf8TextToCp437(rp.given, &counted), Utf8TextToCp437(rp.surname, &counted),
              Utf8TextToCp437(rp.suffix, &counted)};
      } else if (!scripts.empty()) {
        CodePage437InLanguage({written.given, written.surname, written.suffix}, KidValue(nm, "LANG"), nameLine,
                              scripts, &cp);
      }
      writtenNames.Add(written);
    }
  }

  void ReadPerson(int r, int p) {
    Dt4Person& person = data.persons[static_cast<size_t>(p - 1)];
    std::vector<int> names = Kids(r, "NAME");
    NameParts cp;
    int nameLine = N(r).line;
    if (names.empty()) writtenNames.Add(WrittenName{});
    if (!names.empty()) {
      int nm = names[0];
      nameLine = N(nm).line;
      cp = Parts(nm, false);
      KeepName(names, nameLine, &cp);
    }
    bool cut = false;
    const std::string &given = cp.given, &surname = cp.surname, &suffix = cp.suffix;
    person.name = GedcomPersonName(given, surname, suffix, &cut);
    if (cut) {
      ++report->namesCut;
      Warn(report, nameLine, "name \"" + ShowCp437(Join({Clean(given), Clean(surname), Clean(suffix)}), 80) +
                                 "\" cut to \"" + ShowCp437(person.name) + "\" (" + std::to_string(person::Name.width) + " characters)");
    }
    std::string sex = UpperAscii(TrimBlanks(KidValue(r, "SEX")));
    person.sex = sex == "M" || sex == "F" ? sex[0] : ' ';
    Event(r, "BIRT", &person.birth, &person.birthPlace);
    Event(r, "DEAT", &person.death, &person.deathPlace);
    for (int k : N(r).kids) {
      const GedcomNode& n = N(k);
      if (n.tag == "FAMC") Pend(kFamc, p, n);
      else if (n.tag == "FAMS") Pend(kFams, p, n);
    }
  }

  void ReadFamily(int r, int) {
    bool husband = false, wife = false;  // the first of each counts
    for (int k : N(r).kids) {
      const GedcomNode& n = N(k);
      if (n.tag == "HUSB" && !husband) husband = true, Pend(kHusb, familiesSeen, n);
      else if (n.tag == "WIFE" && !wife) wife = true, Pend(kWife, familiesSeen, n);
      else if (n.tag == "CHIL") Pend(kChil, familiesSeen, n);
    }
    Dt4Marriage& m = data.marriages.back();
    Event(r, "MARR", &m.date, &m.place);
  }

  // The links in the order they were read; a pointer to nothing is dropped
  // with a warning, one to a record beyond the limit silently.
  void ResolveLinks(std::vector<std::pair<int, int>>* famc) {
    std::vector<bool> husbandSet(data.marriages.size()), wifeSet(data.marriages.size());
    for (const PendingLink& l : links) {
      const int owner = static_cast<int>(l.owner), xref = static_cast<int>(l.xref);
      const XrefTarget& t = targets[static_cast<size_t>(xref)];
      auto kind = static_cast<LinkKind>(l.kind);
      bool toFamily = kind == kFamc || kind == kFams;
      int n = toFamily ? t.family : t.person;
      const char* tag = kind == kFamc ? "FAMC" : kind == kFams ? "FAMS" : kind == kHusb ? "HUSB" : kind == kWife ? "WIFE" : "CHIL";
      size_t o = static_cast<size_t>(owner - 1);
      const int line = (toFamily ? personLine[o] : familyLine[o]) + static_cast<int>(l.after);
      if (n < 0 && (toFamily ? report->familiesDropped : report->personsDropped) > 0) {
        n = 0;  // perhaps to a record beyond the limit, whose id was not kept
      } else if (n < 0) {
        Warn(report, line, std::string(tag) + " " + ShowCp437(XrefText(xref)) + " points to no " +
                                 (toFamily ? "family" : "individual") + ": link dropped");
        n = 0;
      }
      auto addOnce = [](std::vector<int>& v, int x) {
        if (x && std::find(v.begin(), v.end(), x) == v.end()) v.push_back(x);
      };
      switch (kind) {
        case kFamc:
          if (n) famc->emplace_back(owner, n);
          break;
        case kFams:
          addOnce(data.persons[o].marriages, n);
          break;
        case kHusb:
          if (!husbandSet[o]) data.marriages[o].husband = n, husbandSet[o] = true;
          break;
        case kWife:
          if (!wifeSet[o]) data.marriages[o].wife = n, wifeSet[o] = true;
          break;
        case kChil:
          addOnce(data.marriages[o].children, n);
          break;
      }
    }
    Release(links);
    for (size_t f = 0; f < data.marriages.size(); ++f) {
      Dt4Marriage& m = data.marriages[f];
      if (m.husband != 0 && m.husband == m.wife) {
        Warn(report, familyLine[f], "family " + ShowCp437(XrefText(familyXref[f])) + " has the same person as husband and wife: wife dropped");
        m.wife = 0;
      }
    }
  }

  // The message lines in the order of the records, shared notes written
  // once where first named, at most 32767.
  void Messages() {
    // The lines of the inline notes are copied out in order, and their
    // blocks freed as they go. Of the lines beyond the records, a file of
    // inline notes alone counts each (and warns), a file with shared notes
    // adds them to the notes skipped before and warns only when none was.
    const bool inlineOnly = std::none_of(parts.begin(), parts.end(), [](const MessagePart& p) { return p.Shared(); });
    bool warned = false;
    std::vector<std::string> shared;
    data.messages.reserve(wrapped.size());
    std::vector<bool> noteDone(noteTexts.size());
    size_t end = 0;  // of the inline lines so far
    for (const MessagePart& part : parts) {
      const size_t begin = end;  // of an inline note's lines
      if (part.Shared()) {
        int note = targets[static_cast<size_t>(part.at)].note;
        if (note < 0) {
          Warn(report, part.line, "NOTE " + ShowCp437(XrefText(part.at)) + " points to no note: skipped");
          continue;
        }
        if (noteDone[static_cast<size_t>(note)]) continue;  // a shared note is written once
        noteDone[static_cast<size_t>(note)] = true;
        shared.clear();
        Wrap(noteTexts[static_cast<size_t>(note)], &shared);
        Release(noteTexts[static_cast<size_t>(note)]);  // written once: its text goes as its lines come
      } else {
        end = part.End();
      }
      const size_t lines = part.Shared() ? shared.size() : end - begin;
      for (size_t i = 0; i < lines; ++i) {
        // (A line of the inline notes beyond those kept finds the records full.)
        if (data.messages.size() >= static_cast<size_t>(kMaxRecords)) {
          if (inlineOnly ? !warned : report->messagesDropped == 0)
            Warn(report, part.line, "more than " + kMaxText + " message lines: the rest of the notes are skipped");
          ++report->messagesDropped;
          warned = true;
          continue;
        }
        if (part.Shared()) data.messages.push_back(std::move(shared[i]));
        else data.messages.emplace_back(wrapped.Text(begin + i));
      }
      if (!part.Shared()) wrapped.DropBefore(end);
    }
    if (inlineOnly && wrappedCount > static_cast<size_t>(kMaxRecords))
      report->messagesDropped = static_cast<int>(wrappedCount) - kMaxRecords;
    wrapped = TextBlocks();
    Release(parts);
    Release(noteTexts);
  }

  // famc: (person, family) of the FAMC links, in the order of the file.
  void Link(const std::vector<std::pair<int, int>>& famc) {
    const int persons = static_cast<int>(data.persons.size());
    const int families = static_cast<int>(data.marriages.size());
    // Spouses named only by FAMS.
    for (int p = 1; p <= persons; ++p) {
      auto& own = data.persons[static_cast<size_t>(p - 1)].marriages;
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
        auto& own = data.persons[static_cast<size_t>(s - 1)].marriages;
        if (std::find(own.begin(), own.end(), f) == own.end()) own.push_back(f);
      }
    }
    // Children named only by FAMC follow those of CHIL. A family's own list
    // is searched while it is short; the pairs of the long ones (eight bytes
    // each) are sorted once, and a person's FAMC lines, read one after the
    // other, are checked against each other.
    constexpr size_t kShort = 64;
    std::vector<int64_t> isChild;
    auto key = [](int f, int p) { return (int64_t{f} << 16) | p; };
    for (int f = 1; f <= families; ++f) {
      const std::vector<int>& children = data.marriages[static_cast<size_t>(f - 1)].children;
      if (children.size() > kShort)
        for (int c : children) isChild.push_back(key(f, c));
    }
    std::sort(isChild.begin(), isChild.end());
    int last = 0;
    std::vector<int> added;  // the families the person of the last FAMC was added to
    for (const auto& [p, f] : famc) {
      std::vector<int>& children = data.marriages[static_cast<size_t>(f - 1)].children;
      if (p != last) last = p, added.clear();
      const bool listed = std::binary_search(isChild.begin(), isChild.end(), key(f, p)) ||
                          std::find(added.begin(), added.end(), f) != added.end() ||
                          (children.size() <= kShort && std::find(children.begin(), children.end(), p) != children.end());
      if (listed) continue;
      added.push_back(f);
      children.push_back(p);
    }
    Release(isChild);
    // The parents' marriage: the first FAMC, else the first family listing the person as a child.
    for (const auto& [p, f] : famc) {
      int& parents = data.persons[static_cast<size_t>(p - 1)].parents;
      if (parents == 0) parents = f;
    }
    for (int f = 1; f <= families; ++f)
      for (int c : data.marriages[static_cast<size_t>(f - 1)].children) {
        int& parents = data.persons[static_cast<size_t>(c - 1)].parents;
        if (parents == 0) parents = f;
      }
    for (int p = 1; p <= persons; ++p) {
      Dt4Person& person = data.persons[static_cast<size_t>(p - 1)];
      if (person.marriages.size() > kMaxMarriages) {
        report->marriagesDropped += static_cast<int>(person.marriages.size() - kMaxMarriages);
        Warn(report, personLine[static_cast<size_t>(p - 1)],
             Who(p) + " has " + std::to_string(person.marriages.size()) + " marriages: only the first " + std::to_string(kMaxMarriages) + " are linked");
        person.marriages.resize(kMaxMarriages);
      }
    }
    for (int f = 1; f <= families; ++f) {
      Dt4Marriage& m = data.marriages[static_cast<size_t>(f - 1)];
      if (m.children.size() > kMaxChildren) {
        report->childrenDropped += static_cast<int>(m.children.size() - kMaxChildren);
        Warn(report, familyLine[static_cast<size_t>(f - 1)],
             "family " + FamilyName(f) + " has " + std::to_string(m.children.size()) +
                 " children: only the first " + std::to_string(kMaxChildren) + " are listed (the others still name it as their parents)");
        m.children.resize(kMaxChildren);
      }
    }
  }

  // A family with one partner in the file gets an unknown partner, a person
  // named "*UNKNOWN" (drawn as a blank box), so that a chart reaching the
  // family draws it; a family of children alone gets two.
  void UnknownPartners(Dt4Data& out, GedcomIds* ids) {
    for (size_t f = 0; f < out.marriages.size(); ++f) {
      Dt4Marriage& m = out.marriages[f];
      if (m.husband != 0 && m.wife != 0) continue;
      if (m.husband == 0 && m.wife == 0 && m.children.empty()) continue;
      for (int* partner : {&m.husband, &m.wife}) {
        if (*partner != 0) continue;
        if (out.persons.size() >= static_cast<size_t>(kMaxRecordNumber)) {
          if (report->unknownPartnersDropped++ == 0)
            Warn(report, familyLine[f], "no room for more unknown partners: a record key reaches only " + kMaxText);
          continue;
        }
        Dt4Person unknown;
        unknown.name = kUnknownName;
        unknown.sex = partner == &m.husband ? 'M' : 'F';
        unknown.marriages.push_back(static_cast<int>(f + 1));
        out.persons.push_back(std::move(unknown));
        if (ids) {
          ids->persons.push_back("");         // no GEDCOM id
          ids->names.Add(WrittenName{});      // nor a name as written
        }
        *partner = static_cast<int>(out.persons.size());
        ++report->unknownPartners;
      }
    }
  }

  GedcomIds Ids() const {
    GedcomIds ids;
    auto bytes = [&](const std::vector<int>& of) {
      size_t n = 0;
      for (int x : of) n += x < 0 ? 0 : xrefs.Text(x).size();
      return n;
    };
    // Room for the unknown partners too, up to two per family.
    ids.persons.reserve(std::min<size_t>(kMaxRecords, personXref.size() + 2 * familyXref.size()), bytes(personXref));
    ids.families.reserve(familyXref.size(), bytes(familyXref));
    for (int x : personXref) ids.persons.push_back(x < 0 ? std::string_view() : xrefs.Text(x));
    for (int x : familyXref) ids.families.push_back(x < 0 ? std::string_view() : xrefs.Text(x));
    return ids;
  }

  Dt4Data Finish(GedcomIds* out) {
    int persons = static_cast<int>(data.persons.size()), families = static_cast<int>(data.marriages.size());
    if (report->personsDropped > 0)
      Warn(report, 0, std::to_string(persons + report->personsDropped) +
                          " individuals: a record key reaches only " + kMaxText + ", the rest are left out");
    if (report->familiesDropped > 0)
      Warn(report, 0, std::to_string(families + report->familiesDropped) +
                          " families: a record key reaches only " + kMaxText + ", the rest are left out");
    // What is no longer needed goes before the links are resolved: the
    // indexes of the place names and of the cross-references (their texts
    // stay for the records, the messages and the ids), and the notes once
    // written as message lines.
    placeNames.DropIndex();
    xrefs.DropIndex();
    Messages();
    std::vector<std::pair<int, int>> famc;
    ResolveLinks(&famc);
    Link(famc);
    Release(famc);
    // The location records, once the links and notes have gone.
    data.locations.reserve(placeNames.size());
    for (size_t i = 0; i < placeNames.size(); ++i) data.locations.emplace_back(placeNames.Text(static_cast<int>(i)));
    placeNames = StringTable();
    if (report->rangesAsYears > 0)
      Warn(report, 0, std::to_string(report->rangesAsYears) +
                          (report->rangesAsYears == 1 ? " date range written as its years" : " date ranges written as their years") +
                          " (\"BET 1850 AND 1860\" as \"BET 1850-1860\"), at most " +
                          std::to_string(person::Birth.width) + " characters");
    if (report->idsDropped > 0)
      Log(report, 0, std::to_string(report->idsDropped) + (report->idsDropped == 1 ? " id" : " ids") +
                         " not kept (longer than " + std::to_string(kMaxIdLength) + " characters, or beyond " +
                         std::to_string(kMaxIdBytes) + " characters of ids in all)");
    if (data.persons.empty()) Warn(report, 0, "the file holds no individuals");
    if (out) {
      *out = Ids();
      out->names = std::move(writtenNames);
    }
    // The ids are copied out: their text goes before the files are written.
    xrefs = StringTable();
    Release(targets);
    return std::move(data);
  }
};

GedcomMapper::GedcomMapper(ImportReport* report) : state_(std::make_unique<State>(report)) {}
GedcomMapper::~GedcomMapper() = default;
void GedcomMapper::Add(const GedcomRecord& record) { state_->Add(record); }
void GedcomMapper::Reserve(const GedcomCharset& counted) {
  State& s = *state_;
  // The counts miss the few lines cut by the end of a block.
  const size_t persons = std::min<size_t>(counted.persons + counted.persons / 64 + 16, kMaxRecords);
  const size_t families = std::min<size_t>(counted.families + counted.families / 64 + 16, kMaxRecords);
  // The ids of the records kept (a shared note beyond the message records
  // is not).
  const size_t notes = std::min<size_t>(counted.notes, kMaxRecords);
  const size_t ids = persons + families + notes;
  s.xrefs.Reserve(ids);
  s.data.persons.reserve(persons);
  s.writtenNames.Reserve(persons);
  s.personLine.reserve(persons);
  s.personXref.reserve(persons);
  s.data.marriages.reserve(families);
  s.familyLine.reserve(families);
  s.familyXref.reserve(families);
}
Dt4Data GedcomMapper::Finish(GedcomIds* ids) { return state_->Finish(ids); }
void GedcomMapper::AddUnknownPartners(Dt4Data* data, GedcomIds* ids) { state_->UnknownPartners(*data, ids); }
