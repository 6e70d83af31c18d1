#include "screens/sideways_print.h"

#include <algorithm>
#include <cctype>

#include "data/records.h"
#include "output/sideways_font.h"
#include "platform/answer_number.h"
#include "platform/console.h"
#include "platform/out_stream.h"
#include "screens/program.h"

namespace {

constexpr char kEsc = 27;
constexpr int kEscKey = 27;

// The character at image row r, column x (1-based); blank beyond the row.
unsigned char ImageChar(const ChartImage& img, int r, int x) {
  if (r < 0 || r >= static_cast<int>(img.row.size())) return ' ';
  const std::string& row = img.row[r];
  if (x < 1 || x > static_cast<int>(row.size())) return ' ';
  return static_cast<unsigned char>(row[x - 1]);
}

void SetImageChar(ChartImage& img, int r, int x, int code) {
  if (r < 1 || r >= static_cast<int>(img.row.size())) return;
  std::string& row = img.row[r];
  if (x < 1 || x > static_cast<int>(row.size())) return;
  row[x - 1] = static_cast<char>(code);
}

// A line-spacing value as the one byte ESC "3" carries.
char SpacingByte(int n) { return static_cast<char>(std::clamp(n, 0, 255)); }

// ESC, the density command and the byte count of one graphics line.
std::string GraphicsHeader(const std::string& margin, char density, int lastUsedRow) {
  int n = 14 * lastUsedRow;
  std::string s = margin;
  s += kEsc;
  s += density;
  s += static_cast<char>(n % 256);
  s += static_cast<char>(n / 256);
  return s;
}

}  // namespace

int GlyphIndex(int code, char density) {
  bool tall = density == 'K';
  if (code < 32) return 0;
  if (code <= 168) return code - 32;
  switch (code) {
    case 196: return 137;
    case 179: return 138;
    case 192: return 139;
    case 195: return 140;
    case 194: return 141;
    case 218: return 142;
    case 191: return 143;
    case 217: return 144;
    case 197: return 145;
    case 180: return 146;
    case 193: return 147;
    case 249: return 148;
    case 244: return 158;
    case 246: return 150;
    case 245: return tall ? 154 : 149;
    case 248: return tall ? 156 : 152;
    case 250: return tall ? 157 : 151;
    case 243: return tall ? 155 : 153;
    default: return 0;
  }
}

std::string SidewaysMargin(bool tall, int lastUsedRow) {
  int base = tall ? 31 : 62;
  return base > lastUsedRow ? std::string(base - lastUsedRow, ' ') : std::string();
}

PassRow CombineGlyphs(int k1, int k2, int mode, bool passB) {
  // Pass A takes bits 7, 5, 3, 1 of each value, pass B bits 6, 4, 2, 0.
  const int shift = passB ? 0 : 1;
  static constexpr int kFirstWeights[4] = {128, 64, 32, 16};
  static constexpr int kMode2Weights[4] = {8, 4, 2, 1};
  static constexpr int kMode3Weights[4] = {16, 8, 4, 2};
  const int* second = mode == 3 ? kMode3Weights : kMode2Weights;
  const Glyph& g1 = GlyphValues(k1);
  const Glyph& g2 = GlyphValues(k2);

  PassRow out{};
  int p1 = 0, p2 = 0, held = 0;
  for (int i = 0; i < kGlyphValues; ++i) {
    int v = g1[i], u = g2[i];
    int fromV = 0, fromU = 0;
    for (int b = 0; b < 4; ++b) {
      int bit = 6 - 2 * b + shift;  // 7,5,3,1 or 6,4,2,0
      if (v & (1 << bit)) fromV += kFirstWeights[b];
      if (u & (1 << bit)) fromU += second[b];
    }
    // In mode 3 the first pin of the second column is the last pin of the
    // first: when both are set the dot is printed once.
    bool shared = mode == 3 && (v & (1 << shift)) && (u & (1 << (6 + shift)));
    if (shared) fromU -= 16;
    out.bytes[i] = static_cast<uint8_t>(fromV + fromU);
    if (i == kGlyphValues - 1) p1 = fromV, p2 = fromU, held = shared ? 16 : 0;
  }
  // The spacing columns carry on only the line glyphs, so that lines run
  // unbroken through them while letters stay apart.
  bool line1 = k1 >= kFirstLineGlyph, line2 = k2 >= kFirstLineGlyph;
  int pad = 0;
  if (line1 && line2) pad = p1 + p2;
  else if (line1) pad = p1;
  else if (line2) pad = p2 + held;
  out.padding = static_cast<uint8_t>(pad);
  return out;
}

