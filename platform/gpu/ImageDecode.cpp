#include "platform/gpu/ImageDecode.h"

#include <stb_image.h>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <cstring>

namespace gpu {
namespace {

std::uint32_t Le16(std::span<const std::uint8_t> b, std::size_t at) { return b[at] | (b[at + 1] << 8); }

std::uint32_t Le32(std::span<const std::uint8_t> b, std::size_t at) {
  return Le16(b, at) | (Le16(b, at + 2) << 16);
}

bool IsOtherFormat(std::span<const std::uint8_t> b) {
  return b.size() >= 2 && ((b[0] == 0x89 && b[1] == 'P') || (b[0] == 0xFF && b[1] == 0xD8) ||
                           (b[0] == 'B' && b[1] == 'M'));
}

// Whether run-length packets from `at` on cover `pixels` pixels within the file.
bool RunLengthDataComplete(std::span<const std::uint8_t> b, std::uint64_t at, std::uint64_t pixels,
                           std::uint64_t pixelBytes) {
  while (pixels > 0) {
    if (at >= b.size()) return false;
    const std::uint8_t packet = b[at++];
    const std::uint64_t count = (packet & 0x7F) + 1u;
    // The decoder reads no pixel past the image's last, even where a raw packet claims more.
    const std::uint64_t covered = std::min(pixels, count);
    at += (packet & 0x80) != 0 ? pixelBytes : covered * pixelBytes;
    if (at > b.size()) return false;
    pixels -= covered;
  }
  return true;
}

// stb reads a short TGA, plain or run-length coded, as if it ended in zeros; such a file is
// damaged, not an image.
bool TruncatedTga(std::span<const std::uint8_t> b) {
  if (IsOtherFormat(b)) return false;
  if (b.size() < 18) return true;  // not even the header: nothing else is this short either
  const int type = b[2] & ~8;
  if (type != 1 && type != 2 && type != 3) return false;
  const std::uint64_t colourMap = Le16(b, 5) * static_cast<std::uint64_t>((b[7] + 7) / 8);
  const std::uint64_t pixels = static_cast<std::uint64_t>(Le16(b, 12)) * Le16(b, 14);
  const std::uint64_t pixelBytes = (b[16] + 7) / 8;
  const std::uint64_t data = 18 + b[0] + (type == 1 ? colourMap : 0);
  if ((b[2] & 8) != 0) return !RunLengthDataComplete(b, data, pixels, pixelBytes);
  return b.size() < data + pixels * pixelBytes;
}

// stb reads the missing rows of a short uncompressed BMP as zeros.
bool TruncatedBmp(std::span<const std::uint8_t> b) {
  if (b.size() < 2 || b[0] != 'B' || b[1] != 'M') return false;
  if (b.size() < 26) return true;
  const std::uint32_t headerSize = Le32(b, 14);
  std::uint64_t width = 0, height = 0, bits = 0, compression = 0;
  if (headerSize == 12) {
    width = Le16(b, 18);
    height = Le16(b, 20);
    bits = Le16(b, 24);
  } else {
    if (b.size() < 34) return true;
    width = static_cast<std::uint64_t>(std::abs(static_cast<std::int64_t>(static_cast<std::int32_t>(Le32(b, 18)))));
    height = static_cast<std::uint64_t>(std::abs(static_cast<std::int64_t>(static_cast<std::int32_t>(Le32(b, 22)))));
    bits = Le16(b, 28);
    compression = Le32(b, 30);
  }
  // Run-length coded files are refused by the decoder itself; only plain rows have a known size.
  if (compression != 0 && compression != 3) return false;
  const std::uint64_t rowBytes = (width * bits + 31) / 32 * 4;
  return b.size() < Le32(b, 10) + rowBytes * height;
}

// stb grows its buffer to whatever length a PNG chunk claims: every chunk must lie inside the file.
bool DamagedPng(std::span<const std::uint8_t> b) {
  static constexpr std::uint8_t kMagic[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  if (b.size() < 8 || !std::equal(kMagic, kMagic + 8, b.begin())) return false;
  std::size_t pos = 8;
  while (pos + 12 <= b.size()) {
    const std::uint64_t length = (std::uint64_t{b[pos]} << 24) | (b[pos + 1] << 16) | (b[pos + 2] << 8) | b[pos + 3];
    if (length > b.size() - pos - 12) return true;
    const bool end = b[pos + 4] == 'I' && b[pos + 5] == 'E' && b[pos + 6] == 'N' && b[pos + 7] == 'D';
    pos += 12 + length;
    if (end) return false;
  }
  return true;
}

// A Huffman table of more than 256 codes makes stb write past its tables; every table of every
// DHT segment (progressive files have them between scans too) is checked first.
bool DamagedJpegTables(std::span<const std::uint8_t> b) {
  // Like stb, a marker may be preceded by any number of 0xFF fill bytes, the first one too.
  std::size_t pos = 0;
  while (pos < b.size() && b[pos] == 0xFF) ++pos;
  if (pos == 0 || pos == b.size() || b[pos] != 0xD8) return false;
  ++pos;
  while (pos + 1 < b.size()) {
    if (b[pos] != 0xFF) {  // entropy-coded data of a scan: on to the next real marker
      ++pos;
      continue;
    }
    const std::uint8_t marker = b[pos + 1];
    if (marker == 0xFF || marker == 0x00 || (marker >= 0xD0 && marker <= 0xD7) || marker == 0x01) {
      pos += marker == 0xFF ? 1 : 2;
      continue;
    }
    if (marker == 0xD9 || pos + 4 > b.size()) return false;
    const std::size_t length = (b[pos + 2] << 8) | b[pos + 3];
    if (marker == 0xC4) {
      // stb takes a table's sixteen counts even where they lie past its segment, and reads
      // past the end of the file as zeros.
      const std::size_t end = pos + 2 + length;
      for (std::size_t table = pos + 4; table < end;) {
        std::size_t codes = 0;
        for (std::size_t i = 1; i <= 16 && table + i < b.size(); ++i) codes += b[table + i];
        if (codes > 256) return true;
        table += 17 + codes;
      }
    }
    pos += 2 + length;
  }
  return false;
}

// An uncompressed 32-bit true-colour TGA, whole, in the file's order of bytes.
bool RawTgaPixels(std::span<const std::uint8_t> b, DecodedImage* image) {
  if (b.size() < 18 || b[1] != 0 || b[2] != 2 || b[16] != 32) return false;
  const int width = static_cast<int>(Le16(b, 12)), height = static_cast<int>(Le16(b, 14));
  if (width <= 0 || height <= 0 || width > kMaxImageSide || height > kMaxImageSide) return false;
  const std::size_t rowBytes = static_cast<std::size_t>(width) * 4, bytes = rowBytes * height;
  const std::size_t start = 18 + b[0];
  if (b.size() < start || b.size() - start < bytes) return false;
  const std::span<const std::uint8_t> rows = b.subspan(start, bytes);
  // Rows run upwards unless the descriptor says the first is the top one.
  if ((b[17] & 0x20) != 0) {
    image->pixels = ImagePixels(rows);
  } else {
    auto* flipped = static_cast<std::uint8_t*>(std::malloc(bytes));
    if (!flipped) return false;
    for (int y = 0; y < height; ++y) std::memcpy(flipped + (height - 1 - y) * rowBytes, rows.data() + y * rowBytes, rowBytes);
    image->pixels = ImagePixels(flipped, bytes);
  }
  image->width = width;
  image->height = height;
  image->order = PixelOrder::Bgra;
  return true;
}

}  // namespace

void ImagePixels::Release::operator()(std::uint8_t* pixels) const { std::free(pixels); }

bool DecodeImage(std::span<const std::uint8_t> bytes, DecodedImage* image) {
  if (bytes.empty() || bytes.size() > static_cast<std::size_t>(INT_MAX)) return false;
  const int length = static_cast<int>(bytes.size());
  int width = 0, height = 0, channels = 0;
  if (TruncatedTga(bytes) || TruncatedBmp(bytes) || DamagedPng(bytes) || DamagedJpegTables(bytes)) return false;
  if (!stbi_info_from_memory(bytes.data(), length, &width, &height, &channels)) return false;
  if (width <= 0 || height <= 0 || width > kMaxImageSide || height > kMaxImageSide) return false;
  stbi_uc* pixels = stbi_load_from_memory(bytes.data(), length, &width, &height, &channels, 4);
  if (!pixels) return false;
  image->width = width;
  image->height = height;
  image->order = PixelOrder::Rgba;
  image->pixels = ImagePixels(pixels, static_cast<std::size_t>(width) * height * 4);
  return true;
}

bool DecodeImageForUpload(std::span<const std::uint8_t> bytes, DecodedImage* image) {
  return RawTgaPixels(bytes, image) || DecodeImage(bytes, image);
}

}  // namespace gpu
