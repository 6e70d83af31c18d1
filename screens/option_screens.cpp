// Option screen 1 (colours, date and captions, start-up settings, data
// path) and option screen 2 (line characters, printer port and codes,
// printer abilities, line ends, printer strings), with the printer test.
//
// Both screens are stored images; the values are printed over them and
// edited field by field in tab order. A numeric field is read with the
// options' number-reading rule and stored at once; a value outside its
// range rings the bell and the same field is edited again. The screens are
// left only by accepting screen 2, which writes the options file.
#include "screens/option_screens.h"

#include <cstdint>
#include <string_view>
#include <vector>

#include "data/options.h"
#include "output/printer_codes.h"
#include "platform/dos_file.h"
#include "platform/out_stream.h"
#include "platform/screen_kit.h"
#include "platform/text.h"
#include "screens/field_editor.h"

namespace {

constexpr int kValueCol = 35;  // display form of numbers: sign blank here, digits from 36
constexpr int kNoUpperLimit = -1;

// One field of a screen's tab order.
struct ScreenField {
  int row, col, width;
  int16_t* number = nullptr;    // numeric option or working colour copy
  std::string* text = nullptr;  // text option, edited at its full width
  int lo = 0, hi = 0;           // accepted range; hi kNoUpperLimit: lo or more
  bool reshow = false;          // show the accepted value at column 35
};

enum class FieldEnd { Previous, Next, Accept };

FieldEnd EndOf(FieldExit exit) {
  if (exit == FieldExit::Back) return FieldEnd::Previous;
  if (exit == FieldExit::Accept) return FieldEnd::Accept;
  return FieldEnd::Next;
}

void White(Console& con) { ConColor(con, 7, 0); }

void ShowNumber(Console& con, int row, int value) {
  White(con);
  ConPrintAt(con, row, kValueCol, IntText(value));
}

// Edits fields from `index` until a field is left with the accept key; a
// numeric field is never left with a value outside its range.
void RunFields(ScreenSide& scr, Settings& cfg, std::vector<ScreenField>& fields, int index) {
  Console& con = *scr.con;
  const int count = static_cast<int>(fields.size());
  for (;;) {
    ScreenField& fd = fields[static_cast<size_t>(index)];
    std::string initial = fd.number ? NumberFieldText(*fd.number, fd.width) : *fd.text;
    FieldEdit e = EditAt(scr, cfg, fd.row, fd.col, initial);
    if (fd.number) {
      int16_t v = ReadNumber(e.text);
      *fd.number = v;
      if (v < fd.lo || (fd.hi != kNoUpperLimit && v > fd.hi)) {
        ConBell(con);
        continue;
      }
      if (fd.reshow) ShowNumber(con, fd.row, v);
    } else {
      *fd.text = e.text;
    }
    switch (EndOf(e.exit)) {
      case FieldEnd::Previous:
        index = index == 0 ? count - 1 : index - 1;
        break;
      case FieldEnd::Accept:
        return;
      case FieldEnd::Next:
        index = index == count - 1 ? 0 : index + 1;
        break;
    }
  }
}

void PaintImage(ScreenSide& scr, std::string_view image) {
  SetPaintTarget(scr.kit, nullptr);
  PaintScreenImage(*scr.con, scr.kit, image, 0, 0);
}

struct ColourCopies {
  int16_t formF, dataF, formB;
};

// Screen 1. Returns when the user accepts it.
void RunScreen1(ScreenSide& scr, Settings& cfg, ColourCopies& c) {
  Console& con = *scr.con;
  Options& o = cfg.opt;
  auto& n = o.num;
  PaintImage(scr, OptionScreen1Image());
  if (n[opt::Outpt] == 0) n[opt::Outpt] = 1;

  White(con);
  ShowNumber(con, 3, c.formF);
  ShowNumber(con, 4, c.dataF);
  ShowNumber(con, 5, c.formB);
  ShowNumber(con, 6, n[opt::DateFmt]);
  ShowNumber(con, 7, n[opt::Month]);
  for (int i = 0; i < 6; ++i) ConPrintAt(con, 8 + i, i == 4 ? 34 : 36, o.caption[static_cast<size_t>(i)]);
  ShowNumber(con, 14, n[opt::CHECK]);
  ShowNumber(con, 15, n[opt::Efcts]);
  ShowNumber(con, 16, n[opt::Outpt]);
  ShowNumber(con, 17, n[opt::Enter]);
  ConPrintAt(con, 18, 36, o.pathF);

  // Captions keep their widths (Othr5 11, the others 9) while edited.
  o.caption[4].resize(11, ' ');
  for (int i : {0, 1, 2, 3, 5}) o.caption[static_cast<size_t>(i)].resize(9, ' ');
  o.pathF.resize(42, ' ');

  std::vector<ScreenField> fields = {
      {3, 36, 2, &c.formF, nullptr, 0, 15, true},
      {4, 36, 2, &c.dataF, nullptr, 0, 15, true},
      {5, 36, 2, &c.formB, nullptr, 0, 15, true},
      {6, 36, 2, &n[opt::DateFmt], nullptr, 0, 9, true},
      {7, 36, 1, &n[opt::Month], nullptr, 0, 4, true},
      {8, 36, 9, nullptr, &o.caption[0]},
      {9, 36, 9, nullptr, &o.caption[1]},
      {10, 36, 9, nullptr, &o.caption[2]},
      {11, 36, 9, nullptr, &o.caption[3]},
      {12, 34, 11, nullptr, &o.caption[4]},
      {13, 36, 9, nullptr, &o.caption[5]},
      {14, 36, 1, &n[opt::CHECK], nullptr, 0, 1, true},
      {15, 36, 1, &n[opt::Efcts], nullptr, 0, 1, true},
      {16, 36, 1, &n[opt::Outpt], nullptr, 1, 2, true},
      {17, 36, 1, &n[opt::Enter], nullptr, 0, 1, true},
      {18, 36, 42, nullptr, &o.pathF},
  };

  // The prompt field: Tab to the first field, Shift-Tab to the path.
  for (;;) {
    FieldEdit e = EditAt(scr, cfg, 24, 78, " ");
    if (e.exit == FieldExit::Forward) {
      RunFields(scr, cfg, fields, 0);
      break;
    }
    if (e.exit == FieldExit::Back) {
      RunFields(scr, cfg, fields, 15);
      break;
    }
    if (e.exit == FieldExit::Accept) break;
  }

  White(con);
  ConPrintAt(con, 24, 1, std::string(79, ' '));
  ConCls(con);
  ConPrint(con, "           Printer Options - Screen 2\n\n");
}

void ShowScreen2Values(ScreenSide& scr, Settings& cfg) {
  Console& con = *scr.con;
  auto& n = cfg.opt.num;
  const int lineRecs[5] = {opt::Vert, opt::Horz, opt::Cor, opt::Right, opt::Down};
  for (int i = 0; i < 5; ++i) ShowNumber(con, 3 + i, n[lineRecs[i]]);
  ShowNumber(con, 8, n[opt::ShoGN]);
  ShowNumber(con, 9, n[opt::LPT]);
  ShowNumber(con, 10, n[opt::HEAD]);
  ShowNumber(con, 11, n[opt::Pause]);
  const int groups[4] = {opt::Comp1, opt::Reg1, opt::Bold1, opt::Boff1};
  for (int g = 0; g < 4; ++g)
    for (int i = 0; i < 7; ++i) ConPrintAt(con, 12 + g, kValueCol + 6 * i, IntText(n[groups[g] + i]));
  ShowNumber(con, 16, n[opt::BoCm]);
  ShowNumber(con, 17, n[opt::Bcksp]);
  ShowNumber(con, 18, n[opt::CRwo]);
  ShowNumber(con, 19, n[opt::Grfsp]);
  ShowNumber(con, 20, n[opt::CRLF]);
  ConPrintAt(con, 21, 36, cfg.opt.init1);
  ConPrintAt(con, 22, 36, cfg.opt.init2);
  ConPrintAt(con, 23, 36, cfg.opt.init3);
  // The code values overwrite some of the brackets; paint them all again.
  ConColor(con, 3, 0);
  for (int row = 12; row <= 15; ++row)
    for (int i = 0; i < 7; ++i) {
      ConPrintAt(con, row, 35 + 6 * i, "(");
      ConPrintAt(con, row, 39 + 6 * i, ")");
    }
  White(con);
}

std::vector<ScreenField> Screen2Fields(Options& o) {
  auto& n = o.num;
  std::vector<ScreenField> fields = {
      {3, 36, 3, &n[opt::Vert], nullptr, 1, 255, true},
      {4, 36, 3, &n[opt::Horz], nullptr, 1, 255, true},
      {5, 36, 3, &n[opt::Cor], nullptr, 1, 255, true},
      {6, 36, 3, &n[opt::Right], nullptr, 1, 255, true},
      {7, 36, 3, &n[opt::Down], nullptr, 1, 255, true},
      {8, 36, 1, &n[opt::ShoGN], nullptr, 0, 1, true},
      {9, 36, 1, &n[opt::LPT], nullptr, 1, 2, true},
      {10, 36, 1, &n[opt::HEAD], nullptr, 0, 9, true},
      {11, 36, 1, &n[opt::Pause], nullptr, 0, 1, true},
  };
  const int groups[4] = {opt::Comp1, opt::Reg1, opt::Bold1, opt::Boff1};
  for (int g = 0; g < 4; ++g)
    for (int i = 0; i < 7; ++i)
      fields.push_back({12 + g, 36 + 6 * i, 3, &n[groups[g] + i], nullptr, 0, kNoUpperLimit, false});
  fields.push_back({16, 36, 1, &n[opt::BoCm], nullptr, 0, 1, true});
  fields.push_back({17, 36, 1, &n[opt::Bcksp], nullptr, 0, 1, true});
  fields.push_back({18, 36, 1, &n[opt::CRwo], nullptr, 0, 1, true});
  fields.push_back({19, 36, 2, &n[opt::Grfsp], nullptr, 0, 99, true});
  fields.push_back({20, 36, 1, &n[opt::CRLF], nullptr, 0, 3, true});
  o.init1.resize(42, ' ');
  o.init2.resize(42, ' ');
  o.init3.resize(42, ' ');
  fields.push_back({21, 36, 42, nullptr, &o.init1});
  fields.push_back({22, 36, 42, nullptr, &o.init2});
  fields.push_back({23, 36, 42, nullptr, &o.init3});
  return fields;
}

// A problem the user should see before going on: row 24, with a wait.
void ShowProblem(Console& con, const std::string& text) {
  std::string line = " " + text + "  Push a key ";
  line.resize(79, ' ');
  ConColor(con, 15, 4);
  ConPrintAt(con, 24, 1, line.substr(0, 79));
  ConWait(con, 30);
  White(con);
  ConPrintAt(con, 24, 1, std::string(79, ' '));
}

// Screen 2, then acceptance: the colours go back into the options and the
// file is written.
void RunScreen2(ScreenSide& scr, Settings& cfg, OutStream& out, const ColourCopies& c) {
  Console& con = *scr.con;
  auto& n = cfg.opt.num;
  if (n[opt::LPT] == 0) n[opt::LPT] = 1;
  PaintImage(scr, OptionScreen2Image());
  White(con);
  ShowScreen2Values(scr, cfg);
  std::vector<ScreenField> fields = Screen2Fields(cfg.opt);

  for (;;) {
    White(con);
    ConPrintAt(con, 24, 61, "T to test printer");
    ConPrintAt(con, 25, 78, " ");
    ConPrintAt(con, 25, 2, "Push F1 if OK  - or use TAB & SHIFT TAB to move to field to change   ");
    FieldEdit e = EditAt(scr, cfg, 25, 78, " ");
    White(con);
    ConPrintAt(con, 25, 78, " ");
    if (AnswerIs(e.text, "T")) {
      std::string err;
      if (!RunPrinterTest(cfg.opt, out, &err)) ShowProblem(con, "Printer test stopped: " + err);
      continue;
    }
    ConPrintAt(con, 24, 61, std::string(17, ' '));
    if (e.exit == FieldExit::Forward) {
      RunFields(scr, cfg, fields, 0);
    } else if (e.exit == FieldExit::Back) {
      RunFields(scr, cfg, fields, static_cast<int>(fields.size()) - 1);
    } else if (e.exit != FieldExit::Accept) {
      continue;
    }

    White(con);
    ConPrintAt(con, 25, 1, std::string(79, ' '));
    Options screenState = cfg.opt;
    n[opt::FormF] = c.formF;
    n[opt::FormB] = c.formB;
    n[opt::DataF] = c.dataF;
    scr.editorBg = c.formB;
    try {
      WriteOptions(cfg.opt);
      return;
    } catch (const OsError& e) {
      // Keep everything typed so far; the user can free the disk and accept again.
      cfg.opt = screenState;
      scr.editorBg = 0;
      ShowProblem(con, std::string("Options not saved: ") + e.what());
    }
  }
}

}  // namespace