void PrepareShadows(ChartImage& img, int c, int w) {
  for (int r = 1; r <= img.lastUsedRow && r < static_cast<int>(img.row.size()); r += 10) {
    if (ImageChar(img, r, c) != 218) continue;
    for (int x = c + 2; x <= c + w - 3; ++x) SetImageChar(img, r + 6, x, 245);
    for (int rr = r + 1; rr <= r + 5; ++rr) SetImageChar(img, rr, c + w - 2, 246);
    SetImageChar(img, r + 6, c, 244);
    SetImageChar(img, r + 6, c + 1, 248);
    SetImageChar(img, r + 6, c + w - 2, 243);
    // A stem going down from the box runs on through the shadow.
    int centre = c + w / 2 - 1;
    if (r < img.lastUsedRow - 10 && ImageChar(img, r + 7, centre) != ' ') SetImageChar(img, r + 6, centre, 250);
  }
}

void SetUpSideways(Program& p, Chart& chart, OutputState& out) {
  Console& con = *p.con;
  SidewaysSettings& s = out.sideways;
  // The font is a constant table; the message stays for the moment the
  // questions take to appear.
  ConPrint(con, "One moment . . .");
  ConLocate(con, con.row, 1);
  std::string answer = ConLineInput(con, " Do you want shadow boxes?  Y or n ");
  s.shadows = UpperAscii(answer) != "N";
  ConNewLine(con);
  answer = ConLineInput(con, " 1 = regular width letters   2 = compressed width   3 = VERY compressed  ");
  int mode = AnswerNumber(answer);
  s.mode = (mode == 2 || mode == 3) ? mode : 1;
  s.tall = false;
  if (chart.deepest < 4) {
    ConNewLine(con);
    answer = ConLineInput(con, " 1 = tall letters   2 = short letters ");
    s.tall = AnswerNumber(answer) == 1;
  }
  s.margin = SidewaysMargin(s.tall, chart.img.lastUsedRow);
  s.ready = true;
}

void PrintSideways(Program& p, Chart& chart, OutputState& out) {
  Console& con = *p.con;
  const SidewaysSettings& s = out.sideways;
  ChartImage& img = chart.img;
  const int w = chart.req.boxWidth;
  const int last = std::clamp(img.lastUsedRow, 0, static_cast<int>(img.row.size()) - 1);
  const int width = img.sectionWidth;
  const char density = s.tall ? 'K' : 'L';
  const int grfsp = p.opt.num[opt::Grfsp];
  // The paper feed after a print line (mode 1) or after a pair's second
  // pass; a value below 0 (Grfsp 0 in mode 3) cannot be sent and becomes 0.
  const int pairSpacing = s.mode == 2 ? grfsp + 4 : grfsp - 1;

  ConNewLine(con);
  ConPrint(con, "Printing.      Push Esc to cancel printing ");
  ConNewLine(con);
  ConNewLine(con);

  std::string start;
  start += kEsc;
  start += '3';
  start += SpacingByte(grfsp);
  Write(p.out, start);

  const std::string header = GraphicsHeader(s.margin, density, last);
  std::string line;
  line.reserve(2 * (header.size() + 14 * last + 8));
  for (int b = 1; w > 0 && b <= width / w; ++b) {
    for (int j = 1; j <= w; ++j) {
      int x = (b - 1) * w + j;
      ConLocate(con, con.row, 1);
      ConPrint(con, IntText(x) + "of" + IntText(width));
      if (j == 1 && s.shadows) PrepareShadows(img, x, w);
      if (s.mode != 1 && x % 2 == 0) continue;  // printed with x - 1
      if (ConInkey(con) == kEscKey) ReportInterruption(p);

      line = header;
      if (s.mode == 1) {
        for (int r = last; r >= 1; --r) {
          int k = GlyphIndex(ImageChar(img, r, x), density);
          const Glyph& g = GlyphValues(k);
          line.append(g.begin(), g.end());
          char pad = k >= kFirstLineGlyph ? static_cast<char>(g[kGlyphValues - 1]) : 0;
          line.append(3, pad);
        }
        line += kEsc;
        line += '3';
        line += SpacingByte(grfsp);
        line += p.lineEnd;
      } else {
        for (int pass = 0; pass < 2; ++pass) {
          if (pass == 1) line += header;
          for (int r = last; r >= 1; --r) {
            PassRow row = CombineGlyphs(GlyphIndex(ImageChar(img, r, x), density),
                                        GlyphIndex(ImageChar(img, r, x + 1), density), s.mode, pass == 1);
            line.append(reinterpret_cast<const char*>(row.bytes), kGlyphValues);
            line.append(3, static_cast<char>(row.padding));
          }
          line += kEsc;
          line += '3';
          line += SpacingByte(pass == 0 ? 1 : pairSpacing);
          line += p.lineEnd;
        }
      }
      Write(p.out, line);
    }
  }

  std::string end;
  end += kEsc;
  end += '2';
  end += '\r';
  Write(p.out, end);
  // The screen saying "Printing." stays while a slow printer takes the rest.
  ConPresent(con);
  Flush(p.out);
}
