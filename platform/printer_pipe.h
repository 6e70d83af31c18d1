// A printer port piped to a command ("|lp -d NAME -o raw"): the command
// runs under /bin/sh with the port's bytes on its standard input; its
// standard output and standard error go to a hidden temporary file (never
// to the program's screen), so that when it fails its own words can be
// shown: "lp: not found".
#pragma once

#include <string>

struct PipeCommand {
  int pid = -1;    // the shell running the command
  int inFd = -1;   // its standard input, written by the port
  int outFd = -1;  // the unlinked file holding its standard output and error
};

// Starts the command. False with the reason in *err when it cannot start.
bool StartPipeCommand(const std::string& command, PipeCommand* cmd, std::string* err);
// Closes the command's input, waits for it to end and closes everything.
// Returns "" when it ended with exit status 0; otherwise why it failed: the
// last line it wrote (without the shell's "sh: 1: " prefix), else its exit
// status or signal.
std::string FinishPipeCommand(PipeCommand* cmd);
