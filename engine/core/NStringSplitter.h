#pragma once
// Cuts a text into tokens at a delimiter; with quotes on, double quotes group text ("" inside
// quotes is one quote character) and delimiters inside them do not split.
#include <string>

class CNStringSplitter {
 public:
  CNStringSplitter(const std::string& text, const std::string& delimiter, bool quotes);
  virtual ~CNStringSplitter() = default;

  // The next token, trimmed unless it is exactly " "; false when the text is used up. Two
  // delimiters in a row give an empty token; a delimiter at the end gives no last token.
  bool GetNext(std::string& out);

 private:
  std::string text_;
  std::string delimiter_;
  std::size_t position_ = 0;
  bool quotes_;
};
