// The chart request dialogue. Every refusal shows its message, waits and
// sends the user back to the main menu; nothing is written anywhere.
//
// Links followed here: a person's marriages and parents' marriage (keys of
// MARRFILE.DT4) and a marriage's husband and wife (keys of FAMLFILE.DT4). A
// key that is blank, below 1 or beyond the end of its file is no link.
#include "dboxall/chart_request_dialogue.h"

#include <array>
#include <cmath>

#include "bboxall/program.h"
#include "bboxall/record_keys.h"
#include "bboxall/records.h"
#include "dboxall/alpha_index.h"
#include "dboxall/chart_engine.h"
#include "dboxall/chart_model.h"
#include "oboxall/field_editor.h"

int ParseDialogueNumber(const std::string& text) {
  size_t i = 0;
  while (i < text.size() && text[i] == ' ') ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '-' || text[i] == '+')) negative = text[i++] == '-';
  double value = 0;
  bool digits = false;
  while (i < text.size() && text[i] >= '0' && text[i] <= '9') {
    if (value < 1e9) value = value * 10 + (text[i] - '0');
    digits = true;
    ++i;
  }
  if (i < text.size() && text[i] == '.') {
    double scale = 0.1;
    for (++i; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i, scale /= 10) {
      value += (text[i] - '0') * scale;
      digits = true;
    }
  }
  if (!digits) return 0;
  if (negative) value = -value;
  double rounded = std::nearbyint(value);  // the default rounding: halves to even
  if (rounded > 32767) return 32767;
  if (rounded < -32768) return -32768;
  return static_cast<int>(rounded);
}

