// The program shell. Start-up runs once; the loading of options and data
// runs again after every visit to the option screens, so that a changed
// option takes effect by reading the options file anew and reopening and
// reloading all data.
#include "shell/start_up.h"

#include <string>

#include "data/data_files.h"
#include "data/options.h"
#include "data/records.h"
#include "output/epson_download.h"
#include "platform/dos_file.h"
#include "platform/screen_kit.h"
#include "platform/text.h"
#include "screens/field_editor.h"
#include "screens/first_run_setup.h"
#include "screens/name_search.h"
#include "screens/option_screens.h"
#include "shell/program.h"
#include "shell/chart_run.h"


namespace {

const std::string kBlanks78(78, ' ');

int Num(const Program& p, int option) { return p.opt.num[option]; }

// The option screens, which write FOPTIONS.DT4. A file that cannot be
// written (full disk, say) keeps its old contents; the user is told so and
// the program goes on with the options as they were.
void RunOptionScreens(Program& p) {
  try {
    EditOptions(p, p, p.out, p.runFolder.empty() ? "" : p.runFolderField);
  } catch (const OsError& e) {
    Console& con = *p.con;
    ConColor(con, 7, 0);
    ConCls(con);
    ConPrintAt(con, 10, 2, ("The options could not be saved: " + std::string(e.what())).substr(0, 78));
    ConPrintAt(con, 11, 2, "FOPTIONS.DT4 keeps its previous contents.");
    ConLocate(con, 13, 2);
    ConLineInput(con, "  Push enter ");
  }
}

// A data path that cannot serve: the two lines of explanation below the
// "path=" line, a wait for Enter, then the option screens.
void BadPath(Program& p, const std::string& reason) {
  Console& con = *p.con;
  ConColor(con, 7, 0);
  ConNewLine(con);
  ConPrint(con, reason);
  ConNewLine(con);
  ConPrint(con, "Please correct PATH line on option screen 1.");
  ConLineInput(con, "  Push enter ");
  RunOptionScreens(p);
}

// A data folder given on the command line is the data path. The option
// screens show it as the PATH field (when it fits), so that saving them
// keeps it; the options file is not written for it. Once the option screens
// have saved another PATH, that one holds.
void TakeRunFolder(Program& p) {
  if (p.runFolder.empty()) return;
  if (!p.runFolderField.empty() && TrimRight(p.opt.pathF) != TrimRight(p.runFolderField)) {
    p.runFolder.clear();
    return;
  }
  p.runFolderField = p.runFolder.size() <= p.opt.pathF.size() ? p.runFolder : p.opt.pathF;
  p.dataPath = p.runFolder;
  if (p.dataPath.back() != '/' && p.dataPath.back() != '\\') p.dataPath += '/';
}

// The main menu's four choices and the record counts of the data set.
void ShowChoicesAndCounts(Program& p) {
  Console& con = *p.con;
  ConPrintAt(con, 12, 28, "B - Box tree printout");
  ConPrintAt(con, 13, 28, "E - Epson printer setup");
  ConPrintAt(con, 14, 28, "O - Options");
  ConPrintAt(con, 15, 28, "S - Stop");
  ConPrintAt(con, 21, 3, IntText(p.personCount - 1) + "names in file");
  ConPrintAt(con, 22, 3, IntText(p.marriageCount - 1) + "marriages");
  ConPrintAt(con, 23, 3, IntText(p.messageCount - 1) + "message lines");
  ConPrintAt(con, 24, 3, IntText(p.locationCount - 1) + "locations");
}

// The destinations in the order F9 goes through them: what the menu shows
// (in row 23 from the column) and the word in the titles.
struct DestinationRow {
  Destination destination;
  int column;
  const char* shown;
  const char* titleWord;
};
constexpr DestinationRow kDestinations[] = {
    {Destination::Printer, 61, "PRINTER", "  PRINT"},
    {Destination::Display, 61, "SCREEN", "DISPLAY"},
    {Destination::DiskPages, 55, "   DISK as pages  ", "  PRINT"},
    {Destination::DiskLongLines, 55, "DISK as long lines", "  PRINT"},
};
constexpr size_t kDestinationCount = sizeof kDestinations / sizeof kDestinations[0];

size_t DestinationIndex(Destination d) {
  for (size_t i = 0; i < kDestinationCount; ++i)
    if (kDestinations[i].destination == d) return i;
  return 0;
}

// The destination, its word, the F9 hint and the heading; closes the output
// channel left by a chart.
void ShowDestinationAndHeading(Program& p) {
  Console& con = *p.con;
  ConColor(con, Num(p, opt::FormF), Num(p, opt::FormB));
  ConPrintAt(con, 22, 53, "Output will be sent to");
  ConPrintAt(con, 23, 50, std::string(30, ' '));
  const DestinationRow& row = kDestinations[DestinationIndex(p.destination)];
  ConPrintAt(con, 23, row.column, row.shown);
  p.destWord = row.titleWord;
  ConPrintAt(con, 24, 51, "(Press F9 to change output)");
  Close(p.out);
  ConPrintAt(con, 2, 13, "VOVOZ4 version 1.3  December 1, 1990  Four family version ");
  ConPrintAt(con, 3, 13, "This program is part of the Kinloom program set.");
  ConPrintAt(con, 4, 3, "The documentation for Kinloom is available in the file KINLOOM.DOC");
  ConPrintAt(con, 5, 6, "The report is a maximum of 6 generations and 200 boxes horizontally");
  ConPrintAt(con, 6, 5, "All computers can DISPLAY the report.  When printing in regular mode,");
  ConPrintAt(con, 7, 6, "you may print graphic lines or substitute dashes and plus signs (+). ");
  ConPrintAt(con, 8, 3, "For sideways printing you will need a graphics printer (IBM Epson Star etc.)");
}

void FullDisplay(Program& p) {
  Console& con = *p.con;
  ConColor(con, Num(p, opt::FormF), Num(p, opt::FormB));
  ConCls(con);
  ShowChoicesAndCounts(p);
  ShowDestinationAndHeading(p);
}

void EpsonSetup(Program& p) {
  Console& con = *p.con;
  // The menu colours: the choice field has left the data colour set.
  ConColor(con, Num(p, opt::FormF), Num(p, opt::FormB));
  ConCls(con);
  ConNewLine(con);
  ConPrint(con, " Some Epson printers, such as the FX, can not print the IBM extended graphic");
  ConNewLine(con);
  ConPrint(con, " character set.  This routine can program the FX so that the box lines will ");
  ConNewLine(con);
  ConPrint(con, " print properly.  (This is not needed for sideways, only for regular)");
  ConNewLine(con);
  ConNewLine(con);
  if (!AnswerIs(ConLineInput(con, " Do you want to program the Epson printer now?  Y or N  "), "Y")) return;
  try {
    SendEpsonDownload();
  } catch (const OsError& e) {
    // A printer that cannot be reached is reported; the menu comes back.
    ConBell(con);
    ConNewLine(con);
    ConPrint(con, (" The printer could not be programmed: " + std::string(e.what())).substr(0, 79));
    ConNewLine(con);
    ConWait(con, 6);
    return;
  }
  ConNewLine(con);
  ConPrint(con, "OK");
  ConNewLine(con);
  ConWait(con, 1);
}

}  // namespace

