/*
 * Assembles the family-tree page as one HTML string. SitePageHtml first builds a JSON block of
 * settings, then appends the head, the fixed skeleton of elements, that block, the packed files
 * and the scripts, in this order. Packed turns each data file and the engine's wasm into an inert
 * script element by way of Gzip and then Base64, while script source goes in as text through
 * ScriptText. The functions share no mutable state, and a zlib failure leaves as
 * std::runtime_error, so no partial page is returned.
 */
#include "tools/site_page.h"

#include <zlib.h>

#include <cstdio>
#include <stdexcept>

#include "output/chart_page.h"
#include "output/chart_page_assets.h"
#include "output/chart_svg.h"
#include "platform/text.h"

// The engine (built by emscripten, web/wasm.cmake) and the page's own
// script and style, built into the command; the window onto the chart is
// the chart page's (output/chart_view.js).
extern "C" const char kSiteEngineScript[], kSiteEngineScriptEnd[], kSiteEngineWasm[], kSiteEngineWasmEnd[];
// Unlike the engine's begin and end pairs, the script is taken up to its terminating zero.
extern const char kSitePageScript[];
extern const char kSitePageStyle[];

namespace {

std::string_view Between(const char* begin, const char* end) {
  // The length comes from the two addresses, so zero bytes inside the wasm do not cut it short.
  return std::string_view(begin, static_cast<size_t>(end - begin));
}

// Script text inside a script element: "</script" would end the element
// early; "<\/script" means the same in the script's strings.
std::string ScriptText(std::string_view js) {
  std::string s;
  s.reserve(js.size());
  for (size_t i = 0; i < js.size(); ++i) {
    s += js[i];
    // At the last character i + 1 equals the size, which substr accepts, giving an empty view.
    if (js[i] == '<' && js.substr(i + 1, 7) == "/script") s += "\\";
  }
  return s;
}

// The browser does not run a script element of this type, and base64 has no "<" that could close
// it. data-size is the length before compression.
void Packed(std::string& h, const std::string& id, const std::string& name, std::string_view bytes) {
  h += "<script type=\"application/octet-stream\" class=\"packed\" id=\"" + id + "\" data-name=\"" + Xml(name) +
       "\" data-size=\"" + std::to_string(bytes.size()) + "\">" + Base64(Gzip(bytes)) + "</script>\n";
}

}  // namespace

std::string Gzip(std::string_view bytes) {
  z_stream z{};
  // 15 is the largest window, and adding 16 asks zlib for a gzip header and trailer instead of its
  // own.
  if (deflateInit2(&z, 9, Z_DEFLATED, 15 + 16, 9, Z_DEFAULT_STRATEGY) != Z_OK) throw std::runtime_error("zlib");
  // One deflate call must finish the stream, so the buffer gets the worst-case size first and is
  // cut to total_out afterwards.
  std::string out(deflateBound(&z, static_cast<uLong>(bytes.size())), '\0');
  z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.data()));
  z.avail_in = static_cast<uInt>(bytes.size());
  z.next_out = reinterpret_cast<Bytef*>(out.data());
  z.avail_out = static_cast<uInt>(out.size());
  const int r = deflate(&z, Z_FINISH);
  out.resize(z.total_out);
  deflateEnd(&z);
  if (r != Z_STREAM_END) throw std::runtime_error("zlib");
  return out;
}

std::string Base64(std::string_view bytes) {
  static const char* k = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string s;
  s.reserve((bytes.size() + 2) / 3 * 4);
  size_t i = 0;
  // Three bytes become four characters of 6 bits each: "Man" is 0x4D616E, giving 19, 22, 5, 46, or
  // "TWFu". The unsigned char casts keep bytes from 0x80 up from sign-extending into the others.
  for (; i + 2 < bytes.size(); i += 3) {
    const unsigned v = static_cast<unsigned char>(bytes[i]) << 16 | static_cast<unsigned char>(bytes[i + 1]) << 8 |
                       static_cast<unsigned char>(bytes[i + 2]);
    s += k[v >> 18];
    s += k[(v >> 12) & 63];
    s += k[(v >> 6) & 63];
    s += k[v & 63];
  }
  // One or two bytes left over are padded to four characters: "M" gives "TQ==" and "Ma" gives
  // "TWE=".
  if (i < bytes.size()) {
    const bool two = i + 1 < bytes.size();
    const unsigned v = static_cast<unsigned char>(bytes[i]) << 16 | (two ? static_cast<unsigned char>(bytes[i + 1]) << 8 : 0);
    s += k[v >> 18];
    s += k[(v >> 12) & 63];
    s += two ? k[(v >> 6) & 63] : '=';
    s += '=';
  }
  return s;
}

std::string SitePageHtml(const SitePage& page) {
  std::string meta = "{\"living\":";
  AppendJsonString(meta, LivingModeWord(page.living));
  meta += ",\"withheld\":" + std::to_string(page.withheld) + ",\"font\":";
  AppendJsonString(meta, page.fontFamily);
  char advance[32];
  // 17 significant digits bring back exactly the same double when read.
  std::snprintf(advance, sizeof advance, "%.17g", page.fontAdvance);
  meta += ",\"advance\":" + std::string(advance) + ",\"made\":";
  AppendJsonString(meta, page.made);
  meta += ",\"title\":";
  AppendJsonString(meta, page.title);
  meta += "}";

  std::string h;
  // Nothing may be loaded from anywhere: the page holds all it needs.
  h += PageHead(page.title, kSitePageStyle,
                "<meta http-equiv=\"Content-Security-Policy\" content=\"default-src 'none'; script-src "
                "'unsafe-inline' 'wasm-unsafe-eval'; style-src 'unsafe-inline'; img-src data: blob:\">\n");
  h += "<div id=\"bar\">\n"
       "<input id=\"q\" type=\"search\" placeholder=\"Find a person: name or GEDCOM id\" aria-label=\"Find a person\" "
       "autocomplete=\"off\" disabled>\n"
       "<span id=\"status\" role=\"status\">Opening the family tree\xe2\x80\xa6</span>\n"
       "<ul id=\"hits\" role=\"listbox\" hidden></ul>\n</div>\n"
       "<main id=\"main\">\n<section id=\"panel\" aria-live=\"polite\"></section>\n"
       "<section id=\"chartpane\" hidden>\n<div id=\"tools\"></div>\n<div id=\"note\" hidden></div>\n"
       "<div id=\"view\" tabindex=\"0\"></div>\n</section>\n</main>\n"
       "<footer id=\"footer\"></footer>\n<div id=\"tip\" hidden></div>\n";
  h += "<script type=\"application/json\" id=\"meta\">" + meta + "</script>\n";
  for (const auto& [name, bytes] : page.files) Packed(h, "file-" + name, name, bytes);
  Packed(h, "engine-wasm", "vovoz4_engine.wasm", Between(kSiteEngineWasm, kSiteEngineWasmEnd));
  // Scripts run in document order, so the page's own script comes last, after the engine loader,
  // the chart view and every element above.
  h += "<script>\n" + ScriptText(Between(kSiteEngineScript, kSiteEngineScriptEnd)) + "\n</script>\n";
  h += "<script>\n" + ScriptText(kChartViewScript) + "</script>\n";
  h += "<script>\n" + ScriptText(kSitePageScript) + "</script>\n</body>\n</html>\n";
  return h;
}
