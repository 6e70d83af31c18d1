// The output channel of a chart: the printer readiness check and the
// opening of the channel on the printer, the screen device, the null device
// or a report file.
#pragma once

#include "data/settings.h"
#include "output/output_target.h"
#include "platform/console.h"
#include "screens/screen_side.h"

// The port of the printer the chart uses: 2 when the LPT option is 2,
// otherwise 1.
int ChartPrinterPort(const Options& opt);
// True for the printer status values that mean ready.
bool IsReadyStatus(int status);
// Tests the printer once; when it is not ready, asks the user to make it
// ready and waits for Enter. Never refuses.
void CheckPrinterReady(Console& con, const Options& opt);
// Closes and reopens the output channel for the destination (asking the
// file name for disk output; a file of the data set under dataPath or the
// settings is refused), sets the line-end string and clears the
// screen. Returns false (after a message) when the printer cannot be
// opened; a report file that cannot be opened makes it ask the name again.
bool OpenOutputChannel(ScreenSide& scr, Settings& cfg, OutputTarget& tgt, const std::string& dataPath);
