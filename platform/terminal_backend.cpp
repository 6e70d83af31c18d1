// The real-terminal backend: raw mode, frame output by difference, key
// reading with the Esc timeout, resizing and the restoring signal handlers.
//
// Output uses a handful of ANSI/ECMA-48 sequences that xterm, tmux, screen,
// the Linux console and every desktop terminal understand: CUP to place the
// cursor, SGR for colours, blink, bold and reverse, ED to clear, DECTCEM to
// show or hide the cursor and DECSCUSR (CSI ? n c on the Linux console) for
// its shape. Glyphs are written as UTF-8 whatever the locale says, because
// the code page 437 to Unicode mapping is our own.
#include "platform/terminal_backend.h"

#include <poll.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>

#include "platform/cp437.h"
#include "platform/key_decoder.h"

namespace {

// State the signal handlers need. Only one backend runs at a time; the
// restore text is rebuilt after every frame with the signals blocked, so a
// handler always sees a whole one.
struct RestoreState {
  int inFd = 0, outFd = 1;
  termios saved{};
  char text[160] = {};
  size_t len = 0;
  volatile sig_atomic_t armed = 0;
};
RestoreState g_restore;
TerminalBackend* g_active = nullptr;
volatile sig_atomic_t g_resized = 0;

const int kFatalSignals[] = {SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGABRT};
struct sigaction g_oldFatal[sizeof kFatalSignals / sizeof kFatalSignals[0]];
struct sigaction g_oldWinch;

// Puts the terminal back and lets the signal do what it would have done.
void OnFatalSignal(int sig) {
  if (g_restore.armed) {
    g_restore.armed = 0;
    ssize_t n = write(g_restore.outFd, g_restore.text, g_restore.len);
    (void)n;
    tcsetattr(g_restore.inFd, TCSADRAIN, &g_restore.saved);
  }
  signal(sig, SIG_DFL);
  raise(sig);  // delivered with the default action once the handler returns
}

void OnResize(int) { g_resized = 1; }

void StopAtExit() {
  if (g_active) g_active->Stop();
}

sigset_t FatalSet() {
  sigset_t set;
  sigemptyset(&set);
  for (int s : kFatalSignals) sigaddset(&set, s);
  return set;
}

// Blocks the restoring signals while the screen and the restore text change.
struct SignalBlock {
  sigset_t old;
  SignalBlock() {
    sigset_t set = FatalSet();
    sigprocmask(SIG_BLOCK, &set, &old);
  }
  ~SignalBlock() { sigprocmask(SIG_SETMASK, &old, nullptr); }
};

long NowMs() {
  timespec ts;
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return ts.tv_sec * 1000L + ts.tv_nsec / 1000000L;
}

// UTF-8 for every code page 437 byte.
const std::string& Glyph(uint8_t c) {
  static const auto table = [] {
    std::array<std::string, 256> t;
    for (int i = 0; i < 256; ++i) t[i] = Utf8(Cp437ToUnicode(static_cast<uint8_t>(i)));
    return t;
  }();
  return table[c];
}

std::string CursorTo(int row, int col) {
  return "\x1b[" + std::to_string(row) + ";" + std::to_string(col) + "H";
}

// Grey level of the 16 PC colours (0..255), to tell in monochrome whether a
// cell is dark on light (shown reversed).
constexpr int kLuma[16] = {0, 19, 100, 119, 51, 70, 101, 170, 85, 104, 185, 204, 136, 155, 236, 255};

// The PC numbers its colours blue-green-red, ANSI red-green-blue.
constexpr int kAnsi[8] = {0, 4, 2, 6, 1, 5, 3, 7};

// The SGR sequence for a cell attribute. Colour: foreground 0-7 as 30-37 and
// 8-15 as 90-97, background as 40-47, bit 7 as blink. Monochrome: bold for a
// bright foreground, reverse when the background is lighter, concealed when
// both are the same colour, blink kept.
std::string Sgr(uint8_t attr, bool mono) {
  int fg = attr & 15, bg = (attr >> 4) & 7;
  std::string s = "\x1b[0";
  if (mono) {
    if (fg >= 8) s += ";1";
    if (kLuma[bg] > kLuma[fg]) s += ";7";
    if (fg == bg) s += ";8";
  } else {
    s += ";" + std::to_string(fg < 8 ? 30 + kAnsi[fg] : 90 + kAnsi[fg - 8]);
    s += ";" + std::to_string(40 + kAnsi[bg]);
  }
  if (attr & 128) s += ";5";
  return s + "m";
}

// The BIOS hides the cursor when bit 5 of the start scan line is set.
bool ShapeHidden(int start) { return (start & 0x20) != 0; }

// Block for the insert shapes that start at the top of the cell, underline
// for the low overwrite shapes; both blink, as the PC's cursor does.
std::string ShapeSequence(int start, bool linuxConsole) {
  bool block = start <= 2;
  if (linuxConsole) return block ? "\x1b[?6c" : "\x1b[?2c";
  return block ? "\x1b[1 q" : "\x1b[3 q";
}

bool EndsWith(const std::string& s, const char* tail) {
  size_t n = std::strlen(tail);
  return s.size() >= n && s.compare(s.size() - n, n, tail) == 0;
}

bool StartsWith(const char* s, const char* head) { return std::strncmp(s, head, std::strlen(head)) == 0; }

// Scroll regions (DECSTBM), reverse index and the line feed that scrolls
// at the bottom margin, told by the TERM name: xterm-compatible terminals,
// tmux, screen, the Linux console and the VT100 family have them.
bool TerminalScrolls(const char* term) {
  static const char* const kScrolling[] = {"xterm", "tmux", "screen", "linux", "rxvt", "alacritty", "kitty",
                                           "foot", "gnome", "konsole", "putty", "iterm", "wezterm", "vte",
                                           "st-"};
  for (const char* name : kScrolling)
    if (StartsWith(term, name)) return true;
  return std::strcmp(term, "st") == 0 || (StartsWith(term, "vt") && term[2] >= '1' && term[2] <= '5');
}

// Appends the cells of want (rows x cols) that differ from what the
// terminal shows (base), or all cells of rows marked fresh, moving the
// cursor the cheapest way: a short run of unchanged cells in the current
// colours is written again, a longer gap on the row is jumped over with
// CUF, anything else gets CUP. *tr, *tc track the cursor (-1: unknown),
// *sgr the attribute in force.
void AppendChangedCells(std::string& out, const Page& want, const Page& base, const std::vector<char>* fresh,
                        int rows, int cols, int stride, bool mono, int* sgr, int* tr, int* tc) {
  for (int r = 1; r <= rows; ++r) {
    const bool all = fresh && (*fresh)[static_cast<size_t>(r)];
    const size_t rowAt = static_cast<size_t>((r - 1) * stride);
    for (int c = 1; c <= cols; ++c) {
      const Cell& w = want[rowAt + static_cast<size_t>(c - 1)];
      if (!all && w == base[rowAt + static_cast<size_t>(c - 1)]) continue;
      if (*tr != r || *tc != c) {
        bool moved = false;
        if (*tr == r && *tc >= 1 && *tc < c) {
          const std::string forward = "\x1b[" + std::to_string(c - *tc) + "C";
          size_t again = 0;
          for (int k = *tc; k < c && again <= forward.size(); ++k) {
            const Cell& u = want[rowAt + static_cast<size_t>(k - 1)];
            again = u.attr == *sgr ? again + Glyph(u.ch).size() : forward.size() + 1;
          }
          if (again <= forward.size()) {
            for (int k = *tc; k < c; ++k) out += Glyph(want[rowAt + static_cast<size_t>(k - 1)].ch);
          } else {
            out += forward;
          }
          moved = true;
        }
        if (!moved) out += CursorTo(r, c);
      }
      if (w.attr != *sgr) {
        out += Sgr(w.attr, mono);
        *sgr = w.attr;
      }
      out += Glyph(w.ch);
      *tr = r;
      *tc = c + 1;
      if (c == cols) *tr = -1;  // the terminal may or may not have wrapped
    }
  }
}

// The attribute of the most frequent blank cell of a frame (the normal
// colours when there is none).
uint8_t CommonBlankAttr(const Page& cells) {
  std::array<int, 256> count{};
  for (const Cell& c : cells)
    if (c.ch == ' ') ++count[c.attr];
  const auto most = std::max_element(count.begin(), count.end());
  return *most > 0 ? static_cast<uint8_t>(most - count.begin()) : uint8_t{7};
}

}  // namespace

