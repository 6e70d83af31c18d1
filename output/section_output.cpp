/*
 * Turns a drawn chart into calls on a ChartWriter, cut into sections, pages and rows. WriteChart
 * is the driver: WriteSection hands over whatever stands in chart.img, the hooks then have section
 * 2 drawn into that same image, and EndChart closes the printout. Section 1 must therefore be
 * drawn before the call. Esc travels through all of it as an OutputStopped exception, so EndChart
 * is not reached after a stop.
 */
#include "output/section_output.h"

#include <algorithm>
#include <string_view>

#include "chart/box_chars.h"
#include "chart/chart_drawing.h"
#include "output/sideways_writer.h"
#include "output/text_writer.h"

namespace {

// Characters from..from+count-1 (1-based) of a row; fewer past its end.
std::string_view RowPart(const std::string& row, int from, int count) {
  // The view points into the row, so it holds only while the row is unchanged. The test on from
  // keeps substr from throwing; a count past the end is cut by substr itself.
  if (from < 1 || from > static_cast<int>(row.size()) || count <= 0) return {};
  return std::string_view(row).substr(static_cast<size_t>(from - 1), static_cast<size_t>(count));
}

}  // namespace

std::unique_ptr<ChartWriter> MakeChartWriter(const OutputPlan& plan, const Options& opt, ByteSink& sink,
                                             OutputProgress& progress) {
  switch (plan.form) {
    case OutputForm::Sideways:
      return std::make_unique<SidewaysWriter>(sink, plan.sideways, opt.num[opt::Grfsp], plan.lineEnd, progress);
    case OutputForm::LongLines:
      return std::make_unique<TextWriter>(sink, plan.lineEnd, std::string(), std::string());
    case OutputForm::Pages:
    case OutputForm::Landscape:
      break;
  }
  // Pages and Landscape share this writer; it gets set-up bytes and a form feed where LongLines
  // passes two empty strings.
  return std::make_unique<TextWriter>(sink, plan.lineEnd, PrinterSetUpBytes(plan, opt), "\f");
}

void WriteSection(const Chart& chart, const OutputPlan& plan, ChartWriter& writer, OutputProgress& progress) {
  const ChartImage& img = chart.img;
  SectionInfo info;
  info.req = &chart.req;
  info.section = img.section;
  info.last = img.section == 2 || !HasSecondSection(chart);
  info.rows = std::clamp(img.lastUsedRow, 0, kImageRows - 1);
  info.width = img.sectionWidth;
  writer.BeginSection(info);

  const bool text = plan.form != OutputForm::Sideways;
  const bool strips = plan.form == OutputForm::Pages || plan.form == OutputForm::Landscape;
  // At least 1, because s advances by this width and a width of 0 would repeat the same page
  // forever.
  const int pageWidth = strips ? std::max(plan.pageWidth, 1) : std::max(img.sectionWidth, 0);
  std::string row;
  for (int s = 1;;) {
    // A page holds the section's characters s.. up to the page width; the
    // last one is filled up with blanks, never with what the image holds
    // past the section.
    const int count = std::min(pageWidth, img.sectionWidth - s + 1);
    // With a section of 200 characters and pages of 80, pages start at 1, 81 and 161; the last has
    // a count of 40 and is filled up to 80.
    const bool fill = strips && count < pageWidth;
    for (int r = 1; r <= info.rows; ++r) {
      std::string_view part = RowPart(img.row[static_cast<size_t>(r)], s, count);
      if (fill || (text && plan.substitute)) {
        row.assign(part);
        if (fill) row.resize(static_cast<size_t>(pageWidth), ' ');
        if (text && plan.substitute) SubstituteLineCharacters(row);
        // Taken again only after the resize, which may move the string's storage.
        part = row;
      }
      writer.Row(r, part);
      if (text && progress.EscPressed()) throw OutputStopped{};
    }
    if (!text) break;
    writer.EndPage();
    const bool more = strips && s + pageWidth <= img.sectionWidth;
    // An incompletely loaded chart pauses after its last page too.
    if (strips && (more || !chart.loadingComplete) && plan.pauseBetweenPages) progress.NextPage();
    if (!more) break;
    s += pageWidth;
  }
  writer.EndSection();
}

void EndChart(const OutputPlan& plan, ChartWriter& writer) {
  // The text forms have already ended every page in WriteSection; the sideways form leaves its
  // loop before that call.
  if (plan.form == OutputForm::Sideways) writer.EndPage();
}

void BatchSections::DrawSecondSection(Chart& chart) { DrawSection(files, chart, 2, progress); }

void WriteChart(Chart& chart, const OutputPlan& plan, ChartWriter& writer, OutputProgress& progress,
                SectionHooks& sections) {
  for (int section = 1;; ++section) {
    sections.BeforeSection(chart);
    WriteSection(chart, plan, writer, progress);
    sections.AfterSection(chart);
    // Tested before drawing, since section 2 replaces the image that AfterSection still receives.
    if (section == 2 || !HasSecondSection(chart)) break;
    sections.DrawSecondSection(chart);
  }
  EndChart(plan, writer);
}

void SubstituteLineCharacters(std::string& row) {
  using namespace boxch;
  // One byte replaces one byte, so the row keeps its length and its columns stay aligned.
  for (char& ch : row) {
    switch (ch) {
      case kHorz: ch = '-'; break;
      case kVert: ch = '|'; break;
      case kBotLeft: case kRightT: case kDownT: case kTopLeft: case kTopRight:
      case kBotRight: case kCross: case kLeftT: case kUpT: ch = '+'; break;
      case kDot: ch = '.'; break;
      default: break;
    }
  }
}
