#include "output/printer_stream.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <utility>

namespace {

constexpr double kEps = 1e-6;
constexpr int kPinStep = 3;             // pins are 1/72 inch = 3 dot rows apart
constexpr int kSpillRows = 8 * kPinStep;  // pins below the page end print on the next page
constexpr double kEpsonLeft = 0.25;     // the print line starts 1/4 inch from the paper's edge
constexpr double kNarrowLine = 8.0, kWideLine = 13.6;
constexpr double kNarrowPaper = 8.5, kWidePaper = 14.875;
constexpr double kEpsonLetter = 0.15;   // em height of the dot-matrix letters, inches
constexpr double kPclLeft = 0.25;       // PCL's logical page starts 1/4 inch in
constexpr long kMaxCharsPerPage = 100000;  // overprinting beyond this is dropped

std::string EscName(unsigned char c) {
  if (c > 32 && c < 127) return std::string("ESC \"") + static_cast<char>(c) + "\"";
  return "ESC " + std::to_string(c);
}

// The paper sizes of PCL's ESC &l#A, portrait width and length in inches.
bool PclPaper(int code, double* w, double* l) {
  switch (code) {
    case 1: *w = 7.25, *l = 10.5; return true;    // executive
    case 2: *w = 8.5, *l = 11; return true;       // letter
    case 3: *w = 8.5, *l = 14; return true;       // legal
    case 6: *w = 11, *l = 17; return true;        // ledger
    case 26: *w = 8.27, *l = 11.69; return true;  // A4
    case 27: *w = 11.69, *l = 16.54; return true; // A3
    default: return false;
  }
}

constexpr size_t kChunk = 64 * 1024;  // bytes read from the source at a time

struct Interpreter {
  // The stream is read as it is interpreted: s holds the bytes from a
  // little before the one at i to as far as a command has looked ahead
  // (at most a bit image's columns), never the whole stream.
  const StreamSource& source;
  std::string s;
  size_t i = 0;
  long long dropped = 0;  // bytes of the stream before s[0]
  bool ended = false;     // the source has given its last byte
  const PrinterSettings& settings;
  const PageSink& sink;
  StreamSummary sum;

  // ----- the page on the platen -----
  PrintedPage page;
  int pageNumber = 1;
  std::vector<bool> grid;  // dot grid of the page being printed, with kSpillRows below it
  int gridCols = 0, gridRows = 0, maxDotX = -1;
  std::vector<std::pair<int, int>> carry;  // dots printed below the last page's end
  double maxRight = 0;     // furthest printed point, inches from the print line's left
  long pageChars = 0;      // characters placed on the page, blanks included

  // ----- the head -----
  double x = 0, y = 0;     // inches from the print line's left (the left margin) and the page top

  // ----- Epson state -----
  double lengthInches = 11;
  double spacing = 1 / 6.0;
  double leftMargin = 0;   // ESC "l", inches from the print line's left
  int pitch = 10;          // 10, 12 or 15 (ESC "P", "M", "g")
  bool condensed = false, wide = false, wideLine = false, bold = false, doubleStrike = false;

  // ----- PCL state -----
  bool pcl = false;
  double pclW = 8.5, pclL = 11;  // portrait paper
  bool landscape = false;
  double vmi = 1 / 6.0, hmi = 0.1, topMargin = 0.5, textLength = 10;
  bool textLengthSet = false, perfSkip = true, pclBold = false;
  double pclLeftMargin = 0;

  Interpreter(const StreamSource& src, const PrinterSettings& st, const PageSink& k)
      : source(src), settings(st), sink(k) {
    lengthInches = std::clamp(settings.paperLength, 1.0, 100.0);
  }

