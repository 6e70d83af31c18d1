// The GEDCOM records that the data files hold, mapped to DT4 records:
// individuals to persons, families to marriages, places to locations and
// notes to message lines. Everything the records cannot hold (more than
// 32767 records, 8 marriages, 24 children, 40-character names, 15-character
// dates) is cut and reported as a warning, never hidden.
#pragma once

#include <memory>

#include "import/dt4_writer.h"
#include "import/gedcom_decoder.h"
#include "import/gedcom_ids.h"
#include "import/gedcom_model.h"
#include "import/import_report.h"

class GedcomMapper {
 public:
  explicit GedcomMapper(ImportReport* report);
  ~GedcomMapper();
  GedcomMapper(const GedcomMapper&) = delete;
  GedcomMapper& operator=(const GedcomMapper&) = delete;

  // Room for about as many records as the file holds, when counted in
  // advance (with its character set).
  void Reserve(const GedcomCharset& counted);
  // Takes one record, in the order of the file.
  void Add(const GedcomRecord& record);
  // Resolves the links and returns the records; ids, when given, receives
  // the GEDCOM ids of the records written.
  Dt4Data Finish(GedcomIds* ids);
  // Adds an unknown partner ("*UNKNOWN") to each family of data, as Finish
  // returned it, that has one partner in the file, two to one with children
  // alone; ids, when given, gets an empty id for each.
  void AddUnknownPartners(Dt4Data* data, GedcomIds* ids);

 private:
  struct State;
  std::unique_ptr<State> state_;
};
