// The person and marriage records a chart uses, through the chart's own
// mapping of each file (or blocks read once), so that nothing is read from
// a file twice for one chart.
#pragma once

#include <string_view>

#include "chart/chart_model.h"
#include "data/data_files.h"

// Record n of the person or marriage file through the chart's records:
// always the whole record length, blanks for a number outside the file or
// a record the file does not hold whole (the ReadPerson / ReadMarriage
// rules). The view stays valid as long as the chart's records.
std::string_view ChartPerson(const DataFiles& files, Chart& chart, int n);
std::string_view ChartMarriage(const DataFiles& files, Chart& chart, int n);
// Throws OsError when a mapped data file lost pages while the chart was
// read (checked also at every record's use).
void CheckChartRecords(const DataFiles& files, const Chart& chart);
// PersonCount(files), asked of the file once per chart.
int ChartPersonCount(const DataFiles& files, Chart& chart);
// The distinct person and marriage records the chart has used.
long RecordsUsed(const ChartRecords& records);
