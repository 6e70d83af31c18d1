// Writing an imported data set into its folder safely.
#pragma once

#include <string>

#include "import/dt4_writer.h"
#include "import/gedcom_ids.h"

// Writes the data set into dir (created when missing) under temporary names
// and renames the files into place at the end, so an interrupted import
// leaves no half data set. Refuses a folder that already holds DT4 data
// files unless force is set. With ids, the cross-reference GEDIDS.TXT is
// written too (gedcom_ids.h), and GEDNAMES.TXT, the names as written, when
// ids holds them (gedcom_names.h).
// "" when a data set may be written into dir; otherwise why not: dir is no
// folder, holds data files already (without force), or a name the set
// takes is refused by the output rule (a device, a named pipe, a read-only
// file in its place). Checked before any work, and again by
// WriteImportedSet.
std::string ImportedSetRefusal(const std::string& dir, bool force);
bool WriteImportedSet(const Dt4Data& data, const std::string& dir, bool force, std::string* err,
                      const GedcomIds* ids = nullptr);
