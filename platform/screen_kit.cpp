// The screen kit: decoding and painting stored screen images, painting into
// an off-screen page buffer or a display page, the reveal from the centre,
// the roll-in of a page, and saving and restoring the visible screen.
//
// Busy loops of the PC become timed pauses, all at one pace of loop turns
// per millisecond: a reveal step counts 40 x delay turns (9.6 ms at the
// first-run setting 240), a roll-in row 8 x speed turns (8 ms at the speed
// value 1000), so a reveal step lasts 1.2 times a roll row as on the PC.
// The effects read no keys.
#include "platform/screen_kit.h"

#include <algorithm>

namespace {

constexpr int kScreenCells = kRows * kCols;

// Decodes one plane starting at image[pos]; advances pos past it.
bool DecodePlane(std::string_view image, size_t& pos, size_t want, std::vector<uint8_t>* out,
                 std::string* err, const char* which) {
  auto fail = [&](const std::string& why) {
    if (err) *err = std::string(which) + " plane: " + why;
    return false;
  };
  if (image.size() - pos < 3) return fail("header cut short");
  int method = static_cast<uint8_t>(image[pos]);
  size_t len = static_cast<uint8_t>(image[pos + 1]) | (static_cast<size_t>(static_cast<uint8_t>(image[pos + 2])) << 8);
  pos += 3;
  if (image.size() - pos < len) return fail("data cut short");
  const auto* d = reinterpret_cast<const uint8_t*>(image.data() + pos);
  pos += len;

  out->clear();
  out->reserve(want);
  auto run = [&](size_t count, uint8_t value) {
    if (out->size() + count > want) return false;
    out->insert(out->end(), count, value);
    return true;
  };
  auto literal = [&](uint8_t value) { return run(1, value); };

  size_t i = 0;
  if (method == 0) {
    for (; i < len; ++i)
      if (!literal(d[i])) return fail("too much data");
  } else if (method == 1) {
    while (i < len) {
      uint8_t b = d[i++];
      if (b < 128) {
        if (!literal(b)) return fail("too much data");
        continue;
      }
      if (i >= len) return fail("run without a count");
      if (!run(d[i++], static_cast<uint8_t>(b - 128))) return fail("too much data");
    }
  } else {
    if (len < 2) return fail("no escape word");
    uint8_t e0 = d[0], e1 = d[1];
    i = 2;
    while (i < len) {
      bool isRun = e1 == 0 ? d[i] == e0 : (d[i] == e0 && i + 1 < len && d[i + 1] == e1);
      if (!isRun) {
        if (!literal(d[i++])) return fail("too much data");
        continue;
      }
      i += e1 == 0 ? 1 : 2;
      if (len - i < 2) return fail("run cut short");
      if (!run(d[i], d[i + 1])) return fail("too much data");
      i += 2;
    }
  }
  if (out->size() != want) return fail("too little data");
  return true;
}

void AppendLength(std::string& s, size_t len) {
  s += static_cast<char>(len & 0xFF);
  s += static_cast<char>((len >> 8) & 0xFF);
}

// Writes one cell into the paint target at linear cell index `at`.
// Cells beyond the end of the target are dropped.
void PutCell(Console& con, const ScreenKit& kit, int at, uint8_t ch, uint8_t attr) {
  if (at < 0) return;
  if (kit.target) {
    if (at < static_cast<int>(kit.target->cells.size()))
      kit.target->cells[static_cast<size_t>(at)] = static_cast<uint16_t>(ch | (attr << 8));
    return;
  }
  if (at >= kScreenCells) return;
  int page = kit.targetPage >= 0 ? std::min(kit.targetPage, kPages - 1) : con.visualPage;
  con.pages[page][static_cast<size_t>(at)] = Cell{ch, attr};
}

constexpr long kLoopTurnsPerMs = 1000;

// Pauses for a busy loop of turns; the part of a millisecond left over is
// carried in *owed to the next pause, so a run of pauses lasts its whole
// time.
void PauseTurns(Console& con, long turns, long* owed) {
  *owed += std::max(0L, turns);
  const long ms = *owed / kLoopTurnsPerMs;
  *owed -= ms * kLoopTurnsPerMs;
  if (ms > 0) ConPause(con, static_cast<int>(ms));
}

void CopyRect(Console& con, const PageBuffer& source, const RevealRect& r) {
  Page& screen = con.pages[con.visualPage];
  for (int row = std::max(1, r.top); row <= std::min(kRows, r.top + r.height - 1); ++row) {
    for (int col = std::max(1, r.left); col <= std::min(kCols, r.left + r.width - 1); ++col) {
      size_t at = static_cast<size_t>((row - 1) * kCols + (col - 1));
      uint16_t v = source.cells[at];
      if (v != 0) screen[at] = Cell{static_cast<uint8_t>(v & 0xFF), static_cast<uint8_t>(v >> 8)};
    }
  }
}

}  // namespace