namespace {

struct Dialogue {
  Program& p;
  Console& con;
  ChartRequest& req;
};

// The record number a person key links to, 0 when it links nowhere.
int PersonLink(const Program& p, const std::string& key) {
  int n = DecodeKey(key);
  return n >= 1 && n < p.personCount ? n : 0;
}

int MarriageLink(const Program& p, const std::string& key) {
  int n = DecodeKey(key);
  return n >= 1 && n < p.marriageCount ? n : 0;
}

// Prints a refusal on its own line, waits and reports the way back.
RequestResult Refuse(Dialogue& d, const std::string& message, int seconds, bool bell) {
  if (bell) ConBell(d.con);
  ConPrint(d.con, message);
  ConNewLine(d.con);
  ConWait(d.con, seconds);
  return RequestResult::Menu;
}

// The partners of a marriage followed by the dialogue; false (after the
// refusal message) when one of them is not in the person file.
bool Partners(Dialogue& d, int marriage, const std::string& whose, int& husband, int& wife,
              RequestResult& result) {
  std::string rec = ReadMarriage(d.p.data, marriage);
  husband = PersonLink(d.p, FieldOf(rec, marriage::Husband));
  wife = PersonLink(d.p, FieldOf(rec, marriage::Wife));
  if (husband != 0 && wife != 0) return true;
  result = Refuse(d, "The marriage of " + whose + " has no " + (husband == 0 ? "husband" : "wife") +
                         " in the file.",
                  6, true);
  return false;
}

// Prints a person as number and name on one line.
void ShowPerson(Dialogue& d, int n) {
  ConPrint(d.con, IntText(n) + PersonName(ReadPerson(d.p.data, n)));
  ConNewLine(d.con);
}

// The couple of the parents of a person, shown as two lines; false when the
// person's parents' marriage links nowhere.
bool ParentsOf(Dialogue& d, int person, int& father, int& mother, bool& refused, RequestResult& result) {
  refused = false;
  std::string rec = ReadPerson(d.p.data, person);
  std::string name = TrimRight(PersonName(rec));
  int m = MarriageLink(d.p, FieldOf(rec, person::Parents));
  if (m == 0) return false;
  if (!Partners(d, m, "the parents of " + name, father, mother, result)) {
    refused = true;
    return false;
  }
  ShowPerson(d, father);
  ShowPerson(d, mother);
  return true;
}

RequestResult Run(Dialogue& d, Chart& chart) {
  Program& p = d.p;
  Console& con = d.con;
  ChartRequest& req = d.req;

  // Title and the person.
  ConCls(con);
  ConPrintAt(con, 1, 1, p.destWord + " Four Family Box Tree chart for: ");
  ConPrintAt(con, 4, 1, "Type the name of a married person, the chart will then print the four");
  ConPrintAt(con, 5, 1, "families represented by the grandparents of the husband and the wife.");
  FieldEdit entryField = EditAt(p, 1, 40, std::string(40, ' '));
  ConPrintAt(con, 4, 1, std::string(78, ' '));
  ConPrintAt(con, 5, 1, std::string(78, ' '));
  std::string entry = TrimRight(entryField.text);
  if (entry.empty()) return RequestResult::Menu;

  int chosen = ParseDialogueNumber(entry);
  if (entry.size() >= 3 && chosen == 0) {
    chosen = SearchByName(p, entry);
    if (chosen == 0) return RequestResult::Restart;
  } else if (chosen < 1 || chosen > p.personCount - 1) {
    ConPrintAt(con, 8, 35, "INVALID NUMBER");
    ConWait(con, 2);
    return RequestResult::Menu;
  }

  // The chosen person; what is needed of the record is kept before the
  // next reads.
  std::string rec = ReadPerson(p.data, chosen);
  std::string chosenName = PersonName(rec);
  char sex = FieldOf(rec, person::Sex)[0];
  std::array<std::string, 9> marriages;
  for (int m = 1; m <= 8; ++m) marriages[m] = PersonMarriageKey(rec, m);
  ConPrintAt(con, 1, 40, chosenName);
  ConNewLine(con);
  req.chosenName = chosenName;
  if (MarriageLink(p, marriages[1]) == 0)
    return Refuse(d, "This person has no spouse - pick someone with a spouse", 6, false);

  // The spouses, one line each.
  std::array<int, 9> spouse{};
  int count = 0;
  std::string who = TrimRight(chosenName);
  for (int m = 1; m <= 8; ++m) {
    int mr = MarriageLink(p, marriages[m]);
    if (mr == 0) continue;
    int husband = 0, wife = 0;
    RequestResult refused;
    if (!Partners(d, mr, who, husband, wife, refused)) return refused;
    ++count;
    spouse[count] = sex == 'M' ? wife : husband;
    ConPrint(con, IntText(count));
    ConNextZone(con);
    ConPrint(con, PersonName(ReadPerson(p.data, spouse[count])));
    ConNewLine(con);
  }
  int choice = 1;
  if (count > 1) {
    ConNewLine(con);
    ConPrint(con, "Person has " + IntText(count) + " spouses");
    ConNewLine(con);
    ConPrint(con, "Choose a spouse from 1 to" + IntText(count));
    choice = ParseDialogueNumber(ConLineInput(con, " "));
    if (choice < 1 || choice > count) {
      ConBell(con);
      return RequestResult::Menu;
    }
  }

  // Husband and wife.
  if (sex == 'M') {
    req.husband = chosen;
    req.wife = spouse[choice];
  } else {
    req.husband = spouse[choice];
    req.wife = chosen;
  }
  ConPrint(con, "husband" + IntText(req.husband) + "   wife" + IntText(req.wife));
  ConNewLine(con);
  ConPrint(con, "Parents");
  ConNewLine(con);

  // Parents: both couples must be known.
  RequestResult result = RequestResult::Menu;
  bool refused = false;
  if (!ParentsOf(d, req.husband, req.parent[1], req.parent[2], refused, result)) {
    if (refused) return result;
    return Refuse(d, "The husband must have known parents in the file for this report.", 8, true);
  }
  if (!ParentsOf(d, req.wife, req.parent[3], req.parent[4], refused, result)) {
    if (refused) return result;
    return Refuse(d, "The wife must have known parents in the file for this report.", 8, true);
  }
  ConWait(con, 2);
  ConPrint(con, "Grandparents");
  ConNewLine(con);

  // Grandparents: an unknown couple stays 0.
  for (int k = 1; k <= 4; ++k) {
    int father = 0, mother = 0;
    if (ParentsOf(d, req.parent[k], father, mother, refused, result)) {
      req.grandparent[2 * k - 1] = father;
      req.grandparent[2 * k] = mother;
    } else if (refused) {
      return result;
    }
  }
  ConWait(con, 3);
  ConCls(con);
  PrepareGrandfathers(chart);

  // Box width.
  ConPrintAt(con, 5, 1, "Width of each box to be how many characters?  18 - 40 ");
  ConPrintAt(con, 7, 1, "A width of 18 permits up to 200 boxes horizontally");
  ConPrintAt(con, 8, 1, "A width of 30 permits up to 130 boxes horizontally");
  int w = ParseDialogueNumber(EditAt(p, 5, 57, "18").text);
  if (w < 8) w = 30;
  if (w > 60) w = 60;
  if (w % 2 != 0) w -= 1;
  req.boxWidth = w;
  ConPrintAt(con, 5, 56, IntText(w));
  DeriveFromBoxWidth(req);
  ConPrintAt(con, 6, 1,
             "With that box width, the maximum number of boxes horizontally is " + IntText(req.slotLimit - 1));
  ConPrintAt(con, 7, 1, std::string(78, ' '));
  ConPrintAt(con, 8, 1, std::string(78, ' '));

  // Name case, attribution, code numbers.
  ConPrintAt(con, 7, 1, "Show descendant's names as UPPERCASE and spouse's names as Lowercase? ");
  std::string a = TrimRight(EditAt(p, 7, 73, "Y").text);
  req.upperDescendants = !(a == "N" || a == "n");
  ConPrintAt(con, 9, 1, "If multiple spouses, do you want to show which spouse produced which kids?");
  a = TrimRight(EditAt(p, 9, 78, "N").text);
  req.attribution = a == "Y" || a == "y";
  ConPrintAt(con, 13, 1, "Show code numbers? ");
  a = TrimRight(EditAt(p, 13, 50, "N").text);
  req.codeNumbers = a == "Y" || a == "y";

  // Generations.
  std::string name30 = Pad(chosenName, 30);
  ConPrintAt(con, 18, 1,
             "IF you end up with over" + IntText(req.slotLimit - 1) + "people in one generation, try less generations ");
  ConPrintAt(con, 19, 1, "or smaller boxes. ");
  ConPrintAt(con, 20, 1, "3 generations will end with the generation of " + name30);
  ConPrintAt(con, 21, 1, "4 generations will end with the children of " + name30);
  ConPrintAt(con, 15, 1, "Print how many generations? (3-6) ");
  int g = ParseDialogueNumber(EditAt(p, 15, 50, "4").text);
  for (int r = 18; r <= 21; ++r) ConPrintAt(con, r, 1, std::string(78, ' '));
  req.generations = g < 3 || g > 6 ? 6 : g;
  return RequestResult::Ready;
}

}  // namespace

RequestResult RequestChart(Program& p, Chart& chart) {
  chart.req = ChartRequest{};
  Dialogue d{p, *p.con, chart.req};
  return Run(d, chart);
}