bool TerminalIsMonochrome() {
  const char* noColour = std::getenv("NO_COLOR");
  if (noColour && *noColour) return true;
  const char* t = std::getenv("TERM");
  if (!t || !*t) return true;
  std::string term = t;
  if (term == "dumb") return true;
  if (term.size() >= 3 && term.compare(0, 2, "vt") == 0 && term[2] >= '0' && term[2] <= '9') return true;
  return EndsWith(term, "-m") || EndsWith(term, "-mono");
}

TerminalBackend::TerminalBackend(int inFd, int outFd) : in_(inFd), out_(outFd) {}

TerminalBackend::~TerminalBackend() { Stop(); }

bool TerminalBackend::Start(std::string* error) {
  if (running_) return true;
  if (g_active) {
    if (error) *error = "the terminal is already in use by another console";
    return false;
  }
  if (!isatty(in_) || !isatty(out_)) {
    if (error) *error = "standard input and output must be a terminal";
    return false;
  }
  if (tcgetattr(in_, &saved_) != 0) {
    if (error) *error = std::string("cannot read the terminal modes: ") + std::strerror(errno);
    return false;
  }
  // Raw mode: every key reaches us as bytes (Ctrl-C, Ctrl-S, Ctrl-Z
  // included), Enter arrives as CR, nothing is echoed, output is not
  // post-processed. Reads return as soon as one byte is there.
  termios raw = saved_;
  cfmakeraw(&raw);
  raw.c_cc[VMIN] = 1;
  raw.c_cc[VTIME] = 0;
  if (tcsetattr(in_, TCSADRAIN, &raw) != 0) {
    if (error) *error = std::string("cannot set the terminal modes: ") + std::strerror(errno);
    return false;
  }

  const char* term = std::getenv("TERM");
  linuxConsole_ = term && (std::strcmp(term, "linux") == 0 || std::strncmp(term, "linux-", 6) == 0);
  noColour_ = TerminalIsMonochrome();
  scrolls_ = TerminalScrolls(term ? term : "");

  {
    SignalBlock block;
    g_restore.inFd = in_;
    g_restore.outFd = out_;
    g_restore.saved = saved_;
    g_restore.len = 0;
    g_restore.armed = 1;
    g_active = this;
    running_ = true;
    drawn_ = false;
    tooSmall_ = false;
    struct sigaction sa{};
    sa.sa_handler = OnFatalSignal;
    sigemptyset(&sa.sa_mask);
    sa.sa_mask = FatalSet();
    for (size_t i = 0; i < sizeof kFatalSignals / sizeof kFatalSignals[0]; ++i)
      sigaction(kFatalSignals[i], &sa, &g_oldFatal[i]);
    struct sigaction wa{};
    wa.sa_handler = OnResize;
    sigemptyset(&wa.sa_mask);
    wa.sa_flags = 0;  // no SA_RESTART: a resize wakes up poll() and nanosleep()
    sigaction(SIGWINCH, &wa, &g_oldWinch);
  }
  static bool atExitSet = false;
  if (!atExitSet) {
    std::atexit(StopAtExit);
    atExitSet = true;
  }
  g_resized = 0;
  CheckSize();
  return true;
}

