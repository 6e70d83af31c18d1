/*
 * Settles whether the report name calls for a sheet form, then draws the chart as a VectorScene,
 * writes it to disk and tells the outcome. The chart run asks SheetFormOfTarget before loading and
 * calls WriteSheetFile after the layout. Drawing and writing leave their reason for a failure in
 * one shared string, shown on the same kind of screen as a success.
 */
#include "screens/sheet_output.h"

#include <cstdlib>
#include <string>

#include "platform/cp437.h"
#include "platform/dos_file.h"
#include "platform/output_rule.h"
#include "platform/temp_file.h"
#include "platform/text.h"
#include "screens/wrapped_text.h"

namespace {

// The folder as an absolute path in the screen's characters, for telling
// where the file went.
std::string AbsoluteFolder(const std::string& folder) {
  char* real = ::realpath(folder.c_str(), nullptr);
  // A folder that cannot be resolved is shown as it was given.
  if (!real) return Utf8ToCp437(folder);
  std::string s = real;
  std::free(real);
  return Utf8ToCp437(s);
}

// The message lines from row 10, then a wait for a key.
void ShowOutcome(Console& con, const std::string& first, const std::string& second) {
  ConColor(con, 7, 0);
  ConCls(con);
  // The inner call runs first and returns the row where the second message starts.
  const int next = ShowWrapped(con, ShowWrapped(con, 10, first), second);
  ConPrintAt(con, next + 1, 2, "Push a key to go back to the menu.");
  ConWait(con, 30);
}

}  // namespace

bool SheetFormOfTarget(const OutputTarget& tgt, SheetForm* form) {
  if (tgt.destination != Destination::DiskPages && tgt.destination != Destination::DiskLongLines) return false;
  // The report name may carry padding blanks, which would hide its ending.
  return SheetFormOfName(TrimRight(tgt.reportName), form);
}

std::string SheetFileRefusal(const std::string& name) { return OutputRefusal(HostPath(name), OutputWay::Replace); }

void WriteSheetFile(Console& con, const DataFiles& files, const std::string& dataPath, Chart& chart, SheetForm form,
                    const std::string& name, ChartProgress& progress) {
  ConCls(con);
  ConPrintAt(con, 2, 2, "Writing the wall chart to " + name);
  ConLocate(con, 4, 1);
  VectorScene scene;
  std::string why;
  const std::string host = HostPath(name);
  const WrittenNames names = ReadWrittenNames(dataPath);
  SheetLook look;
  // The look keeps a pointer, so names must outlive the drawing.
  look.written = &names;
  look.measureOnly = form == SheetForm::Svg || form == SheetForm::Html;
  // A failed drawing skips the writing, so the target is not touched.
  if (!DrawSheetScene(files, chart, look, progress, &scene, &why) ||
      !WriteSheetForm(scene, form, PaperChoice{}, host, &why)) {
    ConBell(con);
    ShowOutcome(con, "The chart could not be written to " + name + ": " + why, "The file " + name + " is unchanged.");
    return;
  }
  ShowOutcome(con, "Wall chart written to " + name + ", " + SheetFileSummary(scene, form),
              "in the folder " + AbsoluteFolder(FolderOfPath(host)));
}