  unsigned char At(size_t k) const { return static_cast<unsigned char>(s[k]); }
  // Whether n more bytes from i are there, reading them when needed (false
  // only at the stream's end, with every byte left in s).
  bool Has(size_t n) {
    while (!ended && s.size() - i < n) {
      const size_t old = s.size(), chunk = std::max(kChunk, n - (old - i));
      s.resize(old + chunk);
      const size_t got = source(s.data() + old, chunk);
      s.resize(old + got);
      if (got == 0) ended = true;
    }
    return s.size() - i >= n;
  }
  // The position of byte i in the whole stream.
  long long Pos() const { return dropped + static_cast<long long>(i); }
  // Drops the bytes read: no index into s is held across a call.
  void Compact() {
    if (i < kChunk) return;
    s.erase(0, i);
    dropped += static_cast<long long>(i);
    i = 0;
  }
  // Steps over up to n bytes (fewer at the stream's end); how many.
  size_t SkipUpTo(size_t n) {
    size_t done = 0;
    while (done < n && Has(1)) {
      const size_t take = std::min(n - done, s.size() - i);
      i += take;
      done += take;
      Compact();
    }
    return done;
  }

  void Skip(const std::string& kind, long bytes) {
    ++sum.skipped[kind];
    sum.skippedBytes += bytes;
  }

  double PaperLength() const { return pcl ? (landscape ? pclW : pclL) : lengthInches; }
  double PaperWidth() const { return pcl ? (landscape ? pclL : pclW) : kNarrowPaper; }
  double LineWidth() const { return pcl ? PaperWidth() - 2 * kPclLeft : kWideLine; }
  double Left() const { return pcl ? pclLeftMargin : leftMargin; }
  int LengthRows() const { return static_cast<int>(std::lround(PaperLength() * kDotsPerInchY)); }

  // ----- pages -----

  void EnsureGrid() {
    if (!grid.empty()) return;
    gridCols = static_cast<int>(kWideLine * kDotsPerInchX);
    gridRows = LengthRows() + kSpillRows;
    grid.assign(static_cast<size_t>(gridCols) * gridRows, false);
  }

  void SetDot(int gx, int gy) {
    if (gx < 0 || gy < 0) return;
    EnsureGrid();
    if (gx >= gridCols || gy >= gridRows) return;
    auto ref = grid[static_cast<size_t>(gy) * gridCols + gx];
    if (!ref) {
      ref = true;
      ++page.dotCount;
    }
    maxDotX = std::max(maxDotX, gx);
    maxRight = std::max(maxRight, (gx + 3.0 * kDotsPerInchX / 216) / kDotsPerInchX);
  }

  void PlaceCarry() {
    std::vector<std::pair<int, int>> c;
    c.swap(carry);
    for (auto [cx, cy] : c) SetDot(cx, cy);
  }

  // Hands the page on (when it carries a mark) and puts a fresh sheet in.
  void EndPage() {
    const int rows = LengthRows();
    if (!grid.empty()) {
      for (int gy = rows; gy < gridRows; ++gy)
        for (int gx = 0; gx <= maxDotX; ++gx)
          if (grid[static_cast<size_t>(gy) * gridCols + gx]) {
            carry.emplace_back(gx, gy - rows);
            --page.dotCount;
          }
    }
    page.number = pageNumber++;
    page.length = PaperLength();
    page.width = pcl ? PaperWidth() : (maxRight > kNarrowLine + kEps ? kWidePaper : kNarrowPaper);
    page.dotLeft = pcl ? kPclLeft : kEpsonLeft;
    page.dotTop = 0;
    if (page.dotCount > 0) {
      // The grid itself goes with the page, without the rows below it
      // (their dots are in carry now).
      page.dotCols = maxDotX + 1;
      page.dotRows = std::min(rows, gridRows);
      page.dotStride = gridCols;
      grid.resize(static_cast<size_t>(gridCols) * page.dotRows);
      page.dots = std::move(grid);
    }
    for (PrintedText& t : page.text)
      while (!t.text.empty() && t.text.back() == ' ') t.text.pop_back();
    if (page.Blank()) {
      ++sum.blankPages;
    } else {
      ++sum.pages;
      if (!sink(page)) sum.stopped = true;
    }
    page = PrintedPage{};
    grid.clear();
    gridCols = gridRows = 0;
    maxDotX = -1;
    maxRight = 0;
    pageChars = 0;
    PlaceCarry();
  }

