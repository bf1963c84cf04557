#include "engine/core/DataFileKey.h"

#include <cstdint>

namespace {
// A fixed xorshift sequence: the key is arbitrary but must never change between builds.
constexpr std::array<unsigned char, kDataFileKeySize> MakeKey() {
  std::array<unsigned char, kDataFileKeySize> key{};
  std::uint32_t state = 0x5EC2E7u;
  for (unsigned char& byte : key) {
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    byte = static_cast<unsigned char>(state >> 24);
  }
  return key;
}
}  // namespace

constinit const std::array<unsigned char, kDataFileKeySize> DataFileKey = MakeKey();
