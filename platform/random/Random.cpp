#include "platform/random/Random.h"

namespace platform {
namespace {
std::uint32_t state = 1;  // the runtime's state before any srand
}

void SeedRand(std::uint32_t seed) { state = seed; }

int Rand() {
  state = state * 214013u + 2531011u;
  return static_cast<int>((state >> 16) & 0x7FFF);
}

std::uint32_t RandState() { return state; }

}  // namespace platform
