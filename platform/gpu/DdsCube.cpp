/*
 * Decodes an uncompressed DDS cube map into six RGBA byte arrays. DecodeCubeMap checks the header,
 * lets ReadLayout turn the channel masks into byte offsets, works out the size of one face with
 * its mip chain and then copies the top level of each face. All checks come before the first
 * write, so a refused file leaves the caller's cube unchanged.
 */
#include "platform/gpu/DdsCube.h"

#include <cstring>

#include "platform/gpu/ImageDecode.h"

namespace gpu {
namespace {

constexpr std::uint32_t kMagic = 0x20534444;  // "DDS "
// The four magic bytes plus the 124-byte header. The highest word read from it starts at 112, so
// one size check covers every header read.
constexpr std::size_t kHeaderBytes = 4 + 124;
constexpr std::uint32_t kPixelFormatRgb = 0x40;
constexpr std::uint32_t kPixelFormatFourCc = 0x4;
constexpr std::uint32_t kCapsCubeMap = 0x200;
// Bits 10 to 15, one for each face; a file that lacks any of them is refused.
constexpr std::uint32_t kCapsAllFaces = 0xFC00;
constexpr std::uint32_t kFlagMipMapCount = 0x20000;

// Copies the bytes because the offset may be unaligned for a 32-bit load. The caller guarantees
// that offset + 4 lies within the data.
std::uint32_t Word(std::span<const std::uint8_t> bytes, std::size_t offset) {
  std::uint32_t value;
  std::memcpy(&value, bytes.data() + offset, 4);
  return value;
}

// Where each colour channel sits in a pixel, as a byte offset (-1: absent).
struct Layout {
  int bytesPerPixel = 0;
  int r = -1, g = -1, b = -1, a = -1;
};

// Accepts only masks that cover exactly one whole byte: 0x00FF0000 gives 2, while 0 or a 5-bit
// mask such as 0xF800 gives -1.
int ByteOfMask(std::uint32_t mask) {
  for (int i = 0; i < 4; ++i) {
    if (mask == 0xFFu << (8 * i)) return i;
  }
  return -1;
}

bool ReadLayout(std::span<const std::uint8_t> bytes, Layout* layout) {
  const std::uint32_t flags = Word(bytes, 80);
  if ((flags & kPixelFormatFourCc) || !(flags & kPixelFormatRgb)) return false;
  const std::uint32_t bits = Word(bytes, 88);
  if (bits != 24 && bits != 32) return false;
  layout->bytesPerPixel = static_cast<int>(bits / 8);
  layout->r = ByteOfMask(Word(bytes, 92));
  layout->g = ByteOfMask(Word(bytes, 96));
  layout->b = ByteOfMask(Word(bytes, 100));
  const std::uint32_t alphaMask = Word(bytes, 104);
  layout->a = alphaMask != 0 ? ByteOfMask(alphaMask) : -1;
  // A 24-bit pixel has bytes 0 to 2, so a mask naming byte 3 is refused; otherwise the copy would
  // read into the next pixel.
  const int last = layout->bytesPerPixel - 1;
  auto fits = [last](int byte) { return byte >= 0 && byte <= last; };
  return fits(layout->r) && fits(layout->g) && fits(layout->b) && (alphaMask == 0 || fits(layout->a));
}

}  // namespace

bool DecodeCubeMap(std::span<const std::uint8_t> bytes, DecodedCube* cube) {
  if (bytes.size() < kHeaderBytes || Word(bytes, 0) != kMagic || Word(bytes, 4) != 124) return false;
  const std::uint32_t height = Word(bytes, 12), width = Word(bytes, 16);
  if (width == 0 || width != height || width > static_cast<std::uint32_t>(kMaxImageSide)) return false;
  if (!(Word(bytes, 112) & kCapsCubeMap) || (Word(bytes, 112) & kCapsAllFaces) != kCapsAllFaces) return false;
  Layout layout;
  if (!ReadLayout(bytes, &layout)) return false;
  // Each face holds its whole mip chain before the next face begins.
  std::uint32_t levels = (Word(bytes, 8) & kFlagMipMapCount) ? Word(bytes, 28) : 1;
  if (levels == 0) levels = 1;
  std::uint64_t faceBytes = 0;
  // Stops when the side reaches 0, so an exaggerated level count does no harm. A 4-pixel face with
  // 3 levels at 4 bytes per pixel takes (16 + 4 + 1) * 4 = 84 bytes.
  for (std::uint32_t level = 0, side = width; level < levels && side > 0; ++level, side /= 2) {
    faceBytes += std::uint64_t{side} * side * static_cast<std::uint64_t>(layout.bytesPerPixel);
  }
  // Covers every read of the copy loop below, which has no checks of its own. The 84-byte face
  // above needs 128 + 6 * 84 = 632 bytes.
  if (kHeaderBytes + 6 * faceBytes > bytes.size()) return false;
  const std::size_t pixels = std::size_t{width} * width;
  cube->size = static_cast<int>(width);
  for (int face = 0; face < 6; ++face) {
    // Steps by the whole mip chain, so the smaller levels of the preceding faces are skipped.
    const std::uint8_t* source = bytes.data() + kHeaderBytes + face * faceBytes;
    std::vector<std::uint8_t>& out = cube->faces[face];
    out.resize(pixels * 4);
    for (std::size_t p = 0; p < pixels; ++p, source += layout.bytesPerPixel) {
      out[p * 4 + 0] = source[layout.r];
      out[p * 4 + 1] = source[layout.g];
      out[p * 4 + 2] = source[layout.b];
      // Pixels without an alpha mask come out opaque.
      out[p * 4 + 3] = layout.a >= 0 ? source[layout.a] : 255;
    }
  }
  return true;
}

}  // namespace gpu
