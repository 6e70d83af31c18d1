// The GEDCOM model: one record (a line of level 0 and the lines under it)
// as a tree. A line of level n + 1 belongs to the line of level n before
// it; CONC and CONT lines are joined into the value of the line they
// continue (CONT with a line break). A line whose level jumps (a DATE at
// level 4 under an event at level 1) is taken at the level one below the
// line above it, with a warning; a strict builder refuses it. A record
// keeps at most kMaxRecordLines lines and kMaxRecordBytes of values, in
// code page 437 and as written (a value continued by CONC and CONT lines
// counts whole): the rest of it is skipped with a warning, so that no input
// makes a record grow without end.
#pragma once

#include <string>
#include <vector>

#include "import/gedcom_lines.h"
#include "import/import_report.h"

constexpr size_t kMaxRecordLines = 20000;
constexpr size_t kMaxRecordBytes = 2 * 1024 * 1024;

struct GedcomNode {
  int level = 0, line = 0;       // line: of the GEDCOM file, from 1
  std::string xref, tag, value;  // xref with its @ signs; tag in capitals
  std::string written;           // the value as written (UTF-8) when not plain ASCII (GedcomLine)
  std::vector<int> kids;         // indexes into GedcomRecord::nodes, in file order
};

struct GedcomRecord {
  std::vector<GedcomNode> nodes;  // nodes[0] is the level-0 line; only the first `size` are used
  size_t size = 0;
  const GedcomNode& Root() const { return nodes[0]; }
  const GedcomNode& operator[](int i) const { return nodes[static_cast<size_t>(i)]; }
};

// Builds the records of a file one at a time, reusing their storage.
class GedcomRecordBuilder {
 public:
  GedcomRecordBuilder(ImportReport* report, bool strict) : report_(report), strict_(strict) {}

  // Whether a record is open (lines were added since the last Clear).
  bool Open() const { return record_.size > 0; }
  const GedcomRecord& Record() const { return record_; }
  void Clear();

  // Adds a line: level 0 only when no record is open (the caller takes the
  // finished record first). text is the line for messages. False (with
  // err "LINE: what") only for a strict builder.
  bool Add(const GedcomLine& line, const std::string& text, std::string* err);

 private:
  ImportReport* report_;
  bool strict_;
  GedcomRecord record_;
  size_t bytes_ = 0;     // of the values of the open record
  bool full_ = false;    // the open record reached its bounds
  std::vector<std::pair<int, int>> stack_;  // (level in the file, node) of the open lines
};
