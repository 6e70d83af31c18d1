// The SVG form of the vector scene; every text stays a text element.
#pragma once

#include <string>

#include "output/vector_scene.h"

// The SVG document (standalone: with the XML declaration and namespace;
// otherwise an svg element to put inline into an HTML page).
std::string ChartSvg(const VectorScene& scene, bool standalone);
// Text with the characters XML gives a meaning (& < > " ') as entities, for
// element text and attribute values alike.
std::string Xml(const std::string& s);
// Writes a text file (the SVG and web forms); false with a message in *err.
bool WriteTextFile(const std::string& path, const std::string& text, std::string* err);
