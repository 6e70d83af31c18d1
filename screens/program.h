// The program-wide state of one run, in a few explicit records, so that a
// test can build a fresh program on a scripted console.
#pragma once

#include <string>

#include "data/alpha_index.h"
#include "data/data_files.h"
#include "data/options.h"
#include "platform/console.h"
#include "platform/out_stream.h"
#include "platform/screen_kit.h"
#include "screens/field_editor.h"

struct Program {
  Console* con = nullptr;
  ScreenKit kit;
  Options opt;
  int editorBg = 0;       // the field editor's copy of the background colour
  AltKeys keys;
  DataFiles data;
  AlphaIndex index;
  OutStream out;          // the output channel (file number 2)

  // Shell values.
  char destination = 'P';        // P printer, D display, A disk pages, B disk long lines
  std::string destWord = "  PRINT";
  std::string reportName;        // 21 characters: ddMMMyy.TXT + 10 blanks
  std::string lineEnd = "\r\n";  // from CR&LF
  std::string dataPath;          // normalised PathF ("" = current folder)
  int personCount = 1, marriageCount = 1, messageCount = 1, locationCount = 1;
  bool monochrome = false;
  int overStart = 6, overEnd = 7, insStart = 1, insEnd = 7;  // cursor shapes
};

// Sets up a program on a console: the colours before the options are read,
// the cursor shapes for the console's display kind.
void InitProgram(Program& p, Console& con);