std::string ReportNameFor(std::string_view date) {
  static const std::string kMonths = "***JANFEBMARAPRMAYJUNJULAUGSEPOCTNOVDEC***";
  std::string d = Pad(date, 10);
  int month = LeadingNumber(d.substr(0, 2));
  if (month > 13) month = 13;  // "***" for a month the table does not hold
  return d.substr(3, 2) + kMonths.substr(3 * month, 3) + d.substr(8, 2) + ".TXT" + std::string(10, ' ');
}

void StartProgram(Program& p) {
  Console& con = *p.con;
  ConColor(con, 7, 0);
  ConCls(con);
  ConCursor(con, false);
  ConLocate(con, 1, 1);
  p.destination = Destination::Printer;
  p.reportName = ReportNameFor(con.backend ? con.backend->Date() : std::string("01-01-1990"));
  PaintScreenImage(con, p.kit, TitleImage(), 0, 0);
  ConColor(con, 7, 0);
  ConPrintAt(con, 11, 33, "Box Tree Chart");
  ConPrintAt(con, 13, 32, "4 Family version");
  // What is typed at the start prompt is ignored.
  if (FileExists(kOptionsFileName) != 0) {
    ConPrintAt(con, 24, 1, "If you have only 1 disk drive, insert data disk now, then push enter to start");
    EditAt(p, p, 24, 78, " ");
  } else {
    ConPrintAt(con, 24, 30, "Push enter to start");
    EditAt(p, p, 24, 50, " ");
    ConPrintAt(con, 24, 2, kBlanks78);
  }
}

