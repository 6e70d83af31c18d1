/*
 * Checks combinations of options that are already parsed. The rules run in order and the first one
 * broken sets *err through the comma operator and returns false; on success *err is left
 * untouched.
 */
#include "tools/vector_cli.h"

bool CheckVectorOptions(const VectorOptions& v, bool textAsked, std::string* err) {
  if (!v.Wanted()) {
    if (v.paperGiven || v.orientationGiven || v.scaleGiven || v.noTitle || !v.font.empty() || v.bands || v.roll > 0 ||
        v.plain || v.livingGiven || v.namesGiven)
      return *err = "--paper, --orientation, --scale, --no-title, --font, --bands, --roll, --plain, --living and "
                    "--names go with --pdf, --svg, --png or --html", false;
    return true;
  }
  if (v.roll > 0 && (v.scaleGiven || v.paperGiven)) return *err = "--roll sets the scale and the paper: give it without --scale and --paper", false;
  if (textAsked) return *err = "--pdf, --svg, --png and --html go without -o, --utf8 and the text output forms", false;
  // The paper defaults to "poster", so landscape without --paper is refused here too.
  if (v.landscape && v.paper == "poster") return *err = "--orientation landscape turns a paper size: give --paper A4, A3, letter or legal", false;
  if (v.paper != "poster" && v.pdf.empty()) return *err = "--paper goes with --pdf (the other forms are one sheet)", false;
  return true;
}
