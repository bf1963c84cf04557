#pragma once
// One frame of a generated video, as the encoder takes it (B, G, R, A bytes). Pictures are drawn
// premultiplied at whole pixels and never scaled, as the battle draws them: their colour covers
// by their alpha and adds light above it.
#include <cstdint>
#include <vector>

#include "tools/datagen/RgbaImage.h"
#include "tools/datagen/art/Layer.h"

namespace datagen {

class VideoCanvas {
 public:
  VideoCanvas(int width, int height);

  int Width() const { return width_; }
  int Height() const { return height_; }
  // Fills the frame with an opaque picture as tall as the frame, scrolled left by `scroll`
  // pixels and repeated across.
  void Backdrop(const RgbaImage& backdrop, float scroll);
  // Draws a premultiplied picture centred at (x, y), its light and cover scaled by `opacity`.
  void Draw(const RgbaImage& picture, float x, float y, float opacity = 1);
  // Adds a soft round light (explosion flashes, blinking beacons).
  void Glow(float x, float y, float radius, Colour colour, float intensity);
  // Scales the whole frame towards black (0) or leaves it (1).
  void Dim(float brightness);
  const std::uint8_t* Bgra() const { return bgra_.data(); }

 private:
  int width_, height_;
  std::vector<std::uint8_t> bgra_;
};

}  // namespace datagen
