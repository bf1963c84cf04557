// DDS cube maps: the faces of every format read, DXT blocks decoded texel by texel, files that are
// cut short or not cube maps, and the cube textures the device makes of them.
#include <epoxy/gl.h>
#include <gtest/gtest.h>

#include <cstring>

#include "platform/gpu/DdsCube.h"
#include "tests/platform/GpuDevice.h"
#include "tools/scene3d/CubeDdsWriter.h"

namespace {

// One colour per face, all different, so faces read in the wrong order are noticed. The last has
// alpha 0x80, which shows whether the file's alpha is kept or replaced by 255.
constexpr std::array<std::uint32_t, 6> kFaces = {0xFFFF0000u, 0xFF00FFFFu, 0xFF00FF00u,
                                                 0xFFFF00FFu, 0xFF0000FFu, 0x80FFFF00u};

// Overwrites four bytes in the host's byte order, which must be little-endian to suit DDS. The
// offset counts from the start of the file, hence the "4 +" in the calls, which steps over the
// magic number. There is no bounds check: at + 4 must not pass the end.
void Put(std::vector<unsigned char>& bytes, std::size_t at, std::uint32_t value) { std::memcpy(&bytes[at], &value, 4); }

// Turns the decoder's R, G, B, A bytes into the 0xAARRGGBB form of the expected values: bytes 11
// 22 33 80 give 0x80112233.
std::uint32_t Argb(const std::uint8_t* rgba) {
  return std::uint32_t{rgba[3]} << 24 | std::uint32_t{rgba[0]} << 16 | std::uint32_t{rgba[1]} << 8 | rgba[2];
}

TEST(CubeMaps, SixFacesAreReadInOrderAsRgba) {
  gpu::DecodedCube cube;
  const std::vector<unsigned char> bytes = WriteCubeDds(4, kFaces);
  ASSERT_TRUE(gpu::DecodeCubeMap(bytes, &cube));
  EXPECT_EQ(cube.size, 4);
  for (int face = 0; face < 6; ++face) {
    ASSERT_EQ(cube.faces[face].size(), 64u);
    // Texel 5 of a 4 x 4 face is row 1, column 1, so the check looks past the first row.
    EXPECT_EQ(Argb(cube.faces[face].data() + 4 * 5), kFaces[face]) << face;
  }
  // Without an alpha mask, or with one the pixel format's flags do not count, every pixel is opaque.
  std::vector<unsigned char> noAlpha = bytes;
  // Offset 100 of the header is the alpha mask. Face 5 is the one to look at, as its stored alpha
  // of 0x80 must now read as 255.
  Put(noAlpha, 4 + 100, 0);
  ASSERT_TRUE(gpu::DecodeCubeMap(noAlpha, &cube));
  EXPECT_EQ(cube.faces[5][3], 255);
  std::vector<unsigned char> alphaNotCounted = bytes;
  // Offset 76 holds the pixel format's flags; 0x40 says RGB without saying alpha, although the
  // alpha mask is still there.
  Put(alphaNotCounted, 4 + 76, 0x40);
  ASSERT_TRUE(gpu::DecodeCubeMap(alphaNotCounted, &cube));
  EXPECT_EQ(cube.faces[5][3], 255);
}

TEST(CubeMaps, UncompressedPixelsAreReadAsTheirChannelMasksSay) {
  struct Case {
    const char* what;
    DdsPixelFormat format;
    std::uint32_t pixel;  // as stored, little-endian
    std::uint32_t argb;
  };
  // A channel is scaled from its own range to 0..255. In 0x801F the 5-bit red is 16, and 16 * 255
  // / 31 rounds to 132, or 0x84; a 2-bit alpha of 1 becomes 85, or 0x55. The 30-bit red is
  // 0x20000000, about half its range, so 0x80; multiplied by 255 it no longer fits in 32 bits,
  // which catches scaling done too narrowly.
  const Case cases[] = {
      {"R5G6B5", dds::kR5G6B5, 0x801F, 0xFF8400FFu},       {"R5G6B5 green", dds::kR5G6B5, 0x0400, 0xFF008200u},
      {"A1R5G5B5", dds::kA1R5G5B5, 0x83E0, 0xFF00FF00u},   {"A1R5G5B5 clear", dds::kA1R5G5B5, 0x7C00, 0x00FF0000u},
      {"X1R5G5B5", dds::kX1R5G5B5, 0x7C00, 0xFFFF0000u},   {"A4R4G4B4", dds::kA4R4G4B4, 0x4F82, 0x44FF8822u},
      {"R8G8B8", dds::kR8G8B8, 0x112233, 0xFF112233u},     {"A8B8G8R8", dds::kA8B8G8R8, 0x80112233u, 0x80332211u},
      {"X8R8G8B8", dds::kX8R8G8B8, 0x80112233u, 0xFF112233u},
      {"A2R10G10B10", {nullptr, 32, 0x3FF00000u, 0x000FFC00u, 0x000003FFu, 0xC0000000u}, 0x7FF003FFu, 0x55FF00FFu},
      {"a 30-bit red", {nullptr, 32, 0x3FFFFFFFu, 0x40000000u, 0x80000000u, 0}, 0xA0000000u, 0xFF8000FFu},
  };
  for (const Case& c : cases) {
    std::vector<unsigned char> faces;
    const std::uint32_t bytesPerPixel = c.format.bits / 8;
    // Six faces of 2 x 2 make 24 equal pixels, written lowest byte first: the 24-bit 0x112233 is
    // stored as 33 22 11.
    for (int i = 0; i < 6 * 4; ++i) {
      for (std::uint32_t b = 0; b < bytesPerPixel; ++b) faces.push_back(static_cast<unsigned char>(c.pixel >> (8 * b)));
    }
    const std::vector<unsigned char> bytes = WriteCubeDds(2, c.format, 1, faces);
    gpu::DecodedCube cube;
    ASSERT_TRUE(gpu::DecodeCubeMap(bytes, &cube)) << c.what;
    for (int face = 0; face < 6; ++face) {
      ASSERT_EQ(cube.faces[face].size(), 16u) << c.what;
      // Byte 12 is where the fourth and last pixel of the face starts.
      EXPECT_EQ(Argb(cube.faces[face].data() + 12), c.argb) << c.what << " face " << face << std::hex << " got "
                                                          << Argb(cube.faces[face].data() + 12);
    }
    std::vector<unsigned char> cut = bytes;
    cut.pop_back();
    EXPECT_FALSE(gpu::DecodeCubeMap(cut, &cube)) << c.what << ": a face a byte short";
  }
}

// One block of a 4 x 4 face (the same on all six faces), decoded; the texels named are checked.
struct BlockCase {
  const char* what;
  const DdsPixelFormat& format;
  std::vector<unsigned char> block;
  std::vector<std::pair<int, std::uint32_t>> texels;  // texel index (row by row), ARGB
};

std::vector<unsigned char> Repeated(const std::vector<unsigned char>& block, int times) {
  std::vector<unsigned char> out;
  for (int i = 0; i < times; ++i) out.insert(out.end(), block.begin(), block.end());
  return out;
}

// DXT5's sixteen 3-bit alpha indices, texel 0 in the lowest bits.
std::vector<unsigned char> AlphaIndices(const std::array<int, 16>& indices) {
  // Sixteen indices of 3 bits fill 48 bits, written as six bytes, lowest first. Indices 0, 1, 2, 7
  // and then zeros give 0x88, 0x0E and four zero bytes. An index above 7 would spill into its
  // neighbour.
  std::uint64_t bits = 0;
  for (int i = 0; i < 16; ++i) bits |= std::uint64_t(indices[i]) << (3 * i);
  std::vector<unsigned char> out;
  for (int i = 0; i < 6; ++i) out.push_back(static_cast<unsigned char>(bits >> (8 * i)));
  return out;
}

std::vector<unsigned char> Join(std::vector<unsigned char> a, const std::vector<unsigned char>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

TEST(CubeMaps, DxtBlocksDecodeTexelByTexel) {
  // Colour halves: end points as RGB565, then 2-bit indices (texel 0 lowest): texels 0 to 3 take
  // indices 0, 1, 2, 3.
  const std::vector<unsigned char> whiteToBlack = {0xFF, 0xFF, 0x00, 0x00, 0xE4, 0, 0, 0};
  // The first end point is the smaller one, which in DXT1 would mean three colours and transparent
  // black. DXT3 and DXT5 must still mix four.
  const std::vector<unsigned char> blackToWhite = {0x00, 0x00, 0xFF, 0xFF, 0xE4, 0, 0, 0};
  // The green end point 0x0400 has 32 of 63, which reads as 0x82; halfway to black is 0x41.
  const std::vector<unsigned char> blackToGreen = {0x00, 0x00, 0x00, 0x04, 0xE4, 0, 0, 0};
  // DXT3 stores the low nibble first, so 0x0F, 0x18 are alphas F, 0, 8, 1. In DXT5 the order of
  // the end points picks the table. With 140 above 0 there are eight steps of a seventh: index 2
  // is 6/7 of 140, or 0x78, and index 7 is 1/7, or 0x14. With 0 below 100 there are steps of a
  // fifth: index 2 is 20, or 0x14, and index 5 is 80, or 0x50, while index 6 is 0 and index 7 is
  // 255.
  const BlockCase cases[] = {
      {"DXT1, four colours", dds::kDxt1, whiteToBlack,
       {{0, 0xFFFFFFFFu}, {1, 0xFF000000u}, {2, 0xFFAAAAAAu}, {3, 0xFF555555u}, {15, 0xFFFFFFFFu}}},
      {"DXT1, three colours and transparent black", dds::kDxt1, blackToGreen,
       {{0, 0xFF000000u}, {1, 0xFF008200u}, {2, 0xFF004100u}, {3, 0x00000000u}}},
      {"DXT1, equal end points: three colours", dds::kDxt1, {0xFF, 0xFF, 0xFF, 0xFF, 0xE4, 0, 0, 0},
       {{2, 0xFFFFFFFFu}, {3, 0x00000000u}}},
      {"DXT3: 4-bit alphas, always four colours", dds::kDxt3, Join({0x0F, 0x18, 0, 0, 0, 0, 0, 0xF0}, blackToWhite),
       {{0, 0xFF000000u}, {1, 0x00FFFFFFu}, {2, 0x88555555u}, {3, 0x11AAAAAAu}, {15, 0xFF000000u}}},
      {"DXT5, eight alphas", dds::kDxt5,
       Join(Join({140, 0}, AlphaIndices({0, 1, 2, 7, 0, 5, 0, 0, 0, 0, 0, 0, 0, 0, 0, 6})), whiteToBlack),
       {{0, 0x8CFFFFFFu}, {1, 0x00000000u}, {2, 0x78AAAAAAu}, {3, 0x14555555u}, {5, 0x3CFFFFFFu}, {15, 0x28FFFFFFu}}},
      {"DXT5, six alphas and the extremes", dds::kDxt5,
       Join(Join({0, 100}, AlphaIndices({0, 1, 2, 5, 6, 7, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0})), blackToWhite),
       {{0, 0x00000000u}, {1, 0x64FFFFFFu}, {2, 0x14555555u}, {3, 0x50AAAAAAu}, {4, 0x00000000u}, {5, 0xFF000000u}}},
  };
  for (const BlockCase& c : cases) {
    gpu::DecodedCube cube;
    ASSERT_TRUE(gpu::DecodeCubeMap(WriteCubeDds(4, c.format, 1, Repeated(c.block, 6)), &cube)) << c.what;
    // Without the third argument blocks are decoded to RGBA, so no compression is reported.
    EXPECT_EQ(cube.compression, gpu::BlockCompression::None) << c.what;
    for (int face = 0; face < 6; ++face) {
      ASSERT_EQ(cube.faces[face].size(), 64u) << c.what;
      for (const auto& [texel, argb] : c.texels) {
        const std::uint32_t got = Argb(cube.faces[face].data() + 4 * texel);
        EXPECT_EQ(got, argb) << c.what << " texel " << texel << std::hex << " got " << got;
      }
    }
  }
}

TEST(CubeMaps, DxtFacesAreRowsOfBlocksCutToTheirSideOrKeptAsBlocks) {
  // 8 x 8 faces of four blocks, each a colour of its own (blocks of one end point, indices 0).
  const std::uint32_t colours[4] = {0xFFFF0000u, 0xFF00FF00u, 0xFF0000FFu, 0xFFFFFFFFu};
  // End points are RGB565 with the low byte first: 0x00, 0xF8 is 0xF800, full red.
  const std::vector<unsigned char> blocks[4] = {
      {0x00, 0xF8, 0x00, 0xF8, 0, 0, 0, 0},
      {0xE0, 0x07, 0xE0, 0x07, 0, 0, 0, 0},
      {0x1F, 0x00, 0x1F, 0x00, 0, 0, 0, 0},
      {0xFF, 0xFF, 0xFF, 0xFF, 0, 0, 0, 0},
  };
  std::vector<unsigned char> face;
  for (const auto& block : blocks) face.insert(face.end(), block.begin(), block.end());
  gpu::DecodedCube cube;
  ASSERT_TRUE(gpu::DecodeCubeMap(WriteCubeDds(8, dds::kDxt1, 1, Repeated(face, 6)), &cube));
  // Column and row of one texel in each quarter, in the order of the blocks: {6, 1} is texel 1 * 8
  // + 6 = 14, in the top right block.
  const int texels[4][2] = {{1, 2}, {6, 1}, {3, 7}, {4, 4}};
  for (int b = 0; b < 4; ++b) {
    EXPECT_EQ(Argb(cube.faces[3].data() + 4 * (texels[b][1] * 8 + texels[b][0])), colours[b]) << "block " << b;
  }
  // A 2 x 2 face is the top left of its one block.
  ASSERT_TRUE(gpu::DecodeCubeMap(WriteCubeDds(2, dds::kDxt1, 1, Repeated(blocks[2], 6)), &cube));
  ASSERT_EQ(cube.faces[0].size(), 16u);
  EXPECT_EQ(Argb(cube.faces[0].data() + 12), colours[2]);

  // Kept as blocks, a face holds its levels as the file has them: 8 x 8 and 4 x 4 of DXT5.
  const std::vector<unsigned char> file = WriteCubeDds(8, kFaces, false, dds::kDxt5, 2);
  ASSERT_TRUE(gpu::DecodeCubeMap(file, &cube, true));
  EXPECT_EQ(cube.compression, gpu::BlockCompression::Dxt5);
  EXPECT_EQ(cube.levels, 2);
  ASSERT_EQ(cube.faces[1].size(), 64u + 16u);
  // A DXT5 face takes 64 bytes for its four 8 x 8 blocks and 16 for the 4 x 4 level, 80 in all.
  // Face 1 therefore starts 80 bytes after the 128 of magic number and header.
  EXPECT_TRUE(std::equal(cube.faces[1].begin(), cube.faces[1].end(), file.begin() + 128 + 80));
  // Uncompressed faces are decoded whether blocks are kept or not.
  ASSERT_TRUE(gpu::DecodeCubeMap(WriteCubeDds(4, kFaces, false, dds::kR5G6B5, 3), &cube, true));
  EXPECT_EQ(cube.compression, gpu::BlockCompression::None);
  // The file has three levels per face, but a decoded face keeps the first alone. The smaller ones
  // still have to be stepped over to reach face 4: 16 + 4 + 1 pixels of 2 bytes, 42 bytes per
  // face.
  EXPECT_EQ(cube.levels, 1);
  EXPECT_EQ(Argb(cube.faces[4].data()), 0xFF0000FFu);
}

TEST(CubeMaps, WhatIsNotACompleteCubeMapOfAKnownFormatIsRefused) {
  gpu::DecodedCube cube;
  for (const std::vector<unsigned char>& whole :
       {WriteCubeDds(2, kFaces), WriteCubeDds(8, kFaces, false, dds::kDxt1, 4),
        WriteCubeDds(4, kFaces, false, dds::kA4R4G4B4, 3)}) {
    for (std::size_t size = 0; size < whole.size(); ++size) {
      // Every shorter beginning of the file must be refused, the empty one included. Even sizes
      // ask for blocks to be kept and odd ones for decoding, so both ways meet cut files.
      EXPECT_FALSE(gpu::DecodeCubeMap({whole.data(), size}, &cube, size % 2 == 0)) << size;
    }
  }
  const std::vector<unsigned char> whole = WriteCubeDds(2, kFaces);
  struct Case {
    const char* what;
    std::size_t at;
    std::uint32_t value;
  };
  // Each row spoils one field of a valid 2 x 2 file. 0x7C00 names five of the six faces. The red
  // mask 0x00FFF000 runs into green's bits, and 0x00F30000 has a gap in the middle.
  const Case cases[] = {
      {"not DDS", 0, 0x20534443},
      {"a header of another size", 4, 100},
      {"not square", 12, 4},
      {"a face missing", 4 + 108, 0x200 | 0x7C00},
      {"no cube map", 4 + 108, 0},
      {"an unknown compression", 4 + 76, 0x4},
      {"neither compressed nor RGB", 4 + 76, 0x1},
      {"DXT2", 4 + 80, 0x32545844},
      {"masks wider than the pixel", 4 + 84, 16},
      {"8-bit pixels", 4 + 84, 8},
      {"masks that share bits", 4 + 88, 0x00FFF000u},
      {"a mask in two runs", 4 + 88, 0x00F30000u},
      {"no red", 4 + 88, 0},
      {"too large", 12, 1u << 20},
      {"a mip chain the file does not hold", 4 + 24, 3},
  };
  for (const Case& c : cases) {
    std::vector<unsigned char> bytes = whole;
    Put(bytes, c.at, c.value);
    // Offsets 12 and 16 are height and width. The "too large" row sets both, so that its size is
    // what gets it refused and not its shape; "not square" leaves the width at 2.
    if (c.at == 12) Put(bytes, 16, c.value == 4 ? 2 : c.value);
    // The level count goes with a header flag, 0x20000, that says it is present.
    if (c.at == 4 + 24) Put(bytes, 8, 0x20000 | 0x1007);
    // The four-character code matters once the flags say there is one, so DXT2 needs the flag 0x4
    // too.
    if (c.at == 4 + 80) Put(bytes, 4 + 76, 0x4);
    EXPECT_FALSE(gpu::DecodeCubeMap(bytes, &cube)) << c.what;
  }
}

TEST_F(GpuDeviceTest, CubeTexturesOfEveryFormatHoldTheirFacesAtEveryLevel) {
  // Unlike kFaces, these are all opaque and use nothing but 00 and FF channels, which every format
  // below holds exactly, so one expected colour serves them all.
  const std::array<std::uint32_t, 6> faces = {0xFFFF0000u, 0xFF00FFFFu, 0xFF00FF00u,
                                              0xFFFF00FFu, 0xFF0000FFu, 0xFFFFFF00u};
  // DXT faces are sampled as blocks where the driver can, with the levels the file holds.
  const bool s3tc = epoxy_has_gl_extension("GL_EXT_texture_compression_s3tc");
  struct Case {
    const char* what;
    const DdsPixelFormat& format;
    int levels;
  };
  const Case cases[] = {
      {"A8R8G8B8", dds::kA8R8G8B8, 1}, {"X8R8G8B8", dds::kX8R8G8B8, 1}, {"A8B8G8R8", dds::kA8B8G8R8, 1},
      {"R8G8B8", dds::kR8G8B8, 1},     {"R5G6B5", dds::kR5G6B5, 1},     {"A1R5G5B5", dds::kA1R5G5B5, 1},
      {"X1R5G5B5", dds::kX1R5G5B5, 1}, {"A4R4G4B4", dds::kA4R4G4B4, 2}, {"DXT1", dds::kDxt1, 1},
      {"DXT1, two levels", dds::kDxt1, 2}, {"DXT3", dds::kDxt3, 1},     {"DXT5, a whole chain", dds::kDxt5, 4},
  };
  for (const Case& c : cases) {
    std::unique_ptr<gpu::Texture> texture;
    ASSERT_EQ(device_->CreateCubeTextureFromFileInMemory(WriteCubeDds(8, faces, false, c.format, c.levels), &texture),
              S_OK)
        << c.what;
    ASSERT_TRUE(texture->IsCube());
    // As a mip filter asks for it: 32-bit faces build their chains, blocks keep the file's.
    texture->EnsureMipChain();
    const bool blocks = c.format.fourCc != nullptr;
    // A side of 8 gives levels of 8, 4, 2 and 1, so a full chain ends at level 3. Faces kept as
    // blocks end at the last level in the file.
    const int last = blocks && s3tc ? c.levels - 1 : 3;
    // The unit after the kStageCount first ones is used, so this binding replaces none on those
    // units.
    glActiveTexture(GL_TEXTURE0 + gpu::kStageCount);
    glBindTexture(GL_TEXTURE_CUBE_MAP, texture->Name());
    // Levels past the last one held would leave the texture incomplete for a mip filter (black).
    GLint maxLevel = -1;
    glGetTexParameteriv(GL_TEXTURE_CUBE_MAP, GL_TEXTURE_MAX_LEVEL, &maxLevel);
    if (blocks && s3tc) {
      EXPECT_EQ(maxLevel, c.levels - 1) << c.what;
    }
    for (int face = 0; face < 6; ++face) {
      const GLenum target = GL_TEXTURE_CUBE_MAP_POSITIVE_X + face;
      GLint compressed = 0;
      glGetTexLevelParameteriv(target, 0, GL_TEXTURE_COMPRESSED, &compressed);
      EXPECT_EQ(compressed != 0, blocks && s3tc) << c.what;
      // With a single level of blocks, last is 0 and the same level is read twice.
      for (int level : {0, last}) {
        const int side = 8 >> level;
        std::vector<std::uint8_t> rgba(static_cast<std::size_t>(side) * side * 4);
        // The driver unpacks compressed levels itself here, so blocks and plain pixels are
        // compared alike.
        glGetTexImage(target, level, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
        EXPECT_EQ(Argb(rgba.data()), faces[face]) << c.what << " face " << face << " level " << level;
        EXPECT_EQ(Argb(rgba.data() + rgba.size() - 4), faces[face]) << c.what << " face " << face;
      }
    }
    // Asked once per format, so that a GL error is reported with the format that caused it.
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR)) << c.what;
  }
}

}  // namespace
