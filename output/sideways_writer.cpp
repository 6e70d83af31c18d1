#include "output/sideways_writer.h"

#include <algorithm>
#include <array>
#include <utility>

#include "chart/box_chars.h"
#include "output/sideways_font.h"

namespace {

constexpr char kEsc = 27;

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

std::string SpacingCommand(int n) { return std::string{kEsc, '3', SpacingByte(n)}; }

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

// Glyph indexes by image code for the two densities, from the font table:
// the letters stand for the codes 32..168 in order, every line and shadow
// glyph for its code at its density (or at both); anything else is blank.
struct GlyphTable {
  std::array<int, 256> shortLetters{}, tallLetters{};
  GlyphTable() {
    for (const LetterGlyph& g : kLetterGlyphs) shortLetters[g.code] = tallLetters[g.code] = g.code - 32;
    for (const LineGlyph& g : kLineGlyphs) {
      if (g.density != 'K') shortLetters[g.code] = g.index;
      if (g.density != 'L') tallLetters[g.code] = g.index;
    }
  }
};

const GlyphTable& Glyphs() {
  static const GlyphTable table;
  return table;
}

}  // namespace

int GlyphIndex(int code, char density) {
  if (code < 0 || code > 255) return 0;
  return density == 'K' ? Glyphs().tallLetters[code] : Glyphs().shortLetters[code];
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
  for (int g = 1;; ++g) {
    const int r = GenerationTopRow(g), b = r + kBoxRows - 1;  // top and bottom border
    if (r > img.lastUsedRow || r >= static_cast<int>(img.row.size())) break;
    if (ImageChar(img, r, c) != static_cast<unsigned char>(boxch::kTopLeft)) continue;
    for (int x = c + 2; x <= c + w - 3; ++x) SetImageChar(img, b, x, 245);
    for (int rr = r + 1; rr < b; ++rr) SetImageChar(img, rr, c + w - 2, 246);
    SetImageChar(img, b, c, 244);
    SetImageChar(img, b, c + 1, 248);
    SetImageChar(img, b, c + w - 2, 243);
    // A stem going down from the box runs on through the shadow.
    int centre = c + w / 2 - 1;
    if (r < img.lastUsedRow - kGenerationRows && ImageChar(img, b + 1, centre) != ' ') SetImageChar(img, b, centre, 250);
  }
}

SidewaysWriter::SidewaysWriter(ByteSink& sink, const SidewaysSettings& settings, int lineSpacing,
                               std::string lineEnd, OutputProgress& progress)
    : sink_(sink), settings_(settings), lineSpacing_(lineSpacing), lineEnd_(std::move(lineEnd)), progress_(progress) {}

void SidewaysWriter::BeginSection(const SectionInfo& s) {
  info_ = s;
  for (std::string& row : copy_.row) row.assign(kImageWidth, ' ');
  copy_.lastUsedRow = std::clamp(s.rows, 0, kImageRows - 1);
  copy_.sectionWidth = s.width;
  sink_.Write(SpacingCommand(lineSpacing_));
}

void SidewaysWriter::Row(int r, std::string_view text) {
  if (r < 1 || r >= kImageRows) return;
  copy_.row[static_cast<size_t>(r)].replace(0, std::min(text.size(), static_cast<size_t>(kImageWidth)), text);
}

void SidewaysWriter::EndPage() { sink_.Write("\f"); }

void SidewaysWriter::EndSection() {
  const SidewaysSettings& s = settings_;
  ChartImage& img = copy_;
  const int w = info_.req ? info_.req->boxWidth : 0;
  const int last = img.lastUsedRow;
  const int width = img.sectionWidth;
  const char density = s.tall ? 'K' : 'L';
  // The paper feed after a print line (mode 1) or after a pair's second
  // pass; a value below 0 (Grfsp 0 in mode 3) cannot be sent and becomes 0.
  const int pairSpacing = s.mode == 2 ? lineSpacing_ + 4 : lineSpacing_ - 1;

  const std::string header = GraphicsHeader(s.margin, density, last);
  std::string line;
  line.reserve(2 * (header.size() + 14 * last + 8));
  for (int b = 1; w > 0 && b <= width / w; ++b) {
    for (int j = 1; j <= w; ++j) {
      int x = (b - 1) * w + j;
      progress_.Column(x, width);
      if (j == 1 && s.shadows) PrepareShadows(img, x, w);
      if (s.mode != 1 && x % 2 == 0) continue;  // printed with x - 1
      if (progress_.EscPressed()) throw OutputStopped{};

      line = header;
      if (s.mode == 1) {
        for (int r = last; r >= 1; --r) {
          int k = GlyphIndex(ImageChar(img, r, x), density);
          const Glyph& g = GlyphValues(k);
          line.append(g.begin(), g.end());
          char pad = k >= kFirstLineGlyph ? static_cast<char>(g[kGlyphValues - 1]) : 0;
          line.append(3, pad);
        }
        line += SpacingCommand(lineSpacing_);
        line += lineEnd_;
      } else {
        for (int pass = 0; pass < 2; ++pass) {
          if (pass == 1) line += header;
          for (int r = last; r >= 1; --r) {
            PassRow row = CombineGlyphs(GlyphIndex(ImageChar(img, r, x), density),
                                        GlyphIndex(ImageChar(img, r, x + 1), density), s.mode, pass == 1);
            line.append(reinterpret_cast<const char*>(row.bytes), kGlyphValues);
            line.append(3, static_cast<char>(row.padding));
          }
          line += SpacingCommand(pass == 0 ? 1 : pairSpacing);
          line += lineEnd_;
        }
      }
      sink_.Write(line);
    }
  }
  sink_.Write(std::string{kEsc, '2', '\r'});
}
