#pragma once
// The one PNG encoder: read-back frames saved as pictures (for tests and the autoplay tool) and the
// data set's pictures with an alpha channel.
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace gpu {

// 8-bit pixels of 3 (RGB) or 4 (RGBA) channels, top row first; empty when they cannot be encoded.
std::vector<std::uint8_t> EncodePng(std::span<const std::uint8_t> pixels, int width, int height, int channels);

// ARGB pixels, top row first, written as an RGB PNG through a temporary file; false on failure.
[[nodiscard]] bool SaveFramePng(const std::string& path, std::span<const std::uint32_t> argb, int width, int height);

}  // namespace gpu
