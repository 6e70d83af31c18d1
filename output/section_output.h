// A chart through a writer: the writer that the plan asks for, and the one
// road from a drawn chart to any form (the program's output channel, the
// text forms of vovoz4-chart, the sheet of the vector and web forms):
//
//   plan = (from the questions or the command's options)
//   writer = MakeChartWriter(plan, options, sink, progress)   (or a SheetWriter)
//   WriteChart(chart, plan, *writer, progress, sections)
//
// which writes section 1 (already drawn into chart.img), draws and writes
// section 2 when the chart is wider than one, and ends the chart; each
// section is cut into pages and handed over row by row (WriteSection).
#pragma once

#include <memory>
#include <string>

#include "chart/chart_model.h"
#include "chart/chart_progress.h"
#include "data/data_files.h"
#include "data/options.h"
#include "output/byte_sink.h"
#include "output/chart_writer.h"
#include "output/output_plan.h"
#include "output/output_progress.h"

// The writer for the plan's form, writing to sink. The options give the
// printer code bytes and the sideways line spacing (Grfsp).
std::unique_ptr<ChartWriter> MakeChartWriter(const OutputPlan& plan, const Options& opt, ByteSink& sink,
                                             OutputProgress& progress);

// Hands the section in chart.img to the writer: rows 1 to the last used row
// of every page (pages of the plan's page width that together hold the
// section's characters 1..width, the last one filled up with blanks), with the line characters replaced on a copy when the plan
// says so, an Esc check after every text row and the printer pause after a
// page when the plan asks for it (and another page follows, or the chart
// could not be loaded completely). Throws OutputStopped on Esc.
void WriteSection(const Chart& chart, const OutputPlan& plan, ChartWriter& writer, OutputProgress& progress);

// After the last section: the form feed that ends a sideways printout.
void EndChart(const OutputPlan& plan, ChartWriter& writer);

// What the driver of WriteChart does between and around the sections: the
// program shows what it prints and says that the second half is drawn, a
// batch command only draws it.
struct SectionHooks {
  virtual ~SectionHooks() = default;
  // Draws section 2 into chart.img.
  virtual void DrawSecondSection(Chart& chart) = 0;
  // Around the writing of the section in chart.img.
  virtual void BeforeSection(const Chart&) {}
  virtual void AfterSection(const Chart&) {}
};

// Draws the second section and does nothing else (commands and tests).
struct BatchSections final : SectionHooks {
  BatchSections(const DataFiles& files, ChartProgress& progress) : files(files), progress(progress) {}
  void DrawSecondSection(Chart& chart) override;
  const DataFiles& files;
  ChartProgress& progress;
};

// The whole chart through one writer: section 1, section 2 when the chart
// has one (HasSecondSection), then EndChart. Throws OutputStopped on Esc.
void WriteChart(Chart& chart, const OutputPlan& plan, ChartWriter& writer, OutputProgress& progress,
                SectionHooks& sections);

// The line characters replaced by - | + and . for printers without them.
void SubstituteLineCharacters(std::string& row);