  // Moves the paper by inches; a page ends each time it passes the paper's
  // length (Epson) or the text area (PCL, with perforation skip).
  void Feed(double inches) {
    y += inches;
    if (pcl) {
      if (perfSkip && y + vmi > topMargin + textLength + kEps) {
        EndPage();
        y = topMargin;
      }
      return;
    }
    const double len = PaperLength();
    while (y >= len - kEps) {
      EndPage();
      y -= len;
      if (y < kEps) y = 0;
    }
  }

  void FormFeed() {
    EndPage();
    y = pcl ? topMargin : 0;
    x = Left();
  }

  // ----- text -----

  double Advance() const {
    if (pcl) return hmi;
    double cpi = pitch;
    if (condensed) cpi = pitch == 10 ? 120.0 / 7 : pitch == 12 ? 20 : cpi;
    if (wide || wideLine) cpi /= 2;
    return 1.0 / cpi;
  }

  void PrintChar(unsigned char c) {
    const double adv = Advance();
    if (x + adv > LineWidth() + kEps) {
      Skip("characters past the right margin", 1);
      x += adv;
      return;
    }
    if (pageChars >= kMaxCharsPerPage) {
      Skip("characters past the page's limit", 1);
      x += adv;
      return;
    }
    const double left = pcl ? kPclLeft : kEpsonLeft;
    const double px = left + x;
    const bool b = pcl ? pclBold : (bold || doubleStrike);
    const double height = pcl ? vmi : spacing;
    const double size = pcl ? adv / 0.6 : kEpsonLetter;
    if (c != ' ') {
      maxRight = std::max(maxRight, x + adv);
      ++sum.characters;
    }
    bool joined = false;
    if (!page.text.empty()) {
      PrintedText& t = page.text.back();
      joined = std::fabs(t.y - y) < kEps && std::fabs(t.advance - adv) < kEps && t.bold == b &&
               std::fabs(t.height - height) < kEps && std::fabs(t.x + t.advance * t.text.size() - px) < kEps;
      if (joined) t.text += static_cast<char>(c);
    }
    if (!joined && c != ' ') {
      PrintedText t;
      t.x = px;
      t.y = y;
      t.advance = adv;
      t.height = height;
      t.size = size;
      t.bold = b;
      t.text = std::string(1, static_cast<char>(c));
      page.text.push_back(std::move(t));
    }
    ++pageChars;
    x += adv;
  }

  // ----- Epson -----

  void EpsonReset() {
    spacing = 1 / 6.0;
    pitch = 10;
    condensed = wide = wideLine = bold = doubleStrike = false;
    leftMargin = 0;
  }

  // count columns of data at i, after a command of header bytes. A named
  // image (one this printer cannot print: the 9-pin and 24-pin modes) is
  // stepped over whole and counted under its name.
  void BitImage(size_t count, int densityDpi, size_t bytesPerColumn, size_t header, const std::string& name) {
    if (!name.empty()) {
      const size_t len = SkipUpTo(count * bytesPerColumn);
      Skip(name, static_cast<long>(header + len));
      return;
    }
    Has(count);
    const size_t avail = std::min(count, s.size() - i);
    const double step = 1.0 / densityDpi;
    const int top = static_cast<int>(std::lround(y * kDotsPerInchY));
    long past = 0;
    for (size_t k = 0; k < avail; ++k) {
      const double cx = x + k * step;
      if (cx >= kWideLine - kEps) {
        ++past;
        continue;
      }
      unsigned char v = At(i + k);
      if (v == 0) continue;
      const int gx = static_cast<int>(std::lround(cx * kDotsPerInchX));
      for (int pin = 0; pin < 8; ++pin)
        if (v & (0x80 >> pin)) SetDot(gx, top + kPinStep * pin);
    }
    if (past > 0) Skip("bit-image columns past the right margin", past);
    sum.bitImageColumns += static_cast<long>(avail) - past;
    x += avail * step;
    i += avail;
    if (avail < count) Skip("truncated bit image", 0);
  }

