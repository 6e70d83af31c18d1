// A chart section through a writer: the writer that the plan asks for, the
// section cut into pages and handed over row by row, and the end of the
// chart.
//
//   plan = (from the questions or the command's options)
//   writer = MakeChartWriter(plan, options, sink, progress)
//   WriteSection(chart, plan, *writer, progress)      section 1
//   ... DrawSection(2), WriteSection(...)             when there is one
//   EndChart(plan, *writer)
#pragma once

#include <memory>
#include <string>

#include "chart/chart_model.h"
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
// of every page, with the line characters replaced on a copy when the plan
// says so, an Esc check after every text row and the printer pause after a
// page when the plan asks for it (and another page follows, or the chart
// could not be loaded completely). Throws OutputStopped on Esc.
void WriteSection(const Chart& chart, const OutputPlan& plan, ChartWriter& writer, OutputProgress& progress);

// After the last section: the form feed that ends a sideways printout.
void EndChart(const OutputPlan& plan, ChartWriter& writer);

// The line characters replaced by - | + and . for printers without them.
void SubstituteLineCharacters(std::string& row);
