#pragma once
// The off-screen frame, for frames the window's back buffer cannot hold as they are (another
// drawable size, the 16-bit format) and for frames with 3D draws: a colour buffer in the back
// buffer's format, with a depth buffer attached only while a frame needs one.
#include <cstdint>

#include "platform/gpu/GpuTypes.h"

namespace gpu {

class GlTarget {
 public:
  [[nodiscard]] bool Create(int width, int height, Format colour);
  void Destroy();
  bool Exists() const { return framebuffer_ != 0; }
  // Attaches or detaches the depth buffer (made on first use); false when it cannot be made.
  [[nodiscard]] bool SetDepth(bool depth);
  void Bind() const;
  std::uint32_t Name() const { return framebuffer_; }
  // Draws the frame into the window's default framebuffer, scaled with its aspect kept.
  void PresentTo(int windowWidth, int windowHeight) const;
  int Width() const { return width_; }
  int Height() const { return height_; }

 private:
  std::uint32_t framebuffer_ = 0, colour_ = 0, depth_ = 0;
  bool depthAttached_ = false;
  int width_ = 0, height_ = 0;
};

}  // namespace gpu
