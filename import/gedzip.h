// GEDZIP archives (GEDCOM 7's .gdz): a zip file whose gedcom.ged holds the
// tree; the other files in it are media, which the data files cannot hold.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "import/gedcom_source.h"

// Whether bytes begin like a zip file.
bool LooksLikeZip(std::string_view firstBytes);

struct GedzipEntry {
  std::unique_ptr<GedcomSource> source;  // the bytes of gedcom.ged
  int otherFiles = 0;                    // media and other files, not read
};

// Opens gedcom.ged in the archive at path, or in the archive bytes (which
// must outlive the entry). False with err when it is not a readable GEDZIP
// archive.
bool OpenGedzipFile(const std::string& path, GedzipEntry* entry, std::string* err);
bool OpenGedzipBytes(std::string_view bytes, GedzipEntry* entry, std::string* err);
