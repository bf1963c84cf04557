#pragma once
// Decoding of S3TC (DXT1, DXT3, DXT5) blocks, for drivers that cannot sample them compressed.
#include <cstddef>
#include <cstdint>

namespace gpu {

enum class BlockCompression : std::uint8_t { None, Dxt1, Dxt3, Dxt5 };

// Bytes of one 4 x 4 block: 8 for DXT1, 16 for DXT3 and DXT5.
std::size_t BlockBytes(BlockCompression compression);
// Bytes of a square level of side pixels: whole blocks, at least one.
std::size_t CompressedLevelBytes(BlockCompression compression, std::uint32_t side);

// Decodes a side x side level of blocks (rows of blocks, top first) into R, G, B, A bytes; the
// blocks of the right and bottom edges are cut to the side.
void DecodeBlocks(BlockCompression compression, const std::uint8_t* blocks, std::uint32_t side, std::uint8_t* rgba);

}  // namespace gpu
