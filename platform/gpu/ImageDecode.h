#pragma once
// Decoding of the image files textures are made from (TGA, PNG, JPG, BMP), with sizes capped.
#include <cstdint>
#include <span>
#include <vector>

namespace gpu {

constexpr int kMaxImageSide = 4096;

struct DecodedImage {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgba;  // R, G, B, A bytes, top row first
};

// False for bytes that are not an image of a supported format, or one larger than the cap; the
// size is checked from the header before any pixel memory is taken.
[[nodiscard]] bool DecodeImage(std::span<const std::uint8_t> bytes, DecodedImage* image);

}  // namespace gpu
