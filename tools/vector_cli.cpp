#include "tools/vector_cli.h"

#include <cstdlib>

#include "output/vector_chart.h"
#include "platform/command_line.h"
#include "platform/text.h"

namespace {

bool IsPaperPitch(const std::string& s) { return s.size() == 1 && s[0] >= '1' && s[0] <= '4'; }

}  // namespace

int TakeVectorOption(const std::vector<std::string>& args, size_t* i, VectorOptions* v, std::string* err) {
  std::string a = args[*i], value;
  const bool inlineValue = SplitInlineValue(&a, &value);
  auto take = [&](std::string* out) {
    if (!inlineValue) {
      if (*i + 1 >= args.size()) return *err = a + " needs a value", false;
      value = args[++*i];
    }
    if (value.empty()) return *err = a + " needs a value", false;
    *out = value;
    return true;
  };
  if (a == "--pdf") return take(&v->pdf) ? 1 : -1;
  if (a == "--svg") return take(&v->svg) ? 1 : -1;
  if (a == "--png") return take(&v->png) ? 1 : -1;
  if (a == "--html") return take(&v->html) ? 1 : -1;
  if (a == "--font") return take(&v->font) ? 1 : -1;
  if (a == "--no-title") {
    if (inlineValue) return *err = a + " takes no value", -1;
    v->noTitle = true;
    return 1;
  }
  if (a == "--paper") {
    std::string p;
    if (!take(&p)) return -1;
    double w, h;
    if (SameIgnoringAsciiCase(p, "poster")) {
      v->paper = "poster";
    } else if (PaperSize(p, &w, &h)) {
      v->paper = p;
    } else {
      return *err = "--paper takes poster, A4, A3, letter or legal", -1;
    }
    v->paperGiven = true;
    return 1;
  }
  if (a == "--scale") {
    std::string s;
    if (!take(&s)) return -1;
    char* end = nullptr;
    const double k = std::strtod(s.c_str(), &end);
    if (end == s.c_str() || *end != '\0' || !(k >= 0.05 && k <= 20))
      return *err = "--scale takes a number from 0.05 to 20", -1;
    v->scale = k;
    v->scaleGiven = true;
    return 1;
  }
  if (a == "--landscape" && !inlineValue && (*i + 1 >= args.size() || !IsPaperPitch(args[*i + 1]))) {
    v->landscape = true;
    return 1;
  }
  return 0;
}

bool CheckVectorOptions(const VectorOptions& v, bool textAsked, std::string* err) {
  if (!v.Wanted()) {
    if (v.paperGiven || v.landscape || v.scaleGiven || v.noTitle || !v.font.empty())
      return *err = "--paper, --landscape without a number, --scale, --no-title and --font go with --pdf, --svg, --png or --html", false;
    return true;
  }
  if (textAsked) return *err = "--pdf, --svg, --png and --html go without -o, --utf8 and the text output forms", false;
  if (v.landscape && v.paper == "poster") return *err = "--landscape turns a paper size: give --paper A4, A3, letter or legal", false;
  if (v.paper != "poster" && v.pdf.empty()) return *err = "--paper goes with --pdf (the other forms are one sheet)", false;
  return true;
}
