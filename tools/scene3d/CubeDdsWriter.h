#pragma once
// Writes DDS cube maps in each pixel format the texture cache reads, for the 3D tier's fixtures.
#include <array>
#include <cstdint>
#include <vector>

// How a DDS file stores its pixels: 4 x 4 blocks named by a FourCC, or uncompressed pixels of a bit
// count with a mask per channel (an alpha mask of 0: no alpha).
struct DdsPixelFormat {
  const char* fourCc = nullptr;  // "DXT1", "DXT3" or "DXT5"; null: uncompressed
  std::uint32_t bits = 32;
  std::uint32_t red = 0x00FF0000u, green = 0x0000FF00u, blue = 0x000000FFu, alpha = 0xFF000000u;
};

namespace dds {
inline constexpr DdsPixelFormat kA8R8G8B8{};
inline constexpr DdsPixelFormat kX8R8G8B8{nullptr, 32, 0x00FF0000u, 0x0000FF00u, 0x000000FFu, 0};
inline constexpr DdsPixelFormat kA8B8G8R8{nullptr, 32, 0x000000FFu, 0x0000FF00u, 0x00FF0000u, 0xFF000000u};
inline constexpr DdsPixelFormat kR8G8B8{nullptr, 24, 0xFF0000u, 0x00FF00u, 0x0000FFu, 0};
inline constexpr DdsPixelFormat kR5G6B5{nullptr, 16, 0xF800u, 0x07E0u, 0x001Fu, 0};
inline constexpr DdsPixelFormat kA1R5G5B5{nullptr, 16, 0x7C00u, 0x03E0u, 0x001Fu, 0x8000u};
inline constexpr DdsPixelFormat kX1R5G5B5{nullptr, 16, 0x7C00u, 0x03E0u, 0x001Fu, 0};
inline constexpr DdsPixelFormat kA4R4G4B4{nullptr, 16, 0x0F00u, 0x00F0u, 0x000Fu, 0xF000u};
inline constexpr DdsPixelFormat kDxt1{"DXT1"};
inline constexpr DdsPixelFormat kDxt3{"DXT3"};
inline constexpr DdsPixelFormat kDxt5{"DXT5"};
}  // namespace dds

// A cube map of size x size faces in the format, levels mip levels each, followed by faceBytes as
// they are: the six faces (+x, -x, +y, -y, +z, -z), each with its whole mip chain.
std::vector<unsigned char> WriteCubeDds(int size, const DdsPixelFormat& format, int levels,
                                        const std::vector<unsigned char>& faceBytes);

// A cube map whose faces are each filled with their ARGB colour, at every level; shaded, each face
// darkens from its top row to half its colour at the bottom. Blocks take the colour of their
// top-left pixel.
std::vector<unsigned char> WriteCubeDds(int size, const std::array<std::uint32_t, 6>& faceColours, bool shaded = false,
                                        const DdsPixelFormat& format = dds::kA8R8G8B8, int levels = 1);
