// Where the charts of a run go: the destination chosen in the menu, its
// word in the titles, the report file name and the output channel, and the
// line end the channel takes.
#pragma once

#include <string>

#include "data/options.h"
#include "platform/console.h"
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

// The line end of the output channel: a carriage return alone for the
// screen device (nothing in the chart writes to it, the viewer draws on the
// screen itself), the CR&LF option's for the printer and report files.
std::string ChannelLineEnd(const OutputTarget& tgt, const Options& opt);

// The output channel is written in blocks; whatever is kept goes out
// before the console waits for the user.
void FlushChannelBeforeWaits(Console& con, OutputTarget& tgt);
