/*
 * Adds the key to the data byte by byte in place, or subtracts it again, modulo 256: 250 with key
 * byte 10 becomes 4, and 4 gives back 250. The key restarts with each call, so descrambling has to
 * begin at the byte where scrambling began.
 */
#include "engine/core/Scrambling.h"

#include <algorithm>

#include "engine/core/DataFileKey.h"

namespace {
// Whole key-length blocks keep the inner loop free of the index wrap, so it vectorises.
template <typename Op>
void ApplyKey(unsigned char* data, std::size_t n, Op op) {
  for (std::size_t start = 0; start < n; start += kDataFileKeySize) {
    const std::size_t count = std::min(kDataFileKeySize, n - start);
    unsigned char* block = data + start;
    for (std::size_t i = 0; i < count; ++i) block[i] = op(block[i], DataFileKey[i]);
  }
}

unsigned char Add(unsigned char byte, unsigned char key) { return static_cast<unsigned char>(byte + key); }
unsigned char Subtract(unsigned char byte, unsigned char key) { return static_cast<unsigned char>(byte - key); }
}  // namespace

void ScrambleBuffer(std::vector<unsigned char>& data) { ApplyKey(data.data(), data.size(), Add); }

void DescrambleBuffer(std::vector<unsigned char>& data) { ApplyKey(data.data(), data.size(), Subtract); }

void DescrambleBytes(unsigned char* data, int n) {
  // Tested before the cast, which would turn -1 into a huge size.
  if (n > 0) ApplyKey(data, static_cast<std::size_t>(n), Subtract);
}