  // A command's parameters: false (the rest of the stream counted as an
  // incomplete sequence) when the stream ends before n more bytes.
  bool Need(size_t n) {
    if (Has(n)) return true;
    Skip("incomplete ESC sequence", static_cast<long>(2 + s.size() - i));
    i = s.size();
    return false;
  }

  // A command this printer steps over with its n parameter bytes.
  void SkipParams(unsigned char cmd, size_t n) {
    if (!Need(n)) return;
    i += n;
    Skip(EscName(cmd), static_cast<long>(2 + n));
  }

  void PageLength() {
    if (!Need(1)) return;
    if (At(i) == 0) {
      if (!Need(2)) return;
      int n = At(i + 1);
      i += 2;
      if (n >= 1 && n <= 22) lengthInches = n;
      else Skip("ESC \"C\" 0 out of range", 3 + 1);
    } else {
      int n = At(i++);
      if (n <= 127) lengthInches = std::max(1.0, std::min(22.0, n * spacing));
    }
  }

  void MasterSelect() {
    if (!Need(1)) return;
    unsigned char n = At(i++);
    pitch = (n & 1) ? 12 : 10;
    condensed = (n & 4) != 0;
    bold = (n & 8) != 0;
    doubleStrike = (n & 16) != 0;
    wide = (n & 32) != 0;
  }

  // ESC "K", "L", "Y", "Z": 8-pin bit images at 60, 120, 120 and 240 dots
  // per inch.
  void EightPinImage(int dpi) {
    if (!Need(2)) return;
    size_t count = At(i) + 256u * At(i + 1);
    i += 2;
    BitImage(count, dpi, 1, 4, "");
  }

  void SelectImage() {
    if (!Need(3)) return;
    int m = At(i);
    size_t count = At(i + 1) + 256u * At(i + 2);
    i += 3;
    static constexpr int kDpi[] = {60, 120, 120, 240, 80, 72, 90};
    if (m <= 6) BitImage(count, kDpi[m], 1, 5, "");
    else if (m >= 32 && m <= 40) BitImage(count, 180, 3, 5, "ESC \"*\" 24-pin bit image");
    else BitImage(count, 60, 1, 5, "ESC \"*\" mode " + std::to_string(m));
  }

  void NinePinImage() {
    if (!Need(3)) return;
    size_t count = At(i + 1) + 256u * At(i + 2);
    i += 3;
    BitImage(count, 60, 2, 5, "ESC \"^\" 9-pin bit image");
  }

  // Character definitions: ESC "&" 0 n m, then 1 + 11 bytes per character.
  void CharacterDefinitions() {
    if (!Need(3)) return;
    int n = At(i + 1), m = At(i + 2);
    const size_t len = SkipUpTo(3 + (m >= n ? static_cast<size_t>(m - n + 1) * 12 : 0));
    Skip("ESC \"&\" character definitions", static_cast<long>(2 + len));
  }

  // Tab stop lists end with a NUL (ESC "b" starts with its channel).
  void TabStops(unsigned char cmd) {
    const size_t from = cmd == 'b' ? 1 : 0;
    size_t len = 0;
    while (Has(1)) {
      const unsigned char c = At(i++);
      if (++len > from && c == 0) break;
      Compact();
    }
    Skip(EscName(cmd), static_cast<long>(2 + len));
  }

  // ESC and the command byte are read; i is at the first parameter.
  void Epson(unsigned char cmd);

  // ----- PCL -----

  // ESC, then a parameterised character and a group character: the
  // commands that belong to PCL and not to the Epson language.
  bool StartsPcl(unsigned char c1) {
    if (!Has(1)) return false;
    unsigned char c2 = At(i);
    if (c1 == '(' || c1 == ')') return true;
    if (c1 == '&' || c1 == '*') return (c2 >= 0x60 && c2 <= 0x7E) || (pcl && c2 != 0);
    if (c1 == '%') return c2 == '-' || (pcl && c2 >= '0' && c2 <= '9');
    return false;
  }

