// The console on the user's real terminal.
//
// Output is our own: each frame compares the model's visible page with what
// the terminal already shows, composes cursor moves, colour changes (ANSI
// SGR) and UTF-8 glyphs for the changed cells into one buffer and writes it
// with one write(). Input is read raw (no line editing, no signals from
// Ctrl-C or Ctrl-Z, no flow control) and decoded by platform/key_decoder.h.
//
// Lifetime: Start() puts the terminal into raw mode and installs handlers
// that put it back on SIGINT, SIGTERM, SIGHUP, SIGQUIT and SIGABRT (restore,
// then die of the signal as usual); Stop() restores it, and runs from the
// destructor and at exit() too, so every way out leaves the terminal in its
// normal modes with the last screen still showing (no alternate screen), the
// cursor shown at the model's cursor position and the colours reset.
//
// A terminal smaller than 80 x 25 shows a short request to enlarge it; the
// model is kept and drawn in full once the terminal is big enough, and keys
// typed meanwhile wait until then. In a larger terminal the 80 x 25 screen
// stays at the top left; the console's large view, while open, fills the
// terminal instead (what does not fit after a shrink is cut off).
#pragma once

#include <termios.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/console.h"

// True when the terminal should be driven without colours: NO_COLOR is set
// and not empty, or TERM is unset, empty, "dumb", a VT100-family name, or a
// terminfo monochrome variant ("...-m", "...-mono").
bool TerminalIsMonochrome();

struct TerminalBackend : ConsoleBackend {
  explicit TerminalBackend(int inFd = 0, int outFd = 1);
  ~TerminalBackend() override;
  TerminalBackend(const TerminalBackend&) = delete;
  TerminalBackend& operator=(const TerminalBackend&) = delete;

  // Enters raw mode and installs the restoring handlers. False (with a
  // message) when input or output is not a terminal or another backend is
  // already running.
  bool Start(std::string* error);
  // Leaves raw mode: cursor to the model's position, cursor shown in the
  // terminal's own shape, colours reset. Safe to call twice.
  void Stop();
  bool running() const { return running_; }

  void Present(const Console& con) override;
  // At most one frame per display refresh (kFrameMs) while the program is
  // busy: a poll sooner than that after the last frame draws nothing, and
  // the latest state goes out at the next Present, wait, key read or pause.
  void PresentWhileBusy(const Console& con) override;
  // The clock frames are paced by, in milliseconds (tests set their own).
  void SetClock(std::function<long()> clock) { clock_ = std::move(clock); }
  static constexpr long kFrameMs = 16;
  int ReadKey(int timeoutMs) override;
  void Bell() override;
  void Pause(int ms) override;
  std::string Date() override;
  void Size(int* rows, int* cols) override;
  int ReadKeyOrResize() override;

  // What the terminal shows or should show: the visible page, the cursor.
  struct Frame {
    int rows = kRows, cols = kCols;
    Page cells = Page(kRows * kCols, Cell{});
    int row = 1, col = 1;
    bool cursorVisible = false;
    int cursorStart = 6, cursorEnd = 7;
    bool monochrome = false;
  };

 private:
  void Draw();                // brings want_ onto the terminal
  // Scrolls the terminal when want_ is shown_ moved by a row; the row that
  // comes in is marked in *fresh. Returns the bytes, "" when no scroll pays.
  std::string ScrollFor(std::vector<char>* fresh, int* tr, int* tc);
  void CheckSize();           // after SIGWINCH: size, redraw if needed
  bool HandleSignals();       // true when the size changed
  bool ReadMore(int timeoutMs);  // false when nothing came in time
  void WriteAll(const std::string& s);
  void UpdateRestoreText();

  int in_, out_;
  bool running_ = false;
  termios saved_{};
  bool linuxConsole_ = false;  // TERM=linux: cursor shape via CSI ? n c
  bool noColour_ = false;      // TerminalIsMonochrome() at start
  bool scrolls_ = false;       // has scroll regions and the scrolling line feeds
  int termRows_ = 0, termCols_ = 0;
  bool tooSmall_ = false;
  bool drawn_ = false;         // shown_ holds what the terminal shows
  bool haveWant_ = false;      // a frame has been presented
  Frame want_, shown_;
  int lastAttr_ = -1;          // attribute of the last SGR sent
  std::function<long()> clock_;
  long lastFrameMs_ = 0;            // when the last frame was written
  const Console* busyCon_ = nullptr;  // a model shown by a poll but not drawn yet
  long Now() const;
  std::string pending_;        // input bytes not yet decoded
  bool resizeBreaks_ = false;  // a size change ends the read in progress
};
