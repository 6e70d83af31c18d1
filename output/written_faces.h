// The faces names as written are set in, script by script: the Noto family
// made for each script the chart's monospaced font does not cover, or
// covers only with monospaced forms (Arabic's joining letters squeezed
// into one cell each). A face is a fontconfig family name; the lists are
// comma-separated as Pango's font descriptions take them, and a face that
// is not installed is passed over (Pango through fontconfig, a browser on
// its own).
//
// Faces that hold no Latin letters come before the chart's font, so that
// their script is drawn in them while the Latin letters of the same text
// stay in the chart's font; the Han, Kana and Hangul faces hold Latin
// letters of their own and come after it.
#pragma once

#include <string>
#include <vector>

// The faces of a text whose scripts (ISO 15924 codes, "Arab", "Hani", as
// Pango's script itemization finds them, in order) are given: the script
// faces, the chart's family and the Han, Kana or Hangul face; "" when no
// script of the text has a face of its own (the chart's family alone).
std::string WrittenFaces(const std::vector<std::string>& scripts, const std::string& chartFamily);

// A face list as a CSS font-family value: each face quoted (the generic
// family system-ui left bare), then `generic`.
std::string CssFamilies(const std::string& faces, const char* generic);

// Every script's face around `middle` as WrittenFaces puts them, for the
// parts of the web page that show a name as written in the page's own
// proportional font (its list of hits, its tool tip).
std::string AllWrittenFaces(const std::string& middle);
