#include "import/gedcom_model.h"

#include <algorithm>

void GedcomRecordBuilder::Clear() {
  // The lines of a record and their texts are kept for the next one, but
  // not those of a long record, so that one long record does not hold its
  // room to the end.
  constexpr size_t kKeptLines = 256, kKeptBytes = 64 * 1024;
  if (record_.size > kKeptLines || bytes_ > kKeptBytes) std::vector<GedcomNode>().swap(record_.nodes);
  record_.size = 0;
  stack_.clear();
  bytes_ = 0;
  full_ = false;
}

bool GedcomRecordBuilder::Add(const GedcomLine& line, const std::string& text, std::string* err) {
  int level = line.level;
  while (!stack_.empty() && stack_.back().first >= level) stack_.pop_back();
  if (level > 0 && stack_.empty()) return true;  // no record open: the reader does not send these
  int parent = stack_.empty() ? -1 : stack_.back().second;
  int fileParentLevel = stack_.empty() ? -1 : stack_.back().first;
  int effective = parent < 0 ? 0 : record_.nodes[static_cast<size_t>(parent)].level + 1;
  if (level > fileParentLevel + 1) {
    std::string why = "level " + std::to_string(level) + " after level " + std::to_string(fileParentLevel);
    if (strict_) {
      *err = std::to_string(line.number) + ": " + GedcomLineReader::Malformed(text, why);
      return false;
    }
    Warn(report_, line.number, GedcomLineReader::Malformed(text, why) + ": read as level " + std::to_string(effective));
  }
  if (full_) return true;
  // Only names are read as written (a NAME line and the lines under it):
  // every other text keeps its code page 437 form alone, and counts once.
  static const std::string kNotKept;
  const bool inName = line.tag == "NAME" || std::any_of(stack_.begin(), stack_.end(), [&](const auto& open) {
                        return record_.nodes[static_cast<size_t>(open.second)].tag == "NAME";
                      });
  const std::string& written = inName ? line.written : kNotKept;
  // The value as written counts too: the record holds both.
  const size_t bytes = line.value.size() + written.size();
  if (record_.size > 0 && (record_.size >= kMaxRecordLines || bytes_ + bytes > kMaxRecordBytes)) {
    full_ = true;
    const GedcomNode& root = record_.nodes[0];
    Warn(report_, line.number, "record " + (root.xref.empty() ? root.tag : ShowCp437(root.xref)) +
                                   " holds more than " + std::to_string(kMaxRecordLines) + " lines or " +
                                   std::to_string(kMaxRecordBytes / (1024 * 1024)) +
                                   " MB of text: the rest of it is skipped");
    return true;
  }
  bytes_ += bytes;
  if (parent >= 0 && (line.tag == "CONC" || line.tag == "CONT")) {
    GedcomNode& p = record_.nodes[static_cast<size_t>(parent)];
    if (!p.written.empty() || !written.empty()) {
      if (p.written.empty()) p.written = p.value;
      if (line.tag == "CONT") p.written += '\n';
      p.written += written.empty() ? line.value : written;
    }
    if (line.tag == "CONT") p.value += '\n';
    p.value += line.value;
    return true;
  }
  if (record_.nodes.size() <= record_.size) record_.nodes.emplace_back();
  int index = static_cast<int>(record_.size++);
  GedcomNode& n = record_.nodes[static_cast<size_t>(index)];
  n.level = effective;
  n.line = line.number;
  n.xref = line.xref;
  n.tag = line.tag;
  n.value = line.value;
  n.written = written;
  n.kids.clear();
  if (parent >= 0) record_.nodes[static_cast<size_t>(parent)].kids.push_back(index);
  stack_.emplace_back(level, index);
  return true;
}
