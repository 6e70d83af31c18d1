// The user's printer code groups of the option set, as the bytes a printer
// receives.
#pragma once

#include <string>

#include "data/options.h"

enum class PrinterCodeGroup { Regular = 1, Compressed = 2, BoldOn = 3, BoldOff = 4 };

// The bytes of one group: nothing when its first code is 0 or less,
// otherwise every code from 0 to 255 in order.
std::string PrinterCodeBytes(const Options& o, PrinterCodeGroup group);