  void EnterPcl() {
    if (pcl) return;
    pcl = true;
    sum.pcl = true;
    if (page.Blank()) {
      y = topMargin;
      x = pclLeftMargin;
    }
  }

  void PclNewPaper() {
    if (!page.Blank()) EndPage();
    if (!textLengthSet) textLength = PaperLength() - topMargin - 0.5;
    y = topMargin;
    x = pclLeftMargin;
  }

  void PclReset() {
    if (!page.Blank()) EndPage();
    pclW = 8.5, pclL = 11, landscape = false;
    vmi = 1 / 6.0, hmi = 0.1, topMargin = 0.5, textLengthSet = false, perfSkip = true, pclBold = false;
    pclLeftMargin = 0;
    textLength = PaperLength() - topMargin - 0.5;
    y = topMargin;
    x = 0;
  }

  // One command of a parameterised sequence: group g, value v, command letter
  // (upper case). relative: the value had a sign.
  void PclCommand(unsigned char c1, unsigned char g, double v, bool relative, unsigned char cmd, long long start) {
    auto skip = [&]() {
      std::string name = "ESC ";
      name += static_cast<char>(c1);
      if (g) name += static_cast<char>(g);
      name += "#";
      name += static_cast<char>(cmd);
      Skip(name, static_cast<long>(Pos() - start));
    };
    // A value past any that means something (a run of digits in a damaged
    // stream) must not overflow the conversion.
    const int n = static_cast<int>(std::clamp(v, -1e9, 1e9));
    if (c1 == '&' && g == 'l') {
      switch (cmd) {
        case 'O': landscape = n == 1 || n == 3; PclNewPaper(); return;
        case 'A': { double w, l; if (PclPaper(n, &w, &l)) { pclW = w, pclL = l; PclNewPaper(); } else skip(); return; }
        case 'D': if (v > 0 && v <= 48) vmi = 1 / v; else if (v != 0) skip(); return;
        case 'C': if (v >= 0 && v <= 336) vmi = v / 48; else skip(); return;
        case 'E': topMargin = std::clamp(n * vmi, 0.0, PaperLength() - vmi); if (!textLengthSet) textLength = PaperLength() - topMargin - 0.5; return;
        case 'F': textLength = std::clamp(n * vmi, vmi, PaperLength() - topMargin); textLengthSet = true; return;
        case 'L': perfSkip = n != 0; return;
        case 'H': case 'X': case 'P': case 'S': case 'G': case 'T': case 'U': case 'Z': return;  // paper handling
        default: skip(); return;
      }
    }
    if (c1 == '&' && g == 'k') {
      switch (cmd) {
        case 'H': if (v > 0 && v < 1000) hmi = v / 120; else skip(); return;
        case 'S': hmi = n == 2 ? 1 / 16.67 : n == 4 ? 1 / 12.0 : 0.1; return;
        case 'G': return;  // line termination: CR, LF and FF as sent
        default: skip(); return;
      }
    }
    if (c1 == '&' && g == 'a') {
      const double left = 0;
      switch (cmd) {
        case 'C': x = relative ? x + v * hmi : left + v * hmi; return;
        case 'R': y = relative ? y + v * vmi : topMargin + v * vmi; return;
        case 'H': x = relative ? x + v / 720 : left + v / 720; return;
        case 'V': y = relative ? y + v / 720 : topMargin + v / 720; return;
        case 'L': pclLeftMargin = std::clamp(v * hmi, 0.0, LineWidth() - hmi); return;
        case 'M': return;
        default: skip(); return;
      }
    }
    if (c1 == '*' && g == 'p') {
      if (cmd == 'X') { x = relative ? x + v / 300 : v / 300; return; }
      if (cmd == 'Y') { y = relative ? y + v / 300 : topMargin + v / 300; return; }
      skip();
      return;
    }
    if ((c1 == '(' || c1 == ')') && g == 's') {
      switch (cmd) {
        case 'H': if (c1 == '(' && v > 0) hmi = 1 / v; return;
        case 'B': if (c1 == '(') pclBold = v > 0; return;
        case 'V': case 'S': case 'T': case 'P': case 'Q': return;  // font choice: one fixed-pitch face serves
        default: skip(); return;
      }
    }
    if ((c1 == '(' || c1 == ')') && g == 0) return;  // symbol set: code page 437 throughout
    skip();
  }

