// The chart request's lookups without the screen.
//
// Links followed here: a person's marriages and parents' marriage (keys of
// MARRFILE.DT4) and a marriage's husband and wife (keys of FAMLFILE.DT4). A
// key that is blank, below 1 or beyond the end of its file is no link. A
// marriage followed here that lacks its husband or wife refuses the
// request: the chart would otherwise be built around record 0.
#include "screens/chart_couple.h"

#include "data/record_keys.h"
#include "data/records.h"
#include "platform/answer_number.h"
#include "platform/text.h"

namespace {

Refusal Refuse(const std::string& text, int seconds, bool bell) { return Refusal{true, text, seconds, bell}; }

// The partners of a marriage; false with the refusal when one of them is
// not in the person file.
bool Partners(const DataSet& ds, int marriage, const std::string& whose, int& husband, int& wife,
              Refusal& refusal) {
  // Both links are written before the test, so a false return can leave one partner filled in.
  // With both missing, the message names the husband.
  std::string rec = ReadMarriage(ds.data, marriage);
  husband = PersonLink(ds, FieldOf(rec, marriage::Husband));
  wife = PersonLink(ds, FieldOf(rec, marriage::Wife));
  if (husband != 0 && wife != 0) return true;
  refusal = Refuse("The marriage of " + whose + " has no " + (husband == 0 ? "husband" : "wife") + " in the file.",
                   6, true);
  return false;
}

}  // namespace

int PersonLink(const DataSet& ds, const std::string& key) {
  int n = DecodeKey(key);
  // The count is one above the highest usable record: with personCount 5, keys 1 to 4 link and 5
  // gives 0.
  return n >= 1 && n < ds.personCount ? n : 0;
}

int MarriageLink(const DataSet& ds, const std::string& key) {
  int n = DecodeKey(key);
  return n >= 1 && n < ds.marriageCount ? n : 0;
}

PersonEntry ClassifyEntry(const std::string& typed, int personCount) {
  PersonEntry e;
  e.text = TrimRight(typed);
  if (e.text.empty()) return e;
  int value = AnswerNumber(e.text);
  // Length decides when the value is 0: "ABC" becomes a name to search for, while "AB" falls
  // through to the range test and is Invalid.
  if (e.text.size() >= 3 && value == 0) {
    e.kind = EntryKind::Name;
  } else if (value < 1 || value > personCount - 1) {
    e.kind = EntryKind::Invalid;
  } else {
    e.kind = EntryKind::Number;
    e.number = value;
  }
  return e;
}

ChosenPerson ReadChosenPerson(const DataSet& ds, int n) {
  ChosenPerson c;
  std::string rec = ReadPerson(ds.data, n);
  c.number = n;
  c.name = PersonName(rec);
  c.sex = FieldOf(rec, person::Sex)[0];
  for (int m = 1; m <= kPersonMarriages; ++m) c.MarriageKey(m) = PersonMarriageKey(rec, m);
  return c;
}

SpouseLookup FindSpouses(const DataSet& ds, const ChosenPerson& chosen) {
  SpouseLookup s;
  // Marriage key 1 alone decides this: a person with a blank first key is refused even if a later
  // key links.
  if (MarriageLink(ds, chosen.MarriageKey(1)) == 0) {
    s.refusal = Refuse("This person has no spouse - pick someone with a spouse", 6, false);
    return s;
  }
  const std::string who = TrimRight(chosen.name);
  for (int m = 1; m <= kPersonMarriages; ++m) {
    int mr = MarriageLink(ds, chosen.MarriageKey(m));
    // Gaps are skipped, so a spouse's place in the list is not the marriage number: with keys 1
    // and 3 linked, the second spouse comes from marriage 3.
    if (mr == 0) continue;
    int husband = 0, wife = 0;
    if (!Partners(ds, mr, who, husband, wife, s.refusal)) return s;
    s.spouses.push_back(chosen.sex == 'M' ? wife : husband);
  }
  // Without a refusal the list holds at least one spouse, because key 1 links; the dialogue relies
  // on this when it takes choice 1 unasked.
  return s;
}

void SettleCouple(ChartRequest& req, const ChosenPerson& chosen, int spouse) {
  req.chosenName = chosen.name;
  // This must stay the same test as in FindSpouses, where any sex other than 'M' also counts as
  // the wife; otherwise a spouse could land on the wrong side.
  if (chosen.sex == 'M') {
    req.husband = chosen.number;
    req.wife = spouse;
  } else {
    req.husband = spouse;
    req.wife = chosen.number;
  }
}

