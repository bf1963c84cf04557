#include "engine/core/NStringSplitter.h"

#include "engine/core/TextHelpers.h"

CNStringSplitter::CNStringSplitter(const std::string& text, const std::string& delimiter, bool quotes)
    : text_(text), delimiter_(delimiter), quotes_(quotes) {
  Trim(text_);
}

bool CNStringSplitter::GetNext(std::string& out) {
  out.clear();
  if (position_ >= text_.size()) return false;
  bool inQuotes = false;
  while (position_ < text_.size()) {
    const char c = text_[position_];
    if (quotes_ && c == '"') {
      if (inQuotes && position_ + 1 < text_.size() && text_[position_ + 1] == '"') {
        out += '"';
        position_ += 2;
      } else {
        inQuotes = !inQuotes;
        ++position_;
      }
      continue;
    }
    if (!inQuotes && !delimiter_.empty() && text_.compare(position_, delimiter_.size(), delimiter_) == 0) {
      position_ += delimiter_.size();
      break;
    }
    out += c;
    ++position_;
  }
  if (out != " ") Trim(out);
  return true;
}