  // Cursor moves stay on the logical page.
  void ClampPclCursor() {
    x = std::clamp(x, 0.0, LineWidth());
    y = std::clamp(y, 0.0, std::max(0.0, PaperLength() - vmi));
  }

  // i is at the group character (or the first value character).
  void Pcl(unsigned char c1) {
    EnterPcl();
    const long long start = Pos() - 2;
    unsigned char g = 0;
    if (Has(1) && At(i) >= 0x60 && At(i) <= 0x7E) g = At(i++);
    for (;;) {
      // Value: [+|-] digits [. digits]
      bool relative = false, neg = false;
      if (Has(1) && (At(i) == '+' || At(i) == '-')) {
        relative = true;
        neg = At(i) == '-';
        ++i;
      }
      double v = 0, scale = 0;
      int digits = 0;
      while (Has(1) && ((At(i) >= '0' && At(i) <= '9') || At(i) == '.')) {
        if (At(i) == '.') {
          if (scale == 0) scale = 1;
        } else if (digits < 12) {
          if (scale == 0) v = v * 10 + (At(i) - '0');
          else v += (At(i) - '0') * (scale /= 10);
          ++digits;
        }
        ++i;
      }
      if (neg) v = -v;
      if (!Has(1)) {
        Skip("incomplete ESC sequence", static_cast<long>(Pos() - start));
        return;
      }
      unsigned char p = At(i++);
      const bool last = p >= 0x40 && p <= 0x5E;
      const bool more = p >= 0x60 && p <= 0x7E;
      if (!last && !more) {
        Skip("malformed PCL sequence", static_cast<long>(Pos() - start));
        --i;  // the byte is read again as data
        return;
      }
      unsigned char cmd = static_cast<unsigned char>(last ? p : p - 32);
      if (cmd == 'W' && !(c1 == '&' && g == 'k')) {
        // Binary data follows: raster rows, font headers, character data.
        const size_t len = SkipUpTo(static_cast<size_t>(std::max(0.0, std::min(v, 1e9))));
        std::string name = std::string("ESC ") + static_cast<char>(c1) + (g ? std::string(1, g) : "") + "#W data";
        Skip(name, static_cast<long>(len));
      } else {
        PclCommand(c1, g, v, relative, cmd, start);
        ClampPclCursor();
      }
      if (last) return;
    }
  }

  void Esc() {
    if (!Has(1)) {
      Skip("incomplete ESC sequence", 1);
      return;
    }
    unsigned char c1 = At(i++);
    if (StartsPcl(c1)) {
      Pcl(c1);
      return;
    }
    if (pcl) {
      switch (c1) {
        case 'E': PclReset(); return;
        case '=': Feed(vmi / 2); return;
        case '9': pclLeftMargin = 0; return;
        default: break;
      }
      if (c1 >= 0x30 && c1 <= 0x7E) {
        Skip(EscName(c1), 2);
        return;
      }
    }
    Epson(c1);
  }

