#pragma once
// The off-screen frame: a colour buffer in the back buffer's format and an optional depth buffer.
#include <cstdint>

#include "platform/gpu/GpuTypes.h"

namespace gpu {

class GlTarget {
 public:
  bool Create(int width, int height, Format colour, bool depth);
  void Destroy();
  void Bind() const;
  // Draws the frame into the window's default framebuffer, scaled with its aspect kept.
  void PresentTo(int windowWidth, int windowHeight) const;
  int Width() const { return width_; }
  int Height() const { return height_; }

 private:
  std::uint32_t framebuffer_ = 0, colour_ = 0, depth_ = 0;
  int width_ = 0, height_ = 0;
};

}  // namespace gpu
