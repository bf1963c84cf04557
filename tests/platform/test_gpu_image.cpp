#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "engine/core/LittleEndian.h"
#include "platform/gpu/ImageDecode.h"
#include "tests/platform/TinyJpeg.h"
#include "tools/testdata/ArgbTga.h"

namespace {

// A 24-bit bottom-up BMP of w x 1 pixels.
std::vector<std::uint8_t> Bmp(const std::vector<std::uint32_t>& rgb) {
  const int w = static_cast<int>(rgb.size());
  const int row = (w * 3 + 3) / 4 * 4;
  const int size = 54 + row;
  std::vector<std::uint8_t> b = {'B', 'M'};
  for (int value : {size, 0, 54, 40, w, 1}) AppendU32(b, static_cast<std::uint32_t>(value));
  b.insert(b.end(), {1, 0, 24, 0});
  for (int i = 0; i < 6; ++i) AppendU32(b, 0);
  for (std::uint32_t p : rgb) b.insert(b.end(), {std::uint8_t(p), std::uint8_t(p >> 8), std::uint8_t(p >> 16)});
  b.resize(size, 0);
  return b;
}

std::vector<std::uint8_t> Bytes(const gpu::DecodedImage& image) { return {image.pixels.begin(), image.pixels.end()}; }

TEST(ImageDecode, TgaAndBmpGiveTheirPixelsAsRgba) {
  gpu::DecodedImage image;
  ASSERT_TRUE(gpu::DecodeImage(testdata::ArgbTga(2, 1, std::vector<std::uint32_t>{0x80FF0000u, 0xFF0000FFu}), &image));
  EXPECT_EQ(image.width, 2);
  EXPECT_EQ(image.height, 1);
  EXPECT_EQ(Bytes(image), (std::vector<std::uint8_t>{255, 0, 0, 128, 0, 0, 255, 255}));
  ASSERT_TRUE(gpu::DecodeImage(Bmp({0x00FF00u, 0x123456u}), &image));
  EXPECT_EQ(Bytes(image), (std::vector<std::uint8_t>{0, 255, 0, 255, 0x12, 0x34, 0x56, 255}));
}

// A raw 32-bit TGA with an id field, its rows in the order the descriptor gives.
std::vector<std::uint8_t> RawTga(int w, int h, bool topFirst) {
  std::vector<std::uint32_t> argb(static_cast<std::size_t>(w) * h);
  for (std::size_t i = 0; i < argb.size(); ++i) argb[i] = 0x01020304u * static_cast<std::uint32_t>(i + 1);
  std::vector<std::uint8_t> tga = testdata::ArgbTga(w, h, argb);
  tga[0] = 3;
  tga.insert(tga.begin() + 18, {'i', 'd', '!'});
  if (!topFirst) {
    tga[17] &= ~0x20;
    for (int y = 0; y < h / 2; ++y) {
      std::swap_ranges(tga.begin() + 21 + y * w * 4, tga.begin() + 21 + (y + 1) * w * 4, tga.begin() + 21 + (h - 1 - y) * w * 4);
    }
  }
  return tga;
}

TEST(ImageDecode, ForUploadARawTgaKeepsItsBytesInBgraOrderTopRowFirst) {
  for (const bool topFirst : {true, false}) {
    const std::vector<std::uint8_t> tga = RawTga(3, 4, topFirst);
    gpu::DecodedImage reference, image;
    ASSERT_TRUE(gpu::DecodeImage(tga, &reference));
    ASSERT_TRUE(gpu::DecodeImageForUpload(tga, &image));
    EXPECT_EQ(image.order, gpu::PixelOrder::Bgra);
    EXPECT_EQ(image.width, 3);
    EXPECT_EQ(image.height, 4);
    std::vector<std::uint8_t> bgra = Bytes(reference);
    for (std::size_t i = 0; i < bgra.size(); i += 4) std::swap(bgra[i], bgra[i + 2]);
    EXPECT_EQ(Bytes(image), bgra) << "top first " << topFirst;
    // What the upload takes as it is must be a raw file: every shorter one is refused.
    for (std::size_t size = 0; size < tga.size(); ++size) {
      gpu::DecodedImage refused;
      EXPECT_FALSE(gpu::DecodeImageForUpload(std::span(tga.data(), size), &refused)) << size << " bytes";
    }
  }
  // Other files decode as ever, to R, G, B, A.
  gpu::DecodedImage image;
  ASSERT_TRUE(gpu::DecodeImageForUpload(Bmp({0x00FF00u}), &image));
  EXPECT_EQ(image.order, gpu::PixelOrder::Rgba);
  EXPECT_EQ(Bytes(image), (std::vector<std::uint8_t>{0, 255, 0, 255}));
}

TEST(ImageDecode, RefusesWhatIsNotAUsableImage) {
  std::vector<std::uint8_t> huge = testdata::SolidTga(1, 1, 0);
  huge[12] = huge[13] = huge[14] = huge[15] = 0xFF;  // 65535 x 65535
  std::vector<std::uint8_t> truncatedTga = testdata::SolidTga(4, 4, 0xFFFFFFFFu);
  truncatedTga.resize(40);
  std::vector<std::uint8_t> truncatedPng = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n', 0, 0, 0, 13};
  // A chunk that claims 2 GiB: refused before any buffer grows to it.
  std::vector<std::uint8_t> hugeChunk = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n', 0x80, 0, 0, 0, 'I', 'D', 'A', 'T',
                                         0, 0, 0, 0};
  const std::vector<std::uint8_t> cases[] = {{}, {1, 2, 3}, huge, truncatedTga, truncatedPng, hugeChunk, std::vector<std::uint8_t>(64, 0xFF)};
  for (const auto& bytes : cases) {
    gpu::DecodedImage image;
    EXPECT_FALSE(gpu::DecodeImage(bytes, &image)) << bytes.size();
    EXPECT_TRUE(image.pixels.empty());
  }
}

