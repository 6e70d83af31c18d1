// Byte streams the program writes to: report files (only ever appended
// to), the null device, the printer ports LPT1/LPT2 and the screen device.
//
// Printer ports are raw byte streams, set outside the options file the way
// DOS set its ports: VOVOZ4_LPT1 / VOVOZ4_LPT2 hold a device or file path
// (appended to) or "|command" (the bytes are piped to that command). Unset,
// a port goes to /dev/lp0 (/dev/lp1) when that device exists, otherwise to
// the file LPT1.PRN (LPT2.PRN) in the current folder.
//
// Files, ports and pipes are written in blocks of kOutBlock bytes: Write
// keeps the bytes until a block is full, Flush hands over what is kept.
// Until bytes have once reached the target, every Write goes out at once,
// so a port or disk that takes nothing shows at the first line.
// The program flushes before every wait for a key and at the end of every
// output, so a slow printer holds the screen that says it is printing, and
// nothing is kept back while the user is asked something.
#pragma once

#include <cstdio>
#include <string>
#include <string_view>

#include "platform/printer_pipe.h"

struct OutStream {
  enum Kind { Closed, File, Null, Pipe, Screen } kind = Closed;
  int fd = -1;
  PipeCommand command;  // a port piped to a command
  std::string name;     // for messages
  std::string target;   // a printer port's device, file or "|command"
  long written = 0;     // bytes taken by Write, kept ones included
  std::string kept;     // bytes not yet handed to the file, port or pipe
  bool reached = false;  // bytes have reached the target since opening
  std::string failure;   // why a write failed, in the system's words ("Disk full"); "" while none has
};

constexpr size_t kOutBlock = 64 * 1024;

// Opens a report file for appending, creating it when missing. Returns
// false with a reason in *err when it cannot or the output rule refuses
// the file (output_rule.h: "it is the data file FAMLFILE.DT4 of a data
// set"); nothing is truncated.
bool OpenAppend(OutStream& s, const std::string& dosName, std::string* err);
void OpenNull(OutStream& s);
// Opens printer port 1 or 2. Returns false with a reason when it cannot,
// or when the port names a file or device the output rule refuses
// ("LPT1 (FOPTIONS.DT4) it is the options file FOPTIONS.DT4").
bool OpenPrinter(OutStream& s, int port, std::string* err);
void OpenScreenDevice(OutStream& s);
// Throws OsError when the bytes cannot be written (disk full, broken pipe):
// at once when the bytes fill a block, otherwise at the next Flush. The
// error reads "Disk full writing LPT1"; the stream keeps "Disk full" in
// its failure.
void Write(OutStream& s, std::string_view bytes);
// Hands the kept bytes over. Throws OsError when they cannot be written;
// the bytes not written stay kept, so a later Flush tries them again.
void Flush(OutStream& s);
// Flushes (a failure is not reported: flush first where it matters) and
// closes. A closed stream keeps nothing.
void Close(OutStream& s);
// Flushes and closes the stream and says whether everything reached its
// target: "" when it did, otherwise why not: for a port piped to a command
// that failed its own words or exit ("lp: not found", "the command ended
// with exit status 1"), else why the write failed ("Disk full"), without
// the stream's name.
std::string CloseChecked(OutStream& s);
bool IsOpen(const OutStream& s);
// A stream as messages name it: "LPT1 (|lp -d NAME -o raw)" for a printer
// port, the file name otherwise.
std::string StreamTitle(const OutStream& s);

// Where a port's bytes go, as the environment says (path or "|command").
std::string PrinterTarget(int port);
// The printer status the chart checks: 144 (ready) when the target can be
// opened, 2 ("no port") when it cannot or the output rule refuses it.
int PrinterStatus(int port);
// Sends bytes to the standard printer device (LPT1), opened and closed
// around the call.
void WriteStandardPrinter(std::string_view bytes);
