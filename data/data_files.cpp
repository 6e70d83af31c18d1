// The genealogy data files: opened under the data path in a fixed order,
// read record by record, counted by their length.
#include "data/data_files.h"

namespace {

struct FileSpec {
  RecordFile DataFiles::*file;
  const char* name;
  int recLen;
};

// The order of opening, as the files are numbered.
constexpr FileSpec kFiles[] = {
    {&DataFiles::person, "FAMLFILE.DT4", kPersonLen},
    {&DataFiles::index, "ALPHFILE.DT4", kIndexLen},
    {&DataFiles::marriage, "MARRFILE.DT4", kMarriageLen},
    {&DataFiles::message, "MESSFILE.DT4", kMessageLen},
    {&DataFiles::location, "LOCATEFL.DT4", kLocationLen},
};

// The count of a file that is not open is 1: no valid records.
int CountOf(const RecordFile& f, int recLen) { return IsOpen(f) ? RecordCount(FileLength(f), recLen) : 1; }

}  // namespace

void OpenDataFiles(DataFiles& files, const std::string& dataPath) {
  for (const FileSpec& spec : kFiles) {
    RecordFile& f = files.*spec.file;
    if (IsOpen(f)) CloseRecordFile(f);
    OpenRecordFile(f, dataPath + spec.name, spec.recLen, OpenMode::ReadOnlyOrCreate);
  }
}

void OpenExistingDataFiles(DataFiles& files, const std::string& dataPath) {
  for (const FileSpec& spec : kFiles) {
    RecordFile& f = files.*spec.file;
    if (IsOpen(f)) CloseRecordFile(f);
    if (FileExists(dataPath + spec.name) == 0)
      OpenRecordFile(f, dataPath + spec.name, spec.recLen, OpenMode::ReadOnlyOrCreate);
  }
}

void CloseDataFiles(DataFiles& files) {
  for (const FileSpec& spec : kFiles) {
    RecordFile& f = files.*spec.file;
    if (IsOpen(f)) CloseRecordFile(f);
  }
}

std::string ReadPerson(const DataFiles& files, int n) {
  if (!IsOpen(files.person)) return std::string(kPersonLen, ' ');
  return ReadRecord(files.person, n);
}

std::string ReadMarriage(const DataFiles& files, int n) {
  if (!IsOpen(files.marriage)) return std::string(kMarriageLen, ' ');
  return ReadRecord(files.marriage, n);
}

int PersonCount(const DataFiles& files) { return CountOf(files.person, kPersonLen); }
int MarriageCount(const DataFiles& files) { return CountOf(files.marriage, kMarriageLen); }
int MessageCount(const DataFiles& files) { return CountOf(files.message, kMessageLen); }
int LocationCount(const DataFiles& files) { return CountOf(files.location, kLocationLen); }
