// Writing an imported data set into its folder safely.
#pragma once

#include <string>

#include "import/dt4_writer.h"
#include "import/gedcom_ids.h"

// Writes the data set into dir (created when missing) under temporary names
// and renames the files into place at the end, so an interrupted import
// leaves no half data set. Refuses a folder that already holds DT4 data
// files unless force is set. With ids, the cross-reference GEDIDS.TXT is
// written too (gedcom_ids.h).
bool WriteImportedSet(const Dt4Data& data, const std::string& dir, bool force, std::string* err,
                      const GedcomIds* ids = nullptr);
