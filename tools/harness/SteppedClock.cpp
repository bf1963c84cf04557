/*
 * Moves the stepped clock forward by a time given in seconds.
 */
#include "tools/harness/SteppedClock.h"

#include <cmath>

namespace harness {
void SteppedClock::Advance(double seconds) {
  // Rounds to whole nanoseconds: 1/60 s adds 16,666,667 ticks.
  ticks_ += static_cast<std::int64_t>(std::llround(seconds * static_cast<double>(kTicksPerSecond)));
}
}  // namespace harness
