/*
 * Finds the drawing module on first need and measures text through it. Painter prefers an entry
 * linked into the program, otherwise tries the module file once and keeps the result or the
 * failure message. PainterMeasure takes stored widths first, then the painter's, then an estimate
 * from the cell advance, so measuring goes on without the module.
 */
#include "output/painter_module.h"

#include <dlfcn.h>
#include <sys/stat.h>

#include "output/stored_font_metrics.h"
#include "platform/program_folder.h"

namespace {

bool IsFile(const std::string& path) {
  struct stat st;
  return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

std::string Why(const std::string& what) {
  return std::string("the module ") + kPainterFileName + ", which draws PDF and PNG (with cairo, Pango and fontconfig), " +
         what;
}

}  // namespace

const PainterModule* LoadPainterModule(const std::string& path, std::string* err) {
  // Never unloaded: its measures and the libraries' caches live to the end.
  void* lib = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
  // RTLD_NOW resolves the module's symbols at load, so a missing library or symbol ends here with
  // a message instead of at a later call.
  if (!lib) {
    const char* why = dlerror();
    *err = Why("cannot be loaded: " + std::string(why ? why : path));
    return nullptr;
  }
  using Entry = decltype(&vovoz4_painter_module);
  const auto entry = reinterpret_cast<Entry>(dlsym(lib, "vovoz4_painter_module"));
  // An absent symbol and an entry that refuses the version or record size both give null, so they
  // share one message.
  const PainterModule* painter = entry ? entry(kPainterVersion, sizeof(PainterModule)) : nullptr;
  if (!painter) *err = Why("is of another version of this program: " + path);
  return painter;
}

const PainterModule* Painter(std::string* err) {
  if (vovoz4_painter_module) return vovoz4_painter_module(kPainterVersion, sizeof(PainterModule));
  static std::string failure;
  // Runs on the first call only: a failed load is remembered too, and later callers get the same
  // message without another try.
  static const PainterModule* const painter = [] {
    const std::string folder = ProgramFolder();
    if (folder.empty()) {
      failure = Why("cannot be found: the system does not say where this program lies");
      return static_cast<const PainterModule*>(nullptr);
    }
    // Beside the program in the build tree, else where it is installed.
    const std::string beside = folder + "/" + kPainterFileName;
    const std::string installed = folder + "/" VOVOZ4_PAINTER_FROM_BIN "/" + kPainterFileName;
    const std::string path = IsFile(beside) ? beside : installed;
    return LoadPainterModule(path, &failure);
  }();
  if (!painter) *err = failure;
  return painter;
}

PainterMeasure::PainterMeasure(const ChartFont& font)
    : font(font), stored(IsStoredChartFamily(font.family)) {}

const TextMeasure* PainterMeasure::Painted() const {
  // A kept failure stops further tries, so many texts ask for a missing module once.
  if (!painted && failure.empty()) {
    if (const PainterModule* painter = Painter(&failure)) painted = painter->makeFontMeasure(font);
  }
  return painted.get();
}

double PainterMeasure::Width(const std::string& utf8, double size) const {
  double w = 0;
  if (stored && StoredTextWidth(kStoredChartFont, utf8, size, &w)) return w;
  if (const TextMeasure* m = Painted()) return m->Width(utf8, size);
  return CellMeasure(font.advance).Width(utf8, size);
}

std::string PainterMeasure::Faces(const std::string& utf8) const {
  // Stored widths carry no faces, so this asks for the painter even when the font's widths are
  // stored.
  const TextMeasure* m = Painted();
  return m ? m->Faces(utf8) : "";
}
