/*
 * Builds a video frame in place in one byte buffer. Backdrop overwrites pixels, Draw and Glow work
 * on what is already there, and Dim darkens the result so far, so the order of calls decides the
 * picture. The alpha bytes start at 255 and stay there.
 */
#include "tools/datagen/video/VideoCanvas.h"

#include <algorithm>
#include <cmath>

namespace datagen {
namespace {
std::uint8_t Clamp255(int v) { return static_cast<std::uint8_t>(std::clamp(v, 0, 255)); }
}  // namespace

VideoCanvas::VideoCanvas(int width, int height)
    : width_(width), height_(height), bgra_(static_cast<std::size_t>(width) * height * 4, 255) {}

void VideoCanvas::Backdrop(const RgbaImage& backdrop, float scroll) {
  // Floor, unlike a plain cast, keeps the movement even when the scroll passes below 0.
  const int offset = static_cast<int>(std::floor(scroll));
  const int w = backdrop.Width();
  for (int y = 0; y < height_ && y < backdrop.Height(); ++y) {
    std::uint8_t* row = &bgra_[static_cast<std::size_t>(y) * width_ * 4];
    for (int x = 0; x < width_; ++x) {
      // The remainder can be negative, hence the second step: -3 in a width of 1600 becomes 1597.
      const Rgba& p = backdrop.At(((x + offset) % w + w) % w, y);
      row[x * 4] = p.b;
      row[x * 4 + 1] = p.g;
      row[x * 4 + 2] = p.r;
      row[x * 4 + 3] = 255;
    }
  }
}

void VideoCanvas::Draw(const RgbaImage& picture, float x, float y, float opacity) {
  const int left = static_cast<int>(std::lround(x - picture.Width() / 2.0f));
  const int top = static_cast<int>(std::lround(y - picture.Height() / 2.0f));
  // Out of 256, so full opacity leaves values exact after the shift by 8.
  const int scale = static_cast<int>(std::lround(std::clamp(opacity, 0.0f, 1.0f) * 256));
  if (scale == 0) return;
  for (int py = std::max(0, -top); py < picture.Height() && top + py < height_; ++py) {
    std::uint8_t* row = &bgra_[static_cast<std::size_t>(top + py) * width_ * 4];
    for (int px = std::max(0, -left); px < picture.Width() && left + px < width_; ++px) {
      const Rgba& s = picture.At(px, py);
      // A texel with no alpha but some colour must still be drawn, as it adds pure light.
      if ((s.a | s.r | s.g | s.b) == 0) continue;
      const int a = s.a * scale >> 8;
      std::uint8_t* d = row + (left + px) * 4;
      // Light can exceed the range: 200 with alpha 0 over 100 makes 300, which is held at 255.
      d[0] = Clamp255((s.b * scale >> 8) + d[0] * (255 - a) / 255);
      d[1] = Clamp255((s.g * scale >> 8) + d[1] * (255 - a) / 255);
      d[2] = Clamp255((s.r * scale >> 8) + d[2] * (255 - a) / 255);
    }
  }
}

void VideoCanvas::Glow(float x, float y, float radius, Colour colour, float intensity) {
  // At 2.5 radii the falloff is exp(-9.4), below 0.0001, so the square limit does not show.
  const int reach = static_cast<int>(radius * 2.5f) + 1;
  for (int py = std::max(0, static_cast<int>(y) - reach); py < std::min(height_, static_cast<int>(y) + reach); ++py) {
    for (int px = std::max(0, static_cast<int>(x) - reach); px < std::min(width_, static_cast<int>(x) + reach); ++px) {
      const float d = std::hypot(px + 0.5f - x, py + 0.5f - y) / radius;
      const float v = intensity * std::exp(-d * d * 1.5f);
      // 0.004 of 255 is about one level; fainter light is skipped.
      if (v < 0.004f) continue;
      std::uint8_t* p = &bgra_[(static_cast<std::size_t>(py) * width_ + px) * 4];
      p[0] = Clamp255(p[0] + static_cast<int>(colour.b * v * 255));
      p[1] = Clamp255(p[1] + static_cast<int>(colour.g * v * 255));
      p[2] = Clamp255(p[2] + static_cast<int>(colour.r * v * 255));
    }
  }
}

void VideoCanvas::Dim(float brightness) {
  const int scale = static_cast<int>(std::lround(std::clamp(brightness, 0.0f, 1.0f) * 256));
  if (scale >= 256) return;
  for (std::size_t i = 0; i < bgra_.size(); i += 4) {
    bgra_[i] = static_cast<std::uint8_t>(bgra_[i] * scale >> 8);
    bgra_[i + 1] = static_cast<std::uint8_t>(bgra_[i + 1] * scale >> 8);
    bgra_[i + 2] = static_cast<std::uint8_t>(bgra_[i + 2] * scale >> 8);
  }
}

}  // namespace datagen
