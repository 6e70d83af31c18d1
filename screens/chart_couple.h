// The part of the chart request that needs no screen: what a typed entry
// means, the spouses of the chosen person, husband and wife, the parents
// and grandparents read through the record keys, the refusals with their
// texts, and the corrections of the box-width and generation answers.
//
// The interactive dialogue shows each step's result and its refusals on the
// screen; a batch command runs the same steps and prints the refusal text.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "chart/chart_request.h"

#include "data/data_set.h"

// Why a chart request cannot go on, as the dialogue reports it: its message
// (empty for the spouse choice out of range, which only rings the bell),
// the wait after it and whether the bell sounds first.
struct Refusal {
  bool refused = false;
  std::string text;
  int waitSeconds = 0;
  bool bell = false;
};

// The record number a person key links to, 0 when it links nowhere (blank,
// below 1 or beyond the end of FAMLFILE.DT4).
int PersonLink(const DataSet& ds, const std::string& key);
// The same for a marriage key and MARRFILE.DT4.
int MarriageLink(const DataSet& ds, const std::string& key);

// What the person entry stands for: entries of 3 or more characters
// without a leading number are names for the search; anything else is a
// record number, "INVALID NUMBER" when it is not one of the person file.
enum class EntryKind { Empty, Name, Number, Invalid };
struct PersonEntry {
  EntryKind kind = EntryKind::Empty;
  std::string text;  // the entry without trailing blanks
  int number = 0;    // for Number
};
PersonEntry ClassifyEntry(const std::string& typed, int personCount);
constexpr const char* kInvalidNumber = "INVALID NUMBER";

// What the request keeps of the chosen person's record before the next
// reads replace it.
struct ChosenPerson {
  int number = 0;
  std::string name;                         // 40 characters
  char sex = ' ';
  std::array<std::string, 8> marriageKeys;
  // Marriage key m (1..8).
  std::string& MarriageKey(int m) { return marriageKeys[static_cast<size_t>(m - 1)]; }
  const std::string& MarriageKey(int m) const { return marriageKeys[static_cast<size_t>(m - 1)]; }
};
ChosenPerson ReadChosenPerson(const DataSet& ds, int n);

// The spouses in the order of the person's marriages (the wife of each
// marriage for a man, otherwise the husband). A refusal when the first
// marriage key is blank, or when a marriage lacks a partner; the spouses
// found before that marriage are kept.
struct SpouseLookup {
  std::vector<int> spouses;
  Refusal refusal;
};
SpouseLookup FindSpouses(const DataSet& ds, const ChosenPerson& chosen);

// Husband and wife from the chosen person's sex ("M": the chosen person is
// the husband) and the chosen spouse; keeps the chosen name.
void SettleCouple(ChartRequest& req, const ChosenPerson& chosen, int spouse);

// The couple of a person's parents. Not known when the person's parents'
// marriage key links nowhere; a refusal when that marriage lacks a partner.
struct ParentLookup {
  bool known = false;
  int father = 0, mother = 0;
  Refusal refusal;
};
ParentLookup FindParents(const DataSet& ds, int person);
// The refusal for a husband (or wife) whose parents are not known.
Refusal UnknownParents(bool husband);

// The parents of husband and wife (both must be known), then the four
// grandparent couples (an unknown couple stays 0), written into req. steps
// holds every lookup made, in that order, up to the first refusal.
struct AncestorLookup {
  std::vector<ParentLookup> steps;
  Refusal refusal;
};
AncestorLookup LookUpAncestors(const DataSet& ds, ChartRequest& req);

// The layout answers as the dialogue reads them.
// Box width: below 8 gives 30, above 60 gives 60, odd is lowered by one;
// then the values that follow from the width are derived.
int CorrectBoxWidth(int typed);
void ApplyBoxWidthAnswer(ChartRequest& req, const std::string& answer);
// Generations: 3 to 6, anything else gives 6.
int CorrectGenerations(int typed);
// "N"/"n" switches upper-case descendants off; "Y"/"y" switches the
// attribution and the code numbers on (trailing blanks ignored).
bool UpperDescendantsAnswer(const std::string& answer);
bool YesAnswer(const std::string& answer);

// Every lookup of the request for a chosen person number in one call, for
// callers without a screen: spouses, the spouse choice (1-based), husband and
// wife, parents and grandparents, written into req. The first refusal ends
// it. Choice 0 stands for "not asked", which does for a single spouse; a
// choice out of range (0 with several spouses) is refused without a text.
struct CoupleLookup {
  ChosenPerson chosen;
  std::vector<int> spouses;
  Refusal refusal;
};
CoupleLookup LookUpCouple(const DataSet& ds, int chosenNumber, int spouseChoice, ChartRequest& req);
