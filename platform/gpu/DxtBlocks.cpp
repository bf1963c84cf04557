/*
 * Expands a square level of S3TC blocks into RGBA bytes on the CPU. DecodeBlocks walks the blocks
 * in stored order; each goes through DecodeBlock into a scratch array of 16 texels, which is then
 * copied into the picture. In the 16-byte formats the colour half must be decoded before the alpha
 * half, because the colour step writes whole texels and the alpha step then replaces only their
 * alpha.
 */
#include "platform/gpu/DxtBlocks.h"

#include <algorithm>
#include <array>

namespace gpu {
namespace {

struct Texel {
  std::uint8_t r = 0, g = 0, b = 0, a = 0;
};
using BlockTexels = std::array<Texel, 16>;

// The byte at the lowest address becomes the least significant, whatever the host's byte order:
// 0x34, 0x12 gives 0x1234. At most 8 bytes fit.
std::uint64_t LittleEndian(const std::uint8_t* bytes, int count) {
  std::uint64_t value = 0;
  for (int i = count - 1; i >= 0; --i) value = value << 8 | bytes[i];
  return value;
}

// Scales 0..largest to 0..255, rounding to nearest through the added half divisor: 16 of 31 gives
// (4080 + 15) / 31 = 132.
std::uint8_t Widen(std::uint32_t value, std::uint32_t largest) {
  return static_cast<std::uint8_t>((value * 255 + largest / 2) / largest);
}

Texel FromRgb565(std::uint32_t c) { return {Widen(c >> 11, 31), Widen((c >> 5) & 63, 63), Widen(c & 31, 31), 255}; }

// (wa * a + wb * b) / (wa + wb), channel by channel; opaque.
Texel Mix(const Texel& a, const Texel& b, int wa, int wb) {
  const int d = wa + wb;
  auto mix = [&](std::uint8_t x, std::uint8_t y) { return static_cast<std::uint8_t>((wa * x + wb * y) / d); };
  return {mix(a.r, b.r), mix(a.g, b.g), mix(a.b, b.b), 255};
}

// The colour half of a block: two RGB565 end points and 2-bit indices. Only DXT1 has the
// three-colour mode (end point 0 not above end point 1), whose fourth colour is transparent black.
void DecodeColours(const std::uint8_t* block, bool threeColourMode, BlockTexels& out) {
  const auto c0 = static_cast<std::uint32_t>(LittleEndian(block, 2));
  const auto c1 = static_cast<std::uint32_t>(LittleEndian(block + 2, 2));
  std::array<Texel, 4> palette = {FromRgb565(c0), FromRgb565(c1)};
  // The raw 16-bit end points are compared, not the widened colours, since their order is what
  // selects the mode.
  if (c0 > c1 || !threeColourMode) {
    palette[2] = Mix(palette[0], palette[1], 2, 1);
    palette[3] = Mix(palette[0], palette[1], 1, 2);
  } else {
    palette[2] = Mix(palette[0], palette[1], 1, 1);
    palette[3] = Texel{};
  }
  const std::uint64_t indices = LittleEndian(block + 4, 4);
  // Texel 0 sits in the lowest two bits; texel 5 (row 1, column 1) takes bits 10 and 11.
  for (int i = 0; i < 16; ++i) out[i] = palette[(indices >> (2 * i)) & 3];
}

// DXT3: sixteen 4-bit alphas.
void DecodeExplicitAlpha(const std::uint8_t* block, BlockTexels& out) {
  const std::uint64_t alphas = LittleEndian(block, 8);
  // 15 * 17 is 255, so the 4-bit range maps exactly onto the full byte range.
  for (int i = 0; i < 16; ++i) out[i].a = static_cast<std::uint8_t>(((alphas >> (4 * i)) & 15) * 17);
}

// DXT5: two end points and 3-bit indices; with end point 0 not above end point 1, six steps
// between them and the two extremes 0 and 255.
void DecodeInterpolatedAlpha(const std::uint8_t* block, BlockTexels& out) {
  const int a0 = block[0], a1 = block[1];
  std::array<std::uint8_t, 8> palette = {block[0], block[1]};
  // Intervals between the end points: 7 fills entries 2 to 7, 5 fills 2 to 5 and leaves 6 and 7
  // for the extremes. With 200 and 100, entry 2 is (6 * 200 + 100) / 7 = 185.
  const int steps = a0 > a1 ? 7 : 5;
  for (int i = 1; i < steps; ++i) {
    palette[i + 1] = static_cast<std::uint8_t>(((steps - i) * a0 + i * a1) / steps);
  }
  if (steps == 5) palette[6] = 0, palette[7] = 255;
  const std::uint64_t indices = LittleEndian(block + 2, 6);
  for (int i = 0; i < 16; ++i) out[i].a = palette[(indices >> (3 * i)) & 7];
}

void DecodeBlock(BlockCompression compression, const std::uint8_t* block, BlockTexels& out) {
  if (compression == BlockCompression::Dxt1) {
    DecodeColours(block, true, out);
    return;
  }
  DecodeColours(block + 8, false, out);
  if (compression == BlockCompression::Dxt3) {
    DecodeExplicitAlpha(block, out);
  } else {
    DecodeInterpolatedAlpha(block, out);
  }
}

// Rounds up, so side 5 needs 2 blocks and side 1 still needs a whole one.
std::uint32_t BlocksPerSide(std::uint32_t side) { return std::max<std::uint32_t>(1, (side + 3) / 4); }

}  // namespace

std::size_t BlockBytes(BlockCompression compression) { return compression == BlockCompression::Dxt1 ? 8 : 16; }

std::size_t CompressedLevelBytes(BlockCompression compression, std::uint32_t side) {
  const std::size_t blocks = BlocksPerSide(side);
  return blocks * blocks * BlockBytes(compression);
}

void DecodeBlocks(BlockCompression compression, const std::uint8_t* blocks, std::uint32_t side, std::uint8_t* rgba) {
  const std::uint32_t perSide = BlocksPerSide(side);
  BlockTexels texels;
  for (std::uint32_t by = 0; by < perSide; ++by) {
    for (std::uint32_t bx = 0; bx < perSide; ++bx, blocks += BlockBytes(compression)) {
      DecodeBlock(compression, blocks, texels);
      // Edge texels beyond the side are dropped, though their block is consumed whole: side 2
      // reads one block and writes 2 x 2 texels.
      for (std::uint32_t y = 0; y < 4 && by * 4 + y < side; ++y) {
        for (std::uint32_t x = 0; x < 4 && bx * 4 + x < side; ++x) {
          const Texel& t = texels[y * 4 + x];
          std::uint8_t* out = rgba + (std::size_t{by * 4 + y} * side + bx * 4 + x) * 4;
          out[0] = t.r, out[1] = t.g, out[2] = t.b, out[3] = t.a;
        }
      }
    }
  }
}

}  // namespace gpu
