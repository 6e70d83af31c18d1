// A printer stream of any content through the previewer's interpreter:
// every page is bounded by its paper (memory of one page), every dot lies
// on the grid, the byte count adds up, and the stream read a few bytes at
// a time gives what it gives read at once.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "fuzz/fuzz_support.h"
#include "output/printer_stream.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  PrinterSettings settings;
  settings.autoLineFeed = data[0] & 1;
  std::string_view bytes(reinterpret_cast<const char*>(data + 1), size - 1);
  int pages = 0;
  StreamSummary summary = InterpretPrinterStream(bytes, settings, [&](const PrintedPage& page) {
    ++pages;
    if (page.width > 30 || page.length > 101) FuzzFail("a page larger than any paper");
    if (page.dotStride < page.dotCols ||
        static_cast<long>(page.dots.size()) != static_cast<long>(page.dotStride) * page.dotRows)
      FuzzFail("a dot grid of the wrong size");
    // Memory of one page: the grid never passes the widest paper (a wide
    // carriage) nor the page's length.
    if (page.dotCols > 14.875 * kDotsPerInchX + 8 || page.dotRows > page.length * kDotsPerInchY + 8)
      FuzzFail("a dot grid larger than the paper");
    return pages < 50;
  });
  if (summary.bytes != static_cast<long>(bytes.size()) && !summary.stopped) FuzzFail("bytes not counted");
  if (summary.pages != pages) FuzzFail("pages not counted");
  const size_t step = 1 + (data[0] >> 1);
  int chunkedPages = 0;
  StreamSummary chunked = InterpretPrinterStream(MemorySource(bytes, step), settings,
                                                 [&](const PrintedPage&) { return ++chunkedPages < 50; });
  if (chunked.pages != summary.pages || chunked.skippedBytes != summary.skippedBytes ||
      chunked.characters != summary.characters || chunked.bitImageColumns != summary.bitImageColumns ||
      chunked.skipped != summary.skipped)
    FuzzFail("the stream read in pieces differs from the stream read at once");
  return 0;
}
