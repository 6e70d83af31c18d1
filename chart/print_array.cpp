// Loading the print array: a depth-first walk over the descendants of the
// four grandparent couples, writing every person's number into the cell of
// its generation in the next free slot, together with the raw line marks
// (horizontal lines to first children, vertical marks of sibling groups)
// that the layout passes turn into junctions.
//
// Generation lists: the list of generation g + 1 always holds the children
// of the person being visited at generation g (entries 1..30, each a record
// key and the marriage slot 1..8 that produced the child). Generation 1
// holds the four grandfathers and a blank fifth entry.
//
// Reads person and marriage records; talks to the user only through
// ChartProgress.
#include "chart/print_array.h"

#include <algorithm>
#include <array>
#include <string>

#include "chart/box_chars.h"
#include "chart/chart_records.h"
#include "chart/chart_progress.h"
#include "data/data_files.h"
#include "data/record_keys.h"
#include "data/records.h"

namespace {

constexpr int kListLen = 30;    // entries per generation list
constexpr int kMaxGen = 6;      // deepest generation a chart can request

struct ListEntry {
  std::array<char, 2> bytes = {' ', ' '};  // record key, two blanks = empty
  int marriage = 0;                        // marriage slot 1..8 of the parent, 0 where it does not apply
  std::string_view key() const { return {bytes.data(), bytes.size()}; }
  void SetKey(std::string_view k) {
    bytes = {' ', ' '};
    k.substr(0, 2).copy(bytes.data(), 2);
  }
};

// Generation lists 1..kMaxGen + 1, entries 1..kListLen (index 0 unused, one
// spare entry after the last so that "the next entry" is always readable).
using GenList = std::array<ListEntry, kListLen + 2>;

void BlankList(GenList& l) { l.fill(ListEntry{}); }

// A child key that can be followed: blank keys end a marriage's child list,
// keys that decode outside the person file count as no link.
bool UsableChildKey(std::string_view key, int personCount) {
  int n = DecodeKey(key);
  return n >= 1 && n < personCount;
}

void WriteText(PrintArray& pa, int slot, int col, const std::string& text) {
  for (size_t i = 0; i < text.size() && col + static_cast<int>(i) <= kSlotWidth; ++i)
    pa.At(slot, col + static_cast<int>(i)) = text[i];
}

// A person the walk reaches after the slots ran out: left out, and the
// grandparent couple's family incomplete. A grandfather left out takes his
// wife's box with him.
void CountLeftOut(Chart& chart, const ChartRequest& req, int couple, int recordNumber, int g) {
  if (recordNumber < 1) return;  // the "0" of unknown grandparents
  ++chart.leftOut;
  if (g == 1 && req.Grandparent(2 * couple) > 0) ++chart.leftOut;
  chart.incompleteCouple[static_cast<size_t>(couple)] = true;
}

}  // namespace

void PrepareGrandfathers(Chart& chart) {
  for (int k = 1; k <= 4; ++k) {
    int gf = chart.req.Grandparent(2 * k - 1);
    chart.GrandfatherKey(k) = gf > 0 ? EncodeKey(gf) : "  ";
  }
}

