/*
 * Builds a DDS cube map in memory: a 128-byte header, then the face data. The overload that takes
 * colours fills every mip level of the six faces through PutLevel and passes the bytes to the
 * other overload, which adds the header. PutLevel writes 4 x 4 blocks or single pixels; either way
 * Shade picks the colour for the row and Pixel packs it to the channel masks.
 */
#include "tools/scene3d/CubeDdsWriter.h"

#include <algorithm>
#include <bit>
#include <cstring>

namespace {

// Writes the lowest byte first whatever the host's byte order, and drops the bytes above the
// count: 0x1234 in 2 bytes becomes 34 12.
void Put(std::vector<unsigned char>& out, std::uint32_t value, int bytes = 4) {
  for (int i = 0; i < bytes; ++i) out.push_back(static_cast<unsigned char>(value >> (8 * i)));
}

// An 8-bit channel value in the bits of mask, rounded to its width.
std::uint32_t Pack(std::uint32_t value, std::uint32_t mask) {
  // A zero mask has 32 trailing zeros, and a shift by 32 would be undefined.
  if (mask == 0) return 0;
  const int shift = std::countr_zero(mask);
  const std::uint32_t largest = mask >> shift;
  // The shift binds last. For 128 under the mask 0xF800: (128 * 31 + 127) / 255 = 16, then 16 <<
  // 11 = 0x8000.
  return (value * largest + 127) / 255 << shift;
}

std::uint32_t Pixel(std::uint32_t argb, const DdsPixelFormat& format) {
  return Pack(argb >> 16 & 255, format.red) | Pack(argb >> 8 & 255, format.green) | Pack(argb & 255, format.blue) |
         Pack(argb >> 24, format.alpha);
}

// One block of a single colour: both end points that colour, every index 0.
void PutBlock(std::vector<unsigned char>& out, const DdsPixelFormat& format, std::uint32_t argb) {
  const std::uint32_t alpha = argb >> 24;
  if (std::strcmp(format.fourCc, "DXT3") == 0) {
    // DXT3 holds 4 bits of alpha per pixel, two pixels to a byte. Multiplying by 0x11 doubles the
    // digit: alpha 0x80 gives 0x88.
    for (int i = 0; i < 8; ++i) Put(out, (alpha >> 4) * 0x11, 1);
  } else if (std::strcmp(format.fourCc, "DXT5") == 0) {
    // Two equal alpha end points, then 6 bytes of indices, all choosing the first. DXT1 takes
    // neither branch and keeps its 8-byte block.
    Put(out, alpha | alpha << 8, 2);
    Put(out, 0, 4);
    Put(out, 0, 2);
  }
  const std::uint32_t rgb565 = Pixel(argb, {nullptr, 16, 0xF800u, 0x07E0u, 0x001Fu, 0});
  Put(out, rgb565 | rgb565 << 16);
  Put(out, 0);
}

// Alpha is kept and the other channels are cut to whole numbers. On a side of 8, row 4 has shade
// 0.75, so 255 becomes 191; the last row has 0.5625.
std::uint32_t Shade(std::uint32_t colour, int y, int side, bool shaded) {
  const float shade = shaded ? 1.0f - 0.5f * static_cast<float>(y) / static_cast<float>(side) : 1.0f;
  std::uint32_t pixel = colour & 0xFF000000u;
  for (int shift : {0, 8, 16}) {
    pixel |= static_cast<std::uint32_t>(static_cast<float>((colour >> shift) & 255) * shade) << shift;
  }
  return pixel;
}

void PutLevel(std::vector<unsigned char>& out, const DdsPixelFormat& format, std::uint32_t colour, int side,
              bool shaded) {
  if (format.fourCc) {
    // A level smaller than 4 pixels still takes one whole block, which agrees with the rounding up
    // of the block count in the header.
    for (int y = 0; y < side; y += 4) {
      for (int x = 0; x < side; x += 4) PutBlock(out, format, Shade(colour, y, side, shaded));
    }
    return;
  }
  for (int y = 0; y < side; ++y) {
    const std::uint32_t pixel = Pixel(Shade(colour, y, side, shaded), format);
    for (int x = 0; x < side; ++x) Put(out, pixel, static_cast<int>(format.bits / 8));
  }
}

}  // namespace

// The header is derived from size, format and levels alone, so faceBytes must hold exactly the
// data they describe.
std::vector<unsigned char> WriteCubeDds(int size, const DdsPixelFormat& format, int levels,
                                        const std::vector<unsigned char>& faceBytes) {
  const auto side = static_cast<std::uint32_t>(size);
  const bool compressed = format.fourCc != nullptr;
  const std::uint32_t blockBytes = compressed && std::strcmp(format.fourCc, "DXT1") == 0 ? 8 : 16;
  const std::uint32_t blocks = (side + 3) / 4;
  std::vector<unsigned char> out = {'D', 'D', 'S', ' '};
  // caps, height, width, pixel format, then the pitch (uncompressed) or the top level's size.
  Put(out, 124);
  Put(out, 0x1 | 0x2 | 0x4 | 0x1000 | (compressed ? 0x80000 : 0x8) | (levels > 1 ? 0x20000 : 0));
  Put(out, side);
  Put(out, side);
  // An 8 x 8 face in DXT5 has 2 * 2 blocks of 16 bytes, so 64; uncompressed at 32 bits, one row is
  // 8 * 32 / 8 = 32.
  Put(out, compressed ? blocks * blocks * blockBytes : side * format.bits / 8);
  Put(out, 0);
  Put(out, static_cast<std::uint32_t>(levels));
  for (int i = 0; i < 11; ++i) Put(out, 0);
  Put(out, 32);
  if (compressed) {
    Put(out, 0x4);
    out.insert(out.end(), format.fourCc, format.fourCc + 4);
    // Stands in for the bit count and the four masks, so that both branches write the same length.
    for (int i = 0; i < 5; ++i) Put(out, 0);
  } else {
    Put(out, 0x40 | (format.alpha ? 0x1 : 0));
    Put(out, 0);
    for (std::uint32_t word : {format.bits, format.red, format.green, format.blue, format.alpha}) Put(out, word);
  }
  Put(out, 0x1000 | 0x8 | (levels > 1 ? 0x400000 : 0));  // texture, complex, mip-mapped
  Put(out, 0x200 | 0xFC00);                              // a cube map with all six faces
  for (int i = 0; i < 3; ++i) Put(out, 0);
  out.insert(out.end(), faceBytes.begin(), faceBytes.end());
  return out;
}

std::vector<unsigned char> WriteCubeDds(int size, const std::array<std::uint32_t, 6>& faceColours, bool shaded,
                                        const DdsPixelFormat& format, int levels) {
  std::vector<unsigned char> faces;
  for (std::uint32_t colour : faceColours) {
    // The whole mip chain of a face comes before the next face. The side stops at 1: a size of 8
    // gives 8, 4, 2, 1 and then 1 again instead of 0.
    for (int level = 0; level < levels; ++level) PutLevel(faces, format, colour, std::max(size >> level, 1), shaded);
  }
  return WriteCubeDds(size, format, levels, faces);
}