  void Run() {
    while (!sum.stopped && Has(1)) {
      Compact();
      unsigned char c = At(i++);
      switch (c) {
        case 27: Esc(); break;
        case 13:
          x = Left();
          if (settings.autoLineFeed) Feed(pcl ? vmi : spacing);
          break;
        case 10:
          if (!pcl) x = Left();
          Feed(pcl ? vmi : spacing);
          break;
        case 11: x = Left(); Feed(pcl ? vmi : spacing); break;
        case 12: FormFeed(); break;
        case 8: x = std::max(Left(), x - Advance()); break;
        case 9: {
          const double tab = 8 * Advance();
          x = Left() + (std::floor((x - Left()) / tab + kEps) + 1) * tab;
          break;
        }
        case 14: if (!pcl) wideLine = true; else Skip("control byte 14", 1); break;
        case 20: wideLine = false; break;
        case 15: if (!pcl) condensed = true; else Skip("control byte 15", 1); break;
        case 18: condensed = false; break;
        case 0: case 7: case 17: case 19: break;  // nothing, the bell, printer select and deselect
        default:
          if (c < 32 || c == 127) Skip("control byte " + std::to_string(c), 1);
          else PrintChar(c);
      }
      if (c == 10 || c == 11 || c == 12) wideLine = false;  // SO holds for one line
    }
    // The sheet on the platen at the end counts only when something is on
    // it (pins of the last page's bit images included).
    while (!sum.stopped && !page.Blank()) EndPage();
    sum.bytes = dropped + static_cast<long long>(s.size());
  }
};

// The Epson commands this printer follows, by command byte.
struct EpsonCommand {
  unsigned char cmd;
  void (*run)(Interpreter& in, unsigned char cmd);
};

const EpsonCommand kEpsonCommands[] = {
    {'@', [](Interpreter& in, unsigned char) { in.EpsonReset(); }},
    {'0', [](Interpreter& in, unsigned char) { in.spacing = 27.0 / 216; }},
    {'1', [](Interpreter& in, unsigned char) { in.spacing = 21.0 / 216; }},
    {'2', [](Interpreter& in, unsigned char) { in.spacing = 36.0 / 216; }},
    {'3', [](Interpreter& in, unsigned char) { if (in.Need(1)) in.spacing = in.At(in.i++) / 216.0; }},
    {'A', [](Interpreter& in, unsigned char) { if (in.Need(1)) in.spacing = (in.At(in.i++) & 0x7F) * 3 / 216.0; }},
    {'J', [](Interpreter& in, unsigned char) { if (in.Need(1)) in.Feed(in.At(in.i++) / 216.0); }},
    {'C', [](Interpreter& in, unsigned char) { in.PageLength(); }},
    {'P', [](Interpreter& in, unsigned char) { in.pitch = 10; }},
    {'M', [](Interpreter& in, unsigned char) { in.pitch = 12; }},
    {'g', [](Interpreter& in, unsigned char) { in.pitch = 15; }},
    {'E', [](Interpreter& in, unsigned char) { in.bold = true; }},
    {'F', [](Interpreter& in, unsigned char) { in.bold = false; }},
    {'G', [](Interpreter& in, unsigned char) { in.doubleStrike = true; }},
    {'H', [](Interpreter& in, unsigned char) { in.doubleStrike = false; }},
    {'W', [](Interpreter& in, unsigned char) {
       if (!in.Need(1)) return;
       const unsigned char n = in.At(in.i++);
       in.wide = n == 1 || n == '1';
     }},
    {'!', [](Interpreter& in, unsigned char) { in.MasterSelect(); }},
    {'l', [](Interpreter& in, unsigned char) {
       if (in.Need(1)) in.leftMargin = std::min(in.At(in.i++) * in.Advance(), kWideLine - 1);
     }},
    {'K', [](Interpreter& in, unsigned char) { in.EightPinImage(60); }},
    {'L', [](Interpreter& in, unsigned char) { in.EightPinImage(120); }},
    {'Y', [](Interpreter& in, unsigned char) { in.EightPinImage(120); }},
    {'Z', [](Interpreter& in, unsigned char) { in.EightPinImage(240); }},
    {'*', [](Interpreter& in, unsigned char) { in.SelectImage(); }},
    {'^', [](Interpreter& in, unsigned char) { in.NinePinImage(); }},
    {'&', [](Interpreter& in, unsigned char) { in.CharacterDefinitions(); }},
    {'B', [](Interpreter& in, unsigned char c) { in.TabStops(c); }},
    {'D', [](Interpreter& in, unsigned char c) { in.TabStops(c); }},
    {'b', [](Interpreter& in, unsigned char c) { in.TabStops(c); }},
};

// The commands stepped over, with the number of their parameter bytes.
struct SkippedEpsonCommands {
  const char* cmds;
  size_t params;
};
const SkippedEpsonCommands kSkippedEpson[] = {{":", 3}, {"$\\ef?", 2}, {"-SUxkpsaIRwqtr%/ijNQ", 1}};

void Interpreter::Epson(unsigned char cmd) {
  for (const EpsonCommand& c : kEpsonCommands)
    if (c.cmd == cmd) return c.run(*this, cmd);
  if (cmd != 0)
    for (const SkippedEpsonCommands& k : kSkippedEpson)
      if (std::strchr(k.cmds, cmd)) return SkipParams(cmd, k.params);
  Skip(EscName(cmd), 2);
}

}  // namespace

