// The GEDCOM model: the file's lines as a tree of records. A line
// "LEVEL [@XREF@] TAG [VALUE]" of level n + 1 belongs to the line of level
// n before it; the lines of level 0 are the records. CONC and CONT lines
// are already joined into the value of the line they continue.
#pragma once

#include <string>
#include <vector>

struct GedcomNode {
  int level = 0, line = 0;  // line: of the GEDCOM file, from 1
  std::string xref, tag, value;  // xref with its @ signs; tag in capitals
  std::vector<int> kids;         // indexes into GedcomTree::nodes, in file order
};

struct GedcomTree {
  std::vector<GedcomNode> nodes;
  std::vector<int> records;  // level-0 nodes in file order
};
