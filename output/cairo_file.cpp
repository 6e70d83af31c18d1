/*
 * Streams cairo's output into an OutputFile: cairo hands its bytes to Sink, and Finish or WritePng
 * commits the file only when neither cairo nor the file reports an error.
 */
#include "output/cairo_file.h"

#include <cerrno>

cairo_status_t CairoFile::Sink(void* closure, const unsigned char* data, unsigned int length) {
  return static_cast<CairoFile*>(closure)->file.Write(data, length) ? CAIRO_STATUS_SUCCESS : CAIRO_STATUS_WRITE_ERROR;
}

std::string CairoFile::Failure(cairo_status_t status) const {
  if (file.error || status == CAIRO_STATUS_WRITE_ERROR) return file.WriteError();
  return "cannot write " + file.path + ": " + cairo_status_to_string(status);
}

bool CairoFile::Finish(cairo_surface_t* surface, std::string* err) {
  // Finishing makes cairo write its remaining bytes through Sink, so the status and file.error are
  // read afterwards; read earlier, they would miss a failure there.
  cairo_surface_finish(surface);
  const cairo_status_t status = cairo_surface_status(surface);
  if (status != CAIRO_STATUS_SUCCESS || file.error) {
    *err = Failure(status);
    return false;
  }
  return file.Commit(err);
}

bool CairoFile::WritePng(cairo_surface_t* image, std::string* err) {
  const cairo_status_t status = cairo_surface_write_to_png_stream(image, Sink, this);
  if (status != CAIRO_STATUS_SUCCESS || file.error) {
    *err = Failure(status);
    return false;
  }
  return file.Commit(err);
}
