// A console backend for tests: keys come from a script, time is a counter
// that every wait advances instantly, and the screen can be read back as
// text (characters and attributes of every cell).
#pragma once

#include <deque>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/console.h"

// Thrown when the program blocks for a key and the script has none left.
struct ScriptEnded : std::runtime_error {
  ScriptEnded() : std::runtime_error("key script used up") {}
};

struct ScriptedKey {
  int key;
  bool anyRead;  // also delivered to polls and timed waits, not only to blocking reads
  int rows = 0, cols = 0;  // not 0: no key but the display's new size
};

struct ScriptedBackend : ConsoleBackend {
  std::deque<ScriptedKey> script;
  std::vector<int> waitsMs;   // every timed wait, in order
  long clockMs = 0;           // total of waits and pauses
  int bells = 0;
  int presents = 0;
  std::string date = "12-01-1990";
  int rows = kRows, cols = kCols;  // the display's size

  std::vector<std::string> view;  // the large view's rows at the last Present (empty while closed)

  void Present(const Console& con) override;
  int ReadKey(int timeoutMs) override;
  int ReadKeyOrResize() override;
  void Bell() override { ++bells; }
  void Pause(int ms) override { clockMs += ms; }
  std::string Date() override { return date; }
  void Size(int* r, int* c) override {
    *r = rows;
    *c = cols;
  }

  // Script syntax: plain characters are typed as they stand; {Name} is a
  // named key (see key_names.h); {Name!} or {c!} is delivered to whatever read
  // comes next, a poll or timed wait included (Esc during loading, say);
  // {Size-COLSxROWS} changes the display's size at that point.
  void Type(const std::string& script);

 private:
  bool TakeSize();  // applies a size entry at the front of the script
};

// A scripted console ready for a test.
struct TestConsole {
  ScriptedBackend backend;
  Console con;
  TestConsole() { ConInit(con, &backend); }
};

// The visible page as 25 lines of UTF-8 text (trailing blanks kept).
std::string ScreenText(const Console& con);
// One screen row as UTF-8 (1-based), trailing blanks kept.
std::string ScreenRow(const Console& con, int row);
// The attributes of one row as 80 two-digit hex numbers.
std::string ScreenAttrs(const Console& con, int row);