StreamSummary InterpretPrinterStream(const StreamSource& source, const PrinterSettings& settings,
                                     const PageSink& sink) {
  Interpreter in(source, settings, sink);
  in.Run();
  return in.sum;
}

StreamSource MemorySource(std::string_view bytes, size_t step) {
  return [bytes, step, at = size_t{0}](char* buf, size_t n) mutable {
    const size_t take = std::min({n, step, bytes.size() - at});
    if (take) std::memcpy(buf, bytes.data() + at, take);
    at += take;
    return take;
  };
}

StreamSummary InterpretPrinterStream(std::string_view bytes, const PrinterSettings& settings, const PageSink& sink) {
  return InterpretPrinterStream(MemorySource(bytes), settings, sink);
}

bool ReadPaperLength(const std::string& text, double* inches) {
  char* end = nullptr;
  *inches = std::strtod(text.c_str(), &end);
  return end != text.c_str() && !*end && *inches >= 1 && *inches <= 100;
}

std::vector<PrintedPage> PrintedPages(std::string_view bytes, const PrinterSettings& settings, StreamSummary* summary) {
  std::vector<PrintedPage> pages;
  StreamSummary s = InterpretPrinterStream(bytes, settings, [&](const PrintedPage& p) {
    pages.push_back(p);
    return true;
  });
  if (summary) *summary = s;
  return pages;
}

std::string SkippedSummary(const StreamSummary& s) {
  if (s.skipped.empty()) return "nothing skipped";
  // The most frequent kinds first (by name among equals), at most eight.
  std::vector<std::pair<std::string, long>> kinds(s.skipped.begin(), s.skipped.end());
  std::stable_sort(kinds.begin(), kinds.end(), [](const auto& a, const auto& b) { return a.second > b.second; });
  std::string out = std::to_string(s.skippedBytes) + (s.skippedBytes == 1 ? " byte" : " bytes") + " skipped: ";
  constexpr size_t kShown = 8;
  for (size_t k = 0; k < kinds.size() && k < kShown; ++k) {
    if (k) out += ", ";
    out += std::to_string(kinds[k].second) + " " + kinds[k].first;
  }
  if (kinds.size() > kShown) {
    long rest = 0;
    for (size_t k = kShown; k < kinds.size(); ++k) rest += kinds[k].second;
    out += " and " + std::to_string(rest) + " of " + std::to_string(kinds.size() - kShown) + " other kinds";
  }
  return out;
}

PrinterStreamFile::~PrinterStreamFile() {
  if (f && f != stdin) std::fclose(f);
}

bool PrinterStreamFile::Open(const std::string& path, std::string* err) {
  const bool stdinput = path.empty() || path == "-";
  name = stdinput ? "standard input" : path;
  f = stdinput ? stdin : std::fopen(path.c_str(), "rb");
  if (!f && err) *err = "cannot read " + path + ": " + std::strerror(errno);
  return f != nullptr;
}

size_t PrinterStreamFile::Read(char* buf, size_t n) {
  if (!f || error) return 0;
  const size_t got = std::fread(buf, 1, n, f);
  if (got == 0 && std::ferror(f)) error = errno ? errno : EIO;
  return got;
}

std::string PrinterStreamFile::ReadError() const { return "cannot read " + name + ": " + std::strerror(error); }