void TerminalBackend::Stop() {
  busyCon_ = nullptr;
  if (!running_) return;
  SignalBlock block;
  if (g_restore.armed) {
    WriteAll(std::string(g_restore.text, g_restore.len));
    tcsetattr(in_, TCSADRAIN, &saved_);
    g_restore.armed = 0;
  }
  for (size_t i = 0; i < sizeof kFatalSignals / sizeof kFatalSignals[0]; ++i)
    sigaction(kFatalSignals[i], &g_oldFatal[i], nullptr);
  sigaction(SIGWINCH, &g_oldWinch, nullptr);
  running_ = false;
  g_active = nullptr;
}

void TerminalBackend::WriteAll(const std::string& s) {
  size_t done = 0;
  while (done < s.size()) {
    ssize_t n = write(out_, s.data() + done, s.size() - done);
    if (n > 0) {
      done += static_cast<size_t>(n);
    } else if (n < 0 && errno == EINTR) {
      continue;
    } else if (n < 0 && errno == EAGAIN) {
      pollfd p{out_, POLLOUT, 0};
      poll(&p, 1, 100);
    } else {
      return;  // the terminal is gone; nothing more to show
    }
  }
}

// What the handlers and Stop() write: colours reset, the cursor shown in the
// terminal's own shape where the model's cursor is (or under the size
// message).
void TerminalBackend::UpdateRestoreText() {
  std::string s = "\x1b[0m";
  if (drawn_) {
    s += CursorTo(shown_.row, shown_.col);
  } else if (tooSmall_) {
    s += "\r\n";
  }
  s += "\x1b[?25h";
  s += linuxConsole_ ? "\x1b[?0c" : "\x1b[0 q";
  if (s.size() > sizeof g_restore.text) s.resize(sizeof g_restore.text);
  std::memcpy(g_restore.text, s.data(), s.size());
  g_restore.len = s.size();
}

