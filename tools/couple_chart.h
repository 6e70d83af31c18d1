// One couple's chart as vovoz4-chart and the web page's engine both draw
// it: the request filled from a chosen person and the chart answers, the
// text chart through the program's writers, and the chart of the vector
// forms loaded for its sheet. The page's engine is built from this same source, so the page and
// the command give the same bytes.
#pragma once

#include <functional>
#include <string>

#include "chart/chart_model.h"
#include "data/data_set.h"
#include "data/options.h"
#include "output/byte_sink.h"
#include "output/output_plan.h"

// The chart answers as typed (the dialogue's corrections apply).
struct CoupleAnswers {
  int spouse = 0;  // 1-based; 0: not given
  std::string width = "18";
  std::string generations = "4";
  bool lower = false, attribution = false, codes = false;
};

// The options the command runs with when no options file is at hand: what
// first-run setup writes for a colour screen, read back through the file's
// image.
Options FirstRunOptions();

// Opens the five data files of folder dir (code page 437; "" is the
// current folder) for reading and counts their records. The interactive
// program creates missing data files; a chart from a batch command or the
// page only reads, so a set that is not complete is refused: false with the
// reason in *problem. A note on an index that does not match the person
// file goes to *notes.
bool OpenChartData(DataSet& ds, std::string dir, std::string* problem, std::string* notes);

// Fills chart.req for person `number` (the lookups of the dialogue, then the
// answers). Returns "" when the chart can be drawn, else the refusal in
// code page 437: the dialogue's message, or for a person married more than
// once without a valid spouse choice the list of spouses and how to choose.
// *notes gets a line for each answer the dialogue corrects.
std::string PrepareCouple(const DataSet& ds, int number, const CoupleAnswers& a, Chart& chart, std::string* notes);

// Loads, lays out and draws section 1 and writes the chart (WriteChart)
// through the writer of the plan (made once section 1 is drawn, from the
// chart) into sink. OsError from reading the data files or writing the sink passes.
void WriteTextChart(const DataFiles& files, Chart& chart, const Options& opt,
                    const std::function<OutputPlan(const Chart&)>& plan, ByteSink& sink);

// The chart of the vector forms, before its sheet is drawn
// (DrawSheetScene): loaded with room for everyone and laid out
// (chart.leftOut then tells whether everyone fitted).
void LoadEveryone(const DataFiles& files, Chart& chart);
