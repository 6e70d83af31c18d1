// A report file whose name asks for a vector or web form (.PDF, .SVG, .PNG,
// .HTM, .HTML in any letter case): the whole chart written in that form, as
// vovoz4-chart writes it, in place of the text that the output questions
// lead to. The questions that only the text forms need are not asked.
#pragma once

#include <string>

#include "chart/chart_model.h"
#include "data/data_files.h"
#include "output/sheet_forms.h"
#include "platform/console.h"
#include "screens/output_target.h"

struct ChartProgress;

// True, with the form, when the chart goes to a report file (a DISK
// destination) whose name asks for a sheet form.
bool SheetFormOfTarget(const OutputTarget& tgt, SheetForm* form);

// "" when the file `name` (a DOS name) may be written whole, otherwise why
// not, by the output rule: a data, settings or macro file, a folder, a
// device, a read-only file, or a folder where no file can be made.
std::string SheetFileRefusal(const std::string& name);

// Draws the sheet of the chart (loaded after HoldEveryone), writes it in
// the form to `name` through the output rule (an old file is replaced only
// by a complete new one) and says what was written and where, until a key is
// pressed. A file that cannot be written is reported the same way; the old
// file stays as it was.
void WriteSheetFile(Console& con, const DataFiles& files, const std::string& dataPath, Chart& chart, SheetForm form,
                    const std::string& name, ChartProgress& progress);
