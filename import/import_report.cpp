/*
 * Counts warnings, keeps the first ones for the summary and passes them to the log when one is
 * set.
 */
#include "import/import_report.h"

#include <ostream>

#include "platform/cp437.h"

void Log(ImportReport* r, int line, const std::string& text) {
  if (!r->log) return;
  *r->log << r->logName;
  if (line > 0) *r->log << ":" << line;
  *r->log << ": " << text << "\n";
}

void Warn(ImportReport* r, int line, std::string text) {
  ++r->warnings;
  // Logged first, because the next line may move text away.
  Log(r, line, text);
  if (r->listed.size() < static_cast<size_t>(kListedWarnings)) r->listed.push_back({line, std::move(text)});
}

std::string ShowCp437(const std::string& cp437, size_t max) {
  // Cut before converting: here a character is one byte, in UTF-8 it may be several.
  std::string s = cp437.size() > max ? cp437.substr(0, max) + "..." : cp437;
  return Cp437ToUtf8(s);
}
