// The two option screens and the printer test of screen 2.
#pragma once

#include <string>

#include "data/settings.h"
#include "platform/out_stream.h"
#include "screens/screen_side.h"

// Runs option screen 1 and option screen 2; returns once screen 2 has been
// accepted and FOPTIONS.DT4 written. The caller reads the options anew. The
// printer test of screen 2 uses the output channel out. pathField, when
// not empty, is the PATH field shown in place of the file's (the data
// folder the program was started with).
void EditOptions(ScreenSide& scr, Settings& cfg, OutStream& out, const std::string& pathField = "");

// The printer test of screen 2: reopens the output channel on the port that
// LPT names and sends the sample lines. Returns false with the reason when
// the port cannot be opened or written.
bool RunPrinterTest(const Options& opt, OutStream& out, std::string* err);

// The field text of a number as the screens edit it: the digits of its
// display form without the sign position, cut or blank-padded to width.
std::string NumberFieldText(int value, int width);
