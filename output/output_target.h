// Where the charts of a run go: the destination chosen in the menu, its
// word in the titles, the report file name and the output channel.
#pragma once

#include <string>

#include "platform/out_stream.h"

struct OutputTarget {
  char destination = 'P';        // P printer, D display, A disk pages, B disk long lines
  std::string destWord = "  PRINT";
  std::string reportName;        // 21 characters: ddMMMyy.TXT + 10 blanks
  OutStream out;                 // the output channel (file number 2)
};
