// A PNG file whose picture data comes as strips of rows compressed apart
// (each strip its own deflate stream, joined as one zlib stream the way
// pigz joins its blocks), so that strips can be drawn and compressed on
// several threads. libpng writes the header and the chunks; zlib
// compresses. 8-bit grey, or an 8-bit palette.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct OutputFile;

// One strip of the picture, compressed.
struct PngStrip {
  std::string deflated;
  size_t size = 0;          // of the rows it holds
  unsigned long adler = 1;  // their Adler-32 checksum
};

// Compresses a strip's rows, each as PNG stores it (a filter byte, 0 for
// none, and the row's bytes), at zlib's fastest level: a line drawing on a
// white ground compresses as well there as at higher ones. `last` ends the
// whole stream; `scratch` is room to compress into, kept between calls.
bool DeflateStrip(const std::vector<uint8_t>& rows, bool last, std::vector<uint8_t>* scratch, PngStrip* strip);

class PngStrips {
 public:
  // Grey when `palette` is empty, otherwise indices into it (0xRRGGBB, at
  // most 256 colours). False with a message when libpng cannot start.
  // The bytes go to `file` (a failed write is kept there, in file->error).
  bool Start(OutputFile* file, int width, int height, const std::vector<uint32_t>& palette, std::string* err);
  // The strips in order from the top, each compressed; the last with
  // last = true.
  bool Add(const PngStrip& strip, bool last);
  ~PngStrips();

 private:
  bool Chunk(const char* type, const uint8_t* data, size_t size);
  void* png_ = nullptr;   // png_structp
  void* info_ = nullptr;  // png_infop
  unsigned long adler_ = 1;
  bool first_ = true;
};
