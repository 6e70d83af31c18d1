#include "import/gedcom_names.h"

#include <ostream>
#include <string>

#include "platform/cp437.h"

namespace {

// A field without the tabs and line ends that separate fields and lines.
void Field(const std::string& s, std::string* line) {
  *line += '\t';
  for (char c : s) *line += c == '\t' || c == '\n' || c == '\r' ? ' ' : c;
}

}  // namespace

void WriteWrittenNames(const std::vector<WrittenName>& names, std::ostream& out) {
  std::string line = std::string(kWrittenNamesFormat) + " " + std::to_string(kWrittenNamesVersion) + "\n";
  out.write(line.data(), static_cast<std::streamsize>(line.size()));
  for (size_t i = 0; i < names.size(); ++i) {
    const WrittenName& w = names[i];
    line = std::to_string(i + 1);
    for (const std::string* f : {&w.given, &w.surname, &w.suffix, &w.romanGiven, &w.romanSurname, &w.romanSuffix})
      Field(*f, &line);
    Field(Cp437ToUtf8(w.cp437), &line);
    line += '\n';
    out.write(line.data(), static_cast<std::streamsize>(line.size()));
  }
}
