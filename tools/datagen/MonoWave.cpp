/*
 * Turns float samples into a one-channel 16-bit wave file held in memory.
 */
#include "tools/datagen/MonoWave.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/WaveEncoding.h"
#include "engine/core/LittleEndian.h"

namespace datagen {

std::vector<std::uint8_t> MonoWave16(const std::vector<float>& samples, int rate) {
  std::vector<std::uint8_t> pcm;
  pcm.reserve(samples.size() * 2);
  for (float s : samples) {
    // Clamping first keeps the result within -32767 to 32767, so the cast cannot wrap; 0.5 becomes
    // 16384.
    const long v = std::lround(std::clamp(s, -1.0f, 1.0f) * 32767.0f);
    AppendU16(pcm, static_cast<std::uint16_t>(static_cast<std::int16_t>(v)));
  }
  return EncodeWave(PcmFormat(1, static_cast<std::uint32_t>(rate), 16), pcm);
}

}  // namespace datagen
