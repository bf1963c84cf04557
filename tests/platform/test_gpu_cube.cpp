// DDS cube maps: the faces of the formats read, and files that are cut short or not cube maps.
#include <gtest/gtest.h>

#include <cstring>

#include "platform/gpu/DdsCube.h"
#include "tools/scene3d/MeshFileWriter.h"

namespace {

// ARGB, one colour per face in file order. The last has alpha 0x80, so a reader that drops the
// alpha or always fills in 255 is noticed.
constexpr std::array<std::uint32_t, 6> kFaces = {0xFFFF0000u, 0xFF00FFFFu, 0xFF00FF00u,
                                                 0xFFFF00FFu, 0xFF0000FFu, 0x80FFFF00u};

void Put(std::vector<unsigned char>& bytes, std::size_t at, std::uint32_t value) { std::memcpy(&bytes[at], &value, 4); }

TEST(CubeMaps, SixFacesAreReadInOrderAsRgba) {
  gpu::DecodedCube cube;
  const std::vector<unsigned char> bytes = WriteCubeDds(4, kFaces);
  ASSERT_TRUE(gpu::DecodeCubeMap(bytes, &cube));
  EXPECT_EQ(cube.size, 4);
  for (int face = 0; face < 6; ++face) {
    ASSERT_EQ(cube.faces[face].size(), 64u);
    // Pixel 5 of a 4 by 4 face is (1, 1), four bytes per pixel.
    const std::uint8_t* p = cube.faces[face].data() + 4 * 5;
    const std::uint32_t argb = std::uint32_t{p[3]} << 24 | p[0] << 16 | p[1] << 8 | p[2];
    EXPECT_EQ(argb, kFaces[face]) << face;
  }
  // Without an alpha mask every pixel is opaque; mip levels after each face are passed over.
  std::vector<unsigned char> noAlpha = bytes;
  // Offsets written as 4 + n count n from the header, behind the four-byte magic; n = 100 is the
  // alpha mask. The last face's alpha must turn from 0x80 into 255.
  Put(noAlpha, 4 + 100, 0);
  ASSERT_TRUE(gpu::DecodeCubeMap(noAlpha, &cube));
  EXPECT_EQ(cube.faces[5][3], 255);
}

TEST(CubeMaps, WhatIsNotACompleteUncompressedCubeMapIsRefused) {
  const std::vector<unsigned char> whole = WriteCubeDds(2, kFaces);
  gpu::DecodedCube cube;
  // Tries every shorter length, from no bytes to one byte missing.
  for (std::size_t size = 0; size < whole.size(); ++size) {
    EXPECT_FALSE(gpu::DecodeCubeMap({whole.data(), size}, &cube)) << size;
  }
  struct Case {
    const char* what;
    std::size_t at;
    std::uint32_t value;
  };
  const Case cases[] = {
      {"not DDS", 0, 0x20534443},    {"a header of another size", 4, 100},
      {"not square", 12, 4},         {"a face missing", 4 + 108, 0x200 | 0x7C00},
      {"no cube map", 4 + 108, 0},   {"compressed", 4 + 76, 0x4},
      {"16-bit pixels", 4 + 84, 16}, {"a mask that is not a byte", 4 + 88, 0x00FFF000u},
      {"too large", 12, 1u << 20},   {"a mip chain the file does not hold", 4 + 24, 3},
  };
  for (const Case& c : cases) {
    std::vector<unsigned char> bytes = whole;
    Put(bytes, c.at, c.value);
    // Height is at 12 and width at 16. "Not square" keeps width 2 beside height 4, while "too
    // large" sets both, so that it stays square.
    if (c.at == 12) Put(bytes, 16, c.value == 4 ? 2 : c.value);
    // The mip count counts as present only with flag 0x20000 set, so the flags at 8 change along
    // with it.
    if (c.at == 4 + 24) Put(bytes, 8, 0x20000 | 0x1007);
    EXPECT_FALSE(gpu::DecodeCubeMap(bytes, &cube)) << c.what;
  }
}

}  // namespace
