/*
 * Checks that the clock functions answer from an installed ClockSource and return to the real
 * clock once it is removed.
 */
#include <gtest/gtest.h>

#include "platform/system/Clock.h"

namespace {
class FixedClock final : public platform::ClockSource {
 public:
  std::int64_t Counter() override { return 1234; }
  // A frequency of 0 makes QueryPerformanceFrequency return false, though it still writes the 0.
  std::int64_t Frequency() override { return 0; }
  std::uint32_t Milliseconds() override { return 99; }
  // Records the request without waiting.
  void Sleep(std::uint32_t milliseconds) override { slept += milliseconds; }
  std::uint32_t slept = 0;
};
}  // namespace

TEST(Clock, AnInstalledClockAnswersUntilRemoved) {
  FixedClock fixed;
  platform::SetClockSource(&fixed);
  std::int64_t frequency = -1;
  std::int64_t counter = 0;
  EXPECT_FALSE(platform::QueryPerformanceFrequency(frequency));
  EXPECT_EQ(frequency, 0);
  platform::QueryPerformanceCounter(counter);
  EXPECT_EQ(counter, 1234);
  EXPECT_EQ(platform::timeGetTime(), 99u);
  platform::Sleep(100);
  EXPECT_EQ(fixed.slept, 100u);

  // The fixed clock is a local object, so it has to be removed before it goes out of scope.
  platform::SetClockSource(nullptr);
  EXPECT_TRUE(platform::QueryPerformanceFrequency(frequency));
  EXPECT_GT(frequency, 0);
  std::int64_t later = 0;
  platform::QueryPerformanceCounter(counter);
  platform::Sleep(2);
  platform::QueryPerformanceCounter(later);
  EXPECT_GT(later, counter);
}
