/*
 * Takes a chart to a finished sheet file: the form is found from the file name, the scene is drawn
 * with a usable font, then written and described in words. PDF and PNG go through the painter
 * module, while SVG and the web page are built as text and written directly. Failures come back as
 * false, with the reason in *err where the caller passes one.
 */
#include "output/sheet_forms.h"

#include <cmath>
#include <cstdio>

#include "output/chart_font.h"
#include "output/chart_page.h"
#include "output/chart_svg.h"
#include "output/painter_module.h"
#include "platform/text.h"

namespace {

// A side in metres with one decimal, below a metre in centimetres.
std::string Length(double points) {
  // Points to metres: 72 points make an inch, and an inch is 0.0254 m.
  const double m = points / 72 * 0.0254;
  char buf[32];
  // The limit lies below 1 so that 0.996 m reads "1.0 m" and not "100 cm".
  if (m < 0.995)
    std::snprintf(buf, sizeof buf, "%.0f cm", m * 100);
  else
    std::snprintf(buf, sizeof buf, "%.1f m", m);
  return buf;
}

// "2.1 m x 1.3 m", "1.1 m x 22 cm".
std::string Size(double widthPt, double heightPt) { return Length(widthPt) + " x " + Length(heightPt); }

}  // namespace

bool SheetFormOfName(std::string_view name, SheetForm* form) {
  static const struct {
    const char* ending;
    SheetForm form;
  } kEndings[] = {{".PDF", SheetForm::Pdf}, {".SVG", SheetForm::Svg}, {".PNG", SheetForm::Png},
                  {".HTM", SheetForm::Html}, {".HTML", SheetForm::Html}};
  for (const auto& e : kEndings) {
    const std::string_view ending = e.ending;
    // The name must be longer than the ending, so a bare ".pdf" is refused.
    if (name.size() > ending.size() && SameIgnoringAsciiCase(name.substr(name.size() - ending.size()), ending)) {
      *form = e.form;
      return true;
    }
  }
  return false;
}

bool DrawSheetScene(const DataFiles& files, Chart& chart, const SheetLook& look, ChartProgress& progress,
                    VectorScene* scene, std::string* err) {
  ChartFont font;
  // Any font named in the look goes through the painter, even when the texts are only measured.
  if (look.measureOnly && look.font.empty()) {
    font = StoredChartFont();
  } else {
    const PainterModule* painter = Painter(err);
    if (!painter || !painter->findChartFont(look.font.empty() ? kChartFontFamily : look.font, &font, err))
      return false;
  }
  const PainterMeasure measure(font);
  *scene = DrawSheetScene(files, chart, look, font, measure, progress);
  // Measuring reports its trouble through this field while the scene is built, so it can be read
  // only afterwards. *scene has been assigned by then even when the result is false.
  if (!measure.failure.empty()) *err = measure.failure;
  return measure.failure.empty();
}

bool WriteSheetForm(const VectorScene& scene, SheetForm form, const PaperChoice& paper, const std::string& path,
                    std::string* err) {
  switch (form) {
    case SheetForm::Pdf: {
      const PainterModule* painter = Painter(err);
      // Without a painter the call is skipped and the result is false.
      return painter && painter->writeChartPdf(scene, paper, path, err);
    }
    case SheetForm::Svg: return WriteTextFile(path, ChartSvg(scene, true), err);
    case SheetForm::Png: {
      const PainterModule* painter = Painter(err);
      return painter && painter->writeChartPng(scene, kSheetPngDpi, path, err);
    }
    case SheetForm::Html: return WriteTextFile(path, ChartPageHtml(scene), err);
  }
  return false;
}

std::string SheetFileSummary(const VectorScene& scene, SheetForm form) {
  switch (form) {
    case SheetForm::Pdf: return "1 page, " + Size(scene.width, scene.height);
    case SheetForm::Svg: return Size(scene.width, scene.height);
    case SheetForm::Png: {
      const double k = kSheetPngDpi / 72.0;
      // Part pixels count as whole ones: 100 points at 96 dpi are 133.3 and give 134.
      return std::to_string(static_cast<int>(std::ceil(scene.width * k))) + " x " +
             std::to_string(static_cast<int>(std::ceil(scene.height * k))) + " pixels";
    }
    case SheetForm::Html: return "a web page to pan, zoom and search";
  }
  return "";
}
