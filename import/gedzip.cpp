// Reading a GEDZIP archive with libzip: the entry gedcom.ged is read in
// blocks straight out of the archive (a rewind opens it again).
//
// libzip, and the compression and crypto libraries it brings, take about
// 2 MB of memory in every process that links them; most imports read no
// archive, so libzip is loaded when the first archive is opened.
#include "import/gedzip.h"

#include <dlfcn.h>
#include <zip.h>

#include <algorithm>
#include <cstdint>
#include <type_traits>
#include <vector>

#include "platform/text.h"

namespace {

// The types come from zip.h by decltype, which does not evaluate the functions and so leaves no
// reference for the linker to resolve; that keeps libzip out of processes that open no archive. A
// function added here has to be fetched in Zip as well.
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
  decltype(&zip_stat_index) stat_index = nullptr;
  decltype(&zip_get_error) get_error = nullptr;
  bool ok = false;
};

// libzip's functions; nullptr (with err) when it cannot be loaded.
const ZipApi* Zip(std::string* err) {
  // Runs once in a process, and its result is kept even when loading failed. The library is not
  // closed again, so the pointers hold until the process ends.
  static const ZipApi api = [] {
    ZipApi a;
    void* lib = dlopen("libzip.so.4", RTLD_NOW | RTLD_LOCAL);
    if (!lib) lib = dlopen("libzip.so", RTLD_NOW | RTLD_LOCAL);
    if (!lib) return a;
    auto get = [lib](auto& fn, const char* name) {
      fn = reinterpret_cast<std::remove_reference_t<decltype(fn)>>(dlsym(lib, name));
      return fn != nullptr;
    };
    // The chain stops at the first function that is not found and ok stays false: a library with
    // part of the functions is as good as none.
    a.ok = get(a.open, "zip_open") && get(a.open_from_source, "zip_open_from_source") &&
           get(a.source_buffer_create, "zip_source_buffer_create") && get(a.source_free, "zip_source_free") &&
           get(a.name_locate, "zip_name_locate") && get(a.get_num_entries, "zip_get_num_entries") &&
           get(a.get_name, "zip_get_name") && get(a.fopen_index, "zip_fopen_index") && get(a.fread, "zip_fread") &&
           get(a.fclose, "zip_fclose") && get(a.discard, "zip_discard") && get(a.error_init, "zip_error_init") &&
           get(a.error_init_with_code, "zip_error_init_with_code") && get(a.error_strerror, "zip_error_strerror") &&
           get(a.error_fini, "zip_error_fini") && get(a.stat_index, "zip_stat_index") &&
           get(a.get_error, "zip_get_error");
    return a;
  }();
  if (!api.ok) {
    *err = "1: cannot read GEDZIP archives: the libzip library (Debian package libzip4) is missing";
    return nullptr;
  }
  return &api;
}

// Reads one member and owns the archive, which is discarded with this object, so the caller must
// not discard it too.
class ZipEntrySource : public GedcomSource {
 public:
  ZipEntrySource(const ZipApi& api, zip_t* archive, zip_uint64_t index) : api_(api), archive_(archive), index_(index) {
    Open();
  }
  ~ZipEntrySource() override {
    if (file_) api_.fclose(file_);
    api_.discard(archive_);
  }
  ZipEntrySource(const ZipEntrySource&) = delete;
  ZipEntrySource& operator=(const ZipEntrySource&) = delete;

  bool Open() {
    // A handle from the pass before is closed first. If opening fails, file_ is null, which makes
    // Read return 0 and Failed true.
    if (file_) api_.fclose(file_);
    file_ = api_.fopen_index(archive_, index_, 0);
    return file_ != nullptr;
  }
  size_t Read(char* buf, size_t n) override {
    if (!file_) return 0;
    zip_int64_t k = api_.fread(file_, buf, n);
    // A member that unpacks to more than it said, or beyond the bound, is
    // not read on.
    if (k < 0 || (read_ += static_cast<uint64_t>(std::max<zip_int64_t>(k, 0))) > kMaxGedzipMember) {
      // The block that crosses the bound is not handed on. The check of the stated size in
      // FromArchive does not replace this, as a member can unpack to more than the archive states.
      failed_ = true;
      return 0;
    }
    return static_cast<size_t>(k);
  }
  bool Rewind() override {
    // The bound is for one pass. Without this the two passes of the importer would add up, and a
    // member over half the bound would fail in the second.
    read_ = 0;
    return Open();
  }
  bool Failed() const override { return failed_ || !file_; }

 private:
  const ZipApi& api_;
  zip_t* archive_;
  zip_uint64_t index_;
  zip_file_t* file_ = nullptr;
  uint64_t read_ = 0;
  bool failed_ = false;
};

bool EndsWithGed(const std::string& name) {
  return name.size() > 4 && SameIgnoringAsciiCase(std::string_view(name).substr(name.size() - 4), ".ged");
}

// The name of a compression method libzip may have been built without.
std::string MethodName(zip_uint16_t m) {
  switch (m) {
    case ZIP_CM_BZIP2: return "bzip2";
    case ZIP_CM_LZMA: return "LZMA";
    case ZIP_CM_LZMA2: return "LZMA2";
    case ZIP_CM_XZ: return "xz";
    case 93: return "Zstandard";
    default: return "method " + std::to_string(m);
  }
}

