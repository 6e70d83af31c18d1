// The one-line field editor with overwrite/insert editing, Esc undo and the
// Alt-key macros, and the macro file ALTKEYS.DT4 (35 records of 43 bytes:
// 40 characters of macro text with its "<" end mark, "*", CR LF).
#pragma once

#include <string>

#include "data/settings.h"
#include "screens/screen_side.h"

// A field editor call: the caller sets row, col and text (whose length is
// the field width), the editor leaves the edited text and the exit code:
// 0 Enter, 1 Shift-Tab/Up, 2 Tab/Down, 3 F1/Ctrl-F1/F10, 4 F5, 5 F9/PgDn,
// 6 F7, 7 F8, 8 Ctrl-A, 9 Ctrl-B, 10 F6.
struct FieldEdit {
  int row = 1, col = 1;
  std::string text;
  int exitCode = 0;
};

void EditField(ScreenSide& scr, const Settings& cfg, FieldEdit& f);
// Convenience: edits text at (row, col) and returns the call record.
FieldEdit EditAt(ScreenSide& scr, const Settings& cfg, int row, int col, const std::string& text);

// Loads the macro table, rewriting a short ALTKEYS.DT4 with 35 empty macros.
void LoadAltKeys(ScreenSide& scr);
