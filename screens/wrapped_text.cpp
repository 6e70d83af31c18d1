/*
 * Cuts a message into rows and prints them; an empty message still takes one blanked row.
 */
#include "screens/wrapped_text.h"

#include <algorithm>

int ShowWrapped(Console& con, int row, const std::string& text) {
  constexpr size_t kWidth = 78;
  size_t at = 0;
  do {
    size_t len = std::min(kWidth, text.size() - at);
    if (at + len < text.size()) {
      // The search includes the character after the 78th, so a word ending there stays whole.
      size_t blank = text.rfind(' ', at + len);
      if (blank != std::string::npos && blank > at) len = blank - at + 1;
    }
    ConPrintAt(con, row, 1, std::string(79, ' '));
    ConPrintAt(con, row, 2, text.substr(at, len));
    at += len;
    ++row;
  } while (at < text.size());
  return row;
}
