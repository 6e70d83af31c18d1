// The files no output of this program may land on: the five genealogy data
// files of the data path, which are only ever read, and the two settings
// files of the current folder, FOPTIONS.DT4 and ALTKEYS.DT4, which the
// program replaces as whole files. A report file, a printer port's file or
// a command's output file is refused when its name reaches one of them.
#pragma once

#include <string>

constexpr const char* kAltKeysFileName = "ALTKEYS.DT4";  // always the current folder

// "" when a file named `outputName` (a DOS name, mapped as every file name
// is) may be written; otherwise why not, naming the file it would reach
// ("it is the data file FAMLFILE.DT4 of the data path"). A name reaches a
// protected file when, after the name mapping and every symbolic link along
// it (a dangling one too), it is that file's name in that file's folder in
// any letter case, or another link to the same file. `dataPath` is the data
// path as the program uses it ("" for the current folder).
std::string ProtectedFileReason(const std::string& outputName, const std::string& dataPath);
