// The SVG form of the vector scene, written by hand rather than by cairo's
// SVG surface, which draws text as glyph outlines: here every text stays a
// text element that a browser can search and a script can read.
#include "output/chart_svg.h"

#include <charconv>
#include <cstdio>

#include "output/chart_font.h"
#include "output/written_faces.h"
#include "platform/output_rule.h"
#include "platform/utf8.h"

namespace {

std::string Num(double v) {
  char buf[64];
#if defined(__cpp_lib_to_chars)
  // (A quarter of what snprintf takes; the web engine's library lacks it.)
  std::string s(buf, std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed, 2).ptr);
#else
  std::snprintf(buf, sizeof buf, "%.2f", v);
  std::string s = buf;
#endif
  while (s.back() == '0') s.pop_back();
  if (s.back() == '.') s.pop_back();
  return s == "-0" ? "0" : s;
}


std::string PathData(const std::vector<Segment>& segs) {
  std::string d;
  d.reserve(segs.size() * 24);
  for (const Segment& s : segs) {
    d += "M" + Num(s.x1) + " " + Num(s.y1);
    if (s.y1 == s.y2)
      d += "H" + Num(s.x2);
    else if (s.x1 == s.x2)
      d += "V" + Num(s.y2);
    else
      d += "L" + Num(s.x2) + " " + Num(s.y2);
  }
  return d;
}

}  // namespace

std::string Xml(const std::string& s) {
  std::string out;
  out.reserve(s.size());
  for (char c : s) {
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '"': out += "&quot;"; break;
      case '\'': out += "&#39;"; break;
      default: out += c;
    }
  }
  return out;
}

// Whether a text's first strong letter is Hebrew, Arabic, Syriac, Thaana
// or N'Ko (or their presentation forms): it then reads from the right.
bool RightToLeft(const std::string& utf8) {
  for (size_t i = 0; i < utf8.size();) {
    const Utf8Char u = DecodeUtf8(std::string_view(utf8).substr(i));
    i += u.used;
    if (u.kind != Utf8Char::Char) continue;
    const char32_t c = u.cp;
    if ((c >= 0x0590 && c < 0x0800) || (c >= 0xFB1D && c < 0xFE00) || (c >= 0xFE70 && c < 0xFF00)) return true;
    if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= 0x00C0 && c < 0x0590) || c >= 0x0800) return false;
  }
  return false;
}

const char* KindName(TextKind k) {
  switch (k) {
    case TextKind::Name: return "name";
    case TextKind::Date: return "date";
    case TextKind::Marriage: return "marriage";
    case TextKind::Spouse: return "spouse";
    case TextKind::Label: return "label";
    case TextKind::Marker: return "marker";
    case TextKind::Title: return "title";
    case TextKind::Plain: break;
  }
  return "";
}

std::string Rgb(uint32_t rgb) {
  char buf[8];
  std::snprintf(buf, sizeof buf, "#%06X", static_cast<unsigned>(rgb & 0xFFFFFF));
  return buf;
}

