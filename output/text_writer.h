// The text writers: regular pages, HP landscape pages and long lines. Each
// row leaves as its characters and the line end; a page ends with a form
// feed (none for long lines). The printer set-up (code group or landscape
// commands) goes out once, ahead of the first section.
#pragma once

#include <memory>
#include <string>

#include "output/byte_sink.h"
#include "output/chart_writer.h"

class TextWriter final : public ChartWriter {
 public:
  // setUp: the bytes sent before section 1; pageEnd: written by EndPage.
  TextWriter(ByteSink& sink, std::string lineEnd, std::string setUp, std::string pageEnd);
  void BeginSection(const SectionInfo& s) override;
  void Row(int r, std::string_view text) override;
  void EndPage() override;
  void EndSection() override {}

 private:
  ByteSink& sink_;
  std::string lineEnd_, setUp_, pageEnd_;
  std::string line_;
};
