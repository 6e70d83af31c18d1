// A message on the screen that may be longer than a row.
#pragma once

#include <string>

#include "platform/console.h"

// Writes a message from (row, 2), wrapped at 78 columns onto the rows below
// (at a blank where there is one, so that a long path is shown whole), each
// row blanked first; returns the row after it.
int ShowWrapped(Console& con, int row, const std::string& text);