void TerminalBackend::CheckSize() {
  winsize ws{};
  int rows = kRows, cols = kCols;
  if (ioctl(out_, TIOCGWINSZ, &ws) == 0 && ws.ws_row > 0 && ws.ws_col > 0) {
    rows = ws.ws_row;
    cols = ws.ws_col;
  }
  if (rows != termRows_ || cols != termCols_) {
    termRows_ = rows;
    termCols_ = cols;
    drawn_ = false;  // terminals may reflow or clear on resize: draw it all again
    tooSmall_ = false;
  }
}

bool TerminalBackend::HandleSignals() {
  if (!g_resized) return false;
  g_resized = 0;
  CheckSize();
  if (haveWant_ && !drawn_) Draw();
  return true;
}

long TerminalBackend::Now() const { return clock_ ? clock_() : NowMs(); }

void TerminalBackend::PresentWhileBusy(const Console& con) {
  if (drawn_ && Now() - lastFrameMs_ < kFrameMs) {
    busyCon_ = &con;
    return;
  }
  Present(con);
}

void TerminalBackend::Present(const Console& con) {
  busyCon_ = nullptr;
  if (con.viewRows > 0) {
    want_.rows = con.viewRows;
    want_.cols = con.viewCols;
    want_.cells = con.view;
  } else {
    want_.rows = kRows;
    want_.cols = kCols;
    want_.cells = con.pages[con.visualPage];
  }
  want_.row = con.row;
  want_.col = con.col;
  // The one cursor of the model belongs to the page drawn on; while that
  // page is hidden the cursor is not shown.
  want_.cursorVisible = con.cursorVisible && con.activePage == con.visualPage &&
                        !ShapeHidden(con.cursorStart);
  want_.cursorStart = con.cursorStart;
  want_.cursorEnd = con.cursorEnd;
  want_.monochrome = con.monochrome || noColour_;
  haveWant_ = true;
  HandleSignals();
  Draw();
}

