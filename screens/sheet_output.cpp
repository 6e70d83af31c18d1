#include "screens/sheet_output.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <functional>
#include <string>

#include "data/protected_files.h"
#include "platform/cp437.h"
#include "platform/dos_file.h"
#include "platform/temp_file.h"
#include "platform/text.h"
#include "screens/wrapped_text.h"

namespace {

// The folder of a host path ("." for a bare name) and its last component.
void SplitHostPath(const std::string& host, std::string* folder, std::string* base) {
  const size_t slash = host.rfind('/');
  *folder = slash == std::string::npos ? "." : slash == 0 ? "/" : host.substr(0, slash);
  *base = slash == std::string::npos ? host : host.substr(slash + 1);
}

// The folder as an absolute path in the screen's characters, for telling
// where the file went.
std::string AbsoluteFolder(const std::string& folder) {
  char* real = ::realpath(folder.c_str(), nullptr);
  if (!real) return Utf8ToCp437(folder);
  std::string s = real;
  std::free(real);
  return Utf8ToCp437(s);
}

void ReplaceAll(std::string* text, const std::string& from, const std::string& to) {
  if (from.empty()) return;
  for (size_t at = text->find(from); at != std::string::npos; at = text->find(from, at + to.size()))
    text->replace(at, from.size(), to);
}

// The output rule for a file written whole: the writer fills a temporary
// file in the target's folder, which is renamed over the target once the
// writer has succeeded; otherwise it is removed and the target stays.
bool WriteWholeFile(const std::string& name, const std::string& host,
                    const std::function<bool(const std::string& path, std::string* err)>& write, std::string* err) {
  std::string folder, base;
  SplitHostPath(host, &folder, &base);
  TempFile tmp;
  int e = 0;
  if (!tmp.Create(folder, "." + base + ".", "", &e)) return *err = OsErrorText(e), false;
  tmp.Close();
  if (!write(tmp.path, err)) {
    ReplaceAll(err, tmp.path, name);
    return false;
  }
  if (!tmp.MoveTo(host, &e)) return *err = OsErrorText(e), false;
  return true;
}

// The message lines from row 10, then a wait for a key.
void ShowOutcome(Console& con, const std::string& first, const std::string& second) {
  ConColor(con, 7, 0);
  ConCls(con);
  const int next = ShowWrapped(con, ShowWrapped(con, 10, first), second);
  ConPrintAt(con, next + 1, 2, "Push a key to go back to the menu.");
  ConWait(con, 30);
}

}  // namespace

bool SheetFormOfTarget(const OutputTarget& tgt, SheetForm* form) {
  if (tgt.destination != Destination::DiskPages && tgt.destination != Destination::DiskLongLines) return false;
  return SheetFormOfName(TrimRight(tgt.reportName), form);
}

std::string SheetFileRefusal(const std::string& name, const std::string& dataPath) {
  std::string why = ProtectedFileReason(name, dataPath);
  if (!why.empty()) return why;
  const std::string host = HostPath(name);
  struct stat st;
  if (::stat(host.c_str(), &st) == 0) {
    if (S_ISDIR(st.st_mode)) return "it is a folder";
    if (!S_ISREG(st.st_mode)) return "it is not a file but a device";
    if (::access(host.c_str(), W_OK) != 0) return OsErrorText(errno);
  }
  // A file can be made in its folder (the folder exists and may be written).
  std::string folder, base;
  SplitHostPath(host, &folder, &base);
  TempFile probe;
  int e = 0;
  if (!probe.Create(folder, "." + base + ".", "", &e)) return OsErrorText(e);
  return "";
}

void WriteSheetFile(Console& con, const DataFiles& files, Chart& chart, SheetForm form, const std::string& name,
                    ChartProgress& progress) {
  ConCls(con);
  ConPrintAt(con, 2, 2, "Writing the wall chart to " + name);
  ConLocate(con, 4, 1);
  VectorScene scene;
  std::string why;
  const std::string host = HostPath(name);
  auto write = [&](const std::string& path, std::string* err) {
    return WriteSheetForm(scene, form, PaperChoice{}, path, err);
  };
  if (!DrawSheetScene(files, chart, SheetLook{}, progress, &scene, &why) || !WriteWholeFile(name, host, write, &why)) {
    ConBell(con);
    ShowOutcome(con, "The chart could not be written to " + name + ": " + why, "The file " + name + " is unchanged.");
    return;
  }
  std::string folder, base;
  SplitHostPath(host, &folder, &base);
  ShowOutcome(con, "Wall chart written to " + name + ", " + SheetFileSummary(scene, form),
              "in the folder " + AbsoluteFolder(folder));
}
