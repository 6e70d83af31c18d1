// The program shell: start-up, the restartable loading of options and
// data, and the main menu.
#pragma once

#include <string>
#include <string_view>

struct Console;
struct Program;

// The default report file name for a system date "mm-dd-yyyy": day, month
// abbreviation, two-digit year, ".TXT" and 10 blanks (21 characters).
std::string ReportNameFor(std::string_view date);

// The one-time part of start-up: screen set-up, report name, title screen
// and the start prompt.
void StartProgram(Program& p);
// Options (first-run setup while the file is not 1122 bytes), line end,
// data path (looping through the option screens while it is bad), data
// files, index, macros and counts.
void LoadOptionsAndData(Program& p);

enum class MenuResult { Stop, Restart };
// The menu loop. Restart: the option screens ran and everything is to be
// loaded anew. Stop: the user chose S; the screen stays as it is.
MenuResult MainMenu(Program& p);

// StartProgram, then LoadOptionsAndData and MainMenu until the user stops.
void RunShell(Program& p);
// The whole program on a console: a fresh Program, RunShell, and the
// output channel and the data files closed however it ends (an exception
// passes on after that). dataFolder: the folder given on the command line
// ("" for none), the data path of the run (Program::runFolder).
void RunProgram(Console& con, const std::string& dataFolder = "");
