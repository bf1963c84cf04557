/*
 * Compares the generator with known outputs for two seeds and then checks its range and
 * repeatability. SeedRand sets state shared by later Rand calls, so each sequence starts with a
 * seed and the order of the calls matters.
 */
#include <gtest/gtest.h>

#include "platform/random/Random.h"

// The game's timings and spawn patterns were tuned with this exact sequence.
TEST(Random, FollowsTheMicrosoftRuntimeSequence) {
  struct Case {
    std::uint32_t seed;
    std::vector<int> values;
  };
  const Case cases[] = {
      {1, {41, 18467, 6334, 26500, 19169, 15724, 11478, 29358, 26962, 24464}},
      {0, {38, 7719, 21238, 2437, 8855}},
  };
  for (const Case& c : cases) {
    platform::SeedRand(c.seed);
    for (int expected : c.values) EXPECT_EQ(platform::Rand(), expected) << "seed " << c.seed;
  }
}

TEST(Random, StaysWithinItsRangeAndRestartsOnReseed) {
  platform::SeedRand(0xDEADBEEF);
  std::vector<int> first;
  for (int i = 0; i < 10000; ++i) {
    const int value = platform::Rand();
    ASSERT_GE(value, 0);
    ASSERT_LE(value, platform::kRandMax);
    if (i < 5) first.push_back(value);
  }
  // The same seed must bring back the first values even after 10000 draws.
  platform::SeedRand(0xDEADBEEF);
  for (int expected : first) EXPECT_EQ(platform::Rand(), expected);
}
