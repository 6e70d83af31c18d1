#include "tools/couple_chart.h"

#include <memory>

#include "chart/chart_drawing.h"
#include "chart/chart_progress.h"
#include "chart/layout.h"
#include "chart/print_array.h"
#include "data/alpha_index.h"
#include "data/data_files.h"
#include "data/records.h"
#include "output/output_progress.h"
#include "output/section_output.h"
#include "platform/answer_number.h"
#include "platform/console.h"
#include "platform/dos_file.h"
#include "platform/output_rule.h"
#include "screens/chart_couple.h"

Options FirstRunOptions() {
  Options o, read;
  FirstRunValues(o, true);
  ParseOptionsImage(read, OptionsFileImage(o));
  return read;
}

bool OpenChartData(DataSet& ds, std::string dir, std::string* problem, std::string* notes) {
  if (dir.empty()) dir = ".";
  ds.dataPath = dir.back() == '/' ? dir : dir + "/";
  for (const char* name : kDataFileNames) {
    if (FileExists(ds.dataPath + name) != 0) {
      *problem = dir + ": " + name + " not found (Directory or path does not exist or does not contain data files.)";
      return false;
    }
  }
  try {
    OpenDataFiles(ds.data, ds.dataPath);
  } catch (const OsError& e) {
    *problem = std::string("The data files cannot be read: ") + e.what();
    return false;
  }
  // The index's length tells whether it matches the person file; its
  // entries are read only for a search by name.
  ds.index.fileCount = RecordCount(FileLength(ds.data.index), kIndexLen);
  CountRecords(ds);
  if (!IndexMatchesPersons(ds.index, ds.personCount)) *notes += std::string(kRebuildIndexMessage) + "\n";
  return true;
}

std::string PrepareCouple(const DataSet& ds, int number, const CoupleAnswers& a, Chart& chart, std::string* notes) {
  ChartRequest& req = chart.req;
  CoupleLookup c = LookUpCouple(ds, number, a.spouse, req);
  if (c.refusal.refused) {
    if (!c.refusal.text.empty()) return c.refusal.text;
    // The spouse choice: the dialogue would ask for it here.
    const int count = static_cast<int>(c.spouses.size());
    std::string text = TrimRight(c.chosen.name) + ":";
    for (int i = 1; i <= count; ++i)
      text += "\n" + IntText(i) + TrimRight(PersonName(ReadPerson(ds.data, c.spouses[static_cast<size_t>(i - 1)])));
    return text + "\nPerson has" + IntText(count) + "spouses\nChoose a spouse from 1 to" + IntText(count) +
           "with --spouse";
  }
  PrepareGrandfathers(chart);
  ApplyBoxWidthAnswer(req, a.width);
  if (std::to_string(req.boxWidth) != a.width)
    *notes += "box width " + a.width + " taken as " + std::to_string(req.boxWidth) + "\n";
  req.upperDescendants = !a.lower;
  req.attribution = a.attribution;
  req.codeNumbers = a.codes;
  req.generations = CorrectGenerations(AnswerNumber(a.generations));
  if (std::to_string(req.generations) != a.generations)
    *notes += "generations " + a.generations + " taken as " + std::to_string(req.generations) + "\n";
  return "";
}

void WriteTextChart(const DataFiles& files, Chart& chart, const Options& opt,
                    const std::function<OutputPlan(const Chart&)>& plan, ByteSink& sink) {
  SilentProgress progress;
  SilentOutputProgress quiet;
  LoadPrintArray(files, chart, progress);
  LayOutPrintArray(chart, progress);
  DrawSection(files, chart, 1, progress);
  const OutputPlan p = plan(chart);
  std::unique_ptr<ChartWriter> writer = MakeChartWriter(p, opt, sink, quiet);
  BatchSections sections(files, progress);
  WriteChart(chart, p, *writer, quiet, sections);
}

void LoadEveryone(const DataFiles& files, Chart& chart) {
  // The drawings are not bound to the chart page image: everyone is loaded.
  // Most charts take a few hundred slots, so the print array is filled
  // first with room for a few thousand (a tenth of the memory to fill, lay
  // out and free), and again with room for all only when the chart needs
  // more. Within that room the chart is the same: the layout's few
  // insertions (one per pair of neighbouring grandparent couples) stay
  // inside the rows left after the last slot.
  constexpr int kFirstRoom = 2048, kInsertions = 8;
  SilentProgress progress;
  HoldEveryone(chart.req);
  chart.req.slotLimit = kFirstRoom;
  LoadPrintArray(files, chart, progress);
  HoldEveryone(chart.req);
  if (!chart.loadingComplete || chart.currentSlot + kInsertions >= kFirstRoom) LoadPrintArray(files, chart, progress);
  LayOutPrintArray(chart, progress);
}
