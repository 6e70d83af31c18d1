// Output plan rules shared by the questions and the batch command.
//
// HP landscape set-up, the PCL commands in this order, each on its own
// without a line end:
//
//   ESC &l1O            landscape orientation
//   ESC &l6D / 7D / 8D  6, 7 or 8 lines per inch
//   ESC (s20H / (s16H   primary font of 20 or 16 characters per inch
//   ESC &l3A            legal paper (choices 3 and 4 only)
#include "output/output_plan.h"

#include <algorithm>

int RegularPageWidth(PageSize size, int boxWidth) {
  const int w = std::max(boxWidth, 1);
  switch (size) {
    case PageSize::Compressed: return w * (132 / w);
    case PageSize::Wide: return w * (210 / w);
    case PageSize::Normal: break;
  }
  return std::max(w * (80 / w), 1);
}

int LandscapePageWidth(int paper, int boxWidth) {
  static constexpr int kChars[] = {200, 166, 260, 216};
  const int w = std::max(boxWidth, 1);
  return w * (kChars[std::clamp(paper, 1, 4) - 1] / w);
}

OutputPlan LongLinePlan(const Options& opt, int boxWidth) {
  OutputPlan plan;
  plan.form = opt.num[opt::Pause] == 1 ? OutputForm::Pages : OutputForm::LongLines;
  plan.pageWidth = RegularPageWidth(PageSize::Normal, boxWidth);
  return plan;
}

std::string SidewaysMargin(bool tall, int lastUsedRow) {
  int base = tall ? 31 : 62;
  return base > lastUsedRow ? std::string(base - lastUsedRow, ' ') : std::string();
}

std::string PrinterSetUpBytes(const OutputPlan& plan, const Options& opt) {
  if (plan.form == OutputForm::Landscape) {
    const LandscapeSetUp& l = plan.landscape;
    std::string s = "\x1b&l1O";
    s += l.linesPerInch == 6 ? "\x1b&l6D" : l.linesPerInch == 8 ? "\x1b&l8D" : "\x1b&l7D";
    s += l.paper == 1 || l.paper == 3 ? "\x1b(s20H" : "\x1b(s16H";
    if (l.paper >= 3) s += "\x1b&l3A";
    return s;
  }
  if (plan.form == OutputForm::Pages && plan.codes) return PrinterCodeBytes(opt, *plan.codes);
  return {};
}
