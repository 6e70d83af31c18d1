#include "output/text_writer.h"

#include <utility>

TextWriter::TextWriter(ByteSink& sink, std::string lineEnd, std::string setUp, std::string pageEnd)
    : sink_(sink), lineEnd_(std::move(lineEnd)), setUp_(std::move(setUp)), pageEnd_(std::move(pageEnd)) {}

void TextWriter::BeginSection(const SectionInfo& s) {
  // The second section follows on the printer as it was set up.
  if (s.section == 1 && !setUp_.empty()) sink_.Write(setUp_);
}

void TextWriter::Row(int, std::string_view text) {
  line_.assign(text);
  line_ += lineEnd_;
  sink_.Write(line_);
}

void TextWriter::EndPage() {
  if (!pageEnd_.empty()) sink_.Write(pageEnd_);
}
