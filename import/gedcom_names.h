// Writing GEDNAMES.TXT, the names of the persons as the GEDCOM file writes
// them (its layout and reader: data/written_names.h).
#pragma once

#include <iosfwd>
#include <vector>

#include "data/written_names.h"

// The file for the names of person records 1, 2, ... in order.
void WriteWrittenNames(const std::vector<WrittenName>& names, std::ostream& out);
