/*
 * Walks once through a trimmed copy of the text, each GetNext call resuming just past the
 * delimiter that ended the previous token. Quote marks only switch a state local to the call and
 * are not copied into the token.
 */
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
      // With quotes on, "a""b" comes out as a"b: the inner pair adds one mark and the text stays
      // quoted.
      if (inQuotes && position_ + 1 < text_.size() && text_[position_ + 1] == '"') {
        out += '"';
        position_ += 2;
      } else {
        inQuotes = !inQuotes;
        ++position_;
      }
      continue;
    }
    // Every caller passes one character; comparing it directly keeps long files quick to read.
    const bool atDelimiter = delimiter_.size() == 1
                                 ? c == delimiter_[0]
                                 : !delimiter_.empty() && text_.compare(position_, delimiter_.size(), delimiter_) == 0;
    if (!inQuotes && atDelimiter) {
      position_ += delimiter_.size();
      break;
    }
    out += c;
    ++position_;
  }
  if (out != " ") Trim(out);
  return true;
}
