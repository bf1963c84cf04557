#pragma once
// Builds RIFF/WAVE bytes chunk by chunk for the tests.
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace wavtest {

using Bytes = std::vector<std::uint8_t>;

inline void Put16(Bytes& b, unsigned v) {
  b.push_back(static_cast<std::uint8_t>(v));
  b.push_back(static_cast<std::uint8_t>(v >> 8));
}

inline void Put32(Bytes& b, std::uint32_t v) {
  Put16(b, v & 0xFFFF);
  Put16(b, v >> 16);
}

inline void PutId(Bytes& b, const char* id) {
  for (int i = 0; i < 4; ++i) b.push_back(static_cast<std::uint8_t>(id[i]));
}

// A chunk whose size field says `claimed` (the real size when claimed is -1).
inline Bytes Chunk(const char* id, const Bytes& body, std::int64_t claimed = -1) {
  Bytes b;
  PutId(b, id);
  Put32(b, static_cast<std::uint32_t>(claimed < 0 ? body.size() : claimed));
  for (std::uint8_t byte : body) b.push_back(byte);
  if (body.size() & 1) b.push_back(0);
  return b;
}

inline Bytes Format(unsigned tag, unsigned channels, std::uint32_t rate, unsigned bits) {
  Bytes b;
  const unsigned align = channels * bits / 8;
  Put16(b, tag);
  Put16(b, channels);
  Put32(b, rate);
  Put32(b, rate * align);
  Put16(b, align);
  Put16(b, bits);
  return b;
}

inline Bytes Riff(const Bytes& chunks, const char* form = "WAVE", const char* id = "RIFF") {
  Bytes body;
  PutId(body, form);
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
  return Riff(Join({Chunk("fmt ", Format(1, channels, rate, bits)), Chunk("data", samples)}));
}

inline Bytes Truncated(Bytes bytes, std::size_t size) {
  bytes.resize(size);
  return bytes;
}

inline void WriteFile(const std::filesystem::path& path, const Bytes& bytes) {
  if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path());
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

}  // namespace wavtest
