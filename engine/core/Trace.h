#pragma once
// The engine's diagnostic output.
#include <source_location>

#include "platform/system/HResult.h"

// printf-style diagnostics, written to stderr. A message that comes again (a fault met in every
// frame) is printed once and then summarised: its count at 10, 100, 1000, ... repeats, and its
// total when it leaves the set of recent messages or at FlushTrace.
void TraceSink(const char* format, ...) __attribute__((format(printf, 1, 2)));

// Prints the totals of repeated messages not yet reported and forgets them; runs at exit too.
void FlushTrace();

// The error report of a failed platform call: "DXError if <source> on line <line>\n<name>\n<description>\n",
// with the caller's line. Returns hr so callers can write `return ReportError(hr, "NAPP");`.
HRESULT ReportError(HRESULT hr, const char* source, std::source_location where = std::source_location::current());