void LoadOptionsAndData(Program& p) {
  Console& con = *p.con;
  for (;;) {
    while (!OptionsLengthOk()) FirstRunSetup(p, p);
    ReadOptions(p.opt);
    p.editorBg = p.opt.num[opt::FormB];

    p.dataPath = DataPathFor(p.opt.pathF);
    TakeRunFolder(p);
    if (!p.dataPath.empty()) {
      ConColor(con, 7, 0);
      ConPrintAt(con, 24, 2, "path=" + p.dataPath);
      if (FileExists(p.dataPath + "FAMLFILE.DT4") != 0) {
        BadPath(p, "Directory or path does not exist or does not contain data files.");
        continue;
      }
    }
    // Caps Lock (Caplk 1) belongs to the user's keyboard on this system:
    // a terminal program cannot switch it on.
    if (Num(p, opt::Outpt) == 2) p.destination = Destination::Display;

    // A data file that exists but cannot be opened or read (a folder in its
    // place, no permission, a device error) is a data path that cannot serve.
    try {
      OpenDataFiles(p.data, p.dataPath);
      LoadIndex(con, p);
    } catch (const OsError& e) {
      CloseDataFiles(p.data);
      p.index = AlphaIndex{};
      ConColor(con, 7, 0);
      ConLocate(con, 24, 1);
      BadPath(p, ("The data files cannot be read: " + std::string(e.what())).substr(0, 79));
      continue;
    }
    ConPrintAt(con, 24, 59, "Reading alt key file");
    try {
      LoadAltKeys(p);
    } catch (const OsError& e) {
      // The macros are a convenience: without a usable ALTKEYS.DT4 the
      // program runs with no macros. The Alt-= macro lives in memory only
      // and stays for the whole run.
      std::string altEquals = p.keys.altEquals;
      p.keys = AltKeys{};
      p.keys.altEquals = altEquals;
      ConColor(con, 7, 0);
      ConPrintAt(con, 23, 1, kBlanks78);
      ConPrintAt(con, 23, 2, ("Alt key macros not available: " + std::string(e.what())).substr(0, 78));
      ConWait(con, 3);
    }
    CountRecords(p);
    CheckIndexAgainstPersons(con, p.index, p.personCount);
    return;
  }
}

MenuResult MainMenu(Program& p) {
  Console& con = *p.con;
  FullDisplay(p);
  for (;;) {
    FieldEdit f = EditAt(p, p, 15, 50, " ");
    if (f.exit == FieldExit::PageDown) {
      p.destination = kDestinations[(DestinationIndex(p.destination) + 1) % kDestinationCount].destination;
      ShowDestinationAndHeading(p);
      continue;
    }
    std::string choice = UpperAscii(f.text);
    if (choice == "S") {
      CloseDataFiles(p.data);
      Close(p.out);
      ConColor(con, 7, 0);
      ConLocate(con, 24, 1);
      ConPresent(con);
      return MenuResult::Stop;
    }
    if (choice == "B") {
      RunChart(p);
      FullDisplay(p);
    } else if (choice == "E") {
      EpsonSetup(p);
      FullDisplay(p);
    } else if (choice == "O") {
      RunOptionScreens(p);
      return MenuResult::Restart;
    } else {
      ConBell(con);
    }
  }
}

void RunShell(Program& p) {
  StartProgram(p);
  do {
    LoadOptionsAndData(p);
  } while (MainMenu(p) == MenuResult::Restart);
}

void RunProgram(Console& con, const std::string& dataFolder) {
  Program p;
  InitProgram(p, con);
  p.runFolder = dataFolder;
  struct Closer {
    Program& p;
    ~Closer() {
      Close(p.out);
      CloseDataFiles(p.data);
    }
  } closer{p};
  RunShell(p);
}
