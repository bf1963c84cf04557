#pragma once
// The random generator the game's tables and timings were tuned with: the Microsoft C runtime's
// linear congruential generator, values 0 to 32767. The game never uses the C library's rand.
#include <cstdint>

namespace platform {

constexpr int kRandMax = 32767;

// Like srand: restarts the sequence from the seed (the first state is the seed itself).
void SeedRand(std::uint32_t seed);
// Like rand: the next value in 0..kRandMax.
int Rand();
// The state SeedRand restores: work done between reading it and seeding it back leaves the
// sequence as it was.
std::uint32_t RandState();

}  // namespace platform
