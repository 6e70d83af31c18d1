/*
 * Prints a finished ImportReport as text for the terminal, without changing it. The main counts
 * are printed even when zero; the lines on cuts, skipped lines, unknown partners, media and
 * transliteration follow only where there is something to tell. The warnings kept in the report
 * come last, with a note of how many more there were. The limits named in the text are taken from
 * the record constants, so the wording follows them.
 */
#include "import/import_summary.h"

#include "data/records.h"
#include "import/gedcom_ids.h"

#include <algorithm>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace {

// Pads the indented label to 18 columns so that the numbers start in one column. resize would also
// cut a longer label; the longest used here, "message lines", takes 15 with its indent.
void Line(std::ostream& out, const char* label, int n) {
  std::string l = std::string("  ") + label;
  l.resize(18, ' ');
  out << l << n << "\n";
}

}  // namespace

void PrintImportSummary(const ImportReport& report, const std::string& path, const std::string& dir,
                        const std::string& logPath, std::ostream& out) {
  out << "Imported " << path << " (read as " << report.charset << ") into " << dir << "\n";
  Line(out, "persons", report.persons);
  Line(out, "marriages", report.marriages);
  Line(out, "locations", report.locations);
  Line(out, "message lines", report.messages);
  Line(out, "warnings", report.warnings);
  out << "  cross-reference " << kGedcomIdsFile << " (GEDCOM ids and record numbers, for vovoz4-chart)\n";
  if (report.persons > 0) out << "  names as written " << kWrittenNamesFile << " (UTF-8, for vovoz4-chart)\n";
  const std::string marriages = std::to_string(kPersonMarriages), children = std::to_string(kMarriageChildren),
                    records = std::to_string(kMaxRecordNumber);
  struct Kind {
    std::string one, many;
    int n;
  };
  // The order here is the order of printing. Kinds with a count of zero are left out: one name and
  // three places cut give "1 name cut, 3 places cut".
  const Kind kinds[] = {{"name cut", "names cut", report.namesCut},
                        {"date shortened", "dates shortened", report.datesShortened},
                        {"place cut", "places cut", report.placesCut},
                        {"marriage beyond " + marriages, "marriages beyond " + marriages, report.marriagesDropped},
                        {"child beyond " + children, "children beyond " + children, report.childrenDropped},
                        {"individual beyond " + records, "individuals beyond " + records, report.personsDropped},
                        {"family beyond " + records, "families beyond " + records, report.familiesDropped},
                        {"character as ?", "characters as ?", report.unknownChars}};
  std::string detail;
  for (const Kind& k : kinds)
    if (k.n > 0) detail += (detail.empty() ? "" : ", ") + std::to_string(k.n) + " " + (k.n == 1 ? k.one : k.many);
  if (!detail.empty()) out << "    " << detail << "\n";
  if (report.linesSkipped > 0)
    out << "  " << report.linesSkipped << (report.linesSkipped == 1 ? " line" : " lines")
        << (report.linesSkipped == 1 ? " could not be understood and was skipped" : " could not be understood and were skipped")
        << " (see the warnings)\n";
  if (report.unknownPartners > 0)
    out << "  " << report.unknownPartners
        << (report.unknownPartners == 1 ? " unknown partner (*UNKNOWN, a blank box in charts) added for a family"
                                        : " unknown partners (*UNKNOWN, blank boxes in charts) added for families")
        << " with one partner in the file\n";
  if (report.mediaIgnored > 0)
    out << "  " << report.mediaIgnored << (report.mediaIgnored == 1 ? " media file" : " media files")
        << " in the archive not read: the data files hold no pictures\n";
  if (report.transliterated > 0) {
    // Counts are stored negated so that a plain ascending sort puts the most frequent first and
    // orders equal counts by text: 5 and 2 become -5 and -2, and -5 sorts first. The list can be
    // empty although characters were counted, since replaced covers Latin letters and signs only;
    // the colon is then left out.
    std::vector<std::pair<int, std::string>> top;
    for (const auto& [what, n] : report.replaced) top.push_back({-n, what});
    std::sort(top.begin(), top.end());
    out << "  " << report.transliterated
        << (report.transliterated == 1 ? " character that code page 437 lacks was transliterated"
                                       : " characters that code page 437 lacks were transliterated")
        << (top.empty() ? "" : ":");
    // Shows at most eight replacements and turns the counts positive again; a ninth is only hinted
    // at by the dots.
    for (size_t i = 0; i < top.size() && i < 8; ++i) out << (i ? ", " : " ") << top[i].second << " (" << -top[i].first << ")";
    if (top.size() > 8) out << ", ...";
    out << "\n";
  }
  if (!report.scriptChars.empty()) {
    out << "  written in Latin letters:";
    bool first = true;
    for (const auto& [script, chars] : report.scriptChars) {
      // A script may have characters but no entry in scriptNames, for instance when it occurs only
      // outside names; that counts as 0 names. find is used because the report is const, which
      // rules out operator[].
      auto names = report.scriptNames.find(script);
      int n = names == report.scriptNames.end() ? 0 : names->second;
      out << (first ? " " : ", ") << script << " " << n << (n == 1 ? " name" : " names") << " (" << chars
          << (chars == 1 ? " character)" : " characters)");
      first = false;
    }
    out << "\n";
  }
  if (!report.vowellessNames.empty()) {
    // The sentence opens with the sum, so the scripts are gathered before anything is printed.
    // Hebrew 3 and Arabic 2 give 5 names and "Arabic 2, Hebrew 3", in the map's alphabetical
    // order.
    int total = 0;
    std::string scripts;
    for (const auto& [script, n] : report.vowellessNames) {
      total += n;
      scripts += (scripts.empty() ? "" : ", ") + script + " " + std::to_string(n);
    }
    // The closing hint depends on the log: without one it names the option that would list these
    // names, with one it says they are there.
    out << "  " << total << (total == 1 ? " name" : " names") << " in a script written without vowels (" << scripts
        << ") " << (total == 1 ? "has" : "have") << " no romanised form: the text chart shows "
        << (total == 1 ? "its" : "their") << " consonants only;\n"
        << "    a romanised form (ROMN) entered in the genealogy program would make "
        << (total == 1 ? "it" : "them") << " readable" << (logPath.empty() ? " (--log lists them)" : " (listed in the log)") << "\n";
  }
  if (!logPath.empty()) out << "  every warning is in " << logPath << "\n";
  if (!report.listed.empty()) {
    // warnings counts every warning while listed stops at kListedWarnings, so a difference means
    // some are not shown. With 25 warnings and 20 kept, the heading says "(the first ones)" and
    // the last line "... and 5 more".
    out << "Warnings" << (report.warnings > static_cast<int>(report.listed.size()) ? " (the first ones)" : "") << ":\n";
    for (const ImportWarning& w : report.listed) {
      out << "  " << path;
      if (w.line > 0) out << ":" << w.line;
      out << ": " << w.text << "\n";
    }
    if (report.warnings > static_cast<int>(report.listed.size()))
      out << "  ... and " << report.warnings - static_cast<int>(report.listed.size()) << " more\n";
  }
}