bool DecodeScreenImage(std::string_view image, DecodedImage* out, std::string* err) {
  if (image.size() < 5) {
    if (err) *err = "header cut short";
    return false;
  }
  DecodedImage img;
  img.row = static_cast<uint8_t>(image[0]);
  img.col = static_cast<uint8_t>(image[1]);
  img.width = static_cast<uint8_t>(image[2]);
  img.height = static_cast<uint8_t>(image[3]);
  size_t extra = static_cast<uint8_t>(image[4]);  // further header bytes, 0 in every image here
  size_t pos = 5;
  if (image.size() - pos < extra) {
    if (err) *err = "header cut short";
    return false;
  }
  pos += extra;
  size_t cells = static_cast<size_t>(img.width) * static_cast<size_t>(img.height);
  if (cells > static_cast<size_t>(kScreenCells)) {
    if (err) *err = "image larger than the screen";
    return false;
  }
  if (!DecodePlane(image, pos, cells, &img.chars, err, "character")) return false;
  if (!DecodePlane(image, pos, cells, &img.attrs, err, "attribute")) return false;
  if (out) *out = std::move(img);
  return true;
}

std::string EncodePlane(const std::vector<uint8_t>& plane, int method) {
  std::string data;
  const size_t n = plane.size();
  if (method <= 0) {
    data.assign(plane.begin(), plane.end());
  } else if (method == 1) {
    // Runs of 3 or more become (value + 128, count). The method has no way
    // to code values of 128 or more: they are cut to 7 bits.
    for (size_t i = 0; i < n;) {
      size_t j = i;
      while (j < n && plane[j] == plane[i] && j - i < 255) ++j;
      uint8_t v = plane[i] & 0x7F;
      if (j - i >= 3) {
        data += static_cast<char>(v + 128);
        data += static_cast<char>(j - i);
        i = j;
      } else {
        data += static_cast<char>(v);
        ++i;
      }
    }
  } else {
    // Escape byte 0: runs of 4 or more become 0, count, value; a literal 0
    // must itself be coded as a run.
    data += '\0';
    data += '\0';
    for (size_t i = 0; i < n;) {
      size_t j = i;
      while (j < n && plane[j] == plane[i] && j - i < 255) ++j;
      if (j - i >= 4 || plane[i] == 0) {
        data += '\0';
        data += static_cast<char>(j - i);
        data += static_cast<char>(plane[i]);
        i = j;
      } else {
        data += static_cast<char>(plane[i]);
        ++i;
      }
    }
  }
  std::string out;
  out += static_cast<char>(method <= 0 ? 0 : (method == 1 ? 1 : 2));
  AppendLength(out, data.size());
  return out + data;
}

std::string EncodeScreenImage(const DecodedImage& img, int charMethod, int attrMethod) {
  std::string out;
  out += static_cast<char>(img.row);
  out += static_cast<char>(img.col);
  out += static_cast<char>(img.width);
  out += static_cast<char>(img.height);
  out += '\0';
  out += EncodePlane(img.chars, charMethod);
  out += EncodePlane(img.attrs, attrMethod);
  return out;
}

