/*
 * Formats each message into a fixed buffer, then asks the repeat filter, under one lock, whether
 * to write it in full. Threads therefore share the counts, and their output does not mix.
 * PrintSummary runs while that lock is held, so it must not call TraceSink.
 */
#include "engine/core/Trace.h"

#include <cinttypes>
#include <cstdarg>
#include <cstdio>
#include <mutex>

#include "engine/core/TraceRepeats.h"

namespace {
std::mutex traceMutex;
TraceRepeats repeats;

void PrintSummary(std::string_view text, std::uint64_t count, bool total) {
  std::fprintf(stderr, "(%s%" PRIu64 " times) %.*s%s", total ? "in all " : "", count, static_cast<int>(text.size()),
               text.data(), text.ends_with('\n') ? "" : "\n");
}

// The totals of repeated messages are printed when the process ends.
struct FlushAtExit {
  // Declared after the mutex and the counts, so it is destroyed before them and can still use
  // both.
  ~FlushAtExit() { FlushTrace(); }
} flushAtExit;
}  // namespace

void TraceSink(const char* format, ...) {
  char text[2048];
  va_list args;
  va_start(args, format);
  const int length = std::vsnprintf(text, sizeof text, format, args);
  va_end(args);
  if (length < 0) return;
  // vsnprintf returns the length before truncation: 3000 is brought down to the 2047 characters
  // stored.
  const std::string_view message(text, std::min<std::size_t>(static_cast<std::size_t>(length), sizeof text - 1));
  const std::lock_guard lock(traceMutex);
  if (repeats.Note(message, PrintSummary)) std::fwrite(message.data(), 1, message.size(), stderr);
}

void FlushTrace() {
  const std::lock_guard lock(traceMutex);
  repeats.Flush(PrintSummary);
}

HRESULT ReportError(HRESULT hr, const char* source, SourceLocation where) {
  TraceSink("DXError if %s on line %u\n%s\n%s\n", source, static_cast<unsigned>(where.line()), platform::ErrorName(hr),
            platform::ErrorDescription(hr));
  return hr;
}
