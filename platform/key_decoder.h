// Turns the bytes a terminal sends for key presses into the program's key
// codes (a plain code page 437 character 1..255, or Ext(PC scan code)).
//
// The decoder is a pure function over a byte buffer, so the terminal backend
// can feed it whatever read() returned and tests can feed it byte strings.
// Escape sequences come from one table of byte strings grouped by terminal
// family (xterm and its imitators, tmux and GNU screen, rxvt, the Linux
// console); typed UTF-8 text is assembled and mapped to code page 437.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

enum class Decode {
  Complete,  // the first *used bytes are the key *key
  NoMatch,   // the first *used bytes are no key (an unknown sequence): drop them
  Partial,   // the bytes may be the start of a longer key: wait for more
};

// Decodes the key at the start of bytes. moreMayCome says whether further
// bytes may still arrive; the backend passes false once no byte has followed
// for the Esc timeout, and then the answer is never Partial: a lone Esc is
// the Esc key, ESC O alone is Alt-O, and an unfinished sequence is dropped.
// Empty input gives NoMatch with *used = 0.
Decode DecodeKey(std::string_view bytes, int* key, size_t* used, bool moreMayCome = true);

// The escape sequences the decoder knows, after the modifier templates are
// expanded (for tests and for a look at what is covered).
struct KeySequence {
  std::string bytes;
  int key;
};
const std::vector<KeySequence>& KeySequences();

// How long the backend waits for the rest of a partial sequence (a lone Esc
// acts after this long).
constexpr int kEscTimeoutMs = 50;
