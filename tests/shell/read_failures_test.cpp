// Data files that fail while they are read (a device error): the chart
// request ends with a message naming the error and the menu comes back.
// The failing file is the process's own memory file, whose reads at the
// low offsets of records fail with EIO, put in place of the open person
// file at a chosen moment.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <functional>
#include <memory>
#include <string>

#include "data/data_files.h"
#include "data/options.h"
#include "platform/scripted_backend.h"
#include "screens/name_search.h"
#include "shell/chart_run.h"
#include "shell/program.h"
#include "shell/start_up.h"
#include "tools/test_fixture.h"

namespace {

const char* const kFamilies =
    "P 1 M Adam First\nP 2 F Anna First\nP 3 M Bert Second\nP 4 F Beth Second\n"
    "P 5 M Carl Third\nP 6 F Cora Third\nP 7 M Dirk Fourth\nP 8 F Dora Fourth\n"
    "P 9 M Hank First\nP 10 F Hilda Second\nP 11 M Walt Third\nP 12 F Wilma Fourth\n"
    "P 13 M Harry First\nP 14 F Winnie Third\n"
    "M 1 = 1 + 2 : 9\nM 2 = 3 + 4 : 10\nM 3 = 5 + 6 : 11\nM 4 = 7 + 8 : 12\n"
    "M 5 = 9 + 10 : 13\nM 6 = 11 + 12 : 14\nM 7 = 13 + 14\n";

// A scripted console that runs a step at the first read with the given
// timeout (1000 for the first one-second wait), or, with atLastKey, when
// the last key of the script is read (the answer that starts the chart).
struct HookBackend : ScriptedBackend {
  int atTimeout = 0;
  bool atLastKey = false;
  std::function<void()> step;
  int ReadKey(int timeoutMs) override {
    if (step && (atLastKey ? script.size() == 1 : timeoutMs == atTimeout)) {
      auto run = std::move(step);
      step = nullptr;
      run();
    }
    return ScriptedBackend::ReadKey(timeoutMs);
  }
};

// Every later read of the file behind fd fails with an I/O error.
void BreakReads(int fd) {
  int mem = open("/proc/self/mem", O_RDONLY | O_CLOEXEC);
  ASSERT_GE(mem, 0);
  ASSERT_EQ(dup2(mem, fd), fd);
  close(mem);
}

TEST(ReadFailures, APersonFileThatFailsEndsTheChartWithAMessage) {
  FixtureDir data(kFamilies), work;
  ScopedChdir cd(work.path);
  // A printer command that complains when it is closed without a chart:
  // the message is still the read error.
  setenv("VOVOZ4_LPT1", "|cat > /dev/null; echo no input >&2; exit 1", 1);
  struct Case {
    const char* what;
    Destination destination;
    const char* keys;
    bool atLoading;  // the file fails when the chart starts, not before the search
  } cases[] = {
      // The name search reads the person it shows.
      {"name search", Destination::Printer, "Winnie Third{Enter}", false},
      {"chart", Destination::Display, "14{Enter}{Enter}{Enter}{Enter}{Enter}{Enter}", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    HookBackend backend;
    Console con;
    ConInit(con, &backend);
    Program p;
    InitProgram(p, con);
    p.destination = c.destination;
    p.dataPath = data.DataPath();
    OpenDataFiles(p.data, p.dataPath);
    LoadIndex(con, p);
    CountRecords(p);
    if (c.atLoading) {
      // Before the chart maps the file: a file that cannot be mapped is
      // read, and its reads fail.
      backend.atLastKey = true;
      backend.step = [&] { BreakReads(p.data.person.fd); };
    } else
      BreakReads(p.data.person.fd);
    backend.Type(c.keys);
    const int bellsBefore = backend.bells;
    EXPECT_NO_THROW(RunChart(p));
    EXPECT_TRUE(backend.script.empty());
    EXPECT_FALSE(backend.step);
    const std::string screen = ScreenText(con);
    EXPECT_NE(screen.find("The chart stopped: Input/output error reading "), std::string::npos) << screen;
    EXPECT_NE(screen.find("FAMLFILE.DT4"), std::string::npos) << screen;
    EXPECT_NE(screen.find("Push a key to go back to the menu."), std::string::npos) << screen;
    EXPECT_EQ(backend.bells, bellsBefore + 1);
    EXPECT_FALSE(IsOpen(p.out));
    CloseDataFiles(p.data);
  }
  unsetenv("VOVOZ4_LPT1");
}

// At start-up an index that fails while it is read is a data path that
// cannot serve: the message, then the option screens to correct the path.
TEST(ReadFailures, AnIndexThatFailsAtStartUpSendsToTheOptionScreens) {
  FixtureDir data(kFamilies), work;
  ScopedChdir cd(work.path);
  setenv("VOVOZ4_DRIVE_C", data.path.c_str(), 1);
  Options o;
  FirstRunValues(o, true);
  o.pathF = Pad("C:\\", 42);
  WriteFileBytes(work.File("FOPTIONS.DT4"), OptionsFileImage(o));
  HookBackend backend;
  Console con;
  ConInit(con, &backend);
  Program p;
  InitProgram(p, con);
  // The index is open and about to be read at the first one-second wait.
  backend.atTimeout = 1000;
  backend.step = [&] { BreakReads(p.data.index.fd); };
  backend.Type("{Enter}");  // the start prompt
  EXPECT_THROW(RunShell(p), ScriptEnded);  // at the message, which leads to the option screens
  unsetenv("VOVOZ4_DRIVE_C");
  EXPECT_FALSE(backend.step);
  const std::string screen = ScreenText(con);
  EXPECT_NE(screen.find("The data files cannot be read: Input/output error reading C:\\ALPHFILE.DT4"),
            std::string::npos)
      << screen;
  EXPECT_NE(screen.find("Please correct PATH line on option screen 1."), std::string::npos) << screen;
  CloseDataFiles(p.data);
}

}  // namespace
