#pragma once
// Saving a read-back frame as a PNG picture (for tests and the autoplay tool).
#include <cstdint>
#include <span>
#include <string>

namespace gpu {

// ARGB pixels, top row first, written as an RGB PNG through a temporary file; false on failure.
[[nodiscard]] bool SaveFramePng(const std::string& path, std::span<const std::uint32_t> argb, int width, int height);

}  // namespace gpu
