#pragma once
// Reading of cube maps in the DDS format: six square faces of uncompressed 32-bit (A8R8G8B8,
// X8R8G8B8, A8B8G8R8) or 24-bit (R8G8B8) pixels, mip levels allowed (only the top one is read).
#include <array>
#include <cstdint>
#include <span>
#include <vector>

namespace gpu {

struct DecodedCube {
  int size = 0;
  // +x, -x, +y, -y, +z, -z; R, G, B, A bytes, top row first.
  std::array<std::vector<std::uint8_t>, 6> faces;
};

// False for bytes that are not a complete six-face cube map of a supported format, or one whose
// faces are larger than the image cap; nothing is read past the end.
[[nodiscard]] bool DecodeCubeMap(std::span<const std::uint8_t> bytes, DecodedCube* cube);

}  // namespace gpu
