#pragma once
// The engine's diagnostic output.
#include "platform/system/HResult.h"

// printf-style diagnostics; written to stderr, with a message repeated frame after frame summarised.
void TraceSink(const char* format, ...) __attribute__((format(printf, 1, 2)));

// The error report of a failed platform call: "DXError if <source> on line <line>\n<name>\n<description>\n".
// Returns hr so callers can write `return ReportError(hr, "NAPP", __LINE__);`.
HRESULT ReportError(HRESULT hr, const char* source, int line);
