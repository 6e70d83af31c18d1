#include "output/png_rows.h"

#include <png.h>

// libpng reports errors by longjmp: every function that calls it sets the
// jump point itself, and nothing with a destructor lives between.

bool PngRows::Start(FILE* f, int width, int height, const std::vector<uint32_t>& palette, std::string* err) {
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  png_ = png;
  info_ = info;
  if (!png || !info || palette.size() > 256) {
    *err = "libpng could not start";
    return false;
  }
  png_color colours[256];
  for (size_t i = 0; i < palette.size(); ++i)
    colours[i] = {static_cast<png_byte>(palette[i] >> 16), static_cast<png_byte>(palette[i] >> 8),
                  static_cast<png_byte>(palette[i])};
  if (setjmp(png_jmpbuf(png))) {
    *err = "libpng could not start";
    return false;
  }
  png_init_io(png, f);
  png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8,
               palette.empty() ? PNG_COLOR_TYPE_GRAY : PNG_COLOR_TYPE_PALETTE, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  if (!palette.empty()) png_set_PLTE(png, info, colours, static_cast<int>(palette.size()));
  // Line drawings on a white ground: zlib's fastest level compresses them
  // as well as its run-length mode and better than the filters would help.
  png_set_compression_level(png, 1);
  png_set_filter(png, 0, PNG_FILTER_NONE);
  png_write_info(png, info);
  return true;
}

bool PngRows::Row(const uint8_t* row) {
  png_structp png = static_cast<png_structp>(png_);
  if (setjmp(png_jmpbuf(png))) return false;
  png_write_row(png, row);
  return true;
}

bool PngRows::Finish() {
  png_structp png = static_cast<png_structp>(png_);
  if (setjmp(png_jmpbuf(png))) return false;
  png_write_end(png, nullptr);
  return true;
}

PngRows::~PngRows() {
  png_structp png = static_cast<png_structp>(png_);
  png_infop info = static_cast<png_infop>(info_);
  if (png) png_destroy_write_struct(&png, info ? &info : nullptr);
}
