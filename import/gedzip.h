// GEDZIP archives (GEDCOM 7's .gdz): a zip file whose gedcom.ged holds the
// tree (or, in archives made by hand, its only .ged file, wherever it lies);
// the other files in it are media, which the data files cannot hold.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "import/gedcom_source.h"
#include "import/import_report.h"

// Whether bytes begin like a zip file.
bool LooksLikeZip(std::string_view firstBytes);

// The most an archive's GEDCOM file is read to: a larger one (an archive
// that unpacks to far more than it holds) is refused.
constexpr uint64_t kMaxGedzipMember = uint64_t{2} << 30;

struct GedzipEntry {
  std::unique_ptr<GedcomSource> source;  // the bytes of the GEDCOM file, read in blocks
  std::string name;                      // its name in the archive
  int otherFiles = 0;                    // media and other files, not read
  std::vector<std::string> warnings;     // what was chosen instead of a root gedcom.ged, and other .ged files
};

// Opens gedcom.ged in the archive at path, or in the archive bytes (which
// must outlive the entry). False with err when it is not a readable GEDZIP
// archive.
bool OpenGedzipFile(const std::string& path, GedzipEntry* entry, std::string* err);
bool OpenGedzipBytes(std::string_view bytes, GedzipEntry* entry, std::string* err);

// Puts what the entry says into the report: its media files and warnings.
void ReportGedzipEntry(const GedzipEntry& entry, ImportReport* report);