void PaintScreenImage(Console& con, ScreenKit& kit, std::string_view image, int row, int col) {
  DecodedImage img;
  if (!DecodeScreenImage(image, &img, nullptr)) return;
  if (row == 0) row = img.row;
  if (col == 0) col = img.col;
  // Image row i lies at target row row + i - 1, the target's line length
  // apart; a row wider than the space to its right runs on into the next.
  for (int i = 0; i < img.height; ++i) {
    int start = (row + i - 1) * kCols + (col - 1);
    for (int c = 0; c < img.width; ++c) {
      size_t k = static_cast<size_t>(i * img.width + c);
      PutCell(con, kit, start + c, img.chars[k], img.attrs[k]);
    }
  }
}

void SetPaintTarget(ScreenKit& kit, PageBuffer* buffer) {
  kit.target = buffer;
  kit.targetPage = -1;
}

void SetPaintTargetPage(ScreenKit& kit, int page) {
  kit.target = nullptr;
  kit.targetPage = page;
}

std::vector<RevealRect> RevealRectangles(int rows, int cols) {
  std::vector<RevealRect> rects;
  if (rows < 1 || cols < 1) return rects;
  const int step = cols / rows + 1;
  RevealRect r{rows / 2, cols / 2, 2, 2};
  for (;;) {
    rects.push_back(r);
    if (r.top <= 2) break;
    r.top -= 1;
    if (r.left <= 2 || r.left - step <= 0) break;
    r.left -= step;
    r.width = std::min(r.width + 2 * step, cols);
    r.height = std::min(r.height + 2, rows);
  }
  rects.push_back({1, 1, rows, cols});
  return rects;
}

void RevealFromCentre(Console& con, const PageBuffer& source, int delay) {
  long owed = 0;
  for (const RevealRect& r : RevealRectangles(kRows, kCols)) {
    CopyRect(con, source, r);
    PauseTurns(con, 40L * delay, &owed);
  }
}

int MachineSpeed() { return 1000; }

void RollPageIn(Console& con, const Page& source, int speed) {
  Page& screen = con.pages[con.visualPage];
  long owed = 0;
  for (int step = 0; step < kRows; ++step) {
    std::move_backward(screen.begin(), screen.begin() + (kRows - 1) * kCols, screen.begin() + kRows * kCols);
    int srcRow = kRows - 1 - step;  // 0-based: the last row comes in first
    if (source.size() >= static_cast<size_t>(kScreenCells))
      std::copy_n(source.begin() + srcRow * kCols, kCols, screen.begin());
    PauseTurns(con, 8L * speed, &owed);
  }
}

void SaveScreen(const Console& con, std::vector<uint8_t>& buffer, int bytes) {
  int cells = std::clamp(bytes / 2, 0, kScreenCells);
  if (buffer.size() < static_cast<size_t>(cells) * 2) buffer.resize(static_cast<size_t>(cells) * 2);
  const Page& screen = con.pages[con.visualPage];
  for (int i = 0; i < cells; ++i) {
    buffer[static_cast<size_t>(2 * i)] = screen[static_cast<size_t>(i)].ch;
    buffer[static_cast<size_t>(2 * i + 1)] = screen[static_cast<size_t>(i)].attr;
  }
}

void RestoreScreen(Console& con, const std::vector<uint8_t>& buffer, int bytes) {
  int cells = std::clamp(bytes / 2, 0, kScreenCells);
  cells = std::min(cells, static_cast<int>(buffer.size() / 2));
  Page& screen = con.pages[con.visualPage];
  for (int i = 0; i < cells; ++i)
    screen[static_cast<size_t>(i)] = Cell{buffer[static_cast<size_t>(2 * i)], buffer[static_cast<size_t>(2 * i + 1)]};
}
