// The chart request dialogue. Every refusal shows its message, waits and
// sends the user back to the main menu; nothing is written anywhere. The
// lookups and the answer rules it shows are in chart_couple.cpp.
#include "screens/chart_request_dialogue.h"

#include <cmath>

#include "chart/print_array.h"
#include "chart/chart_model.h"
#include "data/records.h"
#include "platform/answer_number.h"
#include "screens/chart_couple.h"
#include "screens/field_editor.h"
#include "screens/name_search.h"

namespace {

struct Dialogue {
  ScreenSide& scr;
  const Settings& cfg;
  const DataSet& ds;
  const std::string& destWord;
  Console& con;
  ChartRequest& req;
};

// Shows a refusal on its own line, waits and reports the way back.
RequestResult Refuse(Dialogue& d, const Refusal& r) {
  if (r.bell) ConBell(d.con);
  ConPrint(d.con, r.text);
  ConNewLine(d.con);
  ConWait(d.con, r.waitSeconds);
  return RequestResult::Menu;
}

// Prints a person as number and name on one line.
void ShowPerson(Dialogue& d, int n) {
  ConPrint(d.con, IntText(n) + PersonName(ReadPerson(d.ds.data, n)));
  ConNewLine(d.con);
}

// The couple of a person's parents, shown as two lines when known.
void ShowParents(Dialogue& d, const ParentLookup& pl) {
  if (pl.known) {
    ShowPerson(d, pl.father);
    ShowPerson(d, pl.mother);
  }
}

RequestResult Run(Dialogue& d, Chart& chart) {
  ScreenSide& scr = d.scr;
  const Settings& cfg = d.cfg;
  const DataSet& ds = d.ds;
  Console& con = d.con;
  ChartRequest& req = d.req;

  // Title and the person.
  ConCls(con);
  ConPrintAt(con, 1, 1, d.destWord + " Four Family Box Tree chart for: ");
  ConPrintAt(con, 4, 1, "Type the name of a married person, the chart will then print the four");
  ConPrintAt(con, 5, 1, "families represented by the grandparents of the husband and the wife.");
  FieldEdit entryField = EditAt(scr, cfg, 1, 40, std::string(40, ' '));
  ConPrintAt(con, 4, 1, std::string(78, ' '));
  ConPrintAt(con, 5, 1, std::string(78, ' '));
  PersonEntry entry = ClassifyEntry(entryField.text, ds.personCount);
  int chosenNumber = entry.number;
  switch (entry.kind) {
    case EntryKind::Empty:
      return RequestResult::Menu;
    case EntryKind::Name:
      chosenNumber = SearchByName(scr, cfg, ds, entry.text);
      if (chosenNumber == 0) return RequestResult::Restart;
      break;
    case EntryKind::Invalid:
      ConPrintAt(con, 8, 35, kInvalidNumber);
      ConWait(con, 2);
      return RequestResult::Menu;
    case EntryKind::Number:
      break;
  }

  // The chosen person; what is needed of the record is kept before the
  // next reads.
  ChosenPerson chosen = ReadChosenPerson(ds, chosenNumber);
  ConPrintAt(con, 1, 40, chosen.name);
  ConNewLine(con);
  req.chosenName = chosen.name;

  // The spouses, one line each.
  SpouseLookup found = FindSpouses(ds, chosen);
  const int count = static_cast<int>(found.spouses.size());
  for (int i = 1; i <= count; ++i) {
    ConPrint(con, IntText(i));
    ConNextZone(con);
    ConPrint(con, PersonName(ReadPerson(ds.data, found.spouses[static_cast<size_t>(i - 1)])));
    ConNewLine(con);
  }
  if (found.refusal.refused) return Refuse(d, found.refusal);
  int choice = 1;
  if (count > 1) {
    ConNewLine(con);
    ConPrint(con, "Person has " + IntText(count) + " spouses");
    ConNewLine(con);
    ConPrint(con, "Choose a spouse from 1 to" + IntText(count));
    choice = AnswerNumber(ConLineInput(con, " "));
    if (choice < 1 || choice > count) {
      ConBell(con);
      return RequestResult::Menu;
    }
  }

  // Husband and wife.
  SettleCouple(req, chosen, found.spouses[static_cast<size_t>(choice - 1)]);
  ConPrint(con, "husband" + IntText(req.husband) + "   wife" + IntText(req.wife));
  ConNewLine(con);
  ConPrint(con, "Parents");
  ConNewLine(con);

  // Parents (both couples must be known), then grandparents (an unknown
  // couple stays 0), each couple shown as it was found.
  const AncestorLookup ancestors = LookUpAncestors(ds, req);
  for (size_t i = 0; i < ancestors.steps.size(); ++i) {
    if (i == 2) {
      ConWait(con, 2);
      ConPrint(con, "Grandparents");
      ConNewLine(con);
    }
    ShowParents(d, ancestors.steps[i]);
  }
  if (ancestors.refusal.refused) return Refuse(d, ancestors.refusal);
  ConWait(con, 3);
  ConCls(con);
  PrepareGrandfathers(chart);

  // Box width.
  ConPrintAt(con, 5, 1, "Width of each box to be how many characters?  18 - 40 ");
  ConPrintAt(con, 7, 1, "A width of 18 permits up to 200 boxes horizontally");
  ConPrintAt(con, 8, 1, "A width of 30 permits up to 130 boxes horizontally");
  ApplyBoxWidthAnswer(req, EditAt(scr, cfg, 5, 57, "18").text);
  ConPrintAt(con, 5, 56, IntText(req.boxWidth));
  ConPrintAt(con, 6, 1,
             "With that box width, the maximum number of boxes horizontally is " + IntText(req.slotLimit - 1));
  ConPrintAt(con, 7, 1, std::string(78, ' '));
  ConPrintAt(con, 8, 1, std::string(78, ' '));

  // Name case, attribution, code numbers.
  ConPrintAt(con, 7, 1, "Show descendant's names as UPPERCASE and spouse's names as Lowercase? ");
  req.upperDescendants = UpperDescendantsAnswer(EditAt(scr, cfg, 7, 73, "Y").text);
  ConPrintAt(con, 9, 1, "If multiple spouses, do you want to show which spouse produced which kids?");
  req.attribution = YesAnswer(EditAt(scr, cfg, 9, 78, "N").text);
  ConPrintAt(con, 13, 1, "Show code numbers? ");
  req.codeNumbers = YesAnswer(EditAt(scr, cfg, 13, 50, "N").text);

  // Generations.
  std::string name30 = Pad(chosen.name, 30);
  ConPrintAt(con, 18, 1,
             "IF you end up with over" + IntText(req.slotLimit - 1) + "people in one generation, try less generations ");
  ConPrintAt(con, 19, 1, "or smaller boxes. ");
  ConPrintAt(con, 20, 1, "3 generations will end with the generation of " + name30);
  ConPrintAt(con, 21, 1, "4 generations will end with the children of " + name30);
  ConPrintAt(con, 15, 1, "Print how many generations? (3-6) ");
  int g = AnswerNumber(EditAt(scr, cfg, 15, 50, "4").text);
  for (int r = 18; r <= 21; ++r) ConPrintAt(con, r, 1, std::string(78, ' '));
  req.generations = CorrectGenerations(g);
  return RequestResult::Ready;
}

}  // namespace

RequestResult RequestChart(ScreenSide& scr, const Settings& cfg, const DataSet& ds, const std::string& destWord,
                           Chart& chart) {
  chart.req = ChartRequest{};
  Dialogue d{scr, cfg, ds, destWord, *scr.con, chart.req};
  return Run(d, chart);
}