std::string ChartSvg(const VectorScene& sc, bool standalone) {
  std::string s;
  s.reserve(sc.texts.size() * 150 + sc.lines.size() * 30 + sc.boxes.size() * 200 + 4096);
  if (standalone) s += "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
  s += "<svg";
  if (standalone) s += " xmlns=\"http://www.w3.org/2000/svg\"";
  s += " id=\"chart\" width=\"" + Num(sc.width) + "pt\" height=\"" + Num(sc.height) + "pt\" viewBox=\"0 0 " +
       Num(sc.width) + " " + Num(sc.height) + "\">\n";
  // Inline in a page the title would be every box's tool tip; the page has its own.
  if (standalone) s += "<title>" + Xml(sc.title) + "</title>\n";
  // The drawing in one group (with its font), which a page can show again through <use>.
  s += "<g id=\"chart-content\" font-family=\"'" + Xml(sc.fontFamily) + "', " +
       (sc.fontFamily == kChartFontFamily ? "" : std::string("'") + kChartFontFamily + "', ") + "monospace\">\n";
  s += "<rect width=\"" + Num(sc.width) + "\" height=\"" + Num(sc.height) + "\" fill=\"#fff\"/>\n";
  if (!sc.fills.empty()) {
    s += "<g class=\"tints\" stroke=\"none\">\n";
    for (const Fill& f : sc.fills)
      s += "<rect x=\"" + Num(f.x) + "\" y=\"" + Num(f.y) + "\" width=\"" + Num(f.w) + "\" height=\"" + Num(f.h) +
           "\" fill=\"" + Rgb(f.rgb) + "\"/>\n";
    s += "</g>\n";
  }
  s += "<path class=\"lines\" fill=\"none\" stroke=\"#000\" stroke-width=\"" + Num(sc.lineWidth) +
       "\" stroke-linecap=\"square\" d=\"" + PathData(sc.lines) + "\"/>\n";
  if (!sc.heavy.empty())
    s += "<path class=\"heavy\" fill=\"none\" stroke=\"#000\" stroke-width=\"" + Num(sc.heavyWidth) +
         "\" stroke-linecap=\"square\" d=\"" + PathData(sc.heavy) + "\"/>\n";
  s += "<path class=\"dots\" fill=\"none\" stroke=\"#000\" stroke-width=\"" + Num(sc.dotWidth) +
       "\" stroke-linecap=\"round\" stroke-dasharray=\"0 " + Num(sc.dotPitch) + "\" d=\"" + PathData(sc.dots) + "\"/>\n";
  // Every text is set to the width the scene measured (the browser's own
  // font may be wider or narrower), so no text leaves its box.
  s += "<g class=\"texts\" fill=\"#000\" xml:space=\"preserve\" style=\"white-space:pre\">\n";
  // A name as written outside code page 437 is left to the browser's own
  // shaping (right-to-left words, joining letters, marks): centred on the
  // width Pango measured, its direction taken from its own letters.
  for (const TextRun& t : sc.texts) {
    if (t.shaped)
      s += "<text x=\"" + Num(t.x + t.width / 2) + "\" y=\"" + Num(t.y) + "\" font-size=\"" + Num(t.size) +
           "\" text-anchor=\"middle\" direction=\"" + (RightToLeft(t.text) ? "rtl" : "ltr") +
           "\" unicode-bidi=\"embed\"";
    else
      s += "<text x=\"" + Num(t.x) + "\" y=\"" + Num(t.y) + "\" font-size=\"" + Num(t.size) + "\" textLength=\"" +
           Num(t.width) + "\" lengthAdjust=\"spacingAndGlyphs\"";
    // The faces Pango set the text in, so that the browser takes the same.
    if (!t.faces.empty()) s += " font-family=\"" + Xml(CssFamilies(t.faces, "monospace")) + "\"";
    if (const char* kind = KindName(t.kind); *kind) s += std::string(" data-kind=\"") + kind + "\"";
    if (t.record > 0) s += " data-record=\"" + std::to_string(t.record) + "\"";
    s += ">" + Xml(t.text) + "</text>\n";
  }
  s += "</g>\n";
  s += "</g>\n<g class=\"bands\" fill=\"none\" stroke=\"none\">\n";
  for (size_t i = 0; i < sc.bands.size(); ++i) {
    const SceneBand& b = sc.bands[i];
    s += "<rect class=\"band\" id=\"band-" + std::to_string(i + 1) + "\" x=\"" + Num(b.x) + "\" y=\"" + Num(b.y) +
         "\" width=\"" + Num(b.w) + "\" height=\"" + Num(b.h) + "\" data-first=\"" + std::to_string(b.firstSlot) +
         "\" data-last=\"" + std::to_string(b.lastSlot) + "\"/>\n";
  }
  for (const SceneMarker& m : sc.markers)
    s += "<rect class=\"marker\" x=\"" + Num(m.x) + "\" y=\"" + Num(m.y) + "\" width=\"" + Num(m.w) + "\" height=\"" +
         Num(m.h) + "\" data-label=\"" + Xml(m.label) + "\" data-side=\"" + (m.out ? "out" : "in") + "\" data-band=\"" +
         std::to_string(m.band) + "\"/>\n";
  s += "</g>\n<g class=\"boxes\" fill=\"none\" stroke=\"none\">\n";
  for (size_t i = 0; i < sc.boxes.size(); ++i) {
    const SceneBox& b = sc.boxes[i];
    if (b.record < 1) continue;
    s += "<rect class=\"box\" id=\"box-" + std::to_string(i + 1) + "\" x=\"" + Num(b.x) + "\" y=\"" + Num(b.y) +
         "\" width=\"" + Num(b.w) + "\" height=\"" + Num(b.h) + "\" data-record=\"" + std::to_string(b.record) +
         "\" data-family=\"" + std::to_string(b.family) + "\" data-band=\"" + std::to_string(b.band) + "\"" +
         (b.couple ? " data-couple=\"yes\"" : "") + " data-name=\"" + Xml(b.name) + "\" data-dates=\"" + Xml(b.dates) +
         "\" data-shown=\"" + Xml(b.shown) + "\"" + (b.written.empty() ? "" : " data-written=\"" + Xml(b.written) + "\"") +
         (b.roman.empty() ? "" : " data-roman=\"" + Xml(b.roman) + "\"") + "/>\n";
  }
  s += "</g>\n</svg>\n";
  return s;
}

bool WriteTextFile(const std::string& path, const std::string& text, std::string* err) {
  return WriteOutputFile(path, text, err);
}
