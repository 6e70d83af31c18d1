// Reading a GEDZIP archive with libzip: the entry gedcom.ged is read in
// blocks straight out of the archive (a rewind opens it again).
//
// libzip, and the compression and crypto libraries it brings, take about
// 2 MB of memory in every process that links them; most imports read no
// archive, so libzip is loaded when the first archive is opened.
#include "import/gedzip.h"

#include <dlfcn.h>
#include <zip.h>

#include <type_traits>

namespace {

// The libzip functions used here, held as pointers. Their types come from zip.h through decltype,
// so the compiler checks the calls while nothing has to be linked.
struct ZipApi {
  decltype(&zip_open) open = nullptr;
  decltype(&zip_open_from_source) open_from_source = nullptr;
  decltype(&zip_source_buffer_create) source_buffer_create = nullptr;
  decltype(&zip_source_free) source_free = nullptr;
  decltype(&zip_name_locate) name_locate = nullptr;
  decltype(&zip_get_num_entries) get_num_entries = nullptr;
  decltype(&zip_get_name) get_name = nullptr;
  decltype(&zip_fopen_index) fopen_index = nullptr;
  decltype(&zip_fread) fread = nullptr;
  decltype(&zip_fclose) fclose = nullptr;
  decltype(&zip_discard) discard = nullptr;
  decltype(&zip_error_init) error_init = nullptr;
  decltype(&zip_error_init_with_code) error_init_with_code = nullptr;
  decltype(&zip_error_strerror) error_strerror = nullptr;
  decltype(&zip_error_fini) error_fini = nullptr;
  bool ok = false;
};

// libzip's functions; nullptr (with err) when it cannot be loaded.
const ZipApi* Zip(std::string* err) {
  // Runs once, on the first call; a failed load is remembered as well, so a later call reports the
  // error without another try. The library is not closed, which keeps the pointers valid.
  static const ZipApi api = [] {
    ZipApi a;
    void* lib = dlopen("libzip.so.4", RTLD_NOW | RTLD_LOCAL);
    if (!lib) lib = dlopen("libzip.so", RTLD_NOW | RTLD_LOCAL);
    if (!lib) return a;
    auto get = [lib](auto& fn, const char* name) {
      fn = reinterpret_cast<std::remove_reference_t<decltype(fn)>>(dlsym(lib, name));
      return fn != nullptr;
    };
    // The chain stops at the first missing name, so ok means that no pointer is null.
    a.ok = get(a.open, "zip_open") && get(a.open_from_source, "zip_open_from_source") &&
           get(a.source_buffer_create, "zip_source_buffer_create") && get(a.source_free, "zip_source_free") &&
           get(a.name_locate, "zip_name_locate") && get(a.get_num_entries, "zip_get_num_entries") &&
           get(a.get_name, "zip_get_name") && get(a.fopen_index, "zip_fopen_index") && get(a.fread, "zip_fread") &&
           get(a.fclose, "zip_fclose") && get(a.discard, "zip_discard") && get(a.error_init, "zip_error_init") &&
           get(a.error_init_with_code, "zip_error_init_with_code") && get(a.error_strerror, "zip_error_strerror") &&
           get(a.error_fini, "zip_error_fini");
    return a;
  }();
  if (!api.ok) {
    *err = "1: cannot read GEDZIP archives: the libzip library (Debian package libzip4) is missing";
    return nullptr;
  }
  return &api;
}

// Reads one entry of an archive that it owns from construction on, even when opening the entry
// fails.
class ZipEntrySource : public GedcomSource {
 public:
  ZipEntrySource(const ZipApi& api, zip_t* archive, zip_uint64_t index) : api_(api), archive_(archive), index_(index) {
    Open();
  }
  ~ZipEntrySource() override {
    // The entry goes before the archive it belongs to; discard closes the archive without writing
    // anything back.
    if (file_) api_.fclose(file_);
    api_.discard(archive_);
  }
  ZipEntrySource(const ZipEntrySource&) = delete;
  ZipEntrySource& operator=(const ZipEntrySource&) = delete;

