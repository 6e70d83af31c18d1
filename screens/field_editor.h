// The one-line field editor with overwrite/insert editing, Esc undo and the
// Alt-key macros, and the macro file ALTKEYS.DT4 (35 records of 43 bytes:
// 40 characters of macro text with its "<" end mark, "*", CR LF).
#pragma once

#include <string>

#include "data/settings.h"
#include "screens/screen_side.h"

// How a field was left (the numbers are the exit codes of the original
// editor, kept for the tests and the screens that were written with them).
enum class FieldExit {
  Enter = 0,     // Enter
  Back = 1,      // Shift-Tab, Up
  Forward = 2,   // Tab, Down
  Accept = 3,    // F1, Ctrl-F1, F10
  F5 = 4,
  PageDown = 5,  // F9, PgDn
  Abort = 6,     // F7
  F8 = 7,
  CtrlA = 8,
  CtrlB = 9,
  F6 = 10,
};

// A field editor call: the caller sets row, col and text (whose length is
// the field width), the editor leaves the edited text and how it was left.
struct FieldEdit {
  int row = 1, col = 1;
  std::string text;
  FieldExit exit = FieldExit::Enter;
};

void EditField(ScreenSide& scr, const Settings& cfg, FieldEdit& f);
// Convenience: edits text at (row, col) and returns the call record.
FieldEdit EditAt(ScreenSide& scr, const Settings& cfg, int row, int col, const std::string& text);

// Loads the macro table, rewriting a short ALTKEYS.DT4 with 35 empty macros.
void LoadAltKeys(ScreenSide& scr);
