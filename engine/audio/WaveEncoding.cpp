/*
 * Builds a WAV file in memory as nested chunks. BeginChunk writes a tag and a zero size and
 * returns the offset of the contents; EndChunk uses that offset to fill in the size, so inner
 * chunks must end before the outer one. Offsets stay valid when the vector reallocates, which
 * pointers would not.
 */
#include "engine/audio/WaveEncoding.h"

#include "engine/core/LittleEndian.h"

namespace {
// Starts a chunk; its size is filled in when the chunk ends.
std::size_t BeginChunk(std::vector<std::uint8_t>& b, const char* id) {
  AppendTag(b, id);
  AppendU32(b, 0);
  return b.size();
}

void EndChunk(std::vector<std::uint8_t>& b, std::size_t start) {
  // The stored size leaves out the chunk's own pad byte: 5 bytes of samples store 5 and take up 6.
  // The enclosing chunk does count that byte.
  StoreU32(b.data() + start - 4, static_cast<std::uint32_t>(b.size() - start));
  if ((b.size() - start) & 1) b.push_back(0);
}
}  // namespace

platform::WaveFormat PcmFormat(std::uint16_t channels, std::uint32_t samplesPerSec, std::uint16_t bitsPerSample) {
  platform::WaveFormat format;
  format.formatTag = WAVE_FORMAT_PCM;
  format.channels = channels;
  format.samplesPerSec = samplesPerSec;
  // 2 channels of 16 bits give 4 bytes per block, and at 44100 samples per second 176400 bytes per
  // second.
  format.blockAlign = static_cast<std::uint16_t>(channels * bitsPerSample / 8);
  format.avgBytesPerSec = samplesPerSec * format.blockAlign;
  format.bitsPerSample = bitsPerSample;
  return format;
}

std::vector<std::uint8_t> EncodeWave(const platform::WaveFormat& format, std::span<const std::uint8_t> samples,
                                     std::optional<std::uint32_t> fact) {
  std::vector<std::uint8_t> b;
  // Headers and fixed fields take at most 58 bytes and padding 2 more, so the vector need not grow
  // again.
  b.reserve(64 + format.extra.size() + samples.size());
  const std::size_t riff = BeginChunk(b, "RIFF");
  AppendTag(b, "WAVE");
  const std::size_t fmt = BeginChunk(b, "fmt ");
  AppendU16(b, format.formatTag);
  AppendU16(b, format.channels);
  AppendU32(b, format.samplesPerSec);
  AppendU32(b, format.avgBytesPerSec);
  AppendU16(b, format.blockAlign);
  AppendU16(b, format.bitsPerSample);
  if (format.formatTag != WAVE_FORMAT_PCM) {
    AppendU16(b, static_cast<std::uint16_t>(format.extra.size()));
    b.insert(b.end(), format.extra.begin(), format.extra.end());
  }
  EndChunk(b, fmt);
  if (fact) {
    const std::size_t chunk = BeginChunk(b, "fact");
    AppendU32(b, *fact);
    EndChunk(b, chunk);
  }
  const std::size_t data = BeginChunk(b, "data");
  b.insert(b.end(), samples.begin(), samples.end());
  EndChunk(b, data);
  EndChunk(b, riff);
  return b;
}