bool LoadPrintArray(const DataFiles& files, Chart& chart, ChartProgress& progress,
                    LoadCancel* cancel) {
  if (cancel) *cancel = LoadCancel::None;
  const ChartRequest& req = chart.req;
  const int gens = req.generations < 3 ? 3 : (req.generations > kMaxGen ? kMaxGen : req.generations);
  // The print array holds 11 rows more than the slot limit (212 for the
  // original 201), so slots up to limit + 3 (the last family's padding) and
  // the layout's few insertions stay inside it.
  const int limit = req.slotLimit < 1 ? 1 : (req.slotLimit > kEveryoneSlots ? kEveryoneSlots : req.slotLimit);
  const int personCount = ChartPersonCount(files, chart);

  // A chart whose grandfathers were never prepared gets them now.
  bool prepared = false;
  for (int k = 1; k <= 4; ++k) prepared = prepared || !chart.GrandfatherKey(k).empty();
  if (!prepared) PrepareGrandfathers(chart);

  std::array<GenList, kMaxGen + 2> list;  // list[g], g = 1..gens + 1
  for (GenList& l : list) BlankList(l);
  for (int k = 1; k <= 4; ++k) {
    const std::string& key = chart.GrandfatherKey(k);
    if (key.size() == 2) list[1][k].SetKey(key);
  }
  std::array<int, kMaxGen + 3> cursor{};  // cursor[g], 0..31
  std::array<int, kMaxGen + 3> cont{};    // continuation flags, generations 1..8

  PrintArray& pa = chart.pa;
  pa.row.resize(static_cast<size_t>(std::max(kPrintRows, limit + kPrintRows - 201)));
  for (std::string& r : pa.row) r.assign(kSlotWidth, ' ');
  chart.slotCouple.assign(pa.row.size(), 0);
  chart.attribution.clear();
  chart.deepest = 2;
  chart.loadingComplete = false;
  chart.leftOut = 0;
  chart.incompleteCouple.fill(false);
  chart.slotsNeeded = 0;

  progress.Line("Loading print array  (Push Esc to cancel) ");
  int g = 1, s = 1, familyStart = 1;
  const std::string blank40(40, ' ');
  // Once the slots run out the walk goes on without placing anyone, only
  // counting the persons left out and the slots the whole chart would need.
  int endSlot = 0;  // the slot the loading stopped at; 0 while placing

  // The walk as a small state machine: begin a generation's list, take its
  // next entry, or end the list and go back up.
  enum class Step { Begin, Next, Ascend, Done };
  Step step = Step::Begin;
  while (step != Step::Done) {
    if (step == Step::Begin) {
      cursor[g] = 0;
      step = Step::Next;
      continue;
    }
    if (step == Step::Ascend) {
      --g;
      if (g == 1 && s < familyStart + 3) s += 2;  // a family takes at least 3 slots
      if (g >= 1) {
        step = Step::Next;
      } else {
        chart.loadingComplete = endSlot == 0;
        step = Step::Done;
      }
      continue;
    }

    // Step::Next: the next entry of generation g.
    ++cursor[g];
    if (cursor[g] > kListLen) {
      step = Step::Ascend;
      continue;
    }
    if (g == 1) familyStart = s;
    const ListEntry entry = list[g][cursor[g]];
    const bool blankKey = IsBlankKey(entry.key());
    if ((blankKey && g >= 2) || (g == 1 && cursor[g] == 5)) {
      step = Step::Ascend;
      continue;
    }

    std::string numberText;
    std::string name40;
    int recordNumber = 0;
    GenList& children = list[g + 1];
    BlankList(children);
    if (blankKey) {
      // A couple of unknown grandparents: "0", and below it only the parent
      // of this couple.
      numberText = "0    ";
      name40 = blank40;
      int parent = req.Parent(cursor[1]);
      if (parent > 0) children[1].SetKey(EncodeKey(parent));
    } else {
      recordNumber = DecodeKey(entry.key());
      std::string_view rec = ChartPerson(files, chart, recordNumber);
      // Past the slot limit only the keys to follow count, not what the
      // box would show.
      if (endSlot == 0) {
        numberText = FieldOf(rec, person::Number);
        name40 = PersonName(rec);
      }
      const bool female = FieldView(rec, person::Sex) == "F";
      const bool suppressed =
          female && ((g == 2 && (recordNumber == req.Parent(2) || recordNumber == req.Parent(4))) ||
                     (g == 3 && recordNumber == req.wife));
      // Children of the last requested generation are never shown, so
      // their marriages need not be read.
      if (!suppressed && g < gens) {
        int l = 1;
        for (int m = 1; m <= kPersonMarriages && l <= kListLen; ++m) {
          const std::string_view mkey = FieldView(rec, PersonMarriageField(m));
          if (IsBlankKey(mkey)) continue;
          std::string_view mrec = ChartMarriage(files, chart, DecodeKey(mkey));
          for (int c = 1; c <= kMarriageChildren && l <= kListLen; ++c) {
            const std::string_view ckey = FieldView(mrec, MarriageChildField(c));
            if (IsBlankKey(ckey)) break;
            if (!UsableChildKey(ckey, personCount)) continue;
            children[l].SetKey(ckey);
            children[l].marriage = m;
            ++l;
          }
        }
      }
    }

    if (endSlot != 0) {
      // The count can be long on a large or looping family: Esc still ends it.
      if (progress.EscPressed()) {
        if (cancel) *cancel = LoadCancel::Report;
        return false;
      }
      CountLeftOut(chart, req, cursor[1], recordNumber, g);
      if (g == gens || IsBlankKey(children[1].key())) ++s;
      ++g;
      step = g > gens ? Step::Ascend : Step::Begin;
      continue;
    }

    if (progress.EscPressed()) {
      if (cancel) *cancel = LoadCancel::Report;
      return false;
    }

    // Place the entry in slot s.
    const int p = GenerationTopRow(g);
    if (g > chart.deepest) chart.deepest = g;
    WriteText(pa, s, p, numberText);
    if (g == 1) chart.slotCouple[s] = cursor[1];
    if (g >= 2 && cursor[g] > 1)
      for (int i = p - 3; i <= p - 1; ++i) pa.At(s, i) = boxch::kHorz;
    if (g >= 2 && req.attribution && entry.marriage > 1)
      chart.attribution.emplace_back(recordNumber, entry.marriage);
    progress.Name(name40);
    cont[g] = (cursor[g] != kListLen && !IsBlankKey(list[g][cursor[g] + 1].key())) ? 1 : 0;
    if (g != gens && !IsBlankKey(children[1].key())) {
      // A line to the first child, who goes into the same slot.
      const int len = static_cast<int>(TrimRight(numberText).size());
      for (int i = p + len; i <= p + 11; ++i) pa.At(s, i) = boxch::kHorz;
    } else {
      ++s;
      if (s > limit) {  // out of slots: count the rest, lay out what was loaded
        endSlot = s;
        ++g;
        step = g > gens ? Step::Ascend : Step::Begin;
        continue;
      }
      for (int h = 2; h <= g; ++h)
        if (cont[h] == 1) pa.At(s, 10 * h - 13) = boxch::kVert;
    }

    if (progress.EscPressed()) {
      progress.Interrupted();
      if (cancel) *cancel = LoadCancel::Shown;
      return false;
    }

    ++g;
    step = g > gens ? Step::Ascend : Step::Begin;
  }

  CheckChartRecords(files, chart);
  progress.BlankLoadingRows();
  if (endSlot != 0) {
    chart.slotsNeeded = s - 1;
    s = endSlot;
  }
  if (s == limit) ++s;
  chart.currentSlot = s;
  return true;
}
