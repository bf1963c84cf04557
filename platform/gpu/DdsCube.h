#pragma once
// Reading of cube maps in the DDS format: six square faces of DXT1, DXT3 or DXT5 blocks, or of
// uncompressed 16-, 24- or 32-bit pixels laid out as the pixel format's channel masks say (R5G6B5,
// A1R5G5B5, A4R4G4B4, R8G8B8, A8R8G8B8, A8B8G8R8 and their kin). Mip levels are allowed.
#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "platform/gpu/DxtBlocks.h"

namespace gpu {

struct DecodedCube {
  int size = 0;
  // None: each face holds R, G, B, A bytes of its top level, top row first. Otherwise each face
  // keeps the file's blocks of its first `levels` levels, largest first.
  BlockCompression compression = BlockCompression::None;
  int levels = 1;
  // +x, -x, +y, -y, +z, -z.
  std::array<std::vector<std::uint8_t>, 6> faces;
};

// False for bytes that are not a complete six-face cube map of a supported format, or one whose
// faces are larger than the image cap; nothing is read past the end. keepBlocks: DXT faces stay
// compressed (for a driver that samples them); otherwise every face is decoded.
[[nodiscard]] bool DecodeCubeMap(std::span<const std::uint8_t> bytes, DecodedCube* cube, bool keepBlocks = false);

}  // namespace gpu
