// Importing GEDCOM files into DT4 data sets.
//
// A GEDCOM file is a sequence of lines "LEVEL [@XREF@] TAG [VALUE]"; a line
// of level n + 1 belongs to the line of level n before it, and the lines of
// level 0 are the records. CONC continues the value of the line above
// without a break, CONT with a line break. The records read here:
//
//   0 HEAD        1 CHAR the character set (UTF-8, ANSEL, ASCII, ANSI, ...)
//   0 @I1@ INDI   1 NAME Given /Surname/ Suffix (or 2 GIVN, 2 SURN, 2 NSFX),
//                 1 SEX M|F, 1 BIRT / 1 DEAT with 2 DATE and 2 PLAC,
//                 1 FAMC @F1@ (child of), 1 FAMS @F2@ (spouse in), 1 NOTE
//   0 @F1@ FAM    1 HUSB @I1@, 1 WIFE @I2@, 1 CHIL @I3@ (in order),
//                 1 MARR with 2 DATE and 2 PLAC, 1 NOTE
//   0 @N1@ NOTE   a note that NOTE @N1@ lines point to
//   0 TRLR        the end of the file
//
// Everything else (sources, repositories, media, custom tags) is skipped.
#include "import/gedcom.h"

#include "import/gedcom_charset.h"
#include "import/gedcom_lines.h"
#include "import/gedcom_mapping.h"
#include "import/gedcom_model.h"
#include "import/gedcom_own_tags.h"
#include "import/gedzip.h"

bool ImportGedcomSource(GedcomSource& source, Dt4Data* out, ImportReport* report, std::string* err,
                        GedcomIds* ids, const GedcomReadOptions& options) {
  ImportReport local;
  if (report == nullptr) report = &local;
  std::string dummy;
  if (err == nullptr) err = &dummy;
  err->clear();
  GedcomCharset charset;
  if (!ChooseGedcomCharset(source, &charset, report, err)) return false;
  GedcomLineReader reader(source, charset, report, options.strict);
  GedcomRecordBuilder builder(report, options.strict);
  GedcomMapper mapper(report);
  mapper.Reserve(charset);
  OwnTagReader own;  // a file this program wrote comes back as it left
  GedcomLine line;
  while (reader.Next(&line, err)) {
    if (line.level == 0 && builder.Open()) {
      mapper.Add(builder.Record());
      own.Add(builder.Record());
      builder.Clear();
    }
    if (!builder.Add(line, reader.Text(), err)) return false;
  }
  if (!err->empty()) return false;
  if (builder.Open()) mapper.Add(builder.Record()), own.Add(builder.Record());
  Dt4Data data = mapper.Finish(ids);
  // The records of a file this program wrote are taken as they left, with
  // the unknown partners they had: no more are added.
  if (!own.Apply(&data, ids, report)) mapper.AddUnknownPartners(&data, ids);
  report->persons = static_cast<int>(data.persons.size());
  report->marriages = static_cast<int>(data.marriages.size());
  report->locations = static_cast<int>(data.locations.size());
  report->messages = static_cast<int>(data.messages.size());
  if (out) *out = std::move(data);
  return true;
}

bool ImportGedcom(std::string_view bytes, Dt4Data* out, ImportReport* report, std::string* err, GedcomIds* ids,
                  const GedcomReadOptions& options) {
  std::string dummy;
  if (err == nullptr) err = &dummy;
  if (bytes.empty()) {
    *err = "1: empty file: not a GEDCOM file";
    return false;
  }
  if (LooksLikeZip(bytes)) {
    GedzipEntry entry;
    if (!OpenGedzipBytes(bytes, &entry, err)) return false;
    if (report) ReportGedzipEntry(entry, report);
    return ImportGedcomSource(*entry.source, out, report, err, ids, options);
  }
  MemorySource source(bytes);
  return ImportGedcomSource(source, out, report, err, ids, options);
}
