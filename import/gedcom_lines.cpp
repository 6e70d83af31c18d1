#include "import/gedcom_lines.h"

#include <cctype>

#include "data/records.h"

namespace {

// A line that is not GEDCOM, thrown from deep in the reader.
struct ParseError {
  int line;
  std::string what;
};

[[noreturn]] void Malformed(int line, const std::string& text, const std::string& why) {
  throw ParseError{line, "malformed line: \"" + ShowCp437(text) + "\" (" + why + ")"};
}

void ParseLines(const std::string& text, GedcomTree* t, ImportReport* report) {
  std::vector<int> stack;  // stack[k] = the open node of level k
  int line = 0;
  bool sawTrailer = false, warnedAfterTrailer = false;
  size_t pos = 0;
  while (pos < text.size()) {
    size_t end = pos;
    while (end < text.size() && text[end] != '\n' && text[end] != '\r') ++end;
    std::string raw = text.substr(pos, end - pos);
    pos = end + 1;
    if (end + 1 < text.size() && text[end] == '\r' && text[end + 1] == '\n') ++pos;
    ++line;
    size_t i = raw.find_first_not_of(" \t");
    if (i == std::string::npos) continue;  // blank line
    if (sawTrailer) {
      if (!warnedAfterTrailer) Warn(report, line, "lines after TRLR are ignored");
      warnedAfterTrailer = true;
      continue;
    }
    if (t->nodes.empty()) {
      std::string head = UpperAscii(raw.substr(i, 7));
      if (head.size() < 6 || head[0] != '0' || (head[1] != ' ' && head[1] != '\t') ||
          head.compare(2, 4, "HEAD") != 0 || (head.size() > 6 && head[6] != ' ' && head[6] != '\t'))
        throw ParseError{line, "not a GEDCOM file: it does not begin with \"0 HEAD\""};
    }
    size_t d = i;
    while (d < raw.size() && raw[d] >= '0' && raw[d] <= '9') ++d;
    if (d == i) Malformed(line, raw, "no level number");
    if (d - i > 2) Malformed(line, raw, "level number too large");
    int level = std::stoi(raw.substr(i, d - i));
    if (d >= raw.size() || (raw[d] != ' ' && raw[d] != '\t')) Malformed(line, raw, "no blank after the level");
    size_t p = raw.find_first_not_of(" \t", d);
    GedcomNode n;
    n.level = level;
    n.line = line;
    if (p != std::string::npos && raw[p] == '@') {
      size_t close = raw.find('@', p + 1);
      if (close == std::string::npos || close == p + 1) Malformed(line, raw, "cross-reference without its closing @");
      n.xref = raw.substr(p, close - p + 1);
      p = raw.find_first_not_of(" \t", close + 1);
    }
    size_t tagEnd = p;
    while (tagEnd < raw.size() && tagEnd != std::string::npos &&
           (std::isalnum(static_cast<unsigned char>(raw[tagEnd])) || raw[tagEnd] == '_'))
      ++tagEnd;
    if (p == std::string::npos || tagEnd == p) Malformed(line, raw, "no tag");
    if (tagEnd < raw.size() && raw[tagEnd] != ' ' && raw[tagEnd] != '\t') Malformed(line, raw, "a tag of letters and digits expected");
    n.tag = UpperAscii(raw.substr(p, tagEnd - p));
    if (tagEnd < raw.size()) n.value = raw.substr(tagEnd + 1);

    if (level > static_cast<int>(stack.size()))
      Malformed(line, raw, "level " + std::to_string(level) + " after level " +
                               std::to_string(static_cast<int>(stack.size()) - 1));
    if (n.tag == "CONC" || n.tag == "CONT") {
      if (level == 0) Malformed(line, raw, "CONC or CONT at level 0");
      GedcomNode& parent = t->nodes[static_cast<size_t>(stack[static_cast<size_t>(level - 1)])];
      if (n.tag == "CONT") parent.value += '\n';
      parent.value += n.value;
      stack.resize(static_cast<size_t>(level));
      continue;
    }
    int idx = static_cast<int>(t->nodes.size());
    stack.resize(static_cast<size_t>(level));
    if (level > 0) t->nodes[static_cast<size_t>(stack.back())].kids.push_back(idx);
    else t->records.push_back(idx);
    if (level == 0 && n.tag == "TRLR") sawTrailer = true;
    stack.push_back(idx);
    t->nodes.push_back(std::move(n));
  }
  if (t->nodes.empty()) throw ParseError{1, "empty file: not a GEDCOM file"};
  if (!sawTrailer) Warn(report, line, "the file has no TRLR line at its end (it may be cut off)");
}

}  // namespace

bool ReadGedcomLines(const std::string& text, GedcomTree* tree, ImportReport* report, std::string* err) {
  try {
    ParseLines(text, tree, report);
  } catch (const ParseError& e) {
    *err = std::to_string(e.line) + ": " + e.what;
    return false;
  }
  return true;
}