std::string NumberFieldText(int value, int width) {
  // The digits without the sign position; a refused negative number keeps
  // its "-" so that leaving the field unchanged cannot turn -1 into 1.
  std::string s = value < 0 ? IntText(value) : IntText(value).substr(1);
  s.resize(static_cast<size_t>(width), ' ');
  return s;
}

bool RunPrinterTest(const Options& opt, OutStream& out, std::string* err) {
  const int port = opt.num[opt::LPT] == 2 ? 2 : 1;
  Close(out);
  if (!OpenPrinter(out, port, err)) return false;
  // The lines that always go to the first port: the channel itself when it
  // is the first port, otherwise a stream of its own.
  OutStream first;
  auto toFirstPort = [&](std::string_view bytes) {
    if (port == 1) {
      Write(out, bytes);
      return;
    }
    std::string why;
    if (!IsOpen(first) && !OpenPrinter(first, 1, &why)) throw OsError(why);
    // Both ports may lead to one device: the bytes keep their order.
    Flush(out);
    Write(first, bytes);
    Flush(first);
  };
  auto send = [&](std::string_view bytes) { Write(out, bytes); };
  const std::string crlf = "\r\n";
  const std::string backspace = " If this prints in 2 different places, your printer can NOT backspace.";
  const std::string carriage = " If this line prints as 2 lines, your printer can NOT CR without LF.";
  try {
    auto codes = [&](PrinterCodeGroup group) { Write(out, PrinterCodeBytes(opt, group)); };
    // One sample line, two blank lines, and the line feed on the first port.
    auto sample = [&](const std::string& line) {
      send(line + crlf + crlf);
      send(crlf + crlf);
      toFirstPort(crlf);
    };
    auto boldSample = [&](const std::string& rest) {
      send(" The word ");
      codes(PrinterCodeGroup::BoldOn);
      send("bold");
      codes(PrinterCodeGroup::BoldOff);
      sample(rest);
    };
    codes(PrinterCodeGroup::Regular);
    sample(backspace + std::string(69, '\b') + backspace.substr(1));
    sample(carriage + "\r" + carriage);
    boldSample(" should print bold.");
    codes(PrinterCodeGroup::Compressed);
    sample(" This line should be compressed.");
    boldSample(" will print bold and compressed if possible.");
    codes(PrinterCodeGroup::Regular);
    Flush(out);
  } catch (const OsError& e) {
    Close(first);
    if (err) *err = e.what();
    return false;
  }
  Close(first);
  return true;
}

void EditOptions(ScreenSide& scr, Settings& cfg, OutStream& out, const std::string& pathField) {
  Console& con = *scr.con;
  ReadOptions(cfg.opt);
  if (!pathField.empty()) cfg.opt.pathF = Pad(pathField, cfg.opt.pathF.size());
  scr.editorBg = cfg.opt.num[opt::FormB];
  ColourCopies c{cfg.opt.num[opt::FormF], cfg.opt.num[opt::DataF], cfg.opt.num[opt::FormB]};
  // While the screens run every field is white on black.
  cfg.opt.num[opt::FormF] = 7;
  cfg.opt.num[opt::DataF] = 7;
  cfg.opt.num[opt::FormB] = 0;
  scr.editorBg = 0;
  White(con);
  RunScreen1(scr, cfg, c);
  RunScreen2(scr, cfg, out, c);
}
