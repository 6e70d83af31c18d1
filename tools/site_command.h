// vovoz4-site: the whole family tree as one web page to send to relatives.
//
//   vovoz4-site DIR FILE.html [--living show|names|hide]
//
// The page holds the data files of DIR and the chart engine, and opens from
// the file alone, offline: find anyone, see their parents, marriages and
// children, and draw the four-family chart of any couple with the chart
// command's own engine (the text chart and the SVG it saves are those of
// vovoz4-chart --long and --svg).
//
// Exit status: 0 written; 1 the data set or the file cannot be used; 2 bad
// options (with the usage line).
#pragma once

#include <string>
#include <vector>

#include "platform/command_line.h"

inline const CommandText kSiteCommand = {
    "vovoz4-site",
    "usage: vovoz4-site DIR FILE.html [--living show|names|hide]\n",
    "Writes one web page that holds the whole family tree of the data files in DIR\n"
    "and the chart engine: it opens from the file, with no network and no server.\n"
    "In the page, find a person by any part of the name (any case and accents) or\n"
    "by GEDCOM id, follow parents, spouses and children, and draw the four-family\n"
    "chart of any couple (3 to 6 generations, any box width), to save as SVG, as\n"
    "the text chart, or to print.\n"
    "\n"
    "  --living show|names|hide\n"
    "                  living persons shown whole (show, the default), with their\n"
    "                  names only (names: their dates, places and notes are left\n"
    "                  out of the page), or as \"Living\" (hide: nothing of theirs\n"
    "                  is in the page)\n"
    "  --help          show this help and exit\n"
    "  --version       show the version and exit\n"
    "\n"
    "A person counts as living without a death date when born within the last\n"
    "100 years, or, without any date, when a child was born within them.\n"
    "\n"
    "Exit status: 0 written, 1 the data set or the file cannot be used,\n"
    "2 bad options.\n"};

// Runs the command; messages for standard error go to *err (UTF-8), the help
// and version text to *out. Returns the exit status.
int RunSiteCommand(const std::vector<std::string>& args, std::string* out, std::string* err);
