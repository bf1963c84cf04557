#pragma once
// The game's two random values, from the C runtime generator the tables were tuned with.
#include "platform/random/Random.h"

// A component in [-1, 1]: 2 * rand() / 32767 - 1.
inline float RandomComponent() {
  return 2.0f * static_cast<float>(platform::Rand()) / static_cast<float>(platform::kRandMax) - 1.0f;
}

// rand() / 32767 of the range [0, scale].
inline float RandomFraction(float scale) {
  return static_cast<float>(platform::Rand()) / static_cast<float>(platform::kRandMax) * scale;
}