// A run-length coded TGA of w x h pixels of `pixelBytes` bytes each (type 10 colour, 11 grey),
// top-left origin: a repeat packet of 3 pixels, then raw packets of the rest.
std::vector<std::uint8_t> RleTga(int type, int w, int h, int pixelBytes) {
  std::vector<std::uint8_t> bytes = {0, 0, static_cast<std::uint8_t>(type), 0, 0, 0, 0, 0, 0, 0, 0, 0,
                                     static_cast<std::uint8_t>(w), 0, static_cast<std::uint8_t>(h), 0,
                                     static_cast<std::uint8_t>(pixelBytes * 8),
                                     static_cast<std::uint8_t>(pixelBytes == 4 ? 0x28 : 0x20)};
  auto pixel = [&bytes, pixelBytes](int seed) {
    for (int i = 0; i < pixelBytes; ++i) bytes.push_back(static_cast<std::uint8_t>(seed * 37 + i * 11 + 5));
  };
  bytes.push_back(0x80 | 2);
  pixel(1);
  for (int left = w * h - 3; left > 0; left -= 4) {
    const int count = std::min(left, 4);
    bytes.push_back(static_cast<std::uint8_t>(count - 1));
    for (int i = 0; i < count; ++i) pixel(left + i);
  }
  return bytes;
}

TEST(ImageDecode, EveryShortenedRunLengthTgaAndBmpIsRefused) {
  struct Case {
    const char* what;
    std::vector<std::uint8_t> file;
  };
  std::vector<std::uint32_t> rgb(15);
  for (std::size_t i = 0; i < rgb.size(); ++i) rgb[i] = static_cast<std::uint32_t>(i * 0x0A0B0C);
  const Case cases[] = {{"colour run-length TGA", RleTga(10, 5, 6, 4)},
                        {"grey run-length TGA", RleTga(11, 7, 3, 1)},
                        {"BMP", Bmp(rgb)}};
  for (const Case& c : cases) {
    gpu::DecodedImage whole;
    ASSERT_TRUE(gpu::DecodeImage(c.file, &whole)) << c.what;
    for (std::size_t size = 1; size < c.file.size(); ++size) {
      gpu::DecodedImage image;
      EXPECT_FALSE(gpu::DecodeImage(std::span(c.file.data(), size), &image)) << c.what << " of " << size << " bytes";
    }
  }
}

TEST(ImageDecode, JpegHuffmanTablesAreCheckedBeforeDecoding) {
  gpu::DecodedImage image;
  const std::vector<std::uint8_t> good = TinyJpeg();
  ASSERT_TRUE(gpu::DecodeImage(good, &image));
  EXPECT_EQ(image.width, 2);
  EXPECT_EQ(image.height, 2);
  // A table of 257 codes, and the files that fuzzing found: a segment running past the end of the
  // file whose counts, read on as zeros, still add up to more than 256.
  const std::vector<std::uint8_t> cases[] = {
      {0xFF, 0xD8, 0xFF, 0xC4, 0xCB, 0x00, 0x00, 0x30, 0x60, 0x00, 0x00, 0xFF,
       0xFF, 0xFF, 0xFF, 0x41, 0xFF, 0xFF, 0xFF, 0x4E},
      {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xD8, 0xFF, 0xC4, 0xCB, 0x00, 0x00, 0x30, 0x60, 0x00, 0x00, 0xFF,
       0xFF, 0xFF, 0xFF, 0x41, 0xFF, 0xFF, 0xFF, 0x4E},  // fill bytes before the start marker
      {0xFF, 0xD8, 0xFF, 0xC4, 0x00, 0x04, 0x00, 0x00, 0x00, 0x12, 0xF8, 0xF8, 0xF8, 0xF8, 0xFF, 0xFE,
       0xFF, 0xCB, 0x00, 0x13},  // counts read on past a segment too short to hold them
      [] {
        std::vector<std::uint8_t> b = {0xFF, 0xD8, 0xFF, 0xC4, 0x01, 0x14, 0x00, 255, 2};
        b.resize(b.size() + 14 + 257, 0);
        b.insert(b.end(), {0xFF, 0xD9});
        return b;
      }(),
  };
  for (const auto& bytes : cases) {
    gpu::DecodedImage refused;
    EXPECT_FALSE(gpu::DecodeImage(bytes, &refused)) << bytes.size();
  }
}

}  // namespace
