#pragma once
// A mono 16-bit PCM RIFF/WAVE file from samples in [-1, 1].
#include <cstdint>
#include <vector>

namespace datagen {

std::vector<std::uint8_t> MonoWave16(const std::vector<float>& samples, int rate);

}  // namespace datagen
