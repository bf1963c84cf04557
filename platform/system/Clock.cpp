/*
 * Forwards the timing functions to one replaceable clock, which is SDL's until SetClockSource
 * installs another.
 */
#include "platform/system/Clock.h"

#include <SDL.h>

namespace platform {
namespace {
class SystemClock final : public ClockSource {
 public:
  std::int64_t Counter() override { return static_cast<std::int64_t>(SDL_GetPerformanceCounter()); }
  std::int64_t Frequency() override { return static_cast<std::int64_t>(SDL_GetPerformanceFrequency()); }
  // Keeping the low 32 bits makes the count wrap: 4294967301 ms reads as 5.
  std::uint32_t Milliseconds() override { return static_cast<std::uint32_t>(SDL_GetTicks64()); }
  void Sleep(std::uint32_t milliseconds) override { SDL_Delay(milliseconds); }
};

SystemClock systemClock;
// Never null, since SetClockSource swaps null for the system clock, so the functions below call
// through it unchecked.
ClockSource* clock = &systemClock;
}  // namespace

void SetClockSource(ClockSource* source) { clock = source != nullptr ? source : &systemClock; }

bool QueryPerformanceFrequency(std::int64_t& frequency) {
  frequency = clock->Frequency();
  return frequency > 0;
}

void QueryPerformanceCounter(std::int64_t& counter) { counter = clock->Counter(); }

std::uint32_t timeGetTime() { return clock->Milliseconds(); }

void Sleep(std::uint32_t milliseconds) { clock->Sleep(milliseconds); }
}  // namespace platform