ParentLookup FindParents(const DataSet& ds, int person) {
  ParentLookup r;
  std::string rec = ReadPerson(ds.data, person);
  std::string name = TrimRight(PersonName(rec));
  int m = MarriageLink(ds, FieldOf(rec, person::Parents));
  // Unknown parents are no refusal here; LookUpAncestors refuses them for the couple but accepts
  // them for the grandparents.
  if (m == 0) return r;
  if (!Partners(ds, m, "the parents of " + name, r.father, r.mother, r.refusal)) {
    // Clears the one partner that may have been found, so a refused lookup never carries half a
    // couple.
    r.father = r.mother = 0;
    return r;
  }
  r.known = true;
  return r;
}

Refusal UnknownParents(bool husband) {
  return Refuse(std::string("The ") + (husband ? "husband" : "wife") + " must have known parents in the file for this report.",
                8, true);
}

// The result is even and from 8 to 60: 7 gives 30, 75 gives 60, 19 gives 18. Lowering comes last
// and cannot undershoot, as 9 gives 8.
int CorrectBoxWidth(int w) {
  if (w < 8) w = 30;
  if (w > 60) w = 60;
  if (w % 2 != 0) w -= 1;
  return w;
}

void ApplyBoxWidthAnswer(ChartRequest& req, const std::string& answer) {
  // Correct first, so that the derived values follow the width in use and not the typed one.
  req.boxWidth = CorrectBoxWidth(AnswerNumber(answer));
  DeriveFromBoxWidth(req);
}

int CorrectGenerations(int g) { return g < 3 || g > 6 ? 6 : g; }

// Anything but N counts as yes, a blank answer included; YesAnswer leans the other way.
bool UpperDescendantsAnswer(const std::string& answer) { return !AnswerIs(TrimRight(answer), "N"); }

bool YesAnswer(const std::string& answer) { return AnswerIs(TrimRight(answer), "Y"); }

AncestorLookup LookUpAncestors(const DataSet& ds, ChartRequest& req) {
  AncestorLookup a;
  // The couple must already be settled in req. After a refusal, req keeps the ancestors written up
  // to then.
  const int couple[2] = {req.husband, req.wife};
  for (int side = 0; side < 2; ++side) {
    a.steps.push_back(FindParents(ds, couple[side]));
    const ParentLookup& pl = a.steps.back();
    if (pl.refusal.refused) {
      a.refusal = pl.refusal;
      return a;
    }
    if (!pl.known) {
      a.refusal = UnknownParents(side == 0);
      return a;
    }
    // The husband's parents go to slots 1 and 2, the wife's to 3 and 4.
    req.Parent(2 * side + 1) = pl.father;
    req.Parent(2 * side + 2) = pl.mother;
  }
  for (int k = 1; k <= 4; ++k) {
    // All four parents are nonzero here, since the loop above returns unless both couples are
    // known.
    a.steps.push_back(FindParents(ds, req.Parent(k)));
    const ParentLookup& pl = a.steps.back();
    if (pl.refusal.refused) {
      a.refusal = pl.refusal;
      return a;
    }
    // Parent k fills grandparent slots 2k-1 and 2k, so parent 3 fills 5 and 6.
    req.Grandparent(2 * k - 1) = pl.father;
    req.Grandparent(2 * k) = pl.mother;
  }
  return a;
}

CoupleLookup LookUpCouple(const DataSet& ds, int chosenNumber, int spouseChoice, ChartRequest& req) {
  CoupleLookup c;
  c.chosen = ReadChosenPerson(ds, chosenNumber);
  req.chosenName = c.chosen.name;
  SpouseLookup s = FindSpouses(ds, c.chosen);
  // Copied before the refusal test, so the caller still gets the spouses found before it.
  c.spouses = s.spouses;
  if (s.refusal.refused) {
    c.refusal = s.refusal;
    return c;
  }
  const int count = static_cast<int>(c.spouses.size());
  int choice = spouseChoice == 0 && count == 1 ? 1 : spouseChoice;
  if (choice < 1 || choice > count) {
    c.refusal = Refuse("", 0, true);
    return c;
  }
  SettleCouple(req, c.chosen, c.spouses[static_cast<size_t>(choice - 1)]);

  c.refusal = LookUpAncestors(ds, req).refusal;
  return c;
}
