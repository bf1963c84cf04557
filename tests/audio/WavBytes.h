#pragma once
// Builds RIFF/WAVE bytes chunk by chunk for the tests, malformed ones included; well-formed files
// come from the engine's writer.
#include <cstdint>
#include <initializer_list>
#include <vector>

#include "engine/audio/WaveEncoding.h"
#include "engine/core/LittleEndian.h"

namespace wavtest {

using Bytes = std::vector<std::uint8_t>;

// A chunk whose size field says `claimed` (the real size when claimed is -1).
inline Bytes Chunk(const char* id, const Bytes& body, std::int64_t claimed = -1) {
  Bytes b;
  AppendTag(b, id);
  AppendU32(b, static_cast<std::uint32_t>(claimed < 0 ? body.size() : claimed));
  for (std::uint8_t byte : body) b.push_back(byte);
  if (body.size() & 1) b.push_back(0);
  return b;
}

inline Bytes Format(unsigned tag, unsigned channels, std::uint32_t rate, unsigned bits) {
  Bytes b;
  const unsigned align = channels * bits / 8;
  AppendU16(b, static_cast<std::uint16_t>(tag));
  AppendU16(b, static_cast<std::uint16_t>(channels));
  AppendU32(b, rate);
  AppendU32(b, rate * align);
  AppendU16(b, static_cast<std::uint16_t>(align));
  AppendU16(b, static_cast<std::uint16_t>(bits));
  return b;
}

inline Bytes Riff(const Bytes& chunks, const char* form = "WAVE", const char* id = "RIFF") {
  Bytes body;
  AppendTag(body, form);
  body.insert(body.end(), chunks.begin(), chunks.end());
  return Chunk(id, body);
}

inline Bytes Join(std::initializer_list<Bytes> parts) {
  Bytes all;
  for (const Bytes& p : parts) all.insert(all.end(), p.begin(), p.end());
  return all;
}

// A PCM file of the given samples (bytes as they are stored).
inline Bytes PcmWave(unsigned channels, std::uint32_t rate, unsigned bits, const Bytes& samples) {
  return EncodeWave(PcmFormat(static_cast<std::uint16_t>(channels), rate, static_cast<std::uint16_t>(bits)), samples);
}

inline Bytes Truncated(Bytes bytes, std::size_t size) {
  bytes.resize(size);
  return bytes;
}

}  // namespace wavtest
