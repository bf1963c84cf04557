#pragma once
// The performance counter and the millisecond clock. Tests install a clock they step by hand, so
// frame times are exact and runs do not depend on the machine's speed.
#include <cstdint>

namespace platform {
class ClockSource {
 public:
  virtual ~ClockSource() = default;
  virtual std::int64_t Counter() = 0;
  virtual std::int64_t Frequency() = 0;  // ticks per second; 0 when there is no counter
  virtual std::uint32_t Milliseconds() = 0;
  virtual void Sleep(std::uint32_t milliseconds) = 0;
};

// Null restores the system clock. The clock must outlive its use.
void SetClockSource(ClockSource* clock);

// False, with frequency 0, when no performance counter exists.
[[nodiscard]] bool QueryPerformanceFrequency(std::int64_t& frequency);
void QueryPerformanceCounter(std::int64_t& counter);
// Milliseconds since an arbitrary start; wraps after 49.7 days.
std::uint32_t timeGetTime();
void Sleep(std::uint32_t milliseconds);
}  // namespace platform
