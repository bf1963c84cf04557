/*
 * Builds whole image files in memory; SolidTga repeats one colour and leaves the layout to
 * TgaBytes.
 */
#pragma once
// Small image fixtures: an uncompressed 32-bit TGA of ARGB pixels, top row first.
#include <cstdint>
#include <vector>

// The list must hold w * h pixels, since its length is not checked.
inline std::vector<unsigned char> TgaBytes(int w, int h, const std::vector<std::uint32_t>& argb) {
  std::vector<unsigned char> bytes = {0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, static_cast<unsigned char>(w),
                                      static_cast<unsigned char>(w >> 8), static_cast<unsigned char>(h),
                                      static_cast<unsigned char>(h >> 8), 32, 0x28};
  for (std::uint32_t p : argb) {
    // Lowest byte first: 0x11223344 is stored as 44 33 22 11, which is blue, green, red, alpha.
    for (int shift : {0, 8, 16, 24}) bytes.push_back(static_cast<unsigned char>(p >> shift));
  }
  return bytes;
}

inline std::vector<unsigned char> SolidTga(int w, int h, std::uint32_t argb) {
  return TgaBytes(w, h, std::vector<std::uint32_t>(static_cast<std::size_t>(w) * h, argb));
}
