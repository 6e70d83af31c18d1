// The batch command's report on an incomplete chart and on its output.
#include "tools/chart_report.h"

#include <algorithm>

#include "chart/chart_progress.h"
#include "data/records.h"

namespace {

// The grandparent couples 1..4 as the request numbers them.
const char* const kCoupleOf[5] = {"", "the husband's father's parents", "the husband's mother's parents",
                                  "the wife's father's parents", "the wife's mother's parents"};

// A number below 1 is answered without reading the person file, and a name that is blank after
// trimming gets the same word, so a report line never shows an empty name.
std::string NameOf(const DataFiles& files, int n) {
  if (n < 1) return "unknown";
  const std::string name = TrimRight(PersonName(ReadPerson(files, n)));
  return name.empty() ? "unknown" : name;
}

}  // namespace

int WidthThatFits(const Chart& chart) {
  const int needed = chart.slotsNeeded;
  if (needed < 1) return 0;
  // Going down makes the first width that passes the widest one. Each of the two sections counts
  // for 1950 / w slots, capped at 100: with 180 slots needed and a box width of 24, 22 gives 2 *
  // 88 = 176 and fails, 20 gives 2 * 97 = 194 and is returned. Because of the cap, no width passes
  // for more than 200 slots.
  for (int w = chart.req.boxWidth - 2; w >= 8; w -= 2)
    if (2 * std::min(1950 / w, 100) >= needed) return w;
  return 0;
}

LeftOut LeftOutOf(const DataFiles& files, const Chart& chart) {
  const ChartRequest& req = chart.req;
  LeftOut l;
  l.persons = chart.leftOut;
  for (int k = 1; k <= 4; ++k) {
    if (!chart.incompleteCouple[static_cast<size_t>(k)]) continue;
    // Couple k is grandparents 2k - 1 and 2k, so couple 3 names grandparents 5 and 6.
    l.incomplete.push_back("the family of " + std::string(kCoupleOf[k]) + ", " + NameOf(files, req.Grandparent(2 * k - 1)) +
                           " and " + NameOf(files, req.Grandparent(2 * k)));
  }
  // 4 generations suggest 3; from 3 down the value is 0, which both report texts take as no
  // suggestion.
  l.generations = req.generations > 3 ? req.generations - 1 : 0;
  l.width = WidthThatFits(chart);
  return l;
}

std::string LeftOutReport(const DataFiles& files, const Chart& chart) {
  const LeftOut l = LeftOutOf(files, chart);
  std::string text = "You have more people than what will fit on the chart\n" + LeftOutText(l.persons) + "\n";
  for (const std::string& family : l.incomplete) text += "Incomplete: " + family + "\n";
  std::string tries;
  if (l.generations > 0) tries = "fewer generations (--generations " + std::to_string(l.generations) + ")";
  // The joining word appears only when fewer generations were suggested too. The std::string is
  // needed because two plain character pointers cannot be added.
  if (l.width > 0) tries += (tries.empty() ? "" : " or ") + std::string("a smaller box width (--width ") + std::to_string(l.width) + ")";
  if (tries.empty()) return text + "Not even the smallest box width holds them all.\n";
  return text + "Try " + tries + ".\n";
}

std::string LeftOutNote(const DataFiles& files, const Chart& chart) {
  const LeftOut l = LeftOutOf(files, chart);
  std::string text = "The text chart has no room for everyone: " + std::to_string(l.persons) +
                     (l.persons == 1 ? " person is" : " persons are") + " not on it.\n";
  for (const std::string& family : l.incomplete) text += "Not complete: " + family + ".\n";
  std::string tries;
  if (l.generations > 0) tries = std::to_string(l.generations) + " generations";
  if (l.width > 0) tries += (tries.empty() ? "" : " or ") + std::string("boxes of ") + std::to_string(l.width);
  if (tries.empty()) return text + "Not even the narrowest boxes hold them all.\n";
  return text + "To see everyone, choose " + tries + ".\n";
}

std::string WrittenReport(const std::string& name, long written, long fileSize, int pages) {
  std::string text = name + ": " + std::to_string(written) + " bytes written";
  // A negative size, or one equal to the bytes written, adds nothing here.
  if (fileSize > written) text += ", the file now holds " + std::to_string(fileSize) + " bytes";
  if (pages > 0) text += ", " + std::to_string(pages) + (pages == 1 ? " page" : " pages");
  return text + "\n";
}
