// ALTKEYS.DT4 of any content: loaded as at start-up, then every macro typed
// into a field and the Alt-F2 list shown. No macro holds or types a control
// byte; a file of full length is only read; a short one becomes 35 empty
// macros.
#include <cstddef>
#include <cstdint>
#include <string>

#include "data/options.h"
#include "fuzz/fuzz_support.h"
#include "platform/scripted_backend.h"
#include "screens/field_editor.h"
#include "screens/screen_side.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string& folder = FuzzRunFolder();
  const FuzzDescriptorGuard descriptors;
  FuzzEmptyFolder(folder);
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  WriteFileBytes("ALTKEYS.DT4", bytes);
  {
    // The field editor's own records: the screen side and the option set.
    TestConsole t;
    ScreenSide scr;
    Settings cfg;
    InitScreenSide(scr, cfg, t.con);
    FirstRunValues(cfg.opt, true);
    LoadAltKeys(scr);
    const std::string after = ReadFileBytes("ALTKEYS.DT4");
    if (size >= 35 * 43 ? after != bytes : after.size() != 35 * 43) FuzzFail("ALTKEYS.DT4 changed wrongly");
    // Every Alt-letter macro at the start of a field, then Enter.
    for (int scanCode = 16; scanCode <= 50; ++scanCode) {
      t.backend.script.push_back({Ext(scan::Home), false});
      t.backend.script.push_back({Ext(scanCode), false});
    }
    t.backend.script.push_back({key::Enter, false});
    FieldEdit f = EditAt(scr, cfg, 5, 1, std::string(60, ' '));
    if (!FuzzPrintable(f.text) || f.text.find_first_of("\r\n\t\f") != std::string::npos)
      FuzzFail("a macro typed a control byte");
    // The Alt-F2 list shows only characters.
    t.backend.script.push_back({Ext(scan::AltF2), false});
    try {
      EditAt(scr, cfg, 12, 10, "abc");
    } catch (const ScriptEnded&) {
    }
    for (int row = 1; row <= 25; ++row)
      for (int col = 1; col <= 80; ++col)
        if (ConCell(t.con, t.con.activePage, row, col).ch < 32) FuzzFail("a control byte on the screen");
    for (int n = 1; n <= 35; ++n)
      for (char c : scr.keys.Entry(n))
        if (static_cast<unsigned char>(c) < 32 || c == 127) FuzzFail("a macro holds a control byte");
  }
  descriptors.Check();
  return 0;
}
