// Where the charts of a run go: the destination chosen in the menu, its
// word in the titles, the report file name and the output channel.
#pragma once

#include <string>

#include "platform/out_stream.h"

// Where charts go, by the letters the menu cycles through.
enum class Destination : char {
  Printer = 'P',
  Display = 'D',        // the screen viewer
  DiskPages = 'A',      // a report file, as pages
  DiskLongLines = 'B',  // a report file, as long lines
};

struct OutputTarget {
  Destination destination = Destination::Printer;
  std::string destWord = "  PRINT";
  std::string reportName;        // 21 characters: ddMMMyy.TXT + 10 blanks
  OutStream out;                 // the output channel (file number 2)
};
