#include "output/png_strips.h"

#include <png.h>
#include <zlib.h>

#include "platform/output_rule.h"

bool DeflateStrip(const std::vector<uint8_t>& rows, bool last, std::vector<uint8_t>* scratch, PngStrip* strip) {
  z_stream z{};
  // A raw deflate stream: the zlib header and checksum are written once for
  // the whole picture.
  if (deflateInit2(&z, 1, Z_DEFLATED, -15, 8, Z_DEFAULT_STRATEGY) != Z_OK) return false;
  const size_t room = deflateBound(&z, rows.size()) + 16;
  if (scratch->size() < room) scratch->resize(room);
  z.next_in = const_cast<Bytef*>(rows.data());
  z.avail_in = static_cast<uInt>(rows.size());
  z.next_out = scratch->data();
  z.avail_out = static_cast<uInt>(scratch->size());
  // A strip that is not the last ends on a byte boundary with its last
  // block open (a sync flush), so that the next strip's stream follows it.
  const int status = deflate(&z, last ? Z_FINISH : Z_SYNC_FLUSH);
  const bool ok = last ? status == Z_STREAM_END : status == Z_OK && z.avail_in == 0;
  strip->deflated.assign(reinterpret_cast<const char*>(scratch->data()), scratch->size() - z.avail_out);
  deflateEnd(&z);
  strip->size = rows.size();
  strip->adler = adler32(1, rows.data(), static_cast<uInt>(rows.size()));
  return ok;
}

namespace {

void Write(png_structp png, png_bytep data, png_size_t length) {
  static_cast<OutputFile*>(png_get_io_ptr(png))->Write(data, length);
}
void Flush(png_structp) {}

}  // namespace

// libpng reports errors by longjmp: every function that calls it sets the
// jump point itself, and nothing with a destructor lives between.

bool PngStrips::Start(OutputFile* file, int width, int height, const std::vector<uint32_t>& palette, std::string* err) {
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
  png_set_write_fn(png, file, Write, Flush);
  png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8,
               palette.empty() ? PNG_COLOR_TYPE_GRAY : PNG_COLOR_TYPE_PALETTE, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  if (!palette.empty()) png_set_PLTE(png, info, colours, static_cast<int>(palette.size()));
  png_write_info(png, info);
  return true;
}

bool PngStrips::Chunk(const char* type, const uint8_t* data, size_t size) {
  png_structp png = static_cast<png_structp>(png_);
  if (setjmp(png_jmpbuf(png))) return false;
  png_write_chunk(png, reinterpret_cast<png_const_bytep>(type), data, size);
  return true;
}

bool PngStrips::Add(const PngStrip& strip, bool last) {
  std::string data;
  if (first_) data = "\x78\x01";  // the zlib header: deflate, 32 KB window, fastest level
  first_ = false;
  data += strip.deflated;
  adler_ = adler32_combine(adler_, strip.adler, static_cast<z_off_t>(strip.size));
  if (last)
    for (int shift : {24, 16, 8, 0}) data += static_cast<char>((adler_ >> shift) & 0xFF);
  if (!Chunk("IDAT", reinterpret_cast<const uint8_t*>(data.data()), data.size())) return false;
  return !last || Chunk("IEND", nullptr, 0);
}

PngStrips::~PngStrips() {
  png_structp png = static_cast<png_structp>(png_);
  png_infop info = static_cast<png_infop>(info_);
  if (png) png_destroy_write_struct(&png, info ? &info : nullptr);
}
