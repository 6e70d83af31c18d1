/*
 * Plays a key script to the program and lets a test read back what was drawn. Type appends entries
 * to the queue and the reads take them off its front, so script order is delivery order. No wait
 * sleeps: a timed read that gets no key just adds its timeout to the clock.
 */
#include "platform/scripted_backend.h"

#include <cstdio>

#include "platform/cp437.h"
#include "platform/key_names.h"

void ScriptedBackend::Present(const Console& con) {
  ++presents;
  view.clear();
  for (int r = 1; r <= con.viewRows; ++r) view.push_back(ConViewRowText(con, r));
}

bool ScriptedBackend::TakeSize() {
  // Nonzero rows tell a size entry from a key.
  if (script.empty() || script.front().rows == 0) return false;
  rows = script.front().rows;
  cols = script.front().cols;
  script.pop_front();
  return true;
}

int ScriptedBackend::ReadKeyOrResize() { return TakeSize() ? kNoKey : ReadKey(-1); }

int ScriptedBackend::ReadKey(int timeoutMs) {
  // Applies every size change queued before the next key; ReadKeyOrResize instead stops after one
  // and reports it as kNoKey.
  while (TakeSize()) {
  }
  if (timeoutMs < 0) {
    if (script.empty()) throw ScriptEnded();
    int k = script.front().key;
    script.pop_front();
    return k;
  }
  // A key without anyRead stays queued here, so a poll cannot eat input meant for a later blocking
  // read.
  if (!script.empty() && script.front().anyRead) {
    int k = script.front().key;
    script.pop_front();
    return k;
  }
  if (timeoutMs > 0) waitsMs.push_back(timeoutMs);
  clockMs += timeoutMs;
  return kNoKey;
}

void ScriptedBackend::Type(const std::string& s) {
  for (size_t i = 0; i < s.size(); ++i) {
    if (s[i] == '{') {
      size_t end = s.find('}', i + 1);
      if (end == std::string::npos) throw std::invalid_argument("unclosed { in key script");
      std::string name = s.substr(i + 1, end - i - 1);
      bool any = false;
      // The length test keeps {!} as the ! key itself.
      if (name.size() > 1 && name.back() == '!') {
        any = true;
        name.pop_back();
      }
      int sizeCols = 0, sizeRows = 0;
      if (std::sscanf(name.c_str(), "Size-%dx%d", &sizeCols, &sizeRows) == 2 && sizeCols > 0 && sizeRows > 0) {
        script.push_back({kNoKey, false, sizeRows, sizeCols});
        i = end;
        continue;
      }
      // A single character stands for itself, so {{} types an opening brace.
      int key = name.size() == 1 ? static_cast<unsigned char>(name[0]) : KeyFromName(name);
      if (key == kNoKey) throw std::invalid_argument("unknown key name: " + name);
      script.push_back({key, any});
      i = end;
    } else {
      script.push_back({static_cast<unsigned char>(s[i]), false});
    }
  }
}

std::string ScreenRow(const Console& con, int row) {
  std::string s;
  for (int c = 1; c <= kCols; ++c) s += Utf8(Cp437ToUnicode(ConCell(con, con.visualPage, row, c).ch));
  return s;
}

std::string ScreenText(const Console& con) {
  std::string s;
  for (int r = 1; r <= kRows; ++r) s += ScreenRow(con, r) + "\n";
  return s;
}

std::string ScreenAttrs(const Console& con, int row) {
  std::string s;
  char buf[4];
  for (int c = 1; c <= kCols; ++c) {
    std::snprintf(buf, sizeof buf, "%02X", ConCell(con, con.visualPage, row, c).attr);
    s += buf;
  }
  return s;
}
