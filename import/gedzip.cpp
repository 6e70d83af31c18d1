// Reading a GEDZIP archive with libzip: the entry gedcom.ged is read in
// blocks straight out of the archive (a rewind opens it again).
#include "import/gedzip.h"

#include <zip.h>

namespace {

class ZipEntrySource : public GedcomSource {
 public:
  ZipEntrySource(zip_t* archive, zip_uint64_t index) : archive_(archive), index_(index) { Open(); }
  ~ZipEntrySource() override {
    if (file_) zip_fclose(file_);
    zip_discard(archive_);
  }
  ZipEntrySource(const ZipEntrySource&) = delete;
  ZipEntrySource& operator=(const ZipEntrySource&) = delete;

  bool Open() {
    if (file_) zip_fclose(file_);
    file_ = zip_fopen_index(archive_, index_, 0);
    return file_ != nullptr;
  }
  size_t Read(char* buf, size_t n) override {
    if (!file_) return 0;
    zip_int64_t k = zip_fread(file_, buf, n);
    if (k < 0) {
      failed_ = true;
      return 0;
    }
    return static_cast<size_t>(k);
  }
  bool Rewind() override { return Open(); }
  bool Failed() const override { return failed_ || !file_; }

 private:
  zip_t* archive_;
  zip_uint64_t index_;
  zip_file_t* file_ = nullptr;
  bool failed_ = false;
};

bool FromArchive(zip_t* archive, GedzipEntry* entry, std::string* err) {
  zip_int64_t index = zip_name_locate(archive, "gedcom.ged", ZIP_FL_NOCASE);
  if (index < 0) {
    zip_discard(archive);
    *err = "1: the GEDZIP archive holds no gedcom.ged";
    return false;
  }
  zip_int64_t count = zip_get_num_entries(archive, 0);
  int others = 0;
  for (zip_int64_t i = 0; i < count; ++i) {
    if (i == index) continue;
    const char* name = zip_get_name(archive, static_cast<zip_uint64_t>(i), 0);
    std::string n = name ? name : "";
    if (!n.empty() && n.back() != '/') ++others;  // folders are not files
  }
  auto source = std::make_unique<ZipEntrySource>(archive, static_cast<zip_uint64_t>(index));
  if (source->Failed()) {
    *err = "1: cannot read gedcom.ged in the GEDZIP archive";
    return false;
  }
  entry->source = std::move(source);
  entry->otherFiles = others;
  return true;
}

std::string ZipMessage(zip_error_t* e) {
  std::string m = zip_error_strerror(e);
  zip_error_fini(e);
  return m;
}

}  // namespace

bool LooksLikeZip(std::string_view b) { return b.size() >= 4 && b.substr(0, 4) == std::string_view("PK\x03\x04", 4); }

bool OpenGedzipFile(const std::string& path, GedzipEntry* entry, std::string* err) {
  int code = 0;
  zip_t* archive = zip_open(path.c_str(), ZIP_RDONLY, &code);
  if (!archive) {
    zip_error_t e;
    zip_error_init_with_code(&e, code);
    *err = "1: not a readable GEDZIP archive: " + ZipMessage(&e);
    return false;
  }
  return FromArchive(archive, entry, err);
}

bool OpenGedzipBytes(std::string_view bytes, GedzipEntry* entry, std::string* err) {
  zip_error_t e;
  zip_error_init(&e);
  zip_source_t* src = zip_source_buffer_create(bytes.data(), bytes.size(), 0, &e);
  zip_t* archive = src ? zip_open_from_source(src, ZIP_RDONLY, &e) : nullptr;
  if (!archive) {
    if (src) zip_source_free(src);
    *err = "1: not a readable GEDZIP archive: " + ZipMessage(&e);
    return false;
  }
  zip_error_fini(&e);
  return FromArchive(archive, entry, err);
}
