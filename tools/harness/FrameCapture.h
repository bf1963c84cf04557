#pragma once
// The frame the renderer drew last, read back from its off-screen target.
#include <cstdint>
#include <string>
#include <vector>

namespace harness {

struct Frame {
  int width = 0;
  int height = 0;
  std::vector<std::uint32_t> argb;  // top row first
};

// Empty (0 x 0) while no device exists.
Frame CaptureFrame();
// Saves the last drawn frame as a PNG file; false when there is none or it cannot be written.
bool SaveFrame(const std::string& path);

}  // namespace harness
