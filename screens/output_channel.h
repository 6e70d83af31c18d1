// The output channel of a chart: the printer readiness check and the
// opening of the channel on the printer, the screen device, the null device
// or a report file.
#pragma once

#include <string>

#include "data/settings.h"
#include "screens/output_target.h"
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
// file name for disk output; a file the output rule refuses, such as a
// data or settings file, is refused) and clears the screen. Returns false
// (after a message) when the printer cannot be opened or its port names a
// refused file; a report file that cannot be opened makes it ask the name
// again.
bool OpenOutputChannel(ScreenSide& scr, const Settings& cfg, OutputTarget& tgt);
// Closes the output channel after a chart. A printer port piped to a
// command that failed gets the message of ReportChartFailure.
void CloseOutputChannel(Console& con, OutputTarget& tgt);
// An operating-system error ended the chart. When the output channel
// failed while the chart was written (a printer command missing or ended, a
// device error, a full disk) the message names it with the reason (a pipe's
// own words when it has some); any other error (a data file that cannot be
// read) is shown as the system gave it, even when the closing of a printer
// command then fails too. Closes the channel, rings and waits.
// The rows already written stay where they went.
void ReportChartFailure(Console& con, OutputTarget& tgt, const std::string& error);
