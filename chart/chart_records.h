// The person and marriage records a chart has read, kept with the chart so
// that each record is read once per chart.
#pragma once

#include <string>

#include "chart/chart_model.h"
#include "data/data_files.h"

// Record n of the person or marriage file, read through the chart's
// records (ReadPerson / ReadMarriage rules for numbers outside the file).
const std::string& ChartPerson(const DataFiles& files, Chart& chart, int n);
const std::string& ChartMarriage(const DataFiles& files, Chart& chart, int n);
