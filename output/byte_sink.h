// Where a chart writer's bytes go: the output channel of the program (a
// report file, a printer port, the null device) or a string in memory.
#pragma once

#include <string>
#include <string_view>

#include "platform/out_stream.h"

struct ByteSink {
  virtual ~ByteSink() = default;
  // Throws OsError when the bytes cannot be written (disk full, broken pipe).
  virtual void Write(std::string_view bytes) = 0;
};

// The bytes go to an open output stream.
struct OutStreamSink final : ByteSink {
  explicit OutStreamSink(OutStream& s) : out(s) {}
  void Write(std::string_view bytes) override { ::Write(out, bytes); }
  OutStream& out;
};

// The bytes are kept in memory.
struct StringSink final : ByteSink {
  void Write(std::string_view b) override { bytes.append(b); }
  std::string bytes;
};