  bool Open() {
    if (file_) api_.fclose(file_);
    // A failed open leaves null here, so the old handle is not closed twice and Failed() turns
    // true.
    file_ = api_.fopen_index(archive_, index_, 0);
    return file_ != nullptr;
  }
  size_t Read(char* buf, size_t n) override {
    if (!file_) return 0;
    zip_int64_t k = api_.fread(file_, buf, n);
    if (k < 0) {
      failed_ = true;
      return 0;
    }
    return static_cast<size_t>(k);
  }
  bool Rewind() override { return Open(); }
  // A null entry counts as a failure: Read then returns 0, which alone would look like an empty
  // file.
  bool Failed() const override { return failed_ || !file_; }

 private:
  const ZipApi& api_;
  zip_t* archive_;
  zip_uint64_t index_;
  zip_file_t* file_ = nullptr;
  bool failed_ = false;
};

// Takes over the archive whatever the result: it is discarded here when the entry is absent,
// otherwise by the ZipEntrySource, also when that source fails and is dropped.
bool FromArchive(const ZipApi& api, zip_t* archive, GedzipEntry* entry, std::string* err) {
  zip_int64_t index = api.name_locate(archive, "gedcom.ged", ZIP_FL_NOCASE);
  if (index < 0) {
    api.discard(archive);
    *err = "1: the GEDZIP archive holds no gedcom.ged";
    return false;
  }
  zip_int64_t count = api.get_num_entries(archive, 0);
  int others = 0;
  for (zip_int64_t i = 0; i < count; ++i) {
    if (i == index) continue;
    const char* name = api.get_name(archive, static_cast<zip_uint64_t>(i), 0);
    std::string n = name ? name : "";
    // With gedcom.ged, media/ and media/a.jpg in the archive, others ends as 1.
    if (!n.empty() && n.back() != '/') ++others;  // folders are not files
  }
  auto source = std::make_unique<ZipEntrySource>(api, archive, static_cast<zip_uint64_t>(index));
  if (source->Failed()) {
    *err = "1: cannot read gedcom.ged in the GEDZIP archive";
    return false;
  }
  entry->source = std::move(source);
  entry->otherFiles = others;
  return true;
}

std::string ZipMessage(const ZipApi& api, zip_error_t* e) {
  // The text belongs to the error object, so it is copied before error_fini releases it.
  std::string m = api.error_strerror(e);
  api.error_fini(e);
  return m;
}

}  // namespace

// Compares the first four bytes with the signature of a zip entry header; shorter input gives
// false, and so does an archive without entries, which starts differently.
bool LooksLikeZip(std::string_view b) { return b.size() >= 4 && b.substr(0, 4) == std::string_view("PK\x03\x04", 4); }

bool OpenGedzipFile(const std::string& path, GedzipEntry* entry, std::string* err) {
  const ZipApi* api = Zip(err);
  if (!api) return false;
  int code = 0;
  zip_t* archive = api->open(path.c_str(), ZIP_RDONLY, &code);
  if (!archive) {
    zip_error_t e;
    // open reports a plain code, and the message needs an error object built from it.
    api->error_init_with_code(&e, code);
    *err = "1: not a readable GEDZIP archive: " + ZipMessage(*api, &e);
    return false;
  }
  return FromArchive(*api, archive, entry, err);
}

bool OpenGedzipBytes(std::string_view bytes, GedzipEntry* entry, std::string* err) {
  const ZipApi* api = Zip(err);
  if (!api) return false;
  zip_error_t e;
  api->error_init(&e);
  // The 0 leaves the buffer with the caller: libzip reads from it directly, so bytes must outlive
  // entry->source.
  zip_source_t* src = api->source_buffer_create(bytes.data(), bytes.size(), 0, &e);
  zip_t* archive = src ? api->open_from_source(src, ZIP_RDONLY, &e) : nullptr;
  if (!archive) {
    // open_from_source takes over src only on success.
    if (src) api->source_free(src);
    *err = "1: not a readable GEDZIP archive: " + ZipMessage(*api, &e);
    return false;
  }
  api->error_fini(&e);
  return FromArchive(*api, archive, entry, err);
}