// The GEDCOM of an archive: gedcom.ged at its root, else its only .ged file
// wherever it lies; the other files are counted (folders are not files).
bool FromArchive(const ZipApi& api, zip_t* archive, GedzipEntry* entry, std::string* err) {
  const zip_int64_t count = api.get_num_entries(archive, 0);
  std::vector<std::string> names;
  for (zip_int64_t i = 0; i < count; ++i) {
    const char* name = api.get_name(archive, static_cast<zip_uint64_t>(i), 0);
    // A null name is kept as an empty one, so that positions in names stay the archive's indexes.
    names.push_back(name ? name : "");
  }
  // Without ZIP_FL_NODIR the whole path is compared: GEDCOM.GED is found, while sub/gedcom.ged is
  // not and counts only among geds.
  zip_int64_t index = api.name_locate(archive, "gedcom.ged", ZIP_FL_NOCASE);
  std::vector<zip_int64_t> geds;
  for (zip_int64_t i = 0; i < count; ++i)
    if (EndsWithGed(names[static_cast<size_t>(i)])) geds.push_back(i);
  // For use while the archive still belongs to this function; each path out of it either discards
  // the archive or hands it to a source.
  auto refuse = [&](const std::string& why) {
    api.discard(archive);
    *err = "1: " + why;
    return false;
  };
  if (index < 0 && geds.size() == 1) {
    index = geds[0];
    entry->warnings.push_back("the archive holds no gedcom.ged at its root: " + names[static_cast<size_t>(index)] +
                              " read instead");
  }
  if (index < 0) {
    // An archive of folders alone counts as empty. The three messages tell apart no files, no .ged
    // file and several to choose from.
    size_t files = static_cast<size_t>(std::count_if(names.begin(), names.end(), [](const std::string& n) {
      return !n.empty() && n.back() != '/';
    }));
    if (files == 0) return refuse("an empty archive: it holds no GEDCOM file");
    if (geds.empty()) return refuse("the GEDZIP archive holds no gedcom.ged and no other .ged file");
    return refuse("the GEDZIP archive holds no gedcom.ged but " + std::to_string(geds.size()) +
                  " other .ged files: give one of them unpacked");
  }
  entry->name = names[static_cast<size_t>(index)];
  int others = 0;
  for (zip_int64_t i = 0; i < count; ++i) {
    const std::string& n = names[static_cast<size_t>(i)];
    if (i == index || n.empty() || n.back() == '/') continue;  // folders are not files
    // With gedcom.ged, old/copy.ged, photo.jpg and the folder media/, this gives one warning and
    // others = 1.
    if (EndsWithGed(n)) entry->warnings.push_back("a second GEDCOM file in the archive is not read: " + n);
    else ++others;
  }
  zip_stat_t st;
  // Refuses by the stated size before anything is unpacked; a member whose size is not stated is
  // held to the bound in Read.
  if (api.stat_index(archive, static_cast<zip_uint64_t>(index), 0, &st) == 0 && (st.valid & ZIP_STAT_SIZE) &&
      st.size > kMaxGedzipMember)
    return refuse(entry->name + " in the archive unpacks to " + std::to_string(st.size) + " bytes, more than the " +
                  std::to_string(kMaxGedzipMember >> 30) + " GB this importer reads");
  // The source owns the archive from here on. The failure below therefore returns without refuse,
  // which would discard it a second time.
  auto source = std::make_unique<ZipEntrySource>(api, archive, static_cast<zip_uint64_t>(index));
  if (source->Failed()) {
    // Copied before stat_index is called, which can put another error in its place.
    std::string why = api.error_strerror(api.get_error(archive));
    if (api.stat_index(archive, static_cast<zip_uint64_t>(index), 0, &st) == 0 && (st.valid & ZIP_STAT_COMP_METHOD) &&
        st.comp_method != ZIP_CM_STORE && st.comp_method != ZIP_CM_DEFLATE)
      why = "it is compressed with " + MethodName(st.comp_method) + ", which this system's libzip cannot unpack (" + why + ")";
    *err = "1: cannot read " + entry->name + " in the GEDZIP archive: " + why;
    return false;
  }
  entry->source = std::move(source);
  entry->otherFiles = others;
  return true;
}

std::string ZipMessage(const ZipApi& api, zip_error_t* e) {
  // Copied first, as error_fini frees the text the error may hold.
  std::string m = api.error_strerror(e);
  api.error_fini(e);
  return m;
}

}  // namespace

// A zip file begins with its first member, or, when empty, with the end of
// its (empty) directory.
bool LooksLikeZip(std::string_view b) {
  return b.size() >= 4 && (b.substr(0, 4) == std::string_view("PK\x03\x04", 4) || b.substr(0, 4) == std::string_view("PK\x05\x06", 4));
}

bool OpenGedzipFile(const std::string& path, GedzipEntry* entry, std::string* err) {
  const ZipApi* api = Zip(err);
  if (!api) return false;
  int code = 0;
  zip_t* archive = api->open(path.c_str(), ZIP_RDONLY, &code);
  if (!archive) {
    zip_error_t e;
    // zip_open reports a plain code, which has to be wrapped in a zip_error_t to get its text.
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
  // The 0 leaves the buffer with the caller: libzip neither copies nor frees it, so bytes must
  // outlive entry->source.
  zip_source_t* src = api->source_buffer_create(bytes.data(), bytes.size(), 0, &e);
  zip_t* archive = src ? api->open_from_source(src, ZIP_RDONLY, &e) : nullptr;
  if (!archive) {
    // open_from_source takes over src only when it succeeds, so after a failure it is freed here.
    if (src) api->source_free(src);
    *err = "1: not a readable GEDZIP archive: " + ZipMessage(*api, &e);
    return false;
  }
  // On the failing path ZipMessage has done this already.
  api->error_fini(&e);
  return FromArchive(*api, archive, entry, err);
}

void ReportGedzipEntry(const GedzipEntry& entry, ImportReport* report) {
  // Other .ged files are not in this count; each has its own warning instead.
  report->mediaIgnored = entry.otherFiles;
  for (const std::string& w : entry.warnings) Warn(report, 0, w);  // names in the archive are UTF-8
}
