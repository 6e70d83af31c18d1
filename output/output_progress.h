// What a chart writer tells the user while it writes, and how it learns
// that the user wants it to stop. The interactive program implements it on
// the console (screens/console_progress.h); a batch command uses the silent
// one.
#pragma once

struct OutputProgress {
  virtual ~OutputProgress() = default;
  // Takes one waiting key without waiting; true when it was Esc. Asked
  // after every text row and before every sideways print line.
  virtual bool EscPressed() = 0;
  // Sideways: chart column x of width is being printed.
  virtual void Column(int x, int width) = 0;
  // The printer pause between two pages: returns when the next sheet is in.
  virtual void NextPage() = 0;
};

struct SilentOutputProgress final : OutputProgress {
  bool EscPressed() override { return false; }
  void Column(int, int) override {}
  void NextPage() override {}
};

// Thrown by the output when EscPressed said yes: the bytes written so far
// stay written, the rest of the section is not.
struct OutputStopped {};
