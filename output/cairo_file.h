// The one cairo file writer: PDF and PNG files drawn with cairo go through
// the output rule (platform/output_rule.h: a temporary file beside the
// final name, renamed into place only when complete), and a failed write
// is reported with the system's reason ("No space left on device"), not
// cairo's "error while writing to output stream". cairo objects are held
// by small owners, so that nothing leaks on an early return.
#pragma once

#include <cairo.h>

#include <memory>
#include <string>

#include "platform/output_rule.h"

struct CairoDestroy {
  void operator()(cairo_t* cr) const { cairo_destroy(cr); }
  void operator()(cairo_surface_t* s) const { cairo_surface_destroy(s); }
  void operator()(cairo_pattern_t* p) const { cairo_pattern_destroy(p); }
  void operator()(cairo_font_face_t* f) const { cairo_font_face_destroy(f); }
  void operator()(cairo_font_options_t* o) const { cairo_font_options_destroy(o); }
};
using CairoContext = std::unique_ptr<cairo_t, CairoDestroy>;
using CairoSurface = std::unique_ptr<cairo_surface_t, CairoDestroy>;
using CairoPattern = std::unique_ptr<cairo_pattern_t, CairoDestroy>;

// A file cairo writes into (cairo_pdf_surface_create_for_stream with
// CairoFile::Sink and the record as closure, or WritePng).
struct CairoFile {
  OutputFile file;

  // Judged by the output rule; false with the message in *err.
  bool Open(const std::string& path, std::string* err) { return file.Open(path, err); }
  // Standard output (or another descriptor), written in place.
  void OpenInPlace(int fd, const std::string& name) { file.OpenInPlace(fd, name); }
  // The cairo write function; closure is the CairoFile.
  static cairo_status_t Sink(void* closure, const unsigned char* data, unsigned int length);
  // Finishes the stream surface and commits the file: false with
  // "cannot write PATH: WHY" when cairo or the disk failed.
  bool Finish(cairo_surface_t* surface, std::string* err);
  // Writes an image surface as PNG and commits the file.
  bool WritePng(cairo_surface_t* image, std::string* err);
  // The message for a cairo status, with the system's reason for a failed write.
  std::string Failure(cairo_status_t status) const;
};
