#pragma once
// Line reader over a loaded text buffer: drops "//" lines and "/* */" blocks, trims, skips empty
// lines and recognises section lines "[name]".
#include <cstdint>
#include <string>

class CNParser {
 public:
  CNParser(const char* buffer, unsigned size);
  virtual ~CNParser() = default;

  // The next meaningful line; false when none is left (or at a "[]" line).
  [[nodiscard]] bool NextLine();
  // NextLine, then out = the current line ("" when the result is false).
  [[nodiscard]] bool GetLine(std::string& out);
  // 1 when the last line read was a value line, 0 for a section line.
  int IsValueLine() const { return valueLine_; }
  // The next run of non-space characters of the current line; true when not empty.
  [[nodiscard]] bool GetToken(std::string& out);
  // Line feeds consumed so far.
  unsigned GetLineNumber() const { return lineNumber_; }

 private:
  const char* buffer_;
  unsigned size_;
  unsigned position_ = 0;
  std::string line_;
  unsigned tokenPosition_ = 0;
  unsigned lineNumber_ = 0;
  bool inComment_ = false;
  int valueLine_ = 0;
};
