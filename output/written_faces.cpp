#include "output/written_faces.h"

#include <algorithm>

namespace {

struct ScriptFaces {
  const char* script;  // ISO 15924
  const char* faces;
  bool afterChartFont;  // the face holds Latin letters of its own
};

// Arabic in Naskh, the hand of printed books and of names on documents;
// Noto Sans Arabic where Naskh lacks a character. The Han, Kana and Hangul
// faces are one family in regional forms: Japanese forms for a name with
// Kana, Korean for one with Hangul, simplified Chinese for Han alone (the
// first of them in this list that the text's scripts name).
constexpr ScriptFaces kScriptFaces[] = {
    {"Arab", "Noto Naskh Arabic,Noto Sans Arabic", false},
    {"Hebr", "Noto Sans Hebrew", false},
    {"Syrc", "Noto Sans Syriac", false},
    {"Thaa", "Noto Sans Thaana", false},
    {"Armn", "Noto Sans Armenian", false},
    {"Geor", "Noto Sans Georgian", false},
    {"Ethi", "Noto Sans Ethiopic", false},
    {"Deva", "Noto Sans Devanagari", false},
    {"Beng", "Noto Sans Bengali", false},
    {"Guru", "Noto Sans Gurmukhi", false},
    {"Gujr", "Noto Sans Gujarati", false},
    {"Orya", "Noto Sans Oriya", false},
    {"Taml", "Noto Sans Tamil", false},
    {"Telu", "Noto Sans Telugu", false},
    {"Knda", "Noto Sans Kannada", false},
    {"Mlym", "Noto Sans Malayalam", false},
    {"Sinh", "Noto Sans Sinhala", false},
    {"Thai", "Noto Sans Thai", false},
    {"Laoo", "Noto Sans Lao", false},
    {"Khmr", "Noto Sans Khmer", false},
    {"Mymr", "Noto Sans Myanmar", false},
    {"Hira", "Noto Sans CJK JP", true},
    {"Kana", "Noto Sans CJK JP", true},
    {"Hang", "Noto Sans CJK KR", true},
    {"Hani", "Noto Sans CJK SC", true},
};

}  // namespace

std::string WrittenFaces(const std::vector<std::string>& scripts, const std::string& chartFamily) {
  std::string before, after;
  for (const std::string& script : scripts)
    for (const ScriptFaces& f : kScriptFaces)
      if (script == f.script && !f.afterChartFont && before.find(f.faces) == std::string::npos)
        before += std::string(f.faces) + ",";
  for (const ScriptFaces& f : kScriptFaces)
    if (f.afterChartFont && std::find(scripts.begin(), scripts.end(), f.script) != scripts.end()) {
      after = std::string(",") + f.faces;
      break;
    }
  if (before.empty() && after.empty()) return "";
  return before + chartFamily + after;
}

std::string CssFamilies(const std::string& faces, const char* generic) {
  std::string css;
  for (size_t at = 0; at <= faces.size();) {
    size_t end = faces.find(',', at);
    if (end == std::string::npos) end = faces.size();
    const std::string face = faces.substr(at, end - at);
    if (!face.empty()) css += (face == "system-ui" ? face : "'" + face + "'") + ", ";
    at = end + 1;
  }
  return css + generic;
}

std::string AllWrittenFaces(const std::string& middle) {
  std::vector<std::string> scripts;
  for (const ScriptFaces& f : kScriptFaces) scripts.push_back(f.script);
  return WrittenFaces(scripts, middle);
}
