/*
 * Walks a text buffer it does not own, one line at a time; NextLine leaves a cleaned line behind,
 * which GetToken then cuts up.
 */
#include "engine/core/NParser.h"

#include "engine/core/TextHelpers.h"

CNParser::CNParser(const char* buffer, unsigned size) : buffer_(buffer), size_(buffer ? size : 0) {}

bool CNParser::NextLine() {
  tokenPosition_ = 0;
  line_.clear();
  do {
    const unsigned start = position_;
    while (position_ < size_ && buffer_[position_] != '\n' && buffer_[position_] != '\0') ++position_;
    line_.append(buffer_ + start, position_ - start);
    if (position_ < size_) {
      // A zero byte also ends a line but is not counted.
      if (buffer_[position_] == '\n') ++lineNumber_;
      ++position_;
    }
    // A comment may not follow data on the same line: the whole line goes.
    if (line_.find("//") != std::string::npos) line_.clear();
    // Comments take whole lines: text before an opening mark or after a closing one is dropped
    // too. The flag carries over between calls, so a block can span many lines.
    if (line_.find("/*") != std::string::npos) inComment_ = true;
    if (line_.find("*/") != std::string::npos) {
      inComment_ = false;
      line_.clear();
    }
    if (inComment_) line_.clear();
    Trim(line_);
  } while (line_.empty() && position_ < size_);

  // "[sound]" becomes "sound" with valueLine_ 0, while a lone "[" stays a value line.
  if (line_.size() < 2 || line_.front() != '[' || line_.back() != ']') {
    valueLine_ = 1;
    return !line_.empty();
  }
  line_.pop_back();
  line_.erase(0, 1);
  valueLine_ = 0;
  return !line_.empty();
}

bool CNParser::GetLine(std::string& out) {
  const bool found = NextLine();
  out = line_;
  return found;
}

bool CNParser::GetToken(std::string& out) {
  while (tokenPosition_ < line_.size() && IsSpace(line_[tokenPosition_])) ++tokenPosition_;
  const unsigned start = tokenPosition_;
  while (tokenPosition_ < line_.size() && !IsSpace(line_[tokenPosition_])) ++tokenPosition_;
  out = line_.substr(start, tokenPosition_ - start);
  return !out.empty();
}
