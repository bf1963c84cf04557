#pragma once
// A picture being generated: 8-bit RGBA, rows top to bottom, with "over" compositing and the
// 32-bit TGA encoding the texture loader reads.
#include <cstdint>
#include <vector>

namespace datagen {

struct Rgba {
  std::uint8_t r = 0, g = 0, b = 0, a = 0;
};

class RgbaImage {
 public:
  RgbaImage(int width, int height) : width_(width), height_(height), pixels_(std::size_t(width) * height) {}

  int Width() const { return width_; }
  int Height() const { return height_; }
  Rgba& At(int x, int y) { return pixels_[std::size_t(y) * width_ + x]; }
  const Rgba& At(int x, int y) const { return pixels_[std::size_t(y) * width_ + x]; }
  // Composites colour over the pixel with the colour's alpha scaled by coverage (0..1); outside
  // the picture nothing happens.
  void Blend(int x, int y, Rgba colour, float coverage = 1.0f);
  void FillRect(int x, int y, int width, int height, Rgba colour);

 private:
  int width_;
  int height_;
  std::vector<Rgba> pixels_;
};

// Uncompressed 32-bit TGA with the top-left origin.
std::vector<std::uint8_t> EncodeTga(const RgbaImage& image);

}  // namespace datagen
