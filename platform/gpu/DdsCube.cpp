/*
 * Turns a DDS cube map held in memory into six face buffers. DecodeCubeMap checks the header, lets
 * ReadPixelFormat describe the pixels as DXT blocks or as channel masks, adds up one face's mip
 * chain and compares six of them with the input before it touches any pixel. Each face is then
 * copied as blocks, decoded from blocks or converted pixel by pixel. The helpers read header words
 * without checking bounds, so the size check that opens DecodeCubeMap must stay first. The cube is
 * written only once every check has passed.
 */
#include "platform/gpu/DdsCube.h"

#include <algorithm>
#include <bit>
#include <cstring>

#include "platform/gpu/ImageDecode.h"

namespace gpu {
namespace {

constexpr std::uint32_t kMagic = 0x20534444;  // "DDS "
constexpr std::size_t kHeaderBytes = 4 + 124;
constexpr std::uint32_t kPixelFormatAlpha = 0x1;
constexpr std::uint32_t kPixelFormatFourCc = 0x4;
constexpr std::uint32_t kPixelFormatRgb = 0x40;
constexpr std::uint32_t kCapsCubeMap = 0x200;
constexpr std::uint32_t kCapsAllFaces = 0xFC00;
constexpr std::uint32_t kFlagMipMapCount = 0x20000;

// Puts the first letter in the lowest byte, the way Word reads it from the file: "DXT1" gives
// 0x31545844.
constexpr std::uint32_t FourCc(const char (&code)[5]) {
  return std::uint32_t(std::uint8_t(code[0])) | std::uint32_t(std::uint8_t(code[1])) << 8 |
         std::uint32_t(std::uint8_t(code[2])) << 16 | std::uint32_t(std::uint8_t(code[3])) << 24;
}

// The caller guarantees four bytes at offset. The copy avoids an unaligned read and takes the
// host's byte order, which must be little-endian to match the file.
std::uint32_t Word(std::span<const std::uint8_t> bytes, std::size_t offset) {
  std::uint32_t value;
  std::memcpy(&value, bytes.data() + offset, 4);
  return value;
}

// One colour channel of an uncompressed pixel: its bits, shifted down by shift, run up to largest.
struct Channel {
  int shift = 0;
  std::uint32_t largest = 0;  // 0: the pixel has no such channel

