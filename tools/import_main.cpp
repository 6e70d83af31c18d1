// vovoz4-import: writes a DT4 data set from a GEDCOM file.
//
//   vovoz4-import [--force] [--strict] [--log FILE] TREE.ged|TREE.gdz DIR
//
// DIR is created when missing; data files already there are left alone
// unless --force is given. Prints a summary of what was imported and what
// had to be cut. Exit status 0 done, 1 import error, 2 usage, 3 persons past the record limit left out.
#if __has_include(<malloc.h>)
#include <malloc.h>
#endif

#include <exception>
#include <iostream>
#include <new>
#include <sstream>
#include <string>
#include <vector>

#include "import/import_command.h"
#include "platform/cp437.h"
#include "platform/output_rule.h"

int main(int argc, char** argv) {
#ifdef M_MMAP_THRESHOLD
  // The import builds its tables in blocks and frees them stage by stage.
  // glibc would raise its threshold for mapped blocks to the first large
  // block freed and take the later ones from the heap, where the tables
  // freed stay resident as holes: a fixed threshold keeps each block of
  // 64 KB or more mapped of its own, returned to the system when freed.
  mallopt(M_MMAP_THRESHOLD, 64 * 1024);
#endif
  std::vector<std::string> args(argv + 1, argv + argc);
  // The summary and the warnings quote the GEDCOM file: no control byte of
  // it reaches the terminal.
  std::ostringstream out, err;
  int status;
  // Whatever the input, a failure ends with a message and status 1, never
  // an abort: memory running out under a limit included.
  try {
    status = RunImport(args, out, err);
  } catch (const std::bad_alloc&) {
    err << "vovoz4-import: out of memory: the import did not finish\n";
    status = 1;
  } catch (const std::exception& e) {
    err << "vovoz4-import: " << e.what() << ": the import did not finish\n";
    status = 1;
  }
  std::cout << Utf8ForTerminal(out.str()) << std::flush;
  std::cerr << Utf8ForTerminal(err.str());
  return EndCommand("vovoz4-import", status);
}
