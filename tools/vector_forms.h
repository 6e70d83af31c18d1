// The vector and web forms of vovoz4-chart, drawn from the whole chart
// (both sections joined) instead of being written through the output stage.
#pragma once

#include <string>

#include "tools/vector_cli.h"

struct Chart;
struct DataFiles;

// Loads (with room for everyone), lays out and draws the chart whose
// request is filled, and writes the files asked for; with living persons
// withheld (v.living), from a copy of the data files under dataPath without
// their data. Returns the exit status: 0 done, 1 a font or file problem (the
// message in *err), 3 persons left out (how many, and a suggestion only
// when it holds everyone, in *err). verbose: each file written, with its
// size (and a PDF's pages), in *err.
int WriteVectorForms(const std::string& dataPath, const DataFiles& files, Chart& chart, const VectorOptions& v,
                     bool verbose, std::string* err);
