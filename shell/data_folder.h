// The data folder of a run when the command line names one: a folder given
// as DATA-FOLDER, or (--demo) the user's own copy of the installed demo
// data set.
#pragma once

#include <string>

// The demo data set of this installation: share/vovoz4/demo beside the
// program's bin folder (the data set of the build itself when the program
// runs from its build folder). The folder is not required to exist.
std::string InstalledDemoFolder();

// The user's copy of the demo data set: $XDG_DATA_HOME/vovoz4/demo, or
// ~/.local/share/vovoz4/demo when XDG_DATA_HOME is not set (or not an
// absolute path). "" when neither is known.
std::string UserDemoFolder();

// "" when folder holds a data set (its person file FAMLFILE.DT4, in any
// letter case); otherwise why it cannot serve, naming the installed demo
// data set and --demo.
std::string DataFolderRefusal(const std::string& folder);

// Makes `to` (and the folders above it) the user's demo folder: copies the
// data set in `from` there unless `to` holds one already (the copy is made
// once; a data set there is the user's and stays as it is), and writes an
// options file FOPTIONS.DT4 there when it has none: the first-run values
// (for a colour or a monochrome screen) with the data path left empty, so
// that the program started in `to` reads the copy. Each file is written
// whole under a temporary name and renamed into place, the person file
// last, so that a copy cut short is made again next time. False with the
// reason in *err.
bool PrepareDemoFolder(const std::string& from, const std::string& to, bool colour, std::string* err);
