#pragma once
// The engine's diagnostic output.
#include <source_location>

#include "platform/system/HResult.h"

#if defined(__cpp_lib_source_location)
using SourceLocation = std::source_location;
#else
// Clang 14 on this standard library has no std::source_location; its built-in gives the same line.
class SourceLocation {
 public:
  static constexpr SourceLocation current(unsigned line = __builtin_LINE()) { return SourceLocation(line); }
  constexpr unsigned line() const { return line_; }

 private:
  constexpr explicit SourceLocation(unsigned line) : line_(line) {}
  unsigned line_;
};
#endif

// printf-style diagnostics, written to stderr. A message that comes again (a fault met in every
// frame) is printed once and then summarised: its count at 10, 100, 1000, ... repeats, and its
// total when it leaves the set of recent messages or at FlushTrace.
void TraceSink(const char* format, ...) __attribute__((format(printf, 1, 2)));

// Prints the totals of repeated messages not yet reported and forgets them; runs at exit too.
void FlushTrace();

// The error report of a failed platform call: "DXError if <source> on line <line>\n<name>\n<description>\n",
// with the caller's line. Returns hr so callers can write `return ReportError(hr, "NAPP");`.
HRESULT ReportError(HRESULT hr, const char* source, SourceLocation where = SourceLocation::current());
