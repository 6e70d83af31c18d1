// The key decoder on any bytes a terminal could send: every answer uses
// bytes that are there, Complete and NoMatch always use at least one, and
// with no more bytes to come nothing is Partial.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "fuzz/fuzz_support.h"
#include "platform/console.h"
#include "platform/key_decoder.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view bytes(reinterpret_cast<const char*>(data), size);
  for (bool more : {true, false}) {
    std::string_view rest = bytes;
    while (!rest.empty()) {
      int key = -1;
      size_t used = 0;
      Decode d = DecodeKey(rest, &key, &used, more);
      if (used > rest.size()) FuzzFail("the decoder used more bytes than it was given");
      if (d == Decode::Partial) {
        if (!more) FuzzFail("a partial key when no more bytes can come");
        break;
      }
      if (used == 0) FuzzFail("a key of no bytes");
      if (d == Decode::Complete && (key <= 0 || key >= kExtended + 256)) FuzzFail("a key code out of range");
      rest.remove_prefix(used);
    }
  }
  return 0;
}
