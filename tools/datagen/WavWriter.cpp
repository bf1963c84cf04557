/*
 * Builds a mono 16-bit PCM WAV file in memory: a 44-byte header followed by the samples.
 */
#include "tools/datagen/WavWriter.h"

#include <algorithm>
#include <cmath>

#include "engine/core/LittleEndian.h"

namespace datagen {

std::vector<std::uint8_t> MonoWave16(const std::vector<float>& samples, int rate) {
  const auto dataBytes = static_cast<std::uint32_t>(samples.size() * 2);
  std::vector<std::uint8_t> b;
  b.reserve(44 + dataBytes);
  AppendTag(b, "RIFF");
  // Leaves out the RIFF tag and this field itself: 44 + dataBytes - 8.
  AppendU32(b, 36 + dataBytes);
  AppendTag(b, "WAVE");
  AppendTag(b, "fmt ");
  AppendU32(b, 16);
  AppendU16(b, 1);
  AppendU16(b, 1);
  AppendU32(b, static_cast<std::uint32_t>(rate));
  AppendU32(b, static_cast<std::uint32_t>(rate * 2));
  AppendU16(b, 2);
  AppendU16(b, 16);
  AppendTag(b, "data");
  AppendU32(b, dataBytes);
  for (float s : samples) {
    // Samples out of range saturate: 1.5 becomes 32767 instead of wrapping in the 16-bit cast.
    const long v = std::lround(std::clamp(s, -1.0f, 1.0f) * 32767.0f);
    AppendU16(b, static_cast<std::uint16_t>(static_cast<std::int16_t>(v)));
  }
  return b;
}

}  // namespace datagen
