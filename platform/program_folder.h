// The folder of the running program, from which it finds what is installed
// beside it (the demo data set, the painter module).
#pragma once

#include <string>

// The folder that holds the running program's file, without the separator
// after it ("" when the system does not say).
std::string ProgramFolder();
