// The output channel of a chart: the printer readiness check and the
// opening of the channel on the printer, the screen device, the null device
// or a report file.
#pragma once

#include <string>

struct Program;

// The port of the printer the chart uses: 2 when the LPT option is 2,
// otherwise 1.
int ChartPrinterPort(const Program& p);
// True for the printer status values that mean ready.
bool IsReadyStatus(int status);
// Tests the printer once; when it is not ready, asks the user to make it
// ready and waits for Enter. Never refuses.
void CheckPrinterReady(Program& p);
// Closes and reopens the output channel for the destination (asking the
// file name for disk output), sets the line-end string and clears the
// screen. Returns false (after a message) when the printer cannot be
// opened; a report file that cannot be opened makes it ask the name again.
bool OpenOutputChannel(Program& p);
// Closes the output channel after a chart. A printer port piped to a
// command that failed gets the message of ReportOutputFailure.
void CloseOutputChannel(Program& p);
// The output channel failed while the chart was written (a printer
// command missing or ended, a device error, a full disk): closes it, shows
// what failed with the reason (a pipe's own words when it has some), rings
// and waits. The rows already written stay where they went.
void ReportOutputFailure(Program& p, const std::string& error);
