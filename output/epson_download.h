// The Epson FX character download: the printer's user-defined characters
// loaded with drawings of the code page 437 characters, box lines included,
// for FX printers that lack the IBM character set.
#pragma once

#include <string>


// The 2471 bytes sent to the printer.
std::string EpsonDownloadBytes();
// Sends the download to the standard printer device (LPT1), whatever the
// LPT option says. Throws OsError when the device cannot be written.
void SendEpsonDownload();
