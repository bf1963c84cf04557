#include "engine/core/Trace.h"

#include <cstdarg>
#include <cstdio>

void TraceSink(const char* format, ...) {
  va_list args;
  va_start(args, format);
  std::vfprintf(stderr, format, args);
  va_end(args);
}

HRESULT ReportError(HRESULT hr, const char* source, int line) {
  TraceSink("DXError if %s on line %d\n%s\n%s\n", source, line, platform::ErrorName(hr),
            platform::ErrorDescription(hr));
  return hr;
}