  // Scales to 0..255 with rounding: 16 in a 5-bit channel gives (16 * 255 + 15) / 31 = 132. The
  // product is 64-bit because a wide channel times 255 overflows 32 bits.
  std::uint8_t Read(std::uint32_t pixel, std::uint8_t absent) const {
    if (largest == 0) return absent;
    const std::uint64_t value = (pixel >> shift) & largest;
    return static_cast<std::uint8_t>((value * 255 + largest / 2) / largest);
  }
};

struct PixelFormat {
  BlockCompression compression = BlockCompression::None;
  int bytesPerPixel = 0;
  Channel r, g, b, a;
};

// A channel's mask must be one run of bits within the pixel.
bool ReadChannel(std::uint32_t mask, std::uint32_t bits, Channel* channel) {
  // The test of bits comes first because shifting a 32-bit value by 32 is undefined.
  if (mask == 0 || (bits < 32 && mask >> bits != 0)) return false;
  channel->shift = std::countr_zero(mask);
  channel->largest = mask >> channel->shift;
  // A run of ones plus one shares no bit with itself: 0xF800 becomes 31, and 31 & 32 is 0. A mask
  // with a gap such as 0xA0 becomes 5, and 5 & 6 is 4, so it is refused.
  return (channel->largest & (channel->largest + 1)) == 0;
}

bool ReadPixelFormat(std::span<const std::uint8_t> bytes, PixelFormat* format) {
  const std::uint32_t flags = Word(bytes, 80);
  if (flags & kPixelFormatFourCc) {
    switch (Word(bytes, 84)) {
      case FourCc("DXT1"): format->compression = BlockCompression::Dxt1; return true;
      case FourCc("DXT3"): format->compression = BlockCompression::Dxt3; return true;
      case FourCc("DXT5"): format->compression = BlockCompression::Dxt5; return true;
      default: return false;
    }
  }
  if (!(flags & kPixelFormatRgb)) return false;
  const std::uint32_t bits = Word(bytes, 88);
  if (bits != 16 && bits != 24 && bits != 32) return false;
  format->bytesPerPixel = static_cast<int>(bits / 8);
  const std::uint32_t red = Word(bytes, 92), green = Word(bytes, 96), blue = Word(bytes, 100);
  // Without the alpha flag the mask is ignored; the channel then stays empty and every pixel reads
  // as opaque.
  const std::uint32_t alpha = (flags & kPixelFormatAlpha) ? Word(bytes, 104) : 0;
  if (!ReadChannel(red, bits, &format->r) || !ReadChannel(green, bits, &format->g) ||
      !ReadChannel(blue, bits, &format->b) || (alpha != 0 && !ReadChannel(alpha, bits, &format->a))) {
    return false;
  }
  // Channels that share bits are no layout a writer means.
  return (red & green) == 0 && (red & blue) == 0 && (green & blue) == 0 && ((red | green | blue) & alpha) == 0;
}

std::uint64_t LevelBytes(const PixelFormat& format, std::uint32_t side) {
  if (format.compression != BlockCompression::None) return CompressedLevelBytes(format.compression, side);
  return std::uint64_t{side} * side * static_cast<std::uint64_t>(format.bytesPerPixel);
}

void DecodePixels(const PixelFormat& format, const std::uint8_t* source, std::size_t pixels, std::uint8_t* rgba) {
  for (std::size_t p = 0; p < pixels; ++p, source += format.bytesPerPixel, rgba += 4) {
    std::uint32_t pixel = 0;
    // Copies just the pixel's own bytes, so a 24-bit pixel leaves the top byte zero and the last
    // one is not read past its end.
    std::memcpy(&pixel, source, static_cast<std::size_t>(format.bytesPerPixel));
    rgba[0] = format.r.Read(pixel, 0);
    rgba[1] = format.g.Read(pixel, 0);
    rgba[2] = format.b.Read(pixel, 0);
    rgba[3] = format.a.Read(pixel, 255);
  }
}

}  // namespace

bool DecodeCubeMap(std::span<const std::uint8_t> bytes, DecodedCube* cube, bool keepBlocks) {
  if (bytes.size() < kHeaderBytes || Word(bytes, 0) != kMagic || Word(bytes, 4) != 124) return false;
  const std::uint32_t height = Word(bytes, 12), width = Word(bytes, 16);
  if (width == 0 || width != height || width > static_cast<std::uint32_t>(kMaxImageSide)) return false;
  if (!(Word(bytes, 112) & kCapsCubeMap) || (Word(bytes, 112) & kCapsAllFaces) != kCapsAllFaces) return false;
  PixelFormat format;
  if (!ReadPixelFormat(bytes, &format)) return false;
  // Each face holds its whole mip chain before the next face begins.
  const std::uint32_t wanted = std::max<std::uint32_t>((Word(bytes, 8) & kFlagMipMapCount) ? Word(bytes, 28) : 1, 1);
  std::uint64_t faceBytes = 0;
  std::uint32_t levels = 0;
  // Halving stops the chain after side 1 whatever count the header claims: a width of 4 has at
  // most the levels 4, 2 and 1, which at 32 bits take 64 + 16 + 4 = 84 bytes.
  for (std::uint32_t side = width; levels < wanted && side > 0; ++levels, side /= 2) {
    faceBytes += LevelBytes(format, side);
  }
  // Bytes beyond the sixth face are accepted; too few are not.
  if (kHeaderBytes + 6 * faceBytes > bytes.size()) return false;
  const bool keep = keepBlocks && format.compression != BlockCompression::None;
  cube->size = static_cast<int>(width);
  cube->compression = keep ? format.compression : BlockCompression::None;
  cube->levels = keep ? static_cast<int>(levels) : 1;
  const std::size_t pixels = std::size_t{width} * width;
  for (int face = 0; face < 6; ++face) {
    // The step is the whole chain even when only the top level gets decoded.
    const std::uint8_t* source = bytes.data() + kHeaderBytes + face * faceBytes;
    std::vector<std::uint8_t>& out = cube->faces[face];
    if (keep) {
      out.assign(source, source + faceBytes);
      continue;
    }
    out.resize(pixels * 4);
    if (format.compression != BlockCompression::None) {
      DecodeBlocks(format.compression, source, width, out.data());
    } else {
      DecodePixels(format, source, pixels, out.data());
    }
  }
  return true;
}

}  // namespace gpu