std::string TerminalBackend::ScrollFor(std::vector<char>* fresh, int* tr, int* tc) {
  const int rows = want_.rows, cols = want_.cols;
  if (!scrolls_ || rows != shown_.rows || cols != shown_.cols || rows > termRows_ || cols > termCols_ ||
      rows < 3)
    return "";
  auto same = [&](int wantRow, int shownRow) {
    auto w = want_.cells.begin() + (wantRow - 1) * cols;
    return std::equal(w, w + cols, shown_.cells.begin() + (shownRow - 1) * cols);
  };
  int inPlace = 0;
  for (int r = 1; r <= rows; ++r) inPlace += same(r, r);
  // Rows 1..bottom moved down (the roll-in) or up (printing past the last
  // row) by one; bottom is the last row or the one above it.
  int best = 0, bestBottom = 0, bestDir = 0;
  for (int bottom : {rows, rows - 1}) {
    for (int dir : {1, -1}) {
      int moved = 0;
      for (int r = 1; r <= bottom; ++r) {
        const int from = r - dir;
        if (from >= 1 && from <= bottom) moved += same(r, from);
      }
      for (int r = bottom + 1; r <= rows; ++r) moved += same(r, r);
      if (moved > best) best = moved, bestBottom = bottom, bestDir = dir;
    }
  }
  if (best < inPlace + 3) return "";

  std::string out;
  // A view shorter than the terminal scrolls inside a region too, so that
  // the rows below it stay where they are.
  const bool region = bestBottom < termRows_;
  if (region) out += "\x1b[1;" + std::to_string(bestBottom) + "r";
  if (bestDir > 0) {
    out += "\x1b[H\x1bM";  // reverse index at the top margin: down by one
  } else {
    out += CursorTo(bestBottom, 1) + "\n";  // line feed at the bottom margin: up by one
  }
  if (region) out += "\x1b[r";  // whole screen again; the cursor goes home
  *tr = region || bestDir > 0 ? 1 : bestBottom;
  *tc = 1;
  // What the terminal shows now: the rows moved, the new row still to draw.
  Page& shown = shown_.cells;
  auto row = [&](int r) { return shown.begin() + (r - 1) * cols; };
  if (bestDir > 0) {
    std::move_backward(row(1), row(bestBottom), row(bestBottom + 1));
    (*fresh)[1] = 1;
  } else {
    std::move(row(2), row(bestBottom + 1), row(1));
    (*fresh)[static_cast<size_t>(bestBottom)] = 1;
  }
  return out;
}

void TerminalBackend::Draw() {
  if (!running_ || !haveWant_) return;
  if (termCols_ < kCols || termRows_ < kRows) {
    if (tooSmall_) return;
    SignalBlock block;
    tooSmall_ = true;
    drawn_ = false;
    char msg[128];
    std::snprintf(msg, sizeof msg, "Please make this terminal at least 80 x 25 (it is %d x %d).",
                  termCols_, termRows_);
    WriteAll(std::string("\x1b[0m\x1b[H\x1b[2J") + msg);
    UpdateRestoreText();
    return;
  }
  tooSmall_ = false;

  bool full = !drawn_ || want_.monochrome != shown_.monochrome || want_.rows != shown_.rows ||
              want_.cols != shown_.cols;
  // A large view cut to the terminal (it shrank since the view was laid out).
  const int rows = std::min(want_.rows, termRows_), cols = std::min(want_.cols, termCols_);
  // From a clear: the terminal fills with blanks in the colours in force
  // (back colour erase), so the clear is done in the commonest blank of the
  // frame and only the other cells are written.
  auto fromClear = [&](int* sgr, int* r, int* c) {
    const Cell blank{' ', CommonBlankAttr(want_.cells)};
    std::string s = "\x1b[0m" + Sgr(blank.attr, want_.monochrome) + "\x1b[H\x1b[2J";
    *sgr = blank.attr;
    *r = *c = 1;
    const Page cleared(want_.cells.size(), blank);
    AppendChangedCells(s, want_.cells, cleared, nullptr, rows, cols, want_.cols, want_.monochrome, sgr, r, c);
    return s;
  };
  std::string cells;
  int sgrAttr = -1, tr = 1, tc = 1;
  if (full) {
    cells = fromClear(&sgrAttr, &tr, &tc);
  } else {
    // By difference from what the terminal shows (scrolled where that pays),
    // or from a clear when most of the screen changed and that is shorter.
    sgrAttr = lastAttr_;
    tr = shown_.row;
    tc = shown_.col;
    std::vector<char> fresh(static_cast<size_t>(want_.rows) + 2, 0);
    cells = ScrollFor(&fresh, &tr, &tc);
    const bool scrolled = !cells.empty();
    AppendChangedCells(cells, want_.cells, shown_.cells, &fresh, rows, cols, want_.cols, want_.monochrome,
                       &sgrAttr, &tr, &tc);
    if (!scrolled && cells.size() > static_cast<size_t>(rows * cols / 2)) {
      int clearSgr, clearRow, clearCol;
      std::string cleared = fromClear(&clearSgr, &clearRow, &clearCol);
      if (cleared.size() < cells.size()) {
        cells = std::move(cleared);
        sgrAttr = clearSgr;
        tr = clearRow;
        tc = clearCol;
      }
    }
  }

  std::string out;
  bool cursorWasOn = drawn_ && shown_.cursorVisible;
  if (!cells.empty() && cursorWasOn) out += "\x1b[?25l";
  out += cells;
  if (full || want_.cursorStart != shown_.cursorStart || want_.cursorEnd != shown_.cursorEnd)
    out += ShapeSequence(want_.cursorStart, linuxConsole_);
  const int cursorRow = std::min(want_.row, rows), cursorCol = std::min(want_.col, cols);
  if (tr != cursorRow || tc != cursorCol) out += CursorTo(cursorRow, cursorCol);
  if (want_.cursorVisible) {
    if (!cursorWasOn || !cells.empty()) out += "\x1b[?25h";
  } else if (full || cursorWasOn) {
    out += "\x1b[?25l";
  }
  if (out.empty()) return;

  SignalBlock block;
  WriteAll(out);
  lastFrameMs_ = Now();
  lastAttr_ = sgrAttr;
  shown_ = want_;
  shown_.row = cursorRow;
  shown_.col = cursorCol;
  drawn_ = true;
  UpdateRestoreText();
}

