#pragma once
// A clock that moves only when told: every frame of a harnessed run lasts exactly one step.
#include <cstdint>

#include "platform/system/Clock.h"

namespace harness {
class SteppedClock final : public platform::ClockSource {
 public:
  static constexpr std::int64_t kTicksPerSecond = 1'000'000'000;

  void Advance(double seconds);
  std::int64_t Counter() override { return ticks_; }
  std::int64_t Frequency() override { return kTicksPerSecond; }
  std::uint32_t Milliseconds() override { return static_cast<std::uint32_t>(ticks_ / 1'000'000); }
  // Sleeping passes the time at once.
  void Sleep(std::uint32_t milliseconds) override { ticks_ += std::int64_t{milliseconds} * 1'000'000; }

 private:
  std::int64_t ticks_ = 0;
};
}  // namespace harness