bool TerminalBackend::ReadMore(int timeoutMs) {
  pollfd p{in_, POLLIN, 0};
  int r = poll(&p, 1, timeoutMs);
  if (r < 0) return errno == EINTR;  // a signal: look again
  if (r == 0) return false;
  char buf[512];
  ssize_t n = read(in_, buf, sizeof buf);
  if (n > 0) {
    pending_.append(buf, static_cast<size_t>(n));
    return true;
  }
  if (n < 0 && (errno == EINTR || errno == EAGAIN)) return true;
  // End of input or a read error: the terminal has gone away and no key
  // will ever come. Leave as after SIGHUP.
  Stop();
  std::fputs("vovoz4: the terminal has gone away\n", stderr);
  std::exit(1);
}

void TerminalBackend::Size(int* rows, int* cols) {
  HandleSignals();
  // A terminal smaller than 80 x 25 either way is used as 80 x 25.
  const bool small = termRows_ < kRows || termCols_ < kCols;
  *rows = small ? kRows : termRows_;
  *cols = small ? kCols : termCols_;
}

int TerminalBackend::ReadKeyOrResize() {
  resizeBreaks_ = true;
  int k = ReadKey(-1);
  resizeBreaks_ = false;
  return k;
}

int TerminalBackend::ReadKey(int timeoutMs) {
  if (busyCon_ && timeoutMs != 0) Present(*busyCon_);
  long deadline = timeoutMs >= 0 ? NowMs() + timeoutMs : 0;
  bool first = true;
  for (;;) {
    if (HandleSignals() && resizeBreaks_) return kNoKey;
    if (!tooSmall_ && !pending_.empty()) {
      int key;
      size_t used;
      Decode d = DecodeKey(pending_, &key, &used, true);
      if (d == Decode::Partial) {
        if (ReadMore(kEscTimeoutMs)) continue;
        d = DecodeKey(pending_, &key, &used, false);
      }
      pending_.erase(0, used);
      if (d == Decode::Complete && key != kNoKey) return key;
      continue;
    }
    int wait = -1;
    if (timeoutMs >= 0) {
      long left = deadline - NowMs();
      if (left <= 0 && !first) return kNoKey;
      wait = left > 0 ? static_cast<int>(left) : 0;
    }
    first = false;
    ReadMore(wait);
  }
}

void TerminalBackend::Bell() { WriteAll("\a"); }

void TerminalBackend::Pause(int ms) {
  if (busyCon_) Present(*busyCon_);
  long deadline = NowMs() + ms;
  for (;;) {
    HandleSignals();
    long left = deadline - NowMs();
    if (left <= 0) return;
    timespec ts{left / 1000, (left % 1000) * 1000000L};
    nanosleep(&ts, nullptr);  // a resize cuts it short; the loop goes on
  }
}

std::string TerminalBackend::Date() {
  std::time_t now = std::time(nullptr);
  std::tm tm{};
  localtime_r(&now, &tm);
  char buf[16];
  std::strftime(buf, sizeof buf, "%m-%d-%Y", &tm);
  return buf;
}
